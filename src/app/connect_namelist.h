// How the name list 名前一覧 meets the main window: the button that opens it, the sheet that shows the
// boxes it fills and takes the rows dropped from it, and the cell editor that stores its text first.

#pragma once

#include "app/connect_import.h"

namespace tovami {

class CellEditor;
class MainWindow;
class Prompts;
class SheetView;
class Workspace;

// Everything lives as long as `window`. The list's 名簿を開く shows the roster import dialog through
// `openImport`, beside the list.
void ConnectNameList(MainWindow& window, SheetView& sheet, CellEditor& editor, Workspace& workspace,
                     Prompts& prompts, ImportOpener openImport);

}  // namespace tovami

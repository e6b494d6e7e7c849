// How the name list 名前一覧 meets the main window: the button that opens it, the sheet that shows the
// boxes it fills and takes the rows dropped from it, and the cell editor that stores its text first.

#pragma once

namespace tovami {

class CellEditor;
class MainWindow;
class Prompts;
class SheetView;
class Workspace;

// Everything lives as long as `window`.
void ConnectNameList(MainWindow& window, SheetView& sheet, CellEditor& editor, Workspace& workspace,
                     Prompts& prompts);

}  // namespace tovami

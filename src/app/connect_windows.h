// The one place where the windows meet: which button or menu item opens which window, and what one
// window's signals do in another.

#pragma once

namespace tovami {

class CellEditor;
class MainWindow;
class Prompts;
class SheetView;
class Workspace;

// Connects the main window's buttons and menu items to the tool windows and the editing commands, and the
// tool windows to the sheet and the cell editor. Everything lives as long as `window`.
void ConnectWindows(MainWindow& window, SheetView& sheet, CellEditor& editor, Workspace& workspace,
                    Prompts& prompts);

}  // namespace tovami

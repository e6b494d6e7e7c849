// Wires the cell editor to the window's menu items and buttons, found by their object names: the popup
// menu Text編集 (Textフォント変更, Text色変更, Textコピー, Text貼付, Text切り取り) and the toolbar's
// CmdCenter and CmdLeft. A name that the window lacks is left out. When the window has a signal
// StorePendingEdits(), the editor stores its text on it.
//
// The popup's commands run with the editor open, on the cell it edits, or on the selected cell when it is
// closed. Text貼付 is available from the first copy or cut of the run. The alignment buttons leave the cell
// as a click elsewhere would, then align; when they are checkable, the one that matches the document's
// default alignment is checked.

#pragma once

class QWidget;

namespace tovami {

class CellEditor;
class Prompts;
class Workspace;

void ConnectCellEditorCommands(QWidget& window, CellEditor& editor, Workspace& workspace, Prompts& prompts);

}  // namespace tovami

// Connects the popup-menu items and the font-size button of the main window to the editing commands.
//
// The items are found by their object names ("箱の削除", "線種(6)", "GroupPaste", "Font最適化", ...), so the
// menus can be built elsewhere. The wiring asks the questions and shows the dialogs through Prompts, reads
// and writes the system clipboard, and keeps the paste items available as the user copies: 箱の貼付,
// 線の貼付 and ｸﾞﾙｰﾌﾟ貼付 become available with their first copy; ｺﾒﾝﾄ貼付 and 画像貼付 follow the clipboard
// each time the sheet menu 用紙編集 opens.

#pragma once

class QWidget;

namespace tovami {

class Prompts;
class Workspace;

// `window` carries the actions (and the Font最適化 button) as descendants; it is also the parent of every
// question. All three must outlive the connections.
void ConnectEditingCommands(QWidget& window, Workspace& workspace, Prompts& prompts);

}  // namespace tovami

// The roster import dialog in the program: which buttons open it and what its signals do.

#pragma once

namespace tovami {

class MainWindow;
class Prompts;
class Workspace;

// 名簿を開く opens the roster import dialog, modeless and owned by `window`, and is disabled while the
// dialog is shown. The dialog's request for the name list triggers the main window's Cmd名前一覧.
void ConnectImport(MainWindow& window, Workspace& workspace, Prompts& prompts);

}  // namespace tovami

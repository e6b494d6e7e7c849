// The roster import dialog in the program: which buttons open it and what its signals do.

#pragma once

#include <functional>

class QWidget;

namespace tovami {

class MainWindow;
class Prompts;
class Workspace;

// Shows the roster import dialog as 名簿を開く does, then moves it beside `beside`.
using ImportOpener = std::function<void(const QWidget& beside)>;

// 名簿を開く opens the roster import dialog, modeless and owned by `window`, and is disabled while the
// dialog is shown. The dialog's request for the name list triggers the main window's Cmd名前一覧. The
// result opens the dialog for another window, whether 名簿を開く is enabled or not.
ImportOpener ConnectImport(MainWindow& window, Workspace& workspace, Prompts& prompts);

}  // namespace tovami

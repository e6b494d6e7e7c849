/*
 * Joins the roster import dialog to the main window's actions and hands back a function that opens
 * it beside another window. Both ways go through ShowImport, which builds the dialog when there is
 * none and otherwise brings the open one forward. The dialog's signals in turn switch the opening
 * action on and off and trigger the action of the name list.
 */
#include "app/connect_import.h"

#include <QAction>
#include <QPointer>

#include "engine/model/workspace.h"
#include "formats/roster.h"
#include "mainwindow/window/main_window.h"
#include "namelist/import/import_dialog.h"

namespace tovami {
namespace {

class ImportWiring : public QObject {
 public:
  ImportWiring(MainWindow& window, Workspace& workspace, Prompts& prompts)
      : QObject(&window), window_(window), workspace_(workspace), prompts_(prompts) {
    // Without this action nothing is connected here, but the opener that ConnectImport returns
    // still works.
    if (QAction* open = window_.Action(QStringLiteral("CmdDBOpen")))
      connect(open, &QAction::triggered, this, &ImportWiring::ShowImport);
  }

  void ShowImportBeside(const QWidget& beside) {
    ShowImport();
    // ShowImport has to come first, since dialog_ may be null until it has run.
    dialog_->PlaceBeside(beside);
  }

 private:
  void ShowImport() {
    // A closed dialog deletes itself and the QPointer turns null, so the next opening builds a new
    // one.
    if (!dialog_) {
      RosterReader reader{
          [](const QString& path) { return ListRosterTables(path); },
          [](const QString& path, const QString& table) { return ReadRosterTable(path, table); }};
      dialog_ = new ImportDialog(workspace_, prompts_, std::move(reader), &window_);
      dialog_->setAttribute(Qt::WA_DeleteOnClose);
      connect(dialog_, &ImportDialog::OpenerEnabled, this, [this](bool enabled) {
        if (QAction* open = window_.Action(QStringLiteral("CmdDBOpen"))) open->setEnabled(enabled);
      });
      connect(dialog_, &ImportDialog::NameListRequested, this, [this] {
        if (QAction* names = window_.Action(QStringLiteral("Cmd名前一覧"))) names->trigger();
      });
    } else {
      dialog_->ChooseStartPattern();
    }
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
  }

  MainWindow& window_;
  Workspace& workspace_;
  Prompts& prompts_;
  QPointer<ImportDialog> dialog_;
};

}  // namespace

ImportOpener ConnectImport(MainWindow& window, Workspace& workspace, Prompts& prompts) {
  // The wiring lives as long as the window, and so does everything that holds the opener.
  auto* wiring = new ImportWiring(window, workspace, prompts);
  return [wiring](const QWidget& beside) { wiring->ShowImportBeside(beside); };
}

}  // namespace tovami

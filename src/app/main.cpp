// Tovami: draws contact networks (連絡網) on one sheet of paper.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

#include <future>
#include <optional>

#include "app/font_warm_up.h"
#include "app/program_style.h"
#include "app/program_windows.h"
#include "app/session_bus.h"
#include "app/termination.h"
#include "engine/model/workspace.h"
#include "mainwindow/window/document_commands.h"
#include "mainwindow/window/main_window.h"
#include "mainwindow/window/printer_paper.h"
#include "mainwindow/window/start_up.h"
#include "ui/icons.h"
#include "ui/prompts.h"
#include "ui/sheet_view.h"

namespace {

// Buttons read はい(Y) and いいえ(N) whatever the user's locale.
void LoadJapaneseTranslations(QApplication& application) {
  auto* translator = new QTranslator(&application);
  if (translator->load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(translator);
}

}  // namespace

int main(int argc, char** argv) {
  // Before any temporary file is made, so that a signal never leaves one behind.
  tovami::TerminationSignals termination;
  // Before any thread, so that the environment is read and written by this one alone.
  tovami::NameSessionBus();
  tovami::FontWarmUp fonts;
  // The document named on the command line is read on a thread of its own while the application starts.
  // The application takes its own options out of the command line; when it took some, the path is another
  // and is read again below.
  QStringList givenArguments;
  for (int argument = 1; argument < argc; ++argument)
    givenArguments << QString::fromLocal8Bit(argv[argument]);
  const QString givenPath = tovami::CommandLinePath(givenArguments);
  std::future<tovami::Result<tovami::Document>> readAhead;
  if (!givenPath.isEmpty())
    readAhead = std::async(std::launch::async, [givenPath] { return tovami::ReadDocumentFile(givenPath); });

  QApplication application(argc, argv);
  fonts.ApplicationStarted();
  QApplication::setStyle(new tovami::ProgramStyle);
  QApplication::setApplicationName("Tovami");
  QApplication::setApplicationVersion(TOVAMI_VERSION);
  QApplication::setWindowIcon(tovami::ProgramIcon());
  // Lets the desktop match the windows to the installed menu entry, and so to its icon, under Wayland too.
  QGuiApplication::setDesktopFileName("tovami");
  LoadJapaneseTranslations(application);
  termination.Listen();

  // The undo slot files go with the workspace; the work database with the main window, or at the end of a
  // run that a signal ended.
  const QString temporaryFolder = QDir::tempPath();
  tovami::Workspace workspace(temporaryFolder);
  workspace.WorkDatabasePath = tovami::NewWorkDatabasePath(temporaryFolder);
  termination.RemoveAtSignal(workspace.WorkDatabasePath);
  for (int slot = 1; slot <= tovami::UndoRing::kLevels; ++slot)
    termination.RemoveAtSignal(workspace.UndoSlotPath(slot));

  // The first document, before any window: the one named on the command line, or a new one on the printer's
  // paper, for which the printer is asked only then. A file that cannot be read is reported over the window,
  // which shows a new document.
  std::optional<tovami::Result<tovami::Document>> named;
  const QString path = tovami::CommandLinePath(QApplication::arguments().mid(1));
  if (!path.isEmpty()) named = path == givenPath ? readAhead.get() : tovami::ReadDocumentFile(path);
  if (named && *named)
    workspace.Open(std::move(**named), path);
  else
    workspace.Open(tovami::StartDocument(tovami::DefaultPrinterPaper()), QString());

  // The sheet comes first and starts drawing the document at once, while the windows are built and shown.
  auto* sheet = new tovami::SheetView(workspace);
  tovami::DialogPrompts prompts;
  fonts.NameInterfaceFace();
  tovami::ProgramWindows windows(workspace, prompts, sheet);
  tovami::MainWindow& window = windows.Window();

  window.PlaceOnScreen();
  window.show();
  if (named && !*named) prompts.Tell(&window, named->Error().Reason);
  fonts.Finish();
  const int exitCode = QApplication::exec();
  // Ended by a signal the window was not closed, and the work database is still there. The undo slots go
  // with the workspace.
  if (!workspace.WorkDatabasePath.isEmpty()) QFile::remove(workspace.WorkDatabasePath);
  return exitCode;
}

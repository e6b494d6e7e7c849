// Tovami: draws contact networks (連絡網) on one sheet of paper.

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QTranslator>

#include "engine/file/document_file.h"
#include "engine/model/workspace.h"
#include "formats/files.h"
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
  QApplication application(argc, argv);
  QApplication::setApplicationName("Tovami");
  QApplication::setApplicationVersion(TOVAMI_VERSION);
  LoadJapaneseTranslations(application);

  tovami::Workspace workspace(QDir::tempPath());
  QMainWindow window;
  window.setObjectName("Form1");
  window.setWindowTitle("Tovami");
  window.setCentralWidget(new tovami::SheetView(workspace));
  window.resize(900, 1000);
  window.show();

  const QStringList arguments = QApplication::arguments().mid(1);
  if (!arguments.isEmpty()) {
    const QString path = arguments.join(' ').remove('"');
    auto bytes = tovami::ReadWholeFile(path);
    auto document = bytes ? tovami::DecodeDocument(*bytes, tovami::DocumentFileKind::Document)
                          : tovami::Result<tovami::Document>(bytes.Error());
    if (document)
      workspace.Open(std::move(*document), path);
    else
      QMessageBox::warning(&window, "Tovami", path + "\n" + document.Error().Reason);
  }
  return QApplication::exec();
}

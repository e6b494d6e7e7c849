/*
 * Builds the first document, the greeting hint, the work database's name and the command line's
 * path, keeping no state between calls.
 */
#include "mainwindow/window/start_up.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include "engine/layout/paper_table.h"

namespace tovami {

Document StartDocument(const std::optional<PrinterPaper>& paper) {
  Document document;
  ApplyPrinterPaper(document.Header, paper);
  return document;
}

QString StartHint(const DocumentHeader& header) {
  return QStringLiteral("まずは「詳細設定」から。　　") + QStringLiteral("用紙サイズ：") +
         GetPaperName(header.PaperCode);
}

QString NewWorkDatabasePath(const QString& folder) {
  // Qt fills in the X's only when the file is opened, so the name is read after open().
  QTemporaryFile file(QDir(folder).filePath("qmxXXXXXX.tmp"));
  if (!file.open()) return {};
  QString name = file.fileName();
  file.close();
  file.remove();
  // For example, `qmxAbCdEf.tmp` becomes `qmxAbCdEf.mdb`.
  const qsizetype ending = name.lastIndexOf(".tmp", -1, Qt::CaseInsensitive);
  if (ending >= 0) name.truncate(ending);
  return name + ".mdb";
}

QString CommandLinePath(const QStringList& arguments) { return arguments.join(' ').remove('"'); }

}  // namespace tovami

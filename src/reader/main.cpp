// tovami-reader: reads what the main program should not read itself, in a process of its own with a time and
// a memory limit set by its caller.
//
//   tovami-reader metafile                  a WMF or EMF on standard input; a PNG on standard output
//   tovami-reader roster-tables PATH        the tables of an Access database or Excel workbook
//   tovami-reader roster-table PATH TABLE   one such table, whole
//
// Rosters come out in the form of formats/roster_values.h.
//
// Exit status 0 on success; otherwise 1 with a short Japanese reason on standard output, in UTF-8, and
// nothing else there. Standard error is the libraries': their warnings never reach the user's message.

#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

#include "formats/roster_values.h"
#include "reader/metafile.h"
#include "reader/rosters.h"

#if defined(__SANITIZE_ADDRESS__)
// The reader lives for one picture; what the libraries keep until exit is no leak worth a failure.
extern "C" const char* __asan_default_options() {  // NOLINT(bugprone-reserved-identifier)
  return "detect_leaks=0";
}
#endif

namespace {

int Fail(const QString& reason) {
  std::fputs(reason.toUtf8().constData(), stdout);
  return 1;
}

int Write(const QByteArray& bytes) {
  QFile output;
  if (!output.open(stdout, QIODevice::WriteOnly) || output.write(bytes) != bytes.size())
    return Fail("書き出せませんでした。");
  return 0;
}

// Standard error carries the reason of a failure alone, so what the roster libraries write there while
// they read (libgsf's and libmdb's warnings) goes nowhere; the reason is written after.
class QuietLibraries {
 public:
  QuietLibraries() : saved_(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere >= 0) {
      dup2(nowhere, STDERR_FILENO);
      close(nowhere);
    }
  }
  ~QuietLibraries() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietLibraries(const QuietLibraries&) = delete;
  QuietLibraries& operator=(const QuietLibraries&) = delete;

 private:
  int saved_;
};

bool IsWorkbook(const QString& path) { return path.right(3).toLower() == "xls"; }

int ListTables(const QString& path) {
  const tovami::Result<QStringList> names = [&] {
    const QuietLibraries quiet;
    return IsWorkbook(path) ? tovami::ListWorkbookSheets(path) : tovami::ListAccessTables(path);
  }();
  if (!names) return Fail(names.Error().Reason);
  return Write(tovami::EncodeRosterTableNames(*names));
}

int ReadTable(const QString& path, const QString& name) {
  const tovami::Result<tovami::RosterTable> table = [&] {
    const QuietLibraries quiet;
    return IsWorkbook(path) ? tovami::ReadWorkbookSheet(path, name) : tovami::ReadAccessTable(path, name);
  }();
  if (!table) return Fail(table.Error().Reason);
  return Write(tovami::EncodeRosterTable(*table));
}

// Qt's own warnings are no more the user's than the libraries'.
void Silence(QtMsgType /*type*/, const QMessageLogContext& /*context*/, const QString& /*message*/) {}

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(Silence);
  // The reader never shows a window, and fonts need an application.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QGuiApplication application(argc, argv);
  const QStringList arguments = QGuiApplication::arguments();
  if (arguments.size() == 3 && arguments[1] == "roster-tables") return ListTables(arguments[2]);
  if (arguments.size() == 4 && arguments[1] == "roster-table") return ReadTable(arguments[2], arguments[3]);
  if (arguments.size() != 2 || arguments[1] != "metafile")
    return Fail("使い方: tovami-reader metafile | roster-tables PATH | roster-table PATH TABLE");

  QFile input;
  if (!input.open(stdin, QIODevice::ReadOnly)) return Fail("入力を読めませんでした。");
  const QByteArray bytes = input.readAll();

  const tovami::Result<QImage> picture = tovami::DrawMetafile(bytes);
  if (!picture) return Fail(picture.Error().Reason);

  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!picture->save(&buffer, "PNG")) return Fail("画像を書き出せませんでした。");
  QFile output;
  if (!output.open(stdout, QIODevice::WriteOnly) || output.write(png) != png.size())
    return Fail("画像を書き出せませんでした。");
  return 0;
}

// tovami-reader: reads what the main program should not read itself, in a process of its own with a time and
// a memory limit set by its caller.
//
//   tovami-reader metafile   a WMF or EMF on standard input; a PNG on standard output
//
// Exit status 0 on success; otherwise 1 with a short Japanese reason on standard error, in UTF-8.

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

#include "reader/metafile.h"

#if defined(__SANITIZE_ADDRESS__)
// The reader lives for one picture; what the libraries keep until exit is no leak worth a failure.
extern "C" const char* __asan_default_options() {  // NOLINT(bugprone-reserved-identifier)
  return "detect_leaks=0";
}
#endif

namespace {

int Fail(const QString& reason) {
  std::fputs(reason.toUtf8().constData(), stderr);
  return 1;
}

// Standard error carries the reason of a failure alone.
void Silence(QtMsgType /*type*/, const QMessageLogContext& /*context*/, const QString& /*message*/) {}

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(Silence);
  // The reader never shows a window, and fonts need an application.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QGuiApplication application(argc, argv);
  const QStringList arguments = QGuiApplication::arguments();
  if (arguments.size() != 2 || arguments[1] != "metafile") return Fail("使い方: tovami-reader metafile");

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

#include "formats/picture_files.h"

#include <sys/resource.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QProcess>

namespace tovami {
namespace {

const QStringList kRasterEndings{"gif", "bmp", "ico", "jpg", "jpeg"};
const QStringList kMetafileEndings{"wmf", "emf"};
const QStringList kMetafileTypes{"image/x-wmf", "image/wmf", "image/x-emf", "image/emf",
                                 "application/x-qt-windows-mime;value=\"Enhanced Metafile\""};

QString EndingOf(const QString& path) { return QFileInfo(path).suffix().toLower(); }

QImage Opaque(const QImage& image) {
  if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB32);
  QImage flat(image.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  QPainter painter(&flat);
  painter.drawImage(0, 0, image);
  return flat;
}

Result<QImage> ReadRaster(QIODevice& device, const QByteArray& format) {
  QImageReader reader(&device, format);
  reader.setAutoTransform(true);
  QImage best;
  // An icon holds several frames, the first often the smallest.
  const int frames = qMax(1, reader.imageCount());
  for (int frame = 0; frame < frames; ++frame) {
    if (frame > 0 && !reader.jumpToImage(frame)) break;
    const QImage image = reader.read();
    if (image.isNull()) continue;
    if (best.isNull() || qint64{image.width()} * image.height() > qint64{best.width()} * best.height())
      best = image;
    if (format != "ico") break;
  }
  if (best.isNull()) return Failure{"画像として読めませんでした。"};
  return Opaque(best);
}

}  // namespace

QString ReaderProgramPath() { return QDir(QCoreApplication::applicationDirPath()).filePath("tovami-reader"); }

bool IsPictureFileName(const QString& path) {
  const QString ending = EndingOf(path);
  return kRasterEndings.contains(ending) || kMetafileEndings.contains(ending);
}

Result<QImage> ReadPictureFile(const QString& path, const ReaderLimits& limits) {
  const QString ending = EndingOf(path);
  if (!IsPictureFileName(path)) return Failure{"この種類のファイルは画像として読めません。"};
  QFile file(path);
  if (!file.exists()) return Failure{"ファイルがありません。"};
  if (!file.open(QIODevice::ReadOnly)) return Failure{"ファイルを開けませんでした。"};
  if (kMetafileEndings.contains(ending)) return DrawMetafileBytes(file.readAll(), limits);
  // JPEG files end in either spelling; the reader is told the kind, not left to guess from a damaged header.
  return ReadRaster(file, ending == "jpg" ? QByteArray("jpeg") : ending.toLatin1());
}

Result<QImage> DrawMetafileBytes(const QByteArray& bytes, const ReaderLimits& limits) {
  QProcess reader;
  const qint64 memory = limits.MemoryLimitBytes;
  reader.setChildProcessModifier([memory] {
#ifndef TOVAMI_READER_WITHOUT_MEMORY_LIMIT
    const rlimit limit{static_cast<rlim_t>(memory), static_cast<rlim_t>(memory)};
    setrlimit(RLIMIT_AS, &limit);
#else
    Q_UNUSED(memory);
#endif
  });
  reader.start(limits.Program.isEmpty() ? ReaderProgramPath() : limits.Program, {"metafile"});
  if (!reader.waitForStarted(limits.TimeLimitMs))
    return Failure{"画像を読むプログラムを起動できませんでした。"};
  QElapsedTimer clock;
  clock.start();
  reader.write(bytes);
  reader.closeWriteChannel();
  // Read as it comes, so that a large picture never fills the pipe and stalls the reader.
  QByteArray png;
  while (reader.state() != QProcess::NotRunning) {
    const qint64 left = limits.TimeLimitMs - clock.elapsed();
    if (left <= 0) {
      reader.kill();
      reader.waitForFinished(1000);
      return Failure{"画像の読み込みに時間がかかりすぎました。"};
    }
    reader.waitForFinished(static_cast<int>(qMin<qint64>(left, 100)));
    png += reader.readAllStandardOutput();
  }
  png += reader.readAllStandardOutput();
  if (reader.exitStatus() != QProcess::NormalExit) return Failure{"画像が壊れているため読めませんでした。"};
  if (reader.exitCode() != 0) {
    const QString reason = QString::fromUtf8(reader.readAllStandardError()).trimmed();
    return Failure{reason.isEmpty() ? QString("画像が壊れているため読めませんでした。") : reason};
  }
  QImage picture;
  if (!picture.loadFromData(png, "PNG")) return Failure{"画像が壊れているため読めませんでした。"};
  return Opaque(picture);
}

bool HasPicture(const QMimeData& data) {
  if (data.hasImage()) return true;
  const QStringList formats = data.formats();
  return std::ranges::any_of(kMetafileTypes, [&](const QString& type) { return formats.contains(type); });
}

Result<QImage> PictureFromMimeData(const QMimeData& data, const ReaderLimits& limits) {
  if (data.hasImage()) {
    const QImage image = qvariant_cast<QImage>(data.imageData());
    if (!image.isNull()) return Opaque(image);
  }
  for (const QString& type : kMetafileTypes)
    if (data.hasFormat(type)) return DrawMetafileBytes(data.data(type), limits);
  return Failure{"クリップボードに画像がありません。"};
}

}  // namespace tovami

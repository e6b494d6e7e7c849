/*
 * Turns a picture file or the clipboard's data into an RGB32 image, or a failure with its reason.
 * Raster files are decoded in this process by ReadRaster; metafiles go to the reader program
 * through DrawMetafileBytes, which gets a PNG back. The clipboard's ready-made image is tried
 * before its metafiles. Whichever path succeeds ends in Opaque.
 */
#include "formats/picture_files.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>

namespace tovami {
namespace {

const QStringList kRasterEndings{"gif", "bmp", "ico", "jpg", "jpeg"};
const QStringList kMetafileEndings{"wmf", "emf"};
// PictureFromMimeData takes the first of these that the clipboard offers, so their order is the
// order of preference.
const QStringList kMetafileTypes{"image/x-wmf", "image/wmf", "image/x-emf", "image/emf",
                                 "application/x-qt-windows-mime;value=\"Enhanced Metafile\""};

// What follows the last dot, so "scan.01.JPG" gives "jpg". A name without a dot gives an empty
// ending, which is in neither list.
QString EndingOf(const QString& path) { return QFileInfo(path).suffix().toLower(); }

QImage Opaque(const QImage& image) {
  if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB32);
  QImage flat(image.size(), QImage::Format_RGB32);
  // A new QImage holds uninitialised pixels, so it is filled before the picture is blended over
  // it.
  flat.fill(Qt::white);
  QPainter painter(&flat);
  painter.drawImage(0, 0, image);
  return flat;
}

// A photograph of 48 million pixels takes 192 MB; Qt's own limit, 128 MB, would refuse it as unreadable.
// A side may not exceed what the document file holds.
constexpr int kLargestPictureMegabytes = 1024;
constexpr int kLargestPictureSide = 32767;

// Lets Qt decode pictures up to our own limit, from files and from the clipboard alike.
void AllowLargePictures() {
  // The limit holds for the whole process; a static's initialiser sets it once, even when several
  // threads arrive together.
  static const bool allowed = [] {
    QImageReader::setAllocationLimit(kLargestPictureMegabytes);
    return true;
  }();
  Q_UNUSED(allowed);
}

bool TooLarge(QSize size) {
  if (size.width() > kLargestPictureSide || size.height() > kLargestPictureSide) return true;
  // Four bytes a pixel, counted in 64 bits because two permitted sides can overflow int: 32767 x
  // 32767 x 4 is about 4.3 billion. A picture of 16384 x 16384 takes exactly 1024 MB and still
  // passes.
  return qint64{size.width()} * size.height() * 4 > qint64{kLargestPictureMegabytes} * 1024 * 1024;
}

Result<QImage> ReadRaster(QIODevice& device, const QByteArray& format) {
  AllowLargePictures();
  QImageReader reader(&device, format);
  reader.setAutoTransform(true);
  // Asked before any pixel is decoded, so an oversized picture costs no memory. A format that
  // cannot tell its size in advance goes on to the decoder.
  if (const QSize size = reader.size(); size.isValid() && TooLarge(size))
    return Failure{"画像が大きすぎます。"};
  QImage best;
  // An icon holds several frames, the first often the smallest.
  const int frames = qMax(1, reader.imageCount());
  // An icon's frames are all tried and the one with the most pixels wins, the earlier on a tie:
  // 16x16, 48x48, 32x32 gives the second. Other formats stop at their first readable frame. An
  // unreadable frame is passed over, so one bad frame does not lose the icon.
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
  const QString damaged = "画像が壊れているため読めませんでした。";
  const auto drawn = RunReaderProgram({"metafile"}, bytes, limits);
  // Each kind of trouble returns from the switch, so below it `drawn` holds the reader's bytes.
  if (const auto* failure = std::get_if<ReaderFailure>(&drawn)) {
    switch (failure->Trouble) {
      case ReaderTrouble::NotStarted:
        return Failure{"画像を読むプログラムを起動できませんでした。"};
      case ReaderTrouble::TooSlow:
        return Failure{"画像の読み込みに時間がかかりすぎました。"};
      case ReaderTrouble::Crashed:
        return Failure{damaged};
      case ReaderTrouble::Refused:
        return Failure{failure->Reason.isEmpty() ? damaged : failure->Reason};
    }
  }
  QImage picture;
  if (!picture.loadFromData(std::get<QByteArray>(drawn), "PNG")) return Failure{damaged};
  return Opaque(picture);
}

bool HasPicture(const QMimeData& data) {
  if (data.hasImage()) return true;
  const QStringList formats = data.formats();
  return std::ranges::any_of(kMetafileTypes, [&](const QString& type) { return formats.contains(type); });
}

Result<QImage> PictureFromMimeData(const QMimeData& data, const ReaderLimits& limits) {
  if (data.hasImage()) {
    AllowLargePictures();
    const auto image = qvariant_cast<QImage>(data.imageData());
    if (!image.isNull()) return Opaque(image);
    // An image that is announced but comes out null is a failure only when no metafile is there to
    // fall back on.
    if (!std::ranges::any_of(kMetafileTypes, [&](const QString& type) { return data.hasFormat(type); }))
      return Failure{"クリップボードの画像を読めませんでした。"};
  }
  for (const QString& type : kMetafileTypes)
    if (data.hasFormat(type)) return DrawMetafileBytes(data.data(type), limits);
  return Failure{"クリップボードに画像がありません。"};
}

}  // namespace tovami

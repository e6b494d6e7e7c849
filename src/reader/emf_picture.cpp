#include <emf2svg.h>

#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cmath>
#include <cstdlib>

#include "reader/metafile.h"

namespace tovami {
namespace {

constexpr double kPixelsPerHundredthMillimetre = 96.0 / 2540.0;

// The frame of the header, in 0.01 mm, as pixels at 96 dots per inch.
QSize FrameSize(const QByteArray& bytes) {
  const char* frame = bytes.constData() + 24;
  const double width =
      static_cast<double>(qFromLittleEndian<qint32>(frame + 8)) - qFromLittleEndian<qint32>(frame);
  const double height =
      static_cast<double>(qFromLittleEndian<qint32>(frame + 12)) - qFromLittleEndian<qint32>(frame + 4);
  return {static_cast<int>(std::lround(std::abs(width) * kPixelsPerHundredthMillimetre)),
          static_cast<int>(std::lround(std::abs(height) * kPixelsPerHundredthMillimetre))};
}

}  // namespace

Result<QImage> DrawEmf(const QByteArray& bytes) {
  QByteArray contents = bytes;  // the converter takes a writable buffer
  generatorOptions options{};
  // No namespace prefix: with one, the converter closes a clip path's element without it, and the document
  // is not well-formed.
  options.nameSpace = nullptr;
  options.emfplus = true;
  options.svgDelimiter = true;
  char* svg = nullptr;
  size_t svgLength = 0;
  const int converted =
      emf2svg(contents.data(), static_cast<size_t>(contents.size()), &svg, &svgLength, &options);
  const QByteArray document =
      svg != nullptr ? QByteArray(svg, static_cast<qsizetype>(svgLength)) : QByteArray();
  std::free(svg);
  if (converted == 0 || document.isEmpty()) return Failure{"EMF ファイルが壊れています。"};

  QSvgRenderer renderer(document);
  if (!renderer.isValid()) return Failure{"EMF ファイルが壊れています。"};
  QSize size = FrameSize(bytes);
  if (size.isEmpty()) size = renderer.defaultSize();
  if (size.isEmpty()) return Failure{"EMF ファイルの大きさが分かりません。"};
  if (size.width() > kLargestMetafileSide || size.height() > kLargestMetafileSide)
    size = size.scaled(kLargestMetafileSide, kLargestMetafileSide, Qt::KeepAspectRatio);
  size = size.expandedTo({1, 1});

  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(QPointF(0, 0), size));
  return picture;
}

}  // namespace tovami

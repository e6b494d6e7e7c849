/*
 * Turns pictures into blocks of 32-bit pixels and back, exchanging red and blue on the way. A
 * picture to be written goes through OpaquePixels first, because WritePixelBlock reads its scan
 * lines as 32-bit integers and would misread another format. Neither direction carries
 * transparency.
 */
#include "engine/file/pixel_block.h"

#include <QPainter>
#include <QtEndian>

#include <cstdint>
#include <cstring>

namespace tovami {
namespace {

// Exchanges the lowest and the third byte: 0x??RRGGBB and 0x??BBGGRR are each other's order. A handful of
// shifts and masks per pixel, which the compiler turns into vector code.
constexpr std::uint32_t SwapRedAndBlue(std::uint32_t colour) {
  // The top byte falls outside all three masks: 0xFF112233 becomes 0x00332211.
  return ((colour >> 16) & 0xFFU) | (colour & 0xFF00U) | ((colour & 0xFFU) << 16);
}

}  // namespace

QImage OpaquePixels(const QImage& image) {
  if (image.format() == QImage::Format_RGB32) return image;
  if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB32);
  QImage opaque(image.size(), QImage::Format_RGB32);
  if (opaque.isNull()) return opaque;
  // The new image's pixels are uninitialised, so white must go down before the picture is blended
  // over it.
  opaque.fill(Qt::white);
  QPainter painter(&opaque);
  painter.drawImage(0, 0, image);
  return opaque;
}

void WritePixelBlock(const QImage& opaque, char* block) {
  const int width = opaque.width();
  for (int y = 0; y < opaque.height(); ++y) {
    const auto* source = reinterpret_cast<const std::uint32_t*>(opaque.constScanLine(y));
    // The offset is computed in qsizetype, since 30000 × 30000 pixels take 3.6 billion bytes, more
    // than a 32-bit int holds.
    char* row = block + qsizetype{y} * width * kPixelBytes;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t stored = qToLittleEndian(SwapRedAndBlue(source[x]) & 0xFFFFFFU);
      std::memcpy(row + qsizetype{x} * kPixelBytes, &stored, sizeof stored);
    }
  }
}

QImage ReadPixelBlock(QByteArrayView block, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return image;
  const char* bytes = block.data();
  for (int y = 0; y < height; ++y) {
    auto* target = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    const char* row = bytes + qsizetype{y} * width * kPixelBytes;
    for (int x = 0; x < width; ++x)
      target[x] =
          0xFF000000U | SwapRedAndBlue(qFromLittleEndian<std::uint32_t>(row + qsizetype{x} * kPixelBytes));
  }
  return image;
}

}  // namespace tovami

// Drawing onto a small white image, and reading its pixels back, for the drawing tests.

#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

#include <functional>

#include "engine/model/document.h"
#include "engine/render/surface.h"

namespace tovami {

// A screen image of `width` x `height` logical pixels, 15 twips each at zoom 1, filled with `background`.
inline QImage DrawOnScreen(int width, int height, const std::function<void(Surface&)>& draw, double zoom = 1,
                           qreal devicePixelRatio = 1, QColor background = Qt::white) {
  QImage image(qRound(width * devicePixelRatio), qRound(height * devicePixelRatio), QImage::Format_RGB32);
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(background);
  QPainter painter(&image);
  Surface surface = Surface::ForScreen(painter, zoom);
  draw(surface);
  return image;
}

// The colour of device pixel (x, y), red in the lowest byte.
inline Rgb At(const QImage& image, int x, int y) {
  const QRgb pixel = image.pixel(x, y);
  return qRed(pixel) | qGreen(pixel) << 8 | qBlue(pixel) << 16;
}

// The smallest rectangle holding every pixel that is not white; empty for a white image.
inline QRect Ink(const QImage& image) {
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ink |= QRect(x, y, 1, 1);
  return ink;
}

}  // namespace tovami

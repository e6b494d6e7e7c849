// render_icon [--faded] SVG BITMAP SIZE [BITMAP SIZE]...: draws the SVG into each BITMAP at SIZE pixels,
// either a side ("24") or a width and a height ("20x14"), the drawing stretched to fill it. --faded draws it
// at the opacity of a disabled button. A BITMAP ending in ".png" is a PNG, for the desktop's icon theme; any
// other holds the pixels alone, row after row, each pixel its red, green, blue and alpha bytes with the
// colours premultiplied (QImage::Format_RGBA8888_Premultiplied), which the program shows with nothing to
// decode. Run at build time, so that the bitmaps always follow the drawings; it draws without an application
// object, so it needs no display.

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// A disabled button shows its picture faded rather than losing its colours to a grey wash.
constexpr qreal kFadedOpacity = 0.3;

std::optional<QSize> ParseSize(const QByteArray& text) {
  const QList<QByteArray> sides = text.split('x');
  if (sides.size() > 2) return std::nullopt;
  bool wide = false;
  bool high = false;
  const QSize size(sides.front().toInt(&wide), sides.back().toInt(&high));
  if (!wide || !high || size.isEmpty()) return std::nullopt;
  return size;
}

bool Write(const QImage& image, const QString& path) {
  if (path.endsWith(".png")) return image.save(path, "PNG");
  const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
  const auto size = static_cast<qint64>(pixels.sizeInBytes());
  QFile file(path);
  return file.open(QIODevice::WriteOnly) &&
         file.write(reinterpret_cast<const char*>(pixels.constBits()), size) == size && file.flush();
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  const bool faded = argc > 1 && std::strcmp(argv[1], "--faded") == 0;
  if (faded) ++first;
  if (argc - first < 3 || (argc - first) % 2 != 1) {
    std::fputs("usage: render_icon [--faded] SVG BITMAP SIZE [BITMAP SIZE]...\n", stderr);
    return 2;
  }
  QSvgRenderer renderer(QString::fromLocal8Bit(argv[first]));
  if (!renderer.isValid()) {
    std::fprintf(stderr, "render_icon: cannot read the drawing %s\n", argv[first]);
    return 1;
  }
  for (int at = first + 1; at < argc; at += 2) {
    const std::optional<QSize> size = ParseSize(argv[at + 1]);
    if (!size) {
      std::fprintf(stderr, "render_icon: %s is not a size in pixels\n", argv[at + 1]);
      return 1;
    }
    QImage image(*size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      if (faded) painter.setOpacity(kFadedOpacity);
      renderer.render(&painter, QRectF(QPointF(), *size));
    }
    if (!Write(image, QString::fromLocal8Bit(argv[at]))) {
      std::fprintf(stderr, "render_icon: cannot write %s\n", argv[at]);
      return 1;
    }
  }
  return 0;
}

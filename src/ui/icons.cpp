#include "ui/icons.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <vector>

namespace tovami {
namespace {

// How a bitmap's resource holds it: the pixels as they are, drawn at build time, or a PNG of Qt's.
enum class Stored { Pixels, Png };

// One bitmap of a picture: its resource, its size in pixels and the mode it was drawn for. It is read from
// the resource the first time it is shown.
struct Bitmap {
  QString File;
  QSize Pixels;
  QIcon::Mode Mode = QIcon::Normal;
  Stored How = Stored::Pixels;
  QPixmap Loaded;
};

// The bitmap of `pixels` that render_icon drew into the resource `path`; a null image when the resource is
// missing or of another size.
QImage ReadPixels(const QString& path, QSize pixels) {
  const QByteArray bytes = QResource(path).uncompressedData();
  QImage image(pixels, QImage::Format_RGBA8888_Premultiplied);
  if (image.isNull() || bytes.size() != image.sizeInBytes()) return {};
  std::memcpy(image.bits(), bytes.constData(), static_cast<size_t>(bytes.size()));
  return image;
}

// A PNG read by Qt's own PNG reader alone; a null image when it cannot be read. Qt's usual reading first
// offers a file to every image plugin, which lists them all and loads some (the SVG plugin with QtSvg among
// them) for one bitmap.
QImage ReadPng(const QString& path) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

// The size in pixels that the PNG at `path` states in its header; invalid when there is no such PNG.
QSize PngSize(const QString& path) {
  // The signature, then the first chunk, IHDR: its length and type, then the width and the height.
  constexpr QByteArrayView kStart("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  const QByteArray bytes = QResource(path).uncompressedData();
  if (bytes.size() < 24 || !bytes.startsWith(kStart)) return {};
  const auto side = [&](qsizetype at) { return qFromBigEndian<qint32>(bytes.constData() + at); };
  return {side(16), side(20)};
}

QImage Read(const Bitmap& bitmap) {
  return bitmap.How == Stored::Pixels ? ReadPixels(bitmap.File, bitmap.Pixels) : ReadPng(bitmap.File);
}

// Whether a bitmap of `pixels` has the shape of `size`, but for the rounding of a logical size times a ratio.
bool SameShape(const QSize& pixels, const QSize& size) {
  return std::abs(pixels.width() * size.height() - pixels.height() * size.width()) <=
         std::max(pixels.width(), pixels.height());
}

// A bitmap of another size scaled to `size`: stretched to it when it has its shape, else fitted inside.
Qt::AspectRatioMode Scaling(const QSize& pixels, const QSize& size) {
  return SameShape(pixels, size) ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio;
}

// Shows a picture from its bitmaps, those drawn for it at build time or Qt's PNGs, each read when it is first
// shown. A size that was drawn is shown as it is; any other is the nearest larger bitmap of the same shape,
// scaled. Only the normal and the disabled mode have bitmaps of their own; the others show the normal one, as
// the picture is drawn the same in them.
//
// Qt's own engine would do, but it reads every file it is given at once to check its size, and a toolbar's
// pictures have dozens of sizes, of which a screen shows one.
class BakedIconEngine : public QIconEngine {
 public:
  explicit BakedIconEngine(std::vector<Bitmap> bitmaps)
      : bitmaps_(std::move(bitmaps)),
        faded_(std::ranges::any_of(bitmaps_, [](const Bitmap& b) { return b.Mode == QIcon::Disabled; })) {}

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State /*state*/) override {
    Bitmap* bitmap = Nearest(size, mode);
    if (bitmap == nullptr || size.isEmpty()) return {};
    if (bitmap->Loaded.isNull()) bitmap->Loaded = QPixmap::fromImage(Read(*bitmap));
    if (bitmap->Pixels == size) return bitmap->Loaded;
    return bitmap->Loaded.scaled(size, Scaling(bitmap->Pixels, size), Qt::SmoothTransformation);
  }

  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State /*state*/) override {
    const Bitmap* bitmap = Nearest(size, mode);
    if (bitmap == nullptr) return {};
    return bitmap->Pixels.scaled(size, Scaling(bitmap->Pixels, size));
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device()->devicePixelRatioF();
    QPixmap shown = pixmap(rect.size() * ratio, mode, state);
    shown.setDevicePixelRatio(ratio);
    QRect centred(QPoint(), shown.deviceIndependentSize().toSize());
    centred.moveCenter(rect.center());
    painter->drawPixmap(centred, shown);
  }

  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State /*state*/) override {
    QList<QSize> sizes;
    for (const Bitmap& bitmap : bitmaps_)
      if (bitmap.Mode == Drawn(mode)) sizes.push_back(bitmap.Pixels);
    return sizes;
  }

  bool isNull() override { return bitmaps_.empty(); }

  QIconEngine* clone() const override { return new BakedIconEngine(bitmaps_); }

 private:
  // The mode whose bitmaps show `mode`.
  QIcon::Mode Drawn(QIcon::Mode mode) const {
    return mode == QIcon::Disabled && faded_ ? QIcon::Disabled : QIcon::Normal;
  }

  // The bitmap of exactly `size`, else the smallest of its shape that covers it, else the largest of its
  // shape; a shape that was never drawn takes the bitmaps of every shape.
  Bitmap* Nearest(const QSize& size, QIcon::Mode mode) {
    const QIcon::Mode drawn = Drawn(mode);
    const auto sameShape = [&](const Bitmap& bitmap) { return SameShape(bitmap.Pixels, size); };
    const bool shapeDrawn =
        std::ranges::any_of(bitmaps_, [&](const Bitmap& b) { return b.Mode == drawn && sameShape(b); });
    Bitmap* covering = nullptr;
    Bitmap* largest = nullptr;
    for (Bitmap& bitmap : bitmaps_) {
      if (bitmap.Mode != drawn || (shapeDrawn && !sameShape(bitmap))) continue;
      if (bitmap.Pixels == size) return &bitmap;
      const auto area = [](const Bitmap* b) { return b->Pixels.width() * b->Pixels.height(); };
      if (bitmap.Pixels.width() >= size.width() && bitmap.Pixels.height() >= size.height() &&
          (covering == nullptr || area(&bitmap) < area(covering)))
        covering = &bitmap;
      if (largest == nullptr || area(&bitmap) > area(largest)) largest = &bitmap;
    }
    return covering != nullptr ? covering : largest;
  }

  std::vector<Bitmap> bitmaps_;
  bool faded_;  // whether the disabled mode has bitmaps of its own
};

// The sizes in pixels that each picture was drawn at, plainly and faded, written by the build beside the
// bitmaps; "20x14 25x18 …".
struct BakedSizes {
  const char* Picture;
  const char* Plain;
  const char* Faded;
};
constexpr std::array kBakedSizes{
#include "ui/baked_sizes.inc"
};

void AddBitmaps(std::vector<Bitmap>& bitmaps, QLatin1String picture, QLatin1String mode, const char* sizes,
                QIcon::Mode iconMode) {
  for (const QLatin1String name : QLatin1String(sizes).tokenize(u' ', Qt::SkipEmptyParts)) {
    const qsizetype x = name.indexOf(u'x');
    const QSize pixels(name.left(x).toInt(), name.mid(x + 1).toInt());
    bitmaps.push_back({QStringLiteral(":/icons/%1/%2/%3.rgba").arg(picture, mode, name),
                       pixels,
                       iconMode,
                       Stored::Pixels,
                       {}});
  }
}

// The picture drawn at build time into every size and device pixel ratio it is shown at, with its faded
// bitmaps for a disabled button.
QIcon Baked(QLatin1String picture) {
  const auto sizes =
      std::ranges::find_if(kBakedSizes, [&](const BakedSizes& s) { return picture == s.Picture; });
  std::vector<Bitmap> bitmaps;
  if (sizes != kBakedSizes.end()) {
    AddBitmaps(bitmaps, picture, QLatin1String("normal"), sizes->Plain, QIcon::Normal);
    AddBitmaps(bitmaps, picture, QLatin1String("disabled"), sizes->Faded, QIcon::Disabled);
  }
  return QIcon(new BakedIconEngine(std::move(bitmaps)));
}

// The picture of each toolbar button.
const std::map<QString, QLatin1String>& ToolbarPictures() {
  static const std::map<QString, QLatin1String> pictures{
      {"詳細設定", QLatin1String("settings")},     {"CmdDBOpen", QLatin1String("roster_table")},
      {"Cmd仕切り", QLatin1String("partition")},   {"CmdBoxType", QLatin1String("box_type")},
      {"Cmd名前一覧", QLatin1String("name_list")}, {"CmdUndo", QLatin1String("undo")},
      {"Font最適化", QLatin1String("fit_font")},   {"CmdCenter", QLatin1String("centre")},
      {"CmdLeft", QLatin1String("left")},          {"ファイルを開く", QLatin1String("open_file")},
      {"Cmd上書き", QLatin1String("save")},        {"印刷", QLatin1String("print")},
  };
  return pictures;
}

}  // namespace

QIcon ToolbarIcon(const QString& objectName) {
  const auto picture = ToolbarPictures().find(objectName);
  if (picture == ToolbarPictures().end()) return {};
  return Baked(picture->second);
}

// The same drawing that is installed for the desktop, desktop/tovami.svg.
QIcon ProgramIcon() { return Baked(QLatin1String("program")); }

QIcon UndoIcon() { return Baked(QLatin1String("undo")); }

QIcon ClearIcon() { return Baked(QLatin1String("clear")); }

QIcon DownArrowIcon() { return Baked(QLatin1String("down_arrow")); }

QIcon RightArrowIcon() { return Baked(QLatin1String("right_arrow")); }

QIcon RosterIcon() { return Baked(QLatin1String("roster_folder")); }

QIcon ReturnIcon() { return Baked(QLatin1String("return")); }

QPixmap ColumnPicture() {
  QPixmap picture = Baked(QLatin1String("column")).pixmap(QSize(56, 56), 1.0);
  picture.setDevicePixelRatio(2.0);
  return picture;
}

QIcon PngIcon(const QStringList& files) {
  std::vector<Bitmap> bitmaps;
  for (const QString& file : files)
    if (const QSize pixels = PngSize(file); pixels.isValid())
      bitmaps.push_back({file, pixels, QIcon::Normal, Stored::Png, {}});
  return QIcon(new BakedIconEngine(std::move(bitmaps)));
}

}  // namespace tovami

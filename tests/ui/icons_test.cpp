#include "ui/icons.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <array>
#include <set>

namespace tovami {
namespace {

// The device pixel ratios that every button's picture is drawn for.
constexpr std::array kRatios{1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};

constexpr std::array kToolbarButtons{"詳細設定",    "CmdDBOpen",      "Cmd仕切り",  "CmdBoxType",
                                     "Cmd名前一覧", "CmdUndo",        "Font最適化", "CmdCenter",
                                     "CmdLeft",     "ファイルを開く", "Cmd上書き",  "印刷"};

struct Look {
  int MostOpaque = 0;  // the highest alpha
  int MostVivid = 0;   // the highest saturation of a pixel that shows
};

Look LookOf(const QPixmap& pixmap) {
  const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  Look look;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor colour = image.pixelColor(x, y);
      look.MostOpaque = std::max(look.MostOpaque, colour.alpha());
      if (colour.alpha() > 32) look.MostVivid = std::max(look.MostVivid, colour.hsvSaturation());
    }
  }
  return look;
}

// Every button shows a bitmap drawn for its own pixels at each ratio, so that nothing is scaled and blurred,
// and a disabled button the same picture faded, its colours kept.
TEST(Icons, EveryButtonHasItsOwnPixelsAtEveryRatioAndFadesWhenDisabled) {
  struct Use {
    std::string name;
    QIcon icon;
    QSize size;
  };
  std::vector<Use> uses{
      {"undo 20", UndoIcon(), {20, 20}},          {"undo 20x14", UndoIcon(), {20, 14}},
      {"clear", ClearIcon(), {20, 14}},           {"down arrow", DownArrowIcon(), {24, 24}},
      {"arrow label", DownArrowIcon(), {28, 28}}, {"right arrow", RightArrowIcon(), {24, 24}},
      {"roster", RosterIcon(), {24, 24}},         {"return", ReturnIcon(), {24, 24}}};
  for (const char* button : kToolbarButtons)
    uses.push_back({button, ToolbarIcon(QString::fromUtf8(button)), {24, 24}});

  for (const Use& use : uses) {
    for (const qreal ratio : kRatios) {
      SCOPED_TRACE(use.name + " at " + std::to_string(ratio));
      const QPixmap normal = use.icon.pixmap(use.size, ratio, QIcon::Normal);
      const QPixmap disabled = use.icon.pixmap(use.size, ratio, QIcon::Disabled);
      // Qt would scale another size to the pixels asked for, so the size must be one of those drawn.
      const QSize pixels = use.size * ratio;
      EXPECT_TRUE(use.icon.availableSizes(QIcon::Normal).contains(pixels));
      EXPECT_TRUE(use.icon.availableSizes(QIcon::Disabled).contains(pixels));
      EXPECT_EQ(normal.size(), pixels);
      EXPECT_EQ(disabled.size(), pixels);
      // Faded, not washed grey: each shape is drawn at 0.3, so that even where four overlap the picture stays
      // clearly transparent, and it keeps its colours.
      const Look plain = LookOf(normal);
      const Look faded = LookOf(disabled);
      EXPECT_EQ(plain.MostOpaque, 255);
      EXPECT_LE(faded.MostOpaque, 0.8 * 255);
      EXPECT_GE(faded.MostVivid, plain.MostVivid / 2);
    }
  }
}

TEST(Icons, EachToolbarButtonHasAPictureOfItsOwn) {
  std::set<QByteArray> pictures;
  for (const char* button : kToolbarButtons) {
    const QImage image = ToolbarIcon(QString::fromUtf8(button)).pixmap(QSize(24, 24), 1.0).toImage();
    ASSERT_FALSE(image.isNull()) << button;
    pictures.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
  }
  EXPECT_EQ(pictures.size(), kToolbarButtons.size());
  EXPECT_TRUE(ToolbarIcon(QStringLiteral("CmdNothing")).isNull());
}

// A size that was not drawn, at a ratio no desktop offers, is the nearest bitmap of its shape scaled: the
// wide picture of the roster import never stands in for the square one of the same button elsewhere.
TEST(Icons, AnotherSizeScalesTheNearestBitmapOfItsShape) {
  for (const qreal ratio : {1.1, 1.33, 1.6}) {
    SCOPED_TRACE(ratio);
    EXPECT_EQ(UndoIcon().pixmap(QSize(20, 20), ratio).size(), QSize(20, 20) * ratio);
    EXPECT_EQ(UndoIcon().pixmap(QSize(20, 14), ratio).size(), QSize(20, 14) * ratio);
  }
  EXPECT_EQ(ProgramIcon().pixmap(QSize(96, 96), 1.0).size(), QSize(96, 96));

  // Painted, the picture is its bitmap, centred.
  QImage painted(QSize(24, 24) * 2, QImage::Format_ARGB32_Premultiplied);
  painted.setDevicePixelRatio(2.0);
  painted.fill(Qt::transparent);
  {
    QPainter painter(&painted);
    ToolbarIcon(QStringLiteral("印刷"))
        .paint(&painter, QRect(0, 0, 24, 24), Qt::AlignCenter, QIcon::Disabled);
  }
  QImage expected = ToolbarIcon(QStringLiteral("印刷")).pixmap(QSize(24, 24), 2.0, QIcon::Disabled).toImage();
  expected.setDevicePixelRatio(1.0);
  painted.setDevicePixelRatio(1.0);
  EXPECT_EQ(painted, expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// A window manager is given every size the icon has, so those are exactly the sizes worth drawing.
TEST(Icons, TheProgramIconOffersTheWindowManagersSizes) {
  const QIcon icon = ProgramIcon();
  const QList<QSize> sizes = icon.availableSizes();
  EXPECT_EQ(std::set<int>({16, 32, 48, 64}), [&] {
    std::set<int> sides;
    for (const QSize& size : sizes) sides.insert(size.width());
    return sides;
  }());
  for (const QSize& size : sizes) {
    EXPECT_EQ(size.width(), size.height());
    EXPECT_EQ(icon.pixmap(size, 1.0).size(), size);
  }

  const QPixmap column = ColumnPicture();
  EXPECT_EQ(column.size(), QSize(56, 56));
  EXPECT_EQ(column.deviceIndependentSize(), QSizeF(28, 28));
}

// Qt's own pictures are read only when shown, at the sizes their files state, and a missing file is left out.
TEST(Icons, APngPictureHasTheSizesOfItsFiles) {
  const QString folder = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");
  const QIcon icon =
      PngIcon({folder + "toolbar-ext-h-8.png", folder + "toolbar-ext-h-16.png", folder + "no.png"});
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{8, 5}, {16, 10}}));
  const QImage file(folder + "toolbar-ext-h-16.png");
  ASSERT_FALSE(file.isNull());
  EXPECT_EQ(icon.pixmap(QSize(16, 10), 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
            file.convertToFormat(QImage::Format_ARGB32));
  EXPECT_TRUE(PngIcon({folder + "no.png"}).isNull());
}

}  // namespace
}  // namespace tovami

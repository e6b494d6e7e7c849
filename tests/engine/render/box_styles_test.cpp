/*
 * Checks the four box styles pixel by pixel, and the width of a box's border on screen and
 * printer. Most tests build a box with a red border and green fill, draw its outline onto a small
 * image and probe chosen pixels on both sides of each edge. The last test counts dark pixels
 * across one side instead, so it uses a black border and white fill. Positions are in twips, 15 to
 * a pixel at zoom 1, while border widths are in pixels.
 */
#include "engine/render/box_styles.h"

#include <gtest/gtest.h>

#include "engine/render/canvas.h"

namespace tovami {
namespace {

// Red sits in the lowest byte, as in the values At returns, so the pure colours can be compared
// with probed pixels directly.
constexpr Rgb kRed = 0x0000FF;
constexpr Rgb kGreen = 0x00FF00;
constexpr Rgb kBlue = 0xFF0000;

BoxRecord Styled(BoxShape shape, int borderWidth = 1) {
  BoxRecord box;
  box.InUse = true;
  box.Shape = shape;
  box.BorderColour = kRed;
  box.FillColour = kGreen;
  box.BorderWidth = borderWidth;
  // At zoom 1 the box spans pixels 20 to 120 across and 20 to 80 down.
  box.Left = 300;
  box.Top = 300;
  box.Width = 1500;
  box.Height = 900;
  return box;
}

// The picture is 140 by 100 pixels, which leaves 20 pixels of background on every side of the
// standard box to show anything drawn outside it.
QImage Drawn(const BoxRecord& box, QColor background = Qt::white) {
  return DrawOnScreen(
      140, 100, [&](Surface& surface) { DrawBoxOutline(box, surface); }, 1, 1, background);
}

struct Probe {
  int X;
  int Y;
  Rgb Colour;
};

void ExpectPixels(const QImage& image, std::initializer_list<Probe> probes) {
  for (const Probe& probe : probes)
    EXPECT_EQ(At(image, probe.X, probe.Y), probe.Colour) << "at " << probe.X << ", " << probe.Y;
}

// The sides lie at 300 / 15 = 20 and 1800 / 15 = 120. Pixels 21 and 119 must already be fill and
// 121 background, so a border wider than one pixel fails on either side.
TEST(BoxStyles, PlainIsAFilledBoxWithItsBorder) {
  ExpectPixels(Drawn(Styled(BoxShape::Plain)), {{20, 50, kRed},
                                                {120, 50, kRed},
                                                {70, 20, kRed},
                                                {70, 80, kRed},
                                                {21, 50, kGreen},
                                                {119, 79, kGreen},
                                                {121, 50, kWhite},
                                                {121, 81, kWhite}});
}

TEST(BoxStyles, ShadowShowsAsAStripRightOfAndBelowTheBox) {
  // 20 twips is a pixel and a third: the shadow runs from pixel 21 to 121 both ways.
  ExpectPixels(Drawn(Styled(BoxShape::Shadow)), {{121, 50, kRed},
                                                 {121, 81, kRed},
                                                 {70, 81, kRed},
                                                 {121, 20, kWhite},
                                                 {20, 81, kWhite},
                                                 {122, 50, kWhite},
                                                 {70, 50, kGreen},
                                                 {20, 50, kRed}});
}

// Thirty twips are two pixels, so the inner frame's sides fall at 22 and 118 and its top and
// bottom at 22 and 78. The single pixel between the frames keeps the fill colour.
TEST(BoxStyles, DoubleFrameIsInsetThirtyTwips) {
  ExpectPixels(Drawn(Styled(BoxShape::Double)), {{20, 50, kRed},
                                                 {21, 50, kGreen},
                                                 {22, 50, kRed},
                                                 {23, 50, kGreen},
                                                 {118, 50, kRed},
                                                 {119, 50, kGreen},
                                                 {70, 22, kRed},
                                                 {70, 78, kRed},
                                                 {70, 50, kGreen}});
}

TEST(BoxStyles, RoundedCornersAreClearedToWhiteOverWhatIsBeneath) {
  // The radius is a tenth of the height, 90 twips or 6 pixels; each corner's square is cleared first.
  const QImage image = Drawn(Styled(BoxShape::Rounded), QColor(Qt::blue));
  // A blue background tells clearing apart from leaving alone: (19, 19) is white although it lies
  // just outside the box, while (10, 50) beside the straight side stays blue.
  ExpectPixels(image, {{20, 20, kWhite},
                       {19, 19, kWhite},
                       {120, 20, kWhite},
                       {20, 80, kWhite},
                       {120, 80, kWhite},
                       {20, 50, kRed},
                       {120, 50, kRed},
                       {70, 20, kRed},
                       {70, 80, kRed},
                       {70, 50, kGreen},
                       {10, 50, kBlue},
                       {70, 10, kBlue}});
  // The arc passes the corner's diagonal between the cleared corner and the fill.
  EXPECT_NE(At(image, 22, 22), kWhite);
  EXPECT_NE(At(image, 22, 22), kGreen);
}

TEST(BoxStyles, RoundedCornerRadiusFollowsTheHeightAlone) {
  BoxRecord narrow = Styled(BoxShape::Rounded);
  BoxRecord wide = narrow;
  wide.Width = 2 * narrow.Width - 300;  // still inside the picture
  const QImage narrowImage = Drawn(narrow);
  const QImage wideImage = Drawn(wide);
  // The first 60 columns hold both left corners and stop short of the narrow box's right side at
  // 120. A radius taken from the width would make these corners differ, since the widths are 1500
  // and 2700.
  EXPECT_EQ(narrowImage.copy(0, 0, 60, 100), wideImage.copy(0, 0, 60, 100));
}

TEST(BoxStyles, EveryStyleLeavesThePenWidthAsItFoundIt) {
  using Style = void (*)(float, float, float, float, Surface&, const BoxRecord&);
  for (const Style style : {&DrawBoxPlain, &DrawBoxRound, &DrawBoxDouble, &DrawBoxShadow}) {
    DrawOnScreen(20, 20, [&](Surface& surface) {
      // The width 3 differs from the box's border width of 2, so a style that sets its own pen
      // without restoring the old one is caught.
      surface.SetPenWidth(3);
      style(10, 10, 200, 100, surface, Styled(BoxShape::Plain, 2));
      EXPECT_EQ(surface.PenWidth(), 3);
    });
  }
}

// Dark pixels of row `y` between x = `from` and `to`.
int DarkRun(const QImage& image, int y, int from, int to) {
  int dark = 0;
  for (int x = from; x < to; ++x) dark += qGray(image.pixel(x, y)) < 128;
  return dark;
}

// White fill and black border leave the border as the only dark thing in the row that is counted.
TEST(BoxStyles, BorderWidthIsPixelsOnTheScreenAtEveryZoomAndFourTimesOnThePrinter) {
  BoxRecord box = Styled(BoxShape::Plain, 2);
  box.FillColour = kWhite;
  box.BorderColour = kBlack;
  for (const double zoom : {0.5, 1.0, 2.0}) {
    const QImage image = DrawOnScreen(
        300, 200, [&](Surface& surface) { DrawBoxOutline(box, surface); }, zoom);
    // Row 600 twips crosses the box between its top at 300 and bottom at 1200. The count stops at
    // 400 twips, past the left side at 300 but well before the right side at 1800. At zoom 2 that
    // is row 80, columns 0 to 52, with the side at 40.
    const int row = qRound(600 * zoom / 15);
    EXPECT_EQ(DarkRun(image, row, 0, qRound(400 * zoom / 15)), 2) << "zoom " << zoom;
  }

  // A page of 300 dots per inch, where a printer pen pixel is one dot and a box at 480 twips lies at dot 100.
  QImage page(400, 400, QImage::Format_RGB32);
  page.setDotsPerMeterX(qRound(300 / 0.0254));
  page.setDotsPerMeterY(qRound(300 / 0.0254));
  page.fill(Qt::white);
  // 480 twips are 480 × 300 / 1440 = 100 dots, and the box ends at dot 300, so row 200 crosses the
  // middle of its left side.
  box.Left = box.Top = 480;
  box.Width = box.Height = 960;
  {
    QPainter painter(&page);
    Surface printer = Surface::ForPrinter(painter);
    DrawBoxOutline(box, printer);
  }
  // A width of 2 becomes 2 × 4 = 8 dots centred on dot 100, so they run from 96 to 103. The two
  // pixels tested below are the ends of that run.
  EXPECT_EQ(DarkRun(page, 200, 80, 120), 8);
  EXPECT_EQ(qGray(page.pixel(96, 200)), 0);
  EXPECT_EQ(qGray(page.pixel(103, 200)), 0);
}

}  // namespace
}  // namespace tovami

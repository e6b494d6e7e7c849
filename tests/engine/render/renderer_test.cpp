/*
 * Checks how a whole sheet is drawn: which records appear, in what order they cover each other,
 * where texts land, and how damaged values are survived. Tests build a document in memory, draw it
 * onto an image and either probe single pixels or compare the image with one drawn from an
 * equivalent, simpler document. Drawing also writes to the document, because each comment's height
 * is worked out from its text and stored back. Positions are in twips, 15 to a pixel at zoom 1,
 * and records in a document are counted from 1.
 */
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "engine/render/canvas.h"
#include "engine/render/sample_network.h"
#include "engine/text/text_metrics.h"

namespace tovami {
namespace {

constexpr Rgb kRed = 0x0000FF;
constexpr Rgb kGreen = 0x00FF00;
constexpr Rgb kBlue = 0xFF0000;

// Takes the document by plain reference because drawing stores the measured comment heights in it;
// tests read them afterwards. The default picture covers 3000 by 1800 twips.
QImage Sheet(Document& document, int width = 200, int height = 120) {
  return DrawOnScreen(width, height, [&](Surface& surface) { DrawSheet(document, surface); });
}

// Spans pixels 20 to 120 across and 20 to 80 down at zoom 1. Its cell texts are empty, so nothing
// but border and fill can reach a probed pixel.
BoxRecord GreenBox() {
  BoxRecord box = TwoCellBox(300, 300, 1500, 900, "", "");
  box.BorderColour = kRed;
  box.FillColour = kGreen;
  return box;
}

// The line spacing is a percentage added to the character height: 0 sets lines directly below each
// other and 50 makes the pitch one and a half heights.
TextRecord Comment(const QString& text, float top = 150, std::int16_t lineSpacing = 0) {
  TextRecord comment = CellFontTemplate();
  comment.Kind = "C";
  comment.InUse = true;
  comment.Left = 150;
  comment.Top = top;
  comment.Width = 2000;
  comment.FontSize = 20;
  comment.Text = text;
  comment.LineSpacing = lineSpacing;
  return comment;
}

float CharacterHeight(const TextRecord& record) {
  return static_cast<float>(MeasureText(FontOf(record, record.FontSize), u"a").height());
}

// Each probe belongs to one style: (121, 50) is in the shadow's strip, (22, 50) on the double
// frame's inner line, and (20, 20) in the corner that rounding clears over the blue background.
// Shape 1 shows none of the three.
TEST(Renderer, TheShapeChoosesTheStyleAndAnyUnknownShapeDrawsTheShadow) {
  struct Case {
    int Shape;
    bool Shadow;
    bool InnerFrame;
    bool ClearedCorner;
  };
  for (const Case& c :
       {Case{0, true, false, false}, Case{1, false, false, false}, Case{2, false, false, true},
        Case{3, false, true, false}, Case{4, true, false, false}, Case{9, true, false, false}}) {
    Document document = EmptySheet();
    BoxRecord box = GreenBox();
    box.Shape = static_cast<BoxShape>(c.Shape);
    document.Boxes.Add(box);
    const QImage image = DrawOnScreen(
        140, 100, [&](Surface& surface) { DrawSheet(document, surface); }, 1, 1, QColor(Qt::blue));
    EXPECT_EQ(At(image, 121, 50) == kRed, c.Shadow) << "shape " << c.Shape;
    EXPECT_EQ(At(image, 22, 50) == kRed, c.InnerFrame) << "shape " << c.Shape;
    EXPECT_EQ(At(image, 20, 20) == kWhite, c.ClearedCorner) << "shape " << c.Shape;
  }
}

TEST(Renderer, DeletedRecordsAndCellsPastThePatternAreNotDrawn) {
  Document document = EmptySheet();
  BoxRecord box = TwoCellBox(300, 300, 1500, 900, "山田", "012");
  box.InUse = false;
  // The cells are marked unused as well, so neither the box nor its texts may leave ink.
  box.Cell(1).InUse = box.Cell(2).InUse = false;
  document.Boxes.Add(box);
  LineRecord line;
  line.X2 = line.Y2 = 1000;
  document.Lines.Add(line);
  TextRecord comment = Comment("消した");
  comment.InUse = false;
  document.Comments.Add(comment);
  PictureRecord picture;
  picture.Image = QImage(4, 4, QImage::Format_RGB32);
  picture.Image.fill(Qt::red);
  picture.Width = picture.Height = 1000;
  document.Pictures.Add(picture);
  EXPECT_TRUE(Ink(Sheet(document)).isEmpty());

  // A third cell in use, of a box whose pattern has two.
  Document shown = EmptySheet();
  shown.Boxes.Add(TwoCellBox(300, 300, 1500, 900, "山田", "012"));
  Document withThird = shown;
  TextRecord& third = withThird.Boxes(1).Cell(3);
  // Copying the first cell gives the third one valid settings and marks it in use. Moved 200 twips
  // down with its own text, it would change the picture if it were drawn.
  third = withThird.Boxes(1).Cell(1);
  third.Top += 200;
  third.Text = "三つ目";
  EXPECT_EQ(Sheet(withThird), Sheet(shown));
  // Clearing the texts must change the picture; otherwise the equality above would also hold if no
  // cell text were ever drawn.
  Document withoutTexts = shown;
  for (TextRecord& cell : withoutTexts.Boxes(1).Cells) cell.Text.clear();
  EXPECT_NE(Sheet(withoutTexts), Sheet(shown));
}

// The picture covers 160 by 100 pixels, the box lies inside it, and the line crosses both at 750 /
// 15 = 50. So (70, 35) shows box over picture, (70, 50) line over box, and (5, 50) line over
// picture.
TEST(Renderer, PicturesLieUnderBoxesAndLinesOverThem) {
  Document document = EmptySheet();
  PictureRecord picture;
  picture.InUse = true;
  picture.Image = QImage(2, 2, QImage::Format_RGB32);
  picture.Image.fill(Qt::red);
  picture.Width = 2400;
  picture.Height = 1500;
  document.Pictures.Add(picture);
  document.Boxes.Add(GreenBox());
  LineRecord line;
  line.InUse = true;
  line.Colour = kBlue;
  line.X1 = 0;
  line.X2 = 2400;
  line.Y1 = line.Y2 = 750;
  document.Lines.Add(line);
  const QImage image = Sheet(document);
  EXPECT_EQ(At(image, 5, 5), kRed);
  EXPECT_EQ(At(image, 70, 35), kGreen);
  EXPECT_EQ(At(image, 70, 50), kBlue);
  EXPECT_EQ(At(image, 5, 50), kBlue);
}

// A text that is not empty has one line plus one for each LF before its last character. Hence
// "a\nb\n" has 2, a lone "\n" has 1, and a CR by itself starts no line.
TEST(Renderer, CountTextLinesCountsTheLfsBeforeTheLastCharacter) {
  const auto cases = std::to_array<std::pair<const char*, int>>(
      {{"", 0}, {"a", 1}, {"a\n", 1}, {"\n", 1}, {"a\r\nb", 2}, {"a\nb\n", 2}, {"a\n\nb", 3}, {"a\rb", 1}});
  for (const auto& [text, lines] : cases) EXPECT_EQ(CountTextLines(Comment(text)), lines) << text;
}

TEST(Renderer, CommentHeightIsItsLinesTimesThePitch) {
  for (const std::int16_t spacing : {0, 50}) {
    Document document = EmptySheet();
    document.Comments.Add(Comment("上\n下", 150, spacing));
    document.Comments.Add(Comment("", 150, spacing));
    // A leftover height must be replaced by 0 for an empty text, not kept.
    document.Comments(2).Height = 999;
    // Copied before anything is drawn, so its heights can come only from the measuring call.
    Document measured = document;
    MeasureCommentHeights(measured);
    const QImage image = Sheet(document);
    // Measuring gives the heights that drawing gives.
    EXPECT_EQ(measured.Comments(1).Height, document.Comments(1).Height);
    EXPECT_EQ(measured.Comments(2).Height, 0);
    const float height = CharacterHeight(document.Comments(1));
    // With spacing 50 the pitch is 1.5 character heights, and two lines give three heights in all.
    // The last line carries its spacing too.
    const auto pitch = static_cast<float>(height * (1 + spacing / 100.0));
    EXPECT_FLOAT_EQ(document.Comments(1).Height, pitch + pitch);
    EXPECT_EQ(document.Comments(2).Height, 0);

    // The second line is drawn one pitch below the first.
    Document apart = EmptySheet();
    apart.Comments.Add(Comment("上", 150, spacing));
    apart.Comments.Add(Comment("下", 150 + pitch, spacing));
    EXPECT_EQ(image, Sheet(apart)) << "spacing " << spacing;
  }
}

TEST(Renderer, CommentLineEndsAndControlCharacters) {
  // Each pair draws alike: CR LF as LF, a final LF as nothing, a TAB dropped.
  const auto alike = std::to_array<std::pair<const char*, const char*>>(
      {{"上\r\n下", "上\n下"}, {"上\n", "上"}, {"上\t下", "上下"}, {"\n\n下", "\n\n下"}});
  for (const auto& [text, same] : alike) {
    Document one = EmptySheet();
    one.Comments.Add(Comment(text));
    Document other = EmptySheet();
    other.Comments.Add(Comment(same));
    EXPECT_EQ(Sheet(one), Sheet(other)) << text;
    // The pictures could match while the stored heights differ, for instance if a final LF added a
    // line, so both are compared.
    EXPECT_EQ(one.Comments(1).Height, other.Comments(1).Height) << text;
  }
  Document empty = EmptySheet();
  empty.Comments.Add(Comment(""));
  EXPECT_TRUE(Ink(Sheet(empty)).isEmpty());

  // An empty line between two LFs still moves the next one down.
  Document gap = EmptySheet();
  gap.Comments.Add(Comment("上\n\n下"));
  Document close = EmptySheet();
  close.Comments.Add(Comment("上\n下"));
  // The empty line leaves no ink of its own; only the lower position of the last character shows
  // that it was counted.
  EXPECT_GT(Ink(Sheet(gap)).bottom(), Ink(Sheet(close)).bottom());
}

TEST(Renderer, CellTextIsCentredDownAndWhenAskedAcrossUnlessItIsLarger) {
  // Digits at 10 points are 100 twips wide and 200 high.
  struct Case {
    const char* Text;
    bool Centred;
    float Height;
    double X;
    double Y;
  };
  // Two digits are 200 wide, so X is 300 + (1500 - 200) / 2 = 950, and Y is 300 + (600 - 200) / 2
  // = 500. Two lines are 400 high, giving Y 400. Sixteen digits are 1600 wide and overflow the
  // 1500, so X stays at the left edge; a height of 150 is less than 200, so Y stays at the top.
  for (const Case& c : {Case{"00", true, 600, 950, 500}, Case{"00", false, 600, 300, 500},
                        Case{"0000000000000000", true, 600, 300, 500}, Case{"00", true, 150, 950, 300},
                        Case{"00\r\n00", true, 600, 950, 400}}) {
    TextRecord cell = CellFontTemplate();
    cell.InUse = true;
    cell.FontSize = 10;
    cell.Left = 300;
    cell.Top = 300;
    cell.Width = 1500;
    cell.Height = c.Height;
    cell.Centred = c.Centred;
    cell.Text = c.Text;
    const QImage drawn = DrawOnScreen(200, 120, [&](Surface& surface) { DrawCellText(cell, surface); });
    const QImage expected = DrawOnScreen(200, 120, [&](Surface& surface) {
      surface.SetFont(cell);
      surface.Print(c.X, c.Y, cell.Text);
    });
    // Without this, two blank pictures would pass as equal.
    EXPECT_FALSE(Ink(drawn).isEmpty());
    EXPECT_EQ(drawn, expected) << c.Text << (c.Centred ? " centred" : "") << " in " << c.Height;
  }
}

TEST(Renderer, PrintPutsTheTextsTopLeftAtThePositionAndLaterLinesBelowIt) {
  TextRecord font = CellFontTemplate();
  font.FontSize = 15;  // 300 twips, 20 pixels a line
  QRectF measured;
  const QImage image = DrawOnScreen(200, 120, [&](Surface& surface) {
    surface.SetFont(font);
    surface.SetForeColour(kRed);
    surface.Print(300, 300, u"山田\r\n山");
    // Measured while the surface still exists and has the font set, with the same text that was
    // printed, so the box can be held against the ink.
    measured = QRectF(300, 300, surface.TextWidth(u"山田\r\n山"), surface.TextHeight(u"山田\r\n山"));
  });
  const QRect ink = Ink(image);
  const QRectF inPixels(measured.topLeft() / 15, measured.size() / 15);
  // One pixel of slack on each side allows for smoothed glyph edges.
  EXPECT_TRUE(inPixels.adjusted(-1, -1, 1, 1).contains(ink)) << ink.x() << "," << ink.y();
  EXPECT_NEAR(ink.left(), 20, 2);
  EXPECT_NEAR(ink.top(), 20, 3);
  EXPECT_NEAR(ink.height(), 40, 4);
  // In the fore colour: its strokes are red, and nothing is darker.
  int red = 0;
  int darker = 0;
  for (int y = ink.top(); y <= ink.bottom(); ++y)
    for (int x = ink.left(); x <= ink.right(); ++x) {
      red += At(image, x, y) == kRed;
      // Red blended into white keeps a red channel of 255 at any strength, so smoothed edges do
      // not count. A lower value means that another colour was used.
      darker += qRed(image.pixel(x, y)) != 255;
    }
  EXPECT_GT(red, 20);
  EXPECT_EQ(darker, 0);
}

// Glyphs drawn large and scaled down lose a synthesised bold and thin their underline away.
TEST(Renderer, BoldAndUnderlinedTextsShowTheirStyleAtEveryZoom) {
  const auto ink = [](const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    return dark;
  };
  for (const double zoom : {1.0, 2.0}) {
    int plainInk = 0;
    // The plain pass must come first, because it sets the ink count that the styled pass is
    // compared with at the same zoom.
    for (const bool styled : {false, true}) {
      TextRecord text = CellFontTemplate();
      text.Text = "鈴木悠真";
      text.Left = 150;
      text.Top = 150;
      text.Bold = styled;
      text.Underline = styled;
      const QImage image = DrawOnScreen(
          200, 80,
          [&](Surface& surface) { surface.SetFont(text), surface.Print(text.Left, text.Top, text.Text); },
          zoom);
      if (!styled)
        plainInk = ink(image);
      else
        EXPECT_GT(ink(image), plainInk * 5 / 4) << "zoom " << zoom;
    }
  }
}

TEST(Renderer, EmptyCellTextsDrawNothing) {
  Document document = EmptySheet();
  BoxRecord box = TwoCellBox(300, 300, 1500, 900, "", "");
  document.Boxes.Add(box);
  const QImage withEmptyCells = Sheet(document);
  for (TextRecord& cell : document.Boxes(1).Cells) cell.InUse = false;
  // A cell in use with an empty text must look the same as a cell not in use.
  EXPECT_EQ(withEmptyCells, Sheet(document));
}

// Unlike drawing the sheet, drawing one box by its number ignores whether it is in use. The blue
// pixel at (5, 5) shows that the rest of the drawing is left as it was.
TEST(Renderer, DrawBoxPaintsOneBoxOverTheDrawingDeletedOrNot) {
  Document document = EmptySheet();
  BoxRecord box = GreenBox();
  box.InUse = false;
  document.Boxes.Add(box);
  const QImage image = DrawOnScreen(
      140, 100, [&](Surface& surface) { DrawBox(document, 1, surface); }, 1, 1, QColor(Qt::blue));
  EXPECT_EQ(At(image, 70, 50), kGreen);
  EXPECT_EQ(At(image, 5, 5), kBlue);
}

TEST(Renderer, ADamagedDocumentStillDrawsWhatItCan) {
  const float inf = std::numeric_limits<float>::infinity();
  // 3e38 is finite, so a check for infinities and NaN alone lets it through, yet doubling it
  // already overflows a float.
  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), inf, -inf, 3e38F}) {
    Document document = EmptySheet();
    document.Boxes.Add(GreenBox());
    BoxRecord broken = GreenBox();
    broken.Shape = BoxShape::Rounded;
    broken.Left = broken.Height = bad;
    // The smallest 32-bit integer has no positive counterpart, so a width that is negated or
    // multiplied carelessly would overflow.
    broken.BorderWidth = std::numeric_limits<std::int32_t>::min();
    for (TextRecord& cell : broken.Cells) cell.Top += 3000;  // below the picture looked at
    broken.Cell(1).Text = "山田";
    broken.Cell(1).FontSize = broken.Cell(2).Left = bad;
    document.Boxes.Add(broken);
    LineRecord line;
    line.InUse = true;
    line.X1 = line.Y2 = bad;
    document.Lines.Add(line);
    line.X1 = line.X2 = 30000;  // its pen of a thousand pixels is far right of the picture looked at
    line.Y2 = 100;
    line.PenWidth = std::numeric_limits<std::int32_t>::max();
    document.Lines.Add(line);
    TextRecord comment = Comment("上\n下");
    comment.Top = comment.FontSize = bad;
    document.Comments.Add(comment);
    PictureRecord picture;
    picture.InUse = true;
    picture.Image = QImage(2, 2, QImage::Format_RGB32);
    picture.Left = picture.Width = bad;
    document.Pictures.Add(picture);

    // The probed pixel lies inside the sound box, which was added first. It must still be green
    // after all the damaged records have been drawn.
    EXPECT_EQ(At(Sheet(document), 70, 35), kGreen) << bad;
    document.Header.PaperWidth = bad;
    // A paper width that cannot be used must still give a picture, not a null image.
    EXPECT_FALSE(RenderSheet(document, 1, 1).isNull()) << bad;
  }
}

TEST(Renderer, TheSheetIsSharpAtDevicePixelRatioTwo) {
  Document document = EmptySheet();
  LineRecord line;
  line.InUse = true;
  line.X1 = 100;
  line.X2 = 3000;
  // 1007 / 15 is 67.13 pixels, and 134.27 at ratio 2. Drawn without snapping to the pixel grid,
  // the line would smear into grey neighbours.
  line.Y1 = line.Y2 = 1007;  // between pixels at both ratios
  document.Lines.Add(line);
  line.X1 = line.X2 = 2011;
  line.Y1 = 1500;
  line.Y2 = 4000;
  document.Lines.Add(line);
  BoxRecord box = TwoCellBox(3107.3F, 1503.7F, 1500, 900, "", "");
  document.Boxes.Add(box);

  for (const qreal ratio : {1.0, 2.0}) {
    const QImage image = RenderSheet(document, 1, ratio);
    EXPECT_EQ(image.devicePixelRatio(), ratio);
    // Part pixels round up: 11907 / 15 = 793.8 gives 794 across at ratio 1, and 1587.6 gives 1588
    // at ratio 2.
    EXPECT_EQ(image.size(), QSize(qCeil(11907 / 15. * ratio), qCeil(16839.9 / 15. * ratio)));
    // Across each straight edge: exactly as many device pixels as the ratio, all black, none grey.
    const auto column = [&](int x, int from, int to) {
      // Every shade that is not white is collected, so a single grey pixel beside the edge makes
      // the list too long and fails the comparison.
      QList<int> shades;
      for (int y = from; y < to; ++y)
        if (qGray(image.pixel(x, y)) != 255) shades << qGray(image.pixel(x, y));
      return shades;
    };
    const auto row = [&](int y, int from, int to) {
      QList<int> shades;
      for (int x = from; x < to; ++x)
        if (qGray(image.pixel(x, y)) != 255) shades << qGray(image.pixel(x, y));
      return shades;
    };
    const auto px = [&](double twips) { return qRound(twips / 15 * ratio); };
    // One black pixel at ratio 1 and two at ratio 2, so the line keeps its logical width of one
    // pixel.
    const QList<int> black(static_cast<int>(ratio), 0);
    EXPECT_EQ(column(px(1000), px(900), px(1100)), black) << "level line at ratio " << ratio;
    EXPECT_EQ(row(px(3000), px(1900), px(2100)), black) << "upright line at ratio " << ratio;
    // Row 2000 lies between the box's top at about 1504 and bottom at about 2404, and the range
    // ends long before its right side, so only the left side at about 3107 is met.
    EXPECT_EQ(row(px(2000), px(3000), px(3300)), black) << "box side at ratio " << ratio;
    EXPECT_EQ(column(px(3800), px(1400), px(1700)), black) << "box top at ratio " << ratio;
  }
}

}  // namespace
}  // namespace tovami

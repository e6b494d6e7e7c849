/*
 * Tests how a document's header settings turn into box, cell and line records. The GenerateNetwork
 * tests start from TwoPatternDocument, generate 25 boxes, and compare the records with a
 * separately computed LayoutNetwork result or with fixed expectations. Several then edit records
 * and generate again, since a second run has to keep what belongs to a box number while positions
 * and lines are rebuilt. Cell placement and font fitting also have tests of their own; fitting
 * runs after generation because it follows the in-use marks that generation sets.
 */
#include "engine/layout/network_generation.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <QStringList>

#include "engine/layout/network_layout.h"
#include "engine/text/text_metrics.h"
#include "support/patterns.h"
#include "support/printers.h"

namespace tovami {
namespace {

// Differs from the black lines and white fills that generation gives at first, so a kept colour
// can be told from a reset one.
constexpr Rgb kRed = 0x0000FF;

TEST(GenerateNetwork, PlacesTheBoxesCellsAndConnectorsOfTheSettings) {
  Document document = TwoPatternDocument();
  // Both settings must arrive in the records: the width as PenWidth of the 32 lines, the centring
  // flag as Centred of the cells.
  document.Header.DefaultLineWidth = 2;
  document.Header.DefaultCentred = false;
  ASSERT_TRUE(GenerateNetwork(document, 1));

  // The same header and frame go through the layout a second time, so the record positions can be
  // compared exactly, without a tolerance.
  const NetworkLayout layout = LayoutNetwork(document.Header, DrawingFrame(document.Header));
  ASSERT_EQ(document.Boxes.Count(), 25);
  EXPECT_FLOAT_EQ(document.Header.LastBoxAlong, 1360.8F);
  EXPECT_FLOAT_EQ(document.Header.LastBoxAcross, 952.56F);
  for (const PlacedBox& placed : layout.Boxes) {
    const BoxRecord& box = document.Boxes(placed.Number);
    EXPECT_EQ(box.Kind, "B");
    EXPECT_TRUE(box.InUse);
    EXPECT_EQ(box.Index, placed.Number);
    EXPECT_EQ(box.Row, placed.Row);
    EXPECT_EQ(box.PositionInRow, placed.PositionInRow);
    EXPECT_EQ((std::array{box.Left, box.Top, box.Width, box.Height}),
              (std::array{placed.Left, placed.Top, placed.Width, placed.Height}));
    EXPECT_EQ(box.Shape, BoxShape::Plain);
    EXPECT_EQ(box.BorderWidth, 1);
    EXPECT_EQ(box.BorderColour, kBlack);
    EXPECT_EQ(box.FillColour, kWhite);
    EXPECT_EQ(box.Pattern, 1);
  }

  // Box 23 stands at (1020.1, 13718.57); a unit of the reference box is 0.536805 x 0.6048 twips in it.
  const BoxRecord& box = document.Boxes(23);
  const TextRecord& first = box.Cell(1);
  EXPECT_NEAR(box.Left, 1020.1, 0.005);
  EXPECT_NEAR(box.Top, 13718.57, 0.005);
  EXPECT_NEAR(first.Left - box.Left, 21.47, 0.005);
  EXPECT_NEAR(first.Top - box.Top, 24.19, 0.005);
  EXPECT_NEAR(first.Width, 1317.86, 0.005);
  EXPECT_NEAR(first.Height, 439.99, 0.005);
  EXPECT_NEAR(box.Cell(2).Left - box.Left, 21.47, 0.005);
  EXPECT_NEAR(box.Cell(2).Top - box.Top, 488.38, 0.005);
  // Pattern 1 fills cells 1 and 2 only. Cells 3 to 8 are out of use but still carry the template
  // font, ready for a later change of pattern.
  for (int item = 1; item <= 8; ++item) {
    const TextRecord& cell = box.Cell(item);
    EXPECT_EQ(cell.InUse, item <= 2) << item;
    EXPECT_EQ(cell.FontName, CellFontTemplate().FontName);
    EXPECT_EQ(cell.FontSize, 9.75F);  // fitting is a step of its own
  }
  EXPECT_EQ(first.Kind, "T");
  EXPECT_FALSE(first.Centred);
  EXPECT_EQ((std::array{first.BoxNo, first.Index, first.ItemNo}), (std::array<std::int16_t, 3>{23, 23, 1}));

  // From the bottom row up: 3 + 6 + 6 single connectors, then three pairs at 4 lines each, then 3
  // children with one bus and one drop, which makes 32.
  ASSERT_EQ(document.Lines.Count(), 32);
  for (int number = 1; number <= 32; ++number) {
    const LineRecord& line = document.Lines(number);
    // Records are numbered from 1 and the layout's vector from 0.
    const Connector& connector = layout.Connectors[static_cast<size_t>(number - 1)];
    EXPECT_EQ(line.Kind, "L");
    EXPECT_TRUE(line.InUse);
    EXPECT_EQ(line.Index, number);
    EXPECT_EQ(line.Colour, kBlack);
    EXPECT_EQ(line.PenStyle, LineStyle::Solid);
    EXPECT_EQ(line.PenWidth, 2);
    EXPECT_EQ((Connector{line.X1, line.Y1, line.X2, line.Y2}), connector);
  }
}

TEST(GenerateNetwork, ABoxKeepsWhatTheUserGaveItsNumber) {
  Document document = TwoPatternDocument();
  ASSERT_TRUE(GenerateNetwork(document, 1));
  // This reference is read again after both later runs, so the test relies on box 5 staying in the
  // same storage while the count remains 25.
  BoxRecord& five = document.Boxes(5);
  five.Shape = BoxShape::Double;
  five.FillColour = kRed;
  five.BorderWidth = 2;
  five.Pattern = 2;
  for (int item = 1; item <= 4; ++item) five.Cell(item).Text = QString("五の%1").arg(item);
  document.Boxes(3).Cell(1).Centred = false;
  // Unstyled asks the next run for the header's default shape, border and fill. Box 8 is left
  // Plain and so keeps its old look although the defaults change.
  document.Boxes(7).Shape = BoxShape::Unstyled;
  document.Header.DefaultBoxShape = BoxShape::Rounded;
  document.Header.DefaultBorderWidth = 2.5F;  // boxes take it as a whole number, halves to even
  document.Header.DefaultFillColour = kRed;
  document.Lines(4).Colour = kRed;
  document.Lines(4).PenStyle = LineStyle::Dash;
  document.Lines.Add(LineRecord{.Kind = "L", .InUse = true, .Index = 33, .Colour = kRed});
  document.Comments.Add(TextRecord{.Kind = "C", .InUse = true, .Index = 1, .Text = "連絡は夜九時まで"});
  const Records<TextRecord> comments = document.Comments;

  ASSERT_TRUE(GenerateNetwork(document, 1));
  EXPECT_EQ(five.Shape, BoxShape::Double);
  EXPECT_EQ(five.FillColour, kRed);
  EXPECT_EQ(five.BorderWidth, 2);
  EXPECT_EQ(five.Pattern, 2);
  for (int item = 1; item <= 4; ++item) {
    EXPECT_TRUE(five.Cell(item).InUse);
    EXPECT_EQ(five.Cell(item).Text, QString("五の%1").arg(item));
  }
  // Cell 4 begins 1287.5 units into a reference box 2535 wide; in a box of 1360.8 twips that is
  // about 691.14 twips from the left edge.
  EXPECT_NEAR(five.Cell(4).Left, five.Left + 1287.5 * 1360.8 / 2535, 0.005);
  EXPECT_FALSE(document.Boxes(3).Cell(1).Centred);
  const BoxRecord& seven = document.Boxes(7);
  EXPECT_EQ(seven.Shape, BoxShape::Rounded);
  EXPECT_EQ(seven.BorderWidth, 2);
  EXPECT_EQ(seven.FillColour, kRed);
  EXPECT_EQ(document.Boxes(8).Shape, BoxShape::Plain);
  EXPECT_EQ(document.Boxes(8).FillColour, kWhite);
  ASSERT_EQ(document.Lines.Count(), 32);
  for (const LineRecord& line : document.Lines) {
    EXPECT_EQ(line.Colour, kBlack);
    EXPECT_EQ(line.PenStyle, LineStyle::Solid);
  }
  EXPECT_EQ(document.Comments, comments);

  // Back to two cells: the texts of cells 3 and 4 stay, out of use.
  five.Pattern = 1;
  ASSERT_TRUE(GenerateNetwork(document, 1));
  EXPECT_FALSE(five.Cell(3).InUse);
  EXPECT_EQ(five.Cell(3).Text, "五の3");
  EXPECT_EQ(five.Cell(4).Text, "五の4");
}

TEST(GenerateNetwork, FewerPeopleDropTheBoxesAboveAndNewBoxesStartBlank) {
  Document document = TwoPatternDocument();
  ASSERT_TRUE(GenerateNetwork(document, 1));
  for (BoxRecord& box : document.Boxes) box.Cell(1).Text = QString("人%1").arg(box.Index);
  // Box 2 leaves; the boxes after it move up one number.
  document.Boxes(2).InUse = false;
  // Box 1 keeps its text and each later box takes the next one's, so box 2 now holds 人3 and box 24
  // holds 人25.
  CompactDocument(document);
  // The second argument is the pattern for boxes that this run adds, here box 25 alone.
  ASSERT_TRUE(GenerateNetwork(document, 2));
  ASSERT_EQ(document.Boxes.Count(), 25);
  // Nobody shows up twice.
  QStringList names;
  for (const BoxRecord& box : document.Boxes) names.append(box.Cell(1).Text);
  // Box 25 is blank, and Qt treats a null string as equal to an empty one, so this leaves the 24
  // real names.
  names.removeAll(QString());
  EXPECT_EQ(names.size(), 24);
  EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 24);
  const BoxRecord& added = document.Boxes(25);
  EXPECT_EQ(added.Cell(1).Text, "");
  EXPECT_EQ(added.Pattern, 2);
  EXPECT_EQ(added.Shape, BoxShape::Plain);

  // Ten people fill rows of 1, 3 and 6 exactly. Box 10 holds 人11 because of the earlier move up by
  // one.
  document.Header.PeopleCount = 10;
  document.Header.NetworkRows = 3;
  ASSERT_TRUE(GenerateNetwork(document, 1));
  EXPECT_EQ(document.Boxes.Count(), 10);
  EXPECT_EQ(document.Boxes(10).Cell(1).Text, "人11");
  document.Header.PeopleCount = 25;
  document.Header.NetworkRows = 6;
  // Box 11 had held 人12 before it was dropped; growing back to 25 must not bring that text back.
  ASSERT_TRUE(GenerateNetwork(document, 1));
  EXPECT_EQ(document.Boxes(11).Cell(1).Text, "");
}

TEST(GenerateNetwork, AFrameWithoutRoomChangesNothing) {
  Document document = TwoPatternDocument();
  ASSERT_TRUE(GenerateNetwork(document, 1));
  const Document before = document;
  document.Header.Margins = {11, 11, 1.5F, 1.5F};  // wider than the A4 sheet
  // Copied after the margins change, so the comparison covers the whole document, header included,
  // and shows that the refused run left no partial result.
  const Document widened = document;
  EXPECT_FALSE(GenerateNetwork(document, 1));
  EXPECT_EQ(document, widened);
  EXPECT_EQ(document.Boxes, before.Boxes);
}

TEST(LayoutBoxCells, ScalesThePatternIntoTheBox) {
  DocumentHeader header = TwoPatternDocument().Header;
  // Twice the reference width and exactly its height, so the scales are 2 across and 1 down. Cell
  // 2 then starts at 100 + 2 x 1287.5 = 2675 and 200 + 40 = 240.
  BoxRecord box{.Index = 4, .Left = 100, .Top = 200, .Width = 2535 * 2, .Height = 1575, .Pattern = 2};
  // Pattern 2 has no cell 6; laying out must switch the cell off without clearing its text.
  box.Cell(6).Text = "残る";
  LayoutBoxCells(header, box);
  EXPECT_EQ((std::array{box.Cell(2).Left, box.Cell(2).Top, box.Cell(2).Width, box.Cell(2).Height}),
            (std::array{100 + 2 * 1287.5F, 200 + 40.0F, 2 * 1207.5F, 727.5F}));
  EXPECT_EQ(box.Cell(4).BoxNo, 4);
  EXPECT_FALSE(box.Cell(6).InUse);
  EXPECT_EQ(box.Cell(6).Text, "残る");

  // A document whose reference box was never set measures against the standard one.
  header.BaseBoxSize = {0, 0};
  BoxRecord unset = box;
  LayoutBoxCells(header, unset);
  EXPECT_EQ(unset.Cell(2).Left, box.Cell(2).Left);

  // A pattern that the table lacks leaves no cell in use.
  box.Pattern = 12;
  LayoutBoxCells(header, box);
  for (const TextRecord& cell : box.Cells) EXPECT_FALSE(cell.InUse);
}

TEST(FitAllCellFonts, FitsEveryCellInUse) {
  Document document = TwoPatternDocument();
  ASSERT_TRUE(GenerateNetwork(document, 1));
  for (BoxRecord& box : document.Boxes) {
    box.Cell(1).Text = "山田 太郎";
    box.Cell(2).Text = "090-1234-5678";
    // Pattern 1 leaves cell 3 out of use, so its text must not lead to a fitted size.
    box.Cell(3).Text = "使われない";
  }
  // Cell 1 of this box is still marked in use; the box's own mark has to be enough to skip it.
  document.Boxes(2).InUse = false;
  FitAllCellFonts(document);
  const BoxRecord& box = document.Boxes(1);
  // The expected size is worked out from the cell after fitting, so fitting a second time has to
  // give the same size.
  EXPECT_EQ(box.Cell(1).FontSize, FitFontSize(box.Cell(1)));
  EXPECT_EQ(box.Cell(2).FontSize, FitFontSize(box.Cell(2)));
  EXPECT_NE(box.Cell(1).FontSize, 9.75F);
  EXPECT_EQ(box.Cell(3).FontSize, 9.75F);
  EXPECT_EQ(document.Boxes(2).Cell(1).FontSize, 9.75F);
}

}  // namespace
}  // namespace tovami

/*
 * Checks the moves of texts between the boxes of a document and a list of names: filling a box
 * from a row, dropping a row on a box, swapping two boxes and copying one cell. A filled row
 * leaves the list, while a drop on an occupied box puts the old texts in its place. The functions
 * change the document and list passed to them directly, so several tests take copies beforehand
 * and compare whole records to show what stayed untouched.
 */
#include "engine/boxes/box_content.h"

#include <gtest/gtest.h>

#include "engine/text/text_metrics.h"
#include "pattern_fixture.h"
#include "support/patterns.h"
#include "support/printers.h"

namespace tovami {
namespace {

// Pattern 1 the two stacked cells of a new network, 2 the standard 2 x 2, 3 the standard 3 x 1. Box 1 is
// the size of the reference box and shows pattern 1; box 2 is twice as large and shows pattern 3.
class BoxContent : public testing::Test {
 protected:
  BoxContent() {
    // The pattern tables have to be complete before AddBox runs, since it reads each cell's place,
    // size and use from them.
    DocumentHeader& header = document.Header;
    header.PatternCount = 1;
    header.PatternRows[1] = 2;
    header.PatternColumns[1] = 1;
    SetTwoStackedCells(header);
    PatternRegistry registry;
    EXPECT_EQ(RegisterStandard(header, registry, 2, 2), 2);
    EXPECT_EQ(RegisterStandard(header, registry, 3, 1), 3);
    AddBox(1000, 2000, 1, 1);
    AddBox(5000, 6000, 2, 3);
  }

  void AddBox(float left, float top, float scale, int pattern) {
    BoxRecord box;
    box.Kind = "B";
    box.InUse = true;
    box.Index = static_cast<std::int16_t>(document.Boxes.Count() + 1);
    box.Left = left;
    box.Top = top;
    box.Width = 2535 * scale;
    box.Height = 1575 * scale;
    box.Pattern = static_cast<std::int16_t>(pattern);
    const DocumentHeader& header = document.Header;
    // All slots get their record; those past the pattern's cell count are merely not in use, so
    // tests can put hidden text in them.
    for (int i = 1; i <= kCellsPerBox; ++i) {
      TextRecord& cell = box.Cell(i);
      // The template replaces the whole record, so it has to come before the fields set below.
      cell = CellFontTemplate();
      cell.Kind = "T";
      cell.Index = box.Index;
      cell.BoxNo = box.Index;
      cell.ItemNo = static_cast<std::int16_t>(i);
      cell.InUse = i <= header.ItemCount[pattern];
      cell.Left = left + scale * header.ItemLeft[pattern][i];
      // Scales the offset inside the box but not the box's corner: with top 6000 and scale 2 an
      // item at 807.5 lands on 7615.
      cell.Top = top + scale * header.ItemTop[pattern][i];
      cell.Width = scale * header.ItemWidth[pattern][i];
      cell.Height = scale * header.ItemHeight[pattern][i];
    }
    document.Boxes.Add(box);
  }

  void AddName(std::initializer_list<QString> texts, const QString& pattern = "") {
    NameRow row;
    // Column 0 holds the row number and column i the text for item i, so the texts start at 1; the
    // pattern number goes in its own column as text.
    std::ranges::copy(texts, row.begin() + 1);
    row[kPatternColumn] = pattern;
    row[0] = QString::number(names.Count() + 1);
    names.Rows.append(row);
  }

  QStringList Texts(int box, int count) const {
    QStringList texts;
    for (int i = 1; i <= count; ++i) texts.append(document.Boxes(box).Cell(i).Text);
    return texts;
  }

  Document document;
  NameList names;
};

TEST_F(BoxContent, ABoxShowsTextOnlyInItsShownCells) {
  EXPECT_FALSE(HasBoxText(document, 1));
  document.Boxes(1).Cell(1).Text = "  ";
  document.Boxes(1).Cell(2).Text = "　\r\n";
  document.Boxes(1).Cell(3).Text = "山田";  // past the pattern's two cells
  EXPECT_FALSE(HasBoxText(document, 1));
  document.Boxes(1).Cell(2).Text = " 山田 ";
  EXPECT_TRUE(HasBoxText(document, 1));
  // There are only two boxes; a number past them gives false.
  EXPECT_FALSE(HasBoxText(document, 3));
  document.Boxes(1).Pattern = 11;  // outside the tables: no cells shown
  EXPECT_FALSE(HasBoxText(document, 1));
}

TEST_F(BoxContent, FillingTakesTheRowsPatternOrElseTheFirst) {
  struct Case {
    QString column9;
    int pattern;
  };
  // Column 9 may have spaces around it, full-width digits or a decimal point with a whole value.
  // 2.5 is not rounded, and text, a negative number or a pattern not set up falls back to pattern
  // 1.
  const std::vector<Case> cases = {{"", 1},    {"0", 1},   {"2", 2}, {" ３ ", 3}, {"3.0", 3},
                                   {"2.5", 1}, {"abc", 1}, {"7", 1}, {"-2", 1},   {"11", 1}};
  for (const auto& [column9, pattern] : cases) {
    AddName({"山田", "03-1234-5678", "ヤマダ", "東京"}, column9);
    ASSERT_TRUE(FillBoxFromList(document, names, 1, 1)) << column9.toStdString();
    EXPECT_EQ(document.Boxes(1).Pattern, pattern) << column9.toStdString();
    EXPECT_EQ(names.Count(), 0);
  }
}

TEST_F(BoxContent, FillingLaysTheCellsOutScaledToTheBoxAndKeepsTheirFonts) {
  AddName({"山田 太郎", "03-1234-5678", "ヤマダ", "東京"}, "2");
  AddName({"鈴木", "090-1111-2222", "スズキ"}, "2");
  AddName({"佐藤"}, "");
  document.Boxes(2).Cell(1).Bold = true;
  document.Boxes(2).Cell(1).TextColour = 0x0000FF;
  document.Boxes(2).Cell(4).Text = "前の文字";

  ASSERT_TRUE(FillBoxFromList(document, names, 1, 1));
  const DocumentHeader& header = document.Header;
  const BoxRecord& exact = document.Boxes(1);
  EXPECT_EQ(exact.Pattern, 2);
  // Box 1 has the reference size, so the scale is 1 and the table values can be compared exactly.
  for (int i = 1; i <= 4; ++i) {
    const TextRecord& cell = exact.Cell(i);
    EXPECT_EQ(cell.Left, header.ItemLeft[2][i] + 1000) << i;
    EXPECT_EQ(cell.Top, header.ItemTop[2][i] + 2000) << i;
    EXPECT_EQ(cell.Width, header.ItemWidth[2][i]) << i;
    EXPECT_EQ(cell.Height, header.ItemHeight[2][i]) << i;
    EXPECT_TRUE(cell.InUse && cell.Centred);
  }
  EXPECT_EQ(Texts(1, 4), (QStringList{"山田 太郎", "03-1234-5678", "ヤマダ", "東京"}));
  EXPECT_EQ(names.Row(1)[1], "鈴木");

  // Twice the size: the cells scale. Cell 4 keeps its old text but is no longer shown.
  ASSERT_TRUE(FillBoxFromList(document, names, 2, 2));
  const BoxRecord& twice = document.Boxes(2);
  EXPECT_EQ(twice.Pattern, 1);
  EXPECT_EQ(twice.Cell(2).Top, 2 * 807.5F + 6000);
  EXPECT_EQ(twice.Cell(2).Width, 2 * 2455);
  EXPECT_EQ(Texts(2, 2), (QStringList{"佐藤", ""}));
  EXPECT_FALSE(twice.Cell(3).InUse || twice.Cell(4).InUse);
  EXPECT_EQ(twice.Cell(4).Text, "前の文字");
  EXPECT_TRUE(twice.Cell(1).Bold);
  EXPECT_EQ(twice.Cell(1).TextColour, 0x0000FF);
  // Style and colour survive the fill, but the size is the one that fits the new text and cell.
  EXPECT_EQ(twice.Cell(1).FontSize, FitFontSize(twice.Cell(1)));
  EXPECT_EQ(names.Count(), 1);
}

TEST_F(BoxContent, NothingIsFilledFromARowThatNoPatternCanHold) {
  // With pattern 1 empty as well the fallback has no cells either, so the fill fails and both the
  // document and the row stay as they were.
  document.Header.ItemCount = {};
  document.Header.PatternCount = 0;
  AddName({"山田"}, "");
  const Document before = document;
  EXPECT_FALSE(FillBoxFromList(document, names, 1, 1));
  EXPECT_FALSE(DropNameOnBox(document, names, 1, 1));
  EXPECT_FALSE(FillBoxFromList(document, names, 1, 2));
  EXPECT_EQ(document, before);
  EXPECT_EQ(names.Count(), 1);
}

TEST_F(BoxContent, DroppingOnAnEmptyBoxFillsIt) {
  AddName({"山田", "03-1234-5678"}, "3");
  // The copies take the plain fill, the originals the drop; equal results show that an empty box
  // makes the two the same.
  Document filled = document;
  NameList filledNames = names;
  ASSERT_TRUE(FillBoxFromList(filled, filledNames, 1, 1));
  ASSERT_TRUE(DropNameOnBox(document, names, 1, 1));
  EXPECT_EQ(document, filled);
  EXPECT_EQ(names, filledNames);
}

TEST_F(BoxContent, DroppingOnAnOccupiedBoxHandsItsTextsBackInTheRowsPlace) {
  AddName({"先頭"}, "");
  AddName({"山田", "03-1234-5678"}, "1");
  AddName({"末尾"}, "");
  for (int i = 1; i <= 3; ++i) document.Boxes(2).Cell(i).Text = QString("旧%1").arg(i);

  ASSERT_TRUE(DropNameOnBox(document, names, 2, 2));
  EXPECT_EQ(document.Boxes(2).Pattern, 1);
  EXPECT_EQ(Texts(2, 2), (QStringList{"山田", "03-1234-5678"}));
  ASSERT_EQ(names.Count(), 3);
  EXPECT_EQ(names.Row(1)[1], "先頭");
  // The old pattern number goes into the last column, so filling from this row would bring the
  // three cells back in the same layout. The new pattern's two cells do not limit what is handed
  // back.
  EXPECT_EQ(names.Row(2), (NameRow{"", "旧1", "旧2", "旧3", "", "", "", "", "", "3"}));
  EXPECT_EQ(names.Row(3)[1], "末尾");
}

TEST_F(BoxContent, SwappingExchangesPatternsAndShownCellsAtTheirOffsets) {
  document.Boxes(1).Pattern = 2;  // four cells; box 2 takes pattern 1 with two
  // AddBox set the flags for pattern 1, so the two extra cells of pattern 2 are switched on by
  // hand.
  document.Boxes(1).Cell(3).InUse = document.Boxes(1).Cell(4).InUse = true;
  document.Boxes(2).Pattern = 1;
  // Hidden cells get text too, so that the checks below can tell moved cells from cleared ones.
  for (int i = 1; i <= 8; ++i) {
    document.Boxes(1).Cell(i).Text = QString("a%1").arg(i);
    document.Boxes(2).Cell(i).Text = QString("b%1").arg(i);
  }
  document.Boxes(1).Cell(1).Left = 1100;
  document.Boxes(1).Cell(3).Bold = true;
  document.Boxes(2).Cell(2).Top = 6900;
  document.Boxes(2).Cell(2).Width = 1234;
  const Document before = document;

  SwapBoxContents(document, 1, 2);
  const BoxRecord& a = document.Boxes(1);
  const BoxRecord& b = document.Boxes(2);
  EXPECT_EQ(a.Pattern, 1);
  EXPECT_EQ(b.Pattern, 2);
  EXPECT_EQ(Texts(1, 8), (QStringList{"b1", "b2", "", "", "", "", "", ""}));
  EXPECT_EQ(Texts(2, 8), (QStringList{"a1", "a2", "a3", "a4", "", "", "", ""}));
  EXPECT_EQ(a.Cell(2).Top, 2000 + 900);  // the offset it had in box 2
  EXPECT_EQ(a.Cell(2).Width, 1234);      // not rescaled
  EXPECT_EQ(a.Cell(2).Index, 2);         // still names its box of origin until the next compaction
  EXPECT_EQ(b.Cell(1).Left, 5000 + 100);
  EXPECT_TRUE(b.Cell(3).Bold && b.Cell(3).InUse);
  EXPECT_EQ(b.Cell(3).Height, before.Boxes(1).Cell(3).Height);
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(a.Cell(i).InUse, i <= 2) << i;
    EXPECT_EQ(b.Cell(i).InUse, i <= 4) << i;
    if (i <= 2) {
      EXPECT_EQ(a.Cell(i).BoxNo, 1) << i;
    }
    if (i <= 4) {
      EXPECT_EQ(b.Cell(i).BoxNo, 2) << i;
    }
  }

  SwapBoxContents(document, 1, 2);
  // Offsets survive the round trip: cell 1 goes from 1100 to 5100 and back to 1100.
  for (int i = 1; i <= 2; ++i) EXPECT_EQ(document.Boxes(1).Cell(i), before.Boxes(1).Cell(i)) << i;
}

TEST_F(BoxContent, SwappingABoxWithItselfEmptiesOnlyItsHiddenCells) {
  for (int i = 1; i <= 8; ++i) document.Boxes(1).Cell(i).Text = QString("a%1").arg(i);
  // A position with a fraction, compared exactly below: moving the cell by the box corner and back
  // may not alter it.
  document.Boxes(1).Cell(1).Left = 1000.1F;
  const BoxRecord before = document.Boxes(1);
  SwapBoxContents(document, 1, 1);
  EXPECT_EQ(document.Boxes(1).Cell(1), before.Cell(1));
  EXPECT_EQ(document.Boxes(1).Cell(2), before.Cell(2));
  EXPECT_EQ(Texts(1, 8), (QStringList{"a1", "a2", "", "", "", "", "", ""}));
  EXPECT_FALSE(document.Boxes(1).Cell(3).InUse);
}

TEST(CopyCellContent, TakesTheContentAndSizeAndKeepsThePlace) {
  const TextRecord source{.Kind = "T",
                          .InUse = true,
                          .Index = 4,
                          .BoxNo = 4,
                          .ItemNo = 2,
                          .Left = 10,
                          .Top = 20,
                          .Width = 300,
                          .Height = 400,
                          .FontName = "游ゴシック",
                          .FontSize = 12,
                          .Underline = true,
                          .Bold = true,
                          .Italic = true,
                          .Strikethrough = true,
                          .TextColour = 0x00FF00,
                          .Centred = true,
                          .Text = "山田",
                          .LineSpacing = 50};
  TextRecord target;
  target.Left = 1000;
  target.Top = 2000;
  target.BoxNo = 9;
  target.LineSpacing = 7;
  CopyCellContent(source, target);

  // Only the four fields below stay as the target had them; Index and ItemNo travel with the
  // content, just as a swapped cell keeps its old Index. Since expected starts as a copy of
  // source, a field added to TextRecord is expected to be copied.
  TextRecord expected = source;
  expected.Left = 1000;
  expected.Top = 2000;
  expected.BoxNo = 9;
  expected.LineSpacing = 7;
  EXPECT_EQ(target, expected);
}

}  // namespace
}  // namespace tovami

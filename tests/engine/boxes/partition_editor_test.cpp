/*
 * These tests follow a cell layout through the partition editor: a list entry is applied to the
 * miniature box, the visible cells are captured as a layout record, and the record is restored,
 * undone or registered as a pattern. The document header holds the registered patterns and the
 * reference box size, while the registry holds the current pattern and the name list width.
 * Registration looks for an equal pattern first and adds one only when none matches. An entry has
 * to be applied before its cells can be captured, and the tests do this through the shared fixture
 * helpers.
 */
#include "engine/boxes/partition_editor.h"

#include <gtest/gtest.h>

#include "pattern_fixture.h"
#include "support/printers.h"

namespace tovami {
namespace {

// Counts over the whole cell array and not just up to ShownCellCount, so a cell left visible past
// the count is noticed.
int VisibleCells(const PartitionEditor& editor) {
  return static_cast<int>(std::ranges::count_if(editor.Cells, &EditorCell::Visible));
}

TEST(PatternList, ListsTheRegisteredPatternsBeforeTheEightStandardOnes) {
  DocumentHeader header;
  // The number beside each caption is ten times the rows plus the columns: 3 rows of 2 columns
  // give 32.
  std::vector<PatternListEntry> expected = {
      {"定型1： 縦1横1", 11}, {"定型2： 縦1横2", 12}, {"定型3： 縦2横1", 21}, {"定型4： 縦2横2", 22},
      {"定型5： 縦3横1", 31}, {"定型6： 縦3横2", 32}, {"定型7： 縦4横1", 41}, {"定型8： 縦4横2", 42},
  };
  PartitionEditor editor;
  FillPatternList(editor, header);
  EXPECT_EQ(editor.PatternList, expected);
  // Filling the list selects nothing; an entry is shown only once ApplyPattern is called with its
  // index.
  EXPECT_EQ(editor.ListIndex, -1);

  PatternRegistry registry;
  RegisterStandard(header, registry, 2, 1);
  RegisterStandard(header, registry, 3, 2);
  FillPatternList(editor, header);
  expected.insert(expected.begin(), {{"登録1： 縦2横1", 21}, {"登録2： 縦3横2", 32}});
  EXPECT_EQ(editor.PatternList, expected);
  // With two patterns registered, index 2 is the first standard entry. Registered and standard
  // entries can carry the same number, as 21 does here, so the number alone cannot tell them
  // apart.
  EXPECT_TRUE(IsStandardEntry(editor.PatternList[2]));
  EXPECT_FALSE(IsStandardEntry(editor.PatternList[1]));
}

TEST(PartitionEditor, TheFirstPatternShownGivesTheDocumentItsReferenceBox) {
  DocumentHeader header;
  const PartitionEditor editor = ShowStandard(header, PatternRegistry{}, 2, 2);
  EXPECT_EQ(header.BaseBoxSize, (std::array{2535.0F, 1575.0F}));
  EXPECT_EQ(editor.ScaleWidth, 2535);
  EXPECT_EQ(editor.ScaleHeight, 1575);
  // The frame stands 40 inside the reference box on each side: 2535 - 80 = 2455 wide and 1575 - 80
  // = 1495 high.
  EXPECT_EQ(editor.Frame, (EditorRect{40, 40, 2455, 1495}));
  EXPECT_EQ(editor.ShownRows, 2);
  EXPECT_EQ(editor.ShownColumns, 2);
  EXPECT_EQ(editor.ShownCellCount, 4);
}

TEST(PartitionEditor, StandardLayoutsSpaceTheirCellsEvenlyInsideTheFrame) {
  struct Case {
    int rows;
    int columns;
    float width;
    float height;
    std::vector<float> lefts;
    std::vector<float> tops;
  };
  // Cells fill 2440 by 1480 from 40, 40 with gaps of 55 between them. Two columns are (2440 - 55)
  // / 2 = 1192.5 wide, so the second starts at 40 + 1192.5 + 55 = 1287.5. Three rows are (1480 -
  // 110) / 3 = 456.67 high, so the second starts at 551.67.
  const std::vector<Case> cases = {
      {1, 1, 2440, 1480, {40}, {40}},
      {1, 2, 1192.5, 1480, {40, 1287.5}, {40}},
      {2, 1, 2440, 712.5, {40}, {40, 807.5}},
      {2, 2, 1192.5, 712.5, {40, 1287.5}, {40, 807.5}},
      {3, 1, 2440, 456.67F, {40}, {40, 551.67F, 1063.33F}},
      {3, 2, 1192.5, 456.67F, {40, 1287.5}, {40, 551.67F, 1063.33F}},
      {4, 1, 2440, 328.75, {40}, {40, 423.75, 807.5, 1191.25}},
      {4, 2, 1192.5, 328.75, {40, 1287.5}, {40, 423.75, 807.5, 1191.25}},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(testing::Message() << entry.rows << " x " << entry.columns);
    DocumentHeader header;
    const PartitionEditor editor = ShowStandard(header, PatternRegistry{}, entry.rows, entry.columns);
    EXPECT_EQ(VisibleCells(editor), entry.rows * entry.columns);
    int number = 0;
    for (const float top : entry.tops) {
      for (const float left : entry.lefts) {
        // The number runs on through the nested loops, so cells must be numbered along each row
        // before the next row begins.
        const EditorCell& cell = editor.Cell(++number);
        EXPECT_TRUE(cell.Visible && cell.Enabled) << number;
        // The thirds in the table are rounded to two decimals, hence the tolerance instead of an
        // exact comparison.
        EXPECT_NEAR(cell.Left, left, 0.01) << number;
        EXPECT_NEAR(cell.Top, top, 0.01) << number;
        EXPECT_NEAR(cell.Width, entry.width, 0.01) << number;
        EXPECT_NEAR(cell.Height, entry.height, 0.01) << number;
        EXPECT_EQ(cell.Caption, "");
        EXPECT_EQ(cell.Tag, "-1");
      }
    }
  }
}

TEST(PartitionEditor, CaptureNumbersTheVisibleCellsByRowAndColumn) {
  DocumentHeader header;
  PartitionEditor editor = ShowStandard(header, PatternRegistry{}, 2, 2);
  PartitionLayout layout = CaptureCellLayout(editor);
  EXPECT_EQ(layout, editor.CapturedLayout);
  EXPECT_EQ(layout.CellCount, 4);
  EXPECT_EQ(layout.RowCount, 2);
  EXPECT_EQ(layout.MaxCols, 2);
  const std::vector<std::pair<int, int>> expected = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(std::pair(layout.Cell(i).Row, layout.Cell(i).Col), expected.at(static_cast<size_t>(i - 1)))
        << i;
    EXPECT_EQ(layout.Cell(i).Left, editor.Cell(i).Left);
  }

  // Hidden cells and cells narrower than 100 leave no gap; tops that round alike share a row.
  editor.Cell(1).Visible = false;
  // 99.9 falls just short of the minimum width and 100 just meets it. With cell 1 hidden, only
  // cells 3 and 4 are captured, as cells 1 and 2 of the record.
  editor.Cell(2).Width = 99.9F;
  editor.Cell(3).Width = 100;
  editor.Cell(3).Top = 40.5F;  // rounds to 40, as 807.5 rounds to 808
  // 39.6 rounds up to 40 and meets cell 3's rounded top, so the two cells form one row of two
  // columns.
  editor.Cell(4).Top = 39.6F;
  editor.Cell(3).Caption = "氏名";
  editor.Cell(3).Tag = "2";
  layout = CaptureCellLayout(editor);
  EXPECT_EQ(layout.CellCount, 2);
  EXPECT_EQ(layout.RowCount, 1);
  EXPECT_EQ(layout.MaxCols, 2);
  EXPECT_EQ(layout.Cell(1).Width, 100);
  EXPECT_EQ(layout.Cell(1).Caption, "氏名");
  EXPECT_EQ(layout.Cell(1).Tag, "2");
  EXPECT_EQ(layout.Cell(3), LayoutCell{});  // past the count the record stays clear
}

TEST(PartitionEditor, CaptureOpensTheFirstRowEvenForACellAtTheVeryTop) {
  PartitionEditor editor;
  editor.ShownCellCount = 2;
  editor.Cell(1) = {.Left = 0, .Top = 0, .Width = 500, .Height = 300, .Visible = true};
  // Both tops round to 0. A capture that compared the first top with a starting value of 0 would
  // see no new row and number these cells in row 0.
  editor.Cell(2) = {.Left = 600, .Top = 0.4F, .Width = 500, .Height = 300, .Visible = true};
  const PartitionLayout layout = CaptureCellLayout(editor);
  EXPECT_EQ(layout.RowCount, 1);
  EXPECT_EQ(layout.Cell(1).Row, 1);
  EXPECT_EQ(layout.Cell(2).Col, 2);
}

TEST(PartitionEditor, RestoreBringsBackRectanglesCaptionsAndTags) {
  DocumentHeader header;
  PartitionEditor editor = ShowStandard(header, PatternRegistry{}, 3, 1);
  PartitionLayout layout = editor.CapturedLayout;
  // The record still holds the third cell's rectangle; lowering the count alone must be enough to
  // keep that cell from being shown.
  layout.CellCount = 2;
  layout.Cell(1).Caption = "氏名";
  layout.Cell(1).Tag = "1";
  layout.Cell(2).Caption = "電話";
  layout.Cell(2).Tag = "3,4";
  RestoreCellLayout(editor, layout);
  EXPECT_EQ(VisibleCells(editor), 2);
  EXPECT_FALSE(editor.Cell(3).Visible || editor.Cell(3).Enabled);
  EXPECT_EQ(editor.Cell(2).Top, layout.Cell(2).Top);
  EXPECT_EQ(editor.Cell(1).Caption, "氏名");
  EXPECT_EQ(editor.Cell(2).Tag, "3,4");

  PartitionLayout empty = layout;
  ClearLayoutRecord(empty);
  EXPECT_EQ(empty, PartitionLayout{});
  EXPECT_EQ(empty.Cell(1).Tag, "-1");
  // Restoring a layout without cells is allowed and hides whatever was shown.
  RestoreCellLayout(editor, empty);
  EXPECT_EQ(VisibleCells(editor), 0);
}

TEST(PartitionEditor, TheUndoButtonGoesBackOneChangeAtATime) {
  DocumentHeader header;
  PartitionEditor editor = ShowStandard(header, PatternRegistry{}, 2, 1);
  // The bottom entry is the layout as first shown. It is not a change, so a stack of one means
  // there is nothing to undo.
  EXPECT_EQ(editor.LayoutUndo.size(), 1U);
  EXPECT_FALSE(editor.UndoEnabled);
  EXPECT_FALSE(UndoLayoutChange(editor));

  // Two changes of the captions, each pushing the layout from before it.
  const PartitionLayout shown = CaptureCellLayout(editor);
  // The caller pushes the layout before changing a cell; pushed afterwards, the change itself
  // would be what undo brings back.
  PushLayoutUndo(editor, shown);
  editor.Cell(1).Caption = "氏名";
  PushLayoutUndo(editor, CaptureCellLayout(editor));
  editor.Cell(2).Caption = "電話";
  EXPECT_TRUE(editor.UndoEnabled);

  EXPECT_TRUE(UndoLayoutChange(editor));
  // The second push was taken after the first caption was set and before the second, so one undo
  // keeps the first caption and clears the other.
  EXPECT_EQ(editor.Cell(1).Caption, "氏名");
  EXPECT_EQ(editor.Cell(2).Caption, "");
  EXPECT_TRUE(editor.UndoEnabled);
  EXPECT_TRUE(UndoLayoutChange(editor));
  EXPECT_EQ(CaptureCellLayout(editor), shown);
  EXPECT_FALSE(editor.UndoEnabled);
  EXPECT_FALSE(UndoLayoutChange(editor));
  EXPECT_EQ(editor.LayoutUndo.size(), 1U);

  // Choosing an entry starts the stack again with the layout it shows.
  PushLayoutUndo(editor, shown);
  ASSERT_TRUE(ApplyPattern(editor, header, PatternRegistry{}, StandardEntryIndex(0, 1, 2)));
  EXPECT_EQ(editor.LayoutUndo, std::vector{editor.CapturedLayout});
  EXPECT_FALSE(editor.UndoEnabled);
  // Without registered patterns the valid indexes are 0 to 7. Index 8 is refused, and the
  // selection stays at entry 1 from the call above.
  EXPECT_FALSE(ApplyPattern(editor, header, PatternRegistry{}, 8));
  EXPECT_EQ(editor.ListIndex, StandardEntryIndex(0, 1, 2));
}

TEST(PartitionEditor, ARegisteredPatternComesBackWithItsTagsInsideTheFrameAsItStands) {
  DocumentHeader header;
  PatternRegistry registry;
  PartitionEditor editor = ShowStandard(header, registry, 2, 1);
  editor.Cell(1).Tag = "1";
  editor.Cell(2).Tag = "2,3";
  editor.Cell(1).Caption = "氏名";
  ASSERT_TRUE(FindOrRegisterPattern(header, registry, CaptureCellLayout(editor)));

  PartitionEditor other;
  // The frame is deliberately unlike the usual one. The cells must come back at their registered
  // coordinates, such as a top of 807.5 far below this frame, and the frame must keep these
  // values.
  other.Frame = {100, 100, 200, 200};
  FillPatternList(other, header);
  ASSERT_TRUE(ApplyPattern(other, header, registry, 0));
  EXPECT_EQ(VisibleCells(other), 2);
  EXPECT_EQ(other.Cell(2).Top, 807.5);
  EXPECT_EQ(other.Cell(1).Tag, "1");
  EXPECT_EQ(other.Cell(2).Tag, "2,3");
  // Tags belong to a registered pattern but captions do not, so the caption captured above does
  // not return.
  EXPECT_EQ(other.Cell(1).Caption, "");
  EXPECT_EQ(other.Frame, (EditorRect{100, 100, 200, 200}));
  EXPECT_FALSE(ShowsTwoColumns(other));
}

// One row of two cells in which only the widths and the second top vary. Row and column stay fixed
// whatever the top, so a test can change the top without changing the shape.
PartitionLayout TwoCells(float width1, float width2, float top2) {
  PartitionLayout layout;
  layout.CellCount = 2;
  layout.RowCount = 1;
  layout.MaxCols = 2;
  layout.Cell(1) = {.Top = 40, .Left = 40, .Width = width1, .Height = 1480, .Row = 1, .Col = 1};
  layout.Cell(2) = {.Top = top2, .Left = 1287.5, .Width = width2, .Height = 1480, .Row = 1, .Col = 2};
  return layout;
}

TEST(FindOrRegisterPattern, RegistersANewLayoutOnceAndFindsItAfterwards) {
  DocumentHeader header;
  PatternRegistry registry;
  registry.NameListColumns = 2;
  const PartitionLayout layout = TwoCells(1192.5, 1192.5, 40);
  ASSERT_EQ(*FindOrRegisterPattern(header, registry, layout), 1);
  EXPECT_EQ(header.PatternCount, 1);
  EXPECT_EQ(header.ItemCount[1], 2);
  EXPECT_EQ(header.PatternRows[1], 1);
  EXPECT_EQ(header.PatternColumns[1], 2);
  EXPECT_EQ(header.ItemLeft[1][2], 1287.5);
  EXPECT_EQ(header.ItemWidth[1][2], 1192.5);
  EXPECT_EQ(registry.CurrentPattern, 1);
  EXPECT_EQ(registry.NameListColumns, 2);

  // Equal as whole numbers, halves to even; tops are not compared.
  registry.CurrentPattern = 0;
  // Widths 1192.4 and 1192 compare as 1192, and so do the registered 1192.5 values because a half
  // goes to the even number. The second top of 900 against 40 makes no difference.
  EXPECT_EQ(*FindOrRegisterPattern(header, registry, TwoCells(1192.4F, 1192, 900)), 1);
  EXPECT_EQ(registry.CurrentPattern, 1);
  EXPECT_EQ(header.PatternCount, 1);
  // 1193 is a whole unit away from the registered 1192, so this layout becomes a new pattern.
  EXPECT_EQ(*FindOrRegisterPattern(header, registry, TwoCells(1192.5, 1193, 40)), 2);
  EXPECT_EQ(header.PatternCount, 2);
}

TEST(FindOrRegisterPattern, TheHighestEqualPatternWinsAndAMatchChangesNothingElse) {
  DocumentHeader header;
  PatternRegistry registry;
  ASSERT_EQ(RegisterStandard(header, registry, 3, 2), 1);
  ASSERT_EQ(RegisterStandard(header, registry, 1, 2), 2);
  ASSERT_EQ(RegisterStandard(header, registry, 2, 2), 3);
  // A second registration of the same layout, as a document from elsewhere may hold.
  header.PatternCount = 4;
  header.ItemCount[4] = header.ItemCount[1];
  header.PatternRows[4] = header.PatternRows[1];
  header.PatternColumns[4] = header.PatternColumns[1];
  for (int i = 1; i <= 6; ++i) {
    header.ItemLeft[4][i] = header.ItemLeft[1][i];
    header.ItemWidth[4][i] = header.ItemWidth[1][i];
    header.ItemHeight[4][i] = header.ItemHeight[1][i];
  }
  // Layouts of six, two and four cells were registered in that order; the smaller later ones did
  // not lower the width from 6.
  EXPECT_EQ(registry.NameListColumns, 6);
  // Three is less than the six cells of the layout searched for next, so a match that widened the
  // name list would show.
  registry.NameListColumns = 3;
  const DocumentHeader before = header;
  // Patterns 1 and 4 both equal this layout, and the higher number is returned.
  EXPECT_EQ(*FindOrRegisterPattern(header, registry, ShowStandard(header, registry, 3, 2).CapturedLayout), 4);
  EXPECT_EQ(header, before);
  EXPECT_EQ(registry.NameListColumns, 3);
}

TEST(FindOrRegisterPattern, RefusesAnEleventhPatternAndAnEmptyOne) {
  DocumentHeader header;
  PatternRegistry registry;
  for (int p = 1; p <= 10; ++p) {
    // The second widths run from 1001 to 1010, a whole unit apart, so none matches an earlier
    // pattern and all ten places are filled.
    ASSERT_EQ(*FindOrRegisterPattern(header, registry, TwoCells(1192.5, 1000.0F + static_cast<float>(p), 40)),
              p);
  }
  registry.CurrentPattern = 4;
  const DocumentHeader full = header;
  const Result<int> refused = FindOrRegisterPattern(header, registry, TwoCells(1192.5, 900, 40));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.Error().Reason,
            "仕切り登録は10個までです、現在「登録」されているパターンからお選び下さい");
  EXPECT_EQ(header, full);
  EXPECT_EQ(registry.CurrentPattern, 4);
  // A full table refuses only new layouts: 1007 is the second width of pattern 7, which is still
  // found.
  EXPECT_EQ(*FindOrRegisterPattern(header, registry, TwoCells(1192.5, 1007, 40)), 7);

  DocumentHeader empty;
  // This header has room for patterns, so the refusal comes from the layout having no cells.
  EXPECT_FALSE(FindOrRegisterPattern(empty, registry, PartitionLayout{}));
  EXPECT_EQ(empty.PatternCount, 0);
}

}  // namespace
}  // namespace tovami

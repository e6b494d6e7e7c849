#include "engine/boxes/partition_divider.h"

#include <gtest/gtest.h>

#include "pattern_fixture.h"
#include "support/printers.h"

namespace tovami {
namespace {

// Standard entry 1 x 2 or 2 x 2: the gap of each row runs from x 1232.5 to 1287.5.
PartitionEditor TwoColumns(DocumentHeader& header, int rows = 1) {
  PartitionEditor editor = ShowStandard(header, PatternRegistry{}, rows, 2);
  editor.Arrow.Width = 240;
  editor.Arrow.Height = 180;
  return editor;
}

TEST(PartitionDivider, ThePointerInTheGapArmsTheDivider) {
  DocumentHeader header;
  PartitionEditor editor = TwoColumns(header);
  EXPECT_TRUE(ShowsTwoColumns(editor));
  TrackPartitionArrow(editor, 1260, 500);
  EXPECT_TRUE(editor.ArrowArmed && editor.Arrow.Visible);
  EXPECT_EQ(editor.Arrow.Left + editor.Arrow.Width / 2, 1260);
  EXPECT_EQ(editor.Arrow.Top + editor.Arrow.Height / 2, 40 + 1480 / 2);
  EXPECT_EQ(editor.ArmedCell, 2);
  EXPECT_EQ(editor.ArmedRow, 1);
  EXPECT_EQ(editor.ArmedTop, 40);
  EXPECT_EQ(editor.ArmedBottom, 1520);

  // Both edges of the gap and of the row belong to it; one unit outside does not.
  struct Case {
    float x;
    float y;
    bool armed;
  };
  const std::vector<Case> cases = {{1232.5, 500, true},  {1287.5, 500, true}, {1231.5, 500, false},
                                   {1288.5, 500, false}, {1260, 40, true},    {1260, 1520, true},
                                   {1260, 39, false},    {1260, 1521, false}};
  for (const auto& [x, y, armed] : cases) {
    TrackPartitionArrow(editor, x, y);
    EXPECT_EQ(editor.ArrowArmed, armed) << x << ", " << y;
    EXPECT_EQ(editor.Arrow.Visible, armed) << x << ", " << y;
    EXPECT_EQ(editor.ArmedCell, armed ? 2 : 0) << x << ", " << y;
  }
  EXPECT_EQ(editor.ArrowX, 1260);  // a disarming move leaves the last arming as it was
}

TEST(PartitionDivider, ADropMovesBothEdgesOfTheGapOrRemovesTheSqueezedCell) {
  struct Case {
    float dropX;
    int cells;
    float left1, width1, left2, width2;
  };
  const std::vector<Case> cases = {
      {1560, 2, 40, 1492.5, 1587.5, 892.5},   // 300 to the right
      {1260, 2, 40, 1192.5, 1287.5, 1192.5},  // no move at all
      {1352.5, 2, 40, 1285, 1380, 1100},      // both cells keep at least 100
      {2352.5, 2, 40, 2285, 2380, 100},       // exactly 100 stays
      {2460, 1, 40, 2455, 0, 0},              // 1200 to the right: the second cell goes
      {110, 1, 40, 2455, 0, 0},               // 1150 to the left: the first cell goes
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.dropX);
    DocumentHeader header;
    PartitionEditor editor = TwoColumns(header);
    TrackPartitionArrow(editor, 1260, 500);
    const PartitionLayout before = editor.CapturedLayout;
    ASSERT_TRUE(DropHandleOnBox(editor, entry.dropX, 700));
    EXPECT_FALSE(editor.Arrow.Visible);
    EXPECT_EQ(editor.Cell(1).Left, entry.left1);
    EXPECT_EQ(editor.Cell(1).Width, entry.width1);
    ASSERT_EQ(CaptureCellLayout(editor).CellCount, entry.cells);
    if (entry.cells == 2) {
      EXPECT_EQ(editor.Cell(2).Left, entry.left2);
      EXPECT_EQ(editor.Cell(2).Width, entry.width2);
    } else {
      EXPECT_FALSE(editor.Cell(2).Visible);
      EXPECT_EQ(editor.CapturedLayout.CellCount, 1);
    }
    // Every drop on the armed row is one undo step, even one that moved nothing.
    EXPECT_TRUE(editor.UndoEnabled);
    ASSERT_TRUE(UndoLayoutChange(editor));
    EXPECT_EQ(CaptureCellLayout(editor), before);
    EXPECT_FALSE(editor.UndoEnabled);
  }
}

TEST(PartitionDivider, ACellThatGoesTakesItsCaptionAndTagWithItAndTheOthersKeepTheirs) {
  DocumentHeader header;
  PartitionEditor editor = TwoColumns(header, 2);
  const std::vector<QString> captions = {"氏名", "ふりがな", "電話", "住所"};
  for (int i = 1; i <= 4; ++i) {
    editor.Cell(i).Caption = captions.at(static_cast<size_t>(i - 1));
    editor.Cell(i).Tag = QString::number(i);
  }
  TrackPartitionArrow(editor, 1260, 100);  // the first row
  ASSERT_TRUE(DropHandleOnHandle(editor, editor.Arrow.Width / 2 + 1200));
  const PartitionLayout layout = CaptureCellLayout(editor);
  ASSERT_EQ(layout.CellCount, 3);
  EXPECT_EQ(layout.RowCount, 2);
  EXPECT_EQ(layout.MaxCols, 2);
  EXPECT_EQ(std::pair(layout.Cell(1).Width, layout.Cell(2).Top), std::pair(2455.0F, 807.5F));
  EXPECT_EQ((std::array{editor.Cell(1).Caption, editor.Cell(2).Caption, editor.Cell(3).Caption}),
            (std::array<QString, 3>{"氏名", "電話", "住所"}));
  EXPECT_EQ((std::array{editor.Cell(1).Tag, editor.Cell(2).Tag, editor.Cell(3).Tag}),
            (std::array<QString, 3>{"1", "3", "4"}));

  // Registered, the layout is listed with the rows and columns that it has now.
  PatternRegistry registry;
  ASSERT_EQ(*FindOrRegisterPattern(header, registry, layout), 1);
  EXPECT_EQ(PatternListEntries(header).front(), (PatternListEntry{"登録1： 縦2横2", 22}));
}

TEST(PartitionDivider, ADropOffTheArmedRowOnlyHidesTheHandle) {
  DocumentHeader header;
  PartitionEditor editor = TwoColumns(header, 2);
  TrackPartitionArrow(editor, 1260, 100);
  ASSERT_TRUE(editor.ArrowArmed);
  const PartitionLayout before = CaptureCellLayout(editor);

  EXPECT_FALSE(DropHandleOnBox(editor, 1560, 770));  // in the gap between the rows
  EXPECT_FALSE(editor.Arrow.Visible);
  EXPECT_FALSE(DropHandleOnCell(editor, 3, 300));  // a cell of the second row
  EXPECT_EQ(CaptureCellLayout(editor), before);
  EXPECT_FALSE(editor.UndoEnabled);

  // A drop on a cell of the armed row goes by the cell's own x.
  ASSERT_TRUE(DropHandleOnCell(editor, 2, 272.5));
  EXPECT_EQ(editor.Cell(1).Width, 1192.5 + 300);
}

TEST(PartitionDivider, NoDividerMovesUnlessOneWasArmed) {
  DocumentHeader header;
  PartitionEditor editor = TwoColumns(header);
  TrackPartitionArrow(editor, 600, 500);  // inside the first cell
  EXPECT_FALSE(editor.ArrowArmed);
  EXPECT_FALSE(MovePartition(editor, 900));
  EXPECT_EQ(editor.LayoutUndo.size(), 1U);
}

}  // namespace
}  // namespace tovami

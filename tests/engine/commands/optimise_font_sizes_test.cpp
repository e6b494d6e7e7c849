#include "engine/commands/optimise_font_sizes.h"

#include "commands_fixture.h"
#include "engine/boxes/cell_addressing.h"

namespace tovami {
namespace {

class OptimiseFontSizesTest : public CommandsTest {
 protected:
  // Texts of different widths, so that the places' fitted sizes differ from box to box.
  OptimiseFontSizesTest() {
    workspace.ChangeWithoutUndo([](Document& document) {
      document.Boxes(1).Cell(1).Text = "青空 一郎";
      document.Boxes(1).Cell(2).Text = "000-000-0101";
      document.Boxes(2).Cell(1).Text = "勅使河原 京太郎";
      document.Boxes(2).Cell(2).Text = "";
      document.Boxes(2).Cell(3).Text = "0";
      document.Boxes(2).Cell(4).Text = "ひとこと";
      document.Boxes(3).Cell(1).Text = "林";
      document.Boxes(3).Cell(2).Text = QString(400, u'0');  // fits at no size
      for (BoxRecord& box : document.Boxes)
        for (TextRecord& cell : box.Cells) cell.FontSize = 5;
    });
  }
};

TEST_F(OptimiseFontSizesTest, EveryPlaceTakesItsSmallestFittedSize) {
  // The expectation, place by place, from the fitted size of each cell.
  const Document before = Current();
  std::map<std::pair<int, int>, int> smallest;
  for (int b = 1; b <= 3; ++b) {
    const BoxRecord& box = before.Boxes(b);
    for (int item = 1; item <= ShownCellCount(before.Header, box); ++item) {
      const CellPosition place = PositionInPattern(before.Header, box.Pattern, item);
      const auto key = std::pair(place.Row, place.Col);
      const int size = FitFontSize(box.Cell(item));
      smallest[key] = smallest.contains(key) ? std::min(smallest[key], size) : size;
    }
  }
  ASSERT_EQ(FitFontSize(before.Boxes(3).Cell(2)), 15);  // too long at any size
  ASSERT_LT((smallest[{1, 1}]), 15);

  OptimiseFontSizes(workspace);
  EXPECT_EQ(workspace.UndoTooltip(), "文字サイズの最適化のやり直し");
  EXPECT_EQ(workspace.NameListColumns, 5);
  for (int b = 1; b <= 3; ++b) {
    const BoxRecord& box = Current().Boxes(b);
    for (int item = 1; item <= ShownCellCount(before.Header, box); ++item) {
      const CellPosition place = PositionInPattern(before.Header, box.Pattern, item);
      SCOPED_TRACE(QString("box %1 item %2").arg(b).arg(item).toStdString());
      EXPECT_EQ(box.Cell(item).FontSize, (smallest[{place.Row, place.Col}]));
      EXPECT_EQ(box.Cell(item).Text, before.Boxes(b).Cell(item).Text);
    }
    EXPECT_EQ(box.Cell(5).FontSize, 5);  // not shown, not touched
  }
  // Box 2's place (1, 2) exists in no other box: its own fitted size.
  EXPECT_EQ(Current().Boxes(2).Cell(2).FontSize, FitFontSize(before.Boxes(2).Cell(2)));

  workspace.Undo();
  EXPECT_EQ(Current(), before);
}

TEST_F(OptimiseFontSizesTest, GivesTheNameListTwoColumnsWhenNoPatternIsRegistered) {
  workspace.ChangeWithoutUndo([](Document& document) { document.Header.PatternCount = 0; });
  OptimiseFontSizes(workspace);
  EXPECT_EQ(workspace.NameListColumns, 2);  // the name list counts at least one item column
}

}  // namespace
}  // namespace tovami

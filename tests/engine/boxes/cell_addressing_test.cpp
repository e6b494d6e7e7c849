/*
 * These tests build a document whose seven boxes show patterns of different shapes, then check how
 * cells are addressed across them. Pattern geometry in the header is turned into row and column
 * numbers. Those numbers let one row and column pair reach the matching cell of each box, and they
 * also fill a lookup table by cell position and box. The fixture builds the document anew for each
 * test, so a test may change it freely.
 */
#include "engine/boxes/cell_addressing.h"

#include <gtest/gtest.h>

#include "engine/boxes/partition_divider.h"
#include "engine/boxes/template_insertion.h"
#include "pattern_fixture.h"
#include "support/printers.h"

namespace tovami {
namespace {

using Positions = std::vector<CellPosition>;

// Patterns of different shapes: 1 two rows of one cell, 2 two rows of two, 3 one cell over two, 4 one row of
// two, 5 three rows of one. Box n shows pattern n; box 6 has no pattern yet and box 7 one outside the tables.
class CellAddressing : public testing::Test {
 protected:
  // Registration order fixes the pattern numbers 1 to 5 on which the box loop and the expected
  // addresses below rely, so a new pattern has to go after the fifth.
  CellAddressing() {
    DocumentHeader& header = document.Header;
    PatternRegistry registry;
    EXPECT_EQ(RegisterStandard(header, registry, 2, 1), 1);
    EXPECT_EQ(RegisterStandard(header, registry, 2, 2), 2);
    PartitionEditor editor = ShowStandard(header, registry, 2, 2);
    TrackPartitionArrow(editor, 1260, 100);
    // The pointer at 1260, 100 arms the gap of the first row. Moving it by 1200 would put the
    // second cell's left edge at 1287.5 + 1200 = 2487.5, past its right edge at 2480, so the cell
    // is removed and three remain.
    EXPECT_TRUE(MovePartition(editor, 1260 + 1200));  // the first row's second cell goes
    EXPECT_EQ(*FindOrRegisterPattern(header, registry, CaptureCellLayout(editor)), 3);
    EXPECT_EQ(RegisterStandard(header, registry, 1, 2), 4);
    EXPECT_EQ(RegisterStandard(header, registry, 3, 1), 5);
    for (const int pattern : {1, 2, 3, 4, 5, 0, 11}) {
      BoxRecord box;
      box.InUse = true;
      box.Pattern = static_cast<std::int16_t>(pattern);
      const int number = document.Boxes.Add(box);
      // Cells past the pattern's count get a text too, so when one is absent from a result the
      // cause is its pattern and not an empty text.
      for (int i = 1; i <= kCellsPerBox; ++i)
        document.Boxes(number).Cell(i).Text = QString("%1-%2").arg(number).arg(i);
    }
  }

  Positions Numbering(int pattern) const {
    PartitionLayout layout;
    NumberPatternCells(layout, document.Header, pattern);
    Positions positions;
    for (int i = 1; i <= layout.CellCount; ++i) positions.push_back({layout.Cell(i).Row, layout.Cell(i).Col});
    return positions;
  }

  Document document;
};

TEST_F(CellAddressing, CellsAreNumberedByRowAndColumnOfTheirPattern) {
  EXPECT_EQ(Numbering(1), (Positions{{1, 1}, {2, 1}}));
  EXPECT_EQ(Numbering(2), (Positions{{1, 1}, {1, 2}, {2, 1}, {2, 2}}));  // tops 40, 40, 807.5, 807.5
  EXPECT_EQ(Numbering(3), (Positions{{1, 1}, {2, 1}, {2, 2}}));
  EXPECT_EQ(Numbering(5), (Positions{{1, 1}, {2, 1}, {3, 1}}));  // tops 40, 551.67, 1063.33
  EXPECT_EQ(Numbering(0), Positions{});
  EXPECT_EQ(Numbering(11), Positions{});
  EXPECT_EQ(PositionInPattern(document.Header, 3, 3), (CellPosition{2, 2}));
  // Pattern 3 has three cells, so asking for a fourth gives the default position.
  EXPECT_EQ(PositionInPattern(document.Header, 3, 4), CellPosition{});

  // The numbering writes only the count, the rows and the columns.
  PartitionLayout layout;
  layout.Cell(1).Caption = "氏名";
  layout.Cell(4).Row = 9;
  NumberPatternCells(layout, document.Header, 3);
  EXPECT_EQ(layout.Cell(1).Caption, "氏名");
  // Cell 4 lies past pattern 3's three cells, and its 9 must survive.
  EXPECT_EQ(layout.Cell(4).Row, 9);
}

TEST_F(CellAddressing, TheSameCellIsFoundByRowAndColumnInEveryPattern) {
  struct Case {
    int row;
    int column;
    std::vector<CellAddress> changed;
  };
  const std::vector<Case> cases = {
      {2, 1, {{1, 2}, {2, 3}, {3, 2}, {5, 2}}},
      {1, 2, {{2, 2}, {4, 2}}},  // boxes of one column keep their cells
      {2, 2, {{2, 4}, {3, 3}}},
      {3, 1, {{5, 3}}},
      {1, 3, {}},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(testing::Message() << entry.row << ", " << entry.column);
    // Each case colours its own copy, otherwise cells coloured by an earlier case would be counted
    // in a later one.
    Document changed = document;
    const auto addresses = ApplyToSameCellInAllBoxes(changed, entry.row, entry.column, EmptyCells::Change,
                                                     [](TextRecord& cell) { cell.TextColour = 0x0000FF; });
    EXPECT_EQ(addresses, entry.changed);
    for (int b = 1; b <= changed.Boxes.Count(); ++b) {
      for (int i = 1; i <= kCellsPerBox; ++i) {
        // All cells of all boxes are compared, so a cell that is coloured but not reported fails
        // as surely as one reported but not coloured.
        const bool expected = std::ranges::count(entry.changed, CellAddress{b, i}) == 1;
        EXPECT_EQ(changed.Boxes(b).Cell(i).TextColour == 0x0000FF, expected) << b << ", " << i;
      }
    }
  }
}

TEST_F(CellAddressing, InsertingIntoTheSameCellPassesOverEmptyCells) {
  document.Boxes(1).Cell(2).Text = "";
  document.Boxes(2).Cell(3).Text = " ";
  document.Boxes(3).Cell(2).Text = "0312345678";
  const QString template_ = "xx-";
  const auto addresses = ApplyToSameCellInAllBoxes(document, 2, 1, EmptyCells::Skip, [&](TextRecord& cell) {
    cell.Text = InsertByTemplate(cell.Text, template_);
  });
  EXPECT_EQ(addresses, (std::vector<CellAddress>{{2, 3}, {3, 2}, {5, 2}}));
  EXPECT_EQ(document.Boxes(1).Cell(2).Text, "");
  // A single space does not count as empty, so the cell is visited; the insertion then trims the
  // space and only the template's hyphen is left.
  EXPECT_EQ(document.Boxes(2).Cell(3).Text, "-");
  EXPECT_EQ(document.Boxes(3).Cell(2).Text, "03-12345678");
}

TEST_F(CellAddressing, TheTableHoldsEachLiveBoxsRowsAndColumns) {
  document.Boxes(4).InUse = false;
  const CellRowColTable table = BuildCellRowColTable(document, 6);
  EXPECT_EQ(table.Positions(), 6);
  // Box 4 is out of use but still counted, which keeps box numbers valid as table indexes.
  EXPECT_EQ(table.Boxes(), 7);
  const auto row = [&](int box) {
    Positions positions;
    for (int i = 1; i <= 6; ++i) positions.push_back(table.At(i, box));
    return positions;
  };
  EXPECT_EQ(row(1), (Positions{{1, 1}, {2, 1}, {}, {}, {}, {}}));
  EXPECT_EQ(row(2), (Positions{{1, 1}, {1, 2}, {2, 1}, {2, 2}, {}, {}}));
  EXPECT_EQ(row(3), (Positions{{1, 1}, {2, 1}, {2, 2}, {}, {}, {}}));
  EXPECT_EQ(row(4), Positions(6));  // not in use
  EXPECT_EQ(row(6), Positions(6));
  // Position 7 of 6 and box 8 of 7 are both out of range and read as the default position.
  EXPECT_EQ(table.At(7, 2), CellPosition{});
  EXPECT_EQ(table.At(1, 8), CellPosition{});

  // A wider name list makes a wider table.
  EXPECT_EQ(BuildCellRowColTable(document, 8).Positions(), 8);
  EXPECT_EQ(BuildCellRowColTable(document, 8).At(4, 2), (CellPosition{2, 2}));
}

}  // namespace
}  // namespace tovami

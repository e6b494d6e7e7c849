// Addressing an item cell by its row and its place within the row of its box's pattern.
//
// Patterns number their cells differently: item 2 is the second cell of the first row in a pattern of two
// columns but the first cell of the second row in a pattern of one column. A change meant for "the same
// cell" of every box therefore goes by row and column, not by item number.

#pragma once

#include <functional>
#include <vector>

#include "engine/boxes/partition_patterns.h"
#include "engine/model/document.h"

namespace tovami {

// Numbers the cells of pattern `pattern` by row and column into `layout` (its CellCount and the Row and Col
// of cells 1..CellCount; nothing else). The cells follow each other in reading order, so consecutive cells
// whose tops agree as whole numbers (halves to even) form a row. A number outside the tables has no cells.
void NumberPatternCells(PartitionLayout& layout, const DocumentHeader& header, int pattern);

struct CellAddress {
  int Box = 0;
  int Item = 0;

  bool operator==(const CellAddress&) const = default;
};

// Whether a change of the same cell in every box passes over cells that hold no text at all.
enum class EmptyCells { Change, Skip };

// Applies `change` to the cell at `row` and `column` of every box, numbered by that box's own pattern; boxes
// whose pattern has no such cell keep their cells. With EmptyCells::Skip a cell whose text is exactly empty
// is left as it is. Returns the cells changed, in box order, so that an open cell editor can follow.
std::vector<CellAddress> ApplyToSameCellInAllBoxes(Document& document, int row, int column,
                                                   EmptyCells emptyCells,
                                                   const std::function<void(TextRecord&)>& change);

// The row and column of an item in its box's pattern; {0, 0} where the item has none.
struct CellPosition {
  int Row = 0;
  int Col = 0;

  bool operator==(const CellPosition&) const = default;
};

// The row and column of item `item` in pattern `pattern`; {0, 0} when the pattern has no such item.
CellPosition PositionInPattern(const DocumentHeader& header, int pattern, int item);

// How a question names item `item` of `pattern`: its name in the pattern when it has one, else its row and
// column, "2行1列".
QString CellName(const DocumentHeader& header, int pattern, int item);

// The row and column of items 1..positions of every box in use.
class CellRowColTable {
 public:
  CellRowColTable() = default;
  CellRowColTable(int positions, int boxes);

  int Positions() const { return positions_; }
  int Boxes() const { return boxes_; }

  // {0, 0} for a box not in use, an item past its pattern's cells, or a number outside the table.
  CellPosition At(int item, int box) const;
  void Set(int item, int box, CellPosition position);

 private:
  size_t Slot(int item, int box) const;

  int positions_ = 0;
  int boxes_ = 0;
  std::vector<CellPosition> entries_;  // item running fastest
};

// Tabulates the row and column of items 1..positions of every box in use.
CellRowColTable BuildCellRowColTable(const Document& document, int positions);

}  // namespace tovami

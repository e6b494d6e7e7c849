/*
 * Translates between item numbers and the row and column that an item has in its pattern. One
 * routine derives the numbering from the tops stored in the document header, and the lookups, the
 * change across boxes and the table all build on it. Walks over the boxes keep each pattern's
 * numbering after its first use, so boxes sharing a pattern do not compute it again. Numbers count
 * from 1, and {0, 0} stands for no position.
 */
#include "engine/boxes/cell_addressing.h"

#include <map>
#include <optional>

#include "formats/numbers.h"

namespace tovami {
namespace {

// Each pattern numbered once, for a walk over the boxes.
class PatternNumbering {
 public:
  // Keeps a reference, so the header must outlive this object. Numberings already made do not
  // follow later changes to the header.
  explicit PatternNumbering(const DocumentHeader& header) : header_(header) {}

  // try_emplace adds an empty layout only for a pattern not met before, and only then are its
  // cells numbered. The returned reference stays valid as more patterns are added, because
  // std::map does not move its elements.
  const PartitionLayout& Of(int pattern) {
    auto [at, added] = numbered_.try_emplace(pattern);
    if (added) NumberPatternCells(at->second, header_, pattern);
    return at->second;
  }

 private:
  const DocumentHeader& header_;
  std::map<int, PartitionLayout> numbered_;
};

}  // namespace

void NumberPatternCells(PartitionLayout& layout, const DocumentHeader& header, int pattern) {
  layout.CellCount = PatternCellCount(header, pattern);
  // Starts without a value, so the first cell opens row 1 even when its top is 0.
  std::optional<int> rowTop;
  int row = 0;
  int column = 0;
  for (int i = 1; i <= layout.CellCount; ++i) {
    const int top = RoundHalfEven(header.ItemTop[static_cast<size_t>(pattern)][static_cast<size_t>(i)]);
    // Tops of 40, 40.3 and 800 round to 40, 40 and 800, which gives row 1 column 1, row 1 column 2
    // and row 2 column 1. Each cell is compared with the one before it, so a top that returns
    // later opens a new row.
    if (top != rowTop) {
      ++row;
      column = 0;
      rowTop = top;
    }
    layout.Cell(i).Col = ++column;
    layout.Cell(i).Row = row;
  }
}

CellPosition PositionInPattern(const DocumentHeader& header, int pattern, int item) {
  PartitionLayout layout;
  NumberPatternCells(layout, header, pattern);
  if (item < 1 || item > layout.CellCount) return {};
  return {layout.Cell(item).Row, layout.Cell(item).Col};
}

std::vector<CellAddress> ApplyToSameCellInAllBoxes(Document& document, int row, int column,
                                                   EmptyCells emptyCells,
                                                   const std::function<void(TextRecord&)>& change) {
  std::vector<CellAddress> changed;
  PatternNumbering numbering(document.Header);
  for (int b = 1; b <= document.Boxes.Count(); ++b) {
    BoxRecord& box = document.Boxes(b);
    const PartitionLayout& layout = numbering.Of(box.Pattern);
    for (int j = 1; j <= layout.CellCount; ++j) {
      if (layout.Cell(j).Row != row || layout.Cell(j).Col != column) continue;
      TextRecord& cell = box.Cell(j);
      // The matching cell has been found, so the search of this box ends here even though nothing
      // changes.
      if (emptyCells == EmptyCells::Skip && cell.Text.isEmpty()) break;
      // Works on the document's own cell, not on a copy.
      change(cell);
      changed.push_back({b, j});
      break;  // the first cell at that row and column
    }
  }
  return changed;
}

// Negative sizes become 0 before the conversion to size_t, which would otherwise turn them into
// huge ones. The entries are sized from the two members, which must therefore stay declared ahead
// of them.
CellRowColTable::CellRowColTable(int positions, int boxes)
    : positions_(qMax(0, positions)),
      boxes_(qMax(0, boxes)),
      entries_(static_cast<size_t>(positions_) * static_cast<size_t>(boxes_)) {}

CellPosition CellRowColTable::At(int item, int box) const {
  if (item < 1 || item > positions_ || box < 1 || box > boxes_) return {};
  return entries_[Slot(item, box)];
}

void CellRowColTable::Set(int item, int box, CellPosition position) {
  if (item < 1 || item > positions_ || box < 1 || box > boxes_) return;
  entries_[Slot(item, box)] = position;
}

// With 8 positions, item 3 of box 2 is entry 8 + 2 = 10. There is no range check here; At and Set
// make it first.
size_t CellRowColTable::Slot(int item, int box) const {
  return static_cast<size_t>(box - 1) * static_cast<size_t>(positions_) + static_cast<size_t>(item - 1);
}

CellRowColTable BuildCellRowColTable(const Document& document, int positions) {
  CellRowColTable table(positions, document.Boxes.Count());
  PatternNumbering numbering(document.Header);
  for (int b = 1; b <= document.Boxes.Count(); ++b) {
    const BoxRecord& box = document.Boxes(b);
    // The box still has its stretch of the table, which stays at {0, 0}, so box numbers can index
    // the table directly.
    if (!box.InUse) continue;
    const PartitionLayout& layout = numbering.Of(box.Pattern);
    for (int i = 1; i <= qMin(positions, layout.CellCount); ++i) {
      table.Set(i, b, {layout.Cell(i).Row, layout.Cell(i).Col});
    }
  }
  return table;
}

QString CellName(const DocumentHeader& header, int pattern, int item) {
  if (pattern >= 0 && pattern < kPatternSlots && item >= 0 && item < kCellSlots) {
    const QString& name = header.ItemNames.at(static_cast<size_t>(pattern)).at(static_cast<size_t>(item));
    // A pattern without a name for this item falls through to the row and column.
    if (!name.isEmpty()) return name;
  }
  const CellPosition position = PositionInPattern(header, pattern, item);
  return QStringLiteral("%1行%2列").arg(position.Row).arg(position.Col);
}

}  // namespace tovami

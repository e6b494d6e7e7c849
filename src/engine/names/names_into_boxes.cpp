/*
 * Moves texts between the rows of the list and the boxes of the document. The two drop functions
 * differ only in the order in which they visit the boxes; FillEmptyBox does the work for both and
 * asks for row 1 each time. They therefore rely on a fill taking its row out of the list, which
 * brings up the next name and ends the loop once the list is empty.
 */
#include "engine/names/names_into_boxes.h"

#include <vector>

#include "engine/boxes/box_content.h"
#include "engine/boxes/box_order.h"
#include "engine/boxes/partition_patterns.h"

namespace tovami {
namespace {

// Fills box `box` from the first row when it is in use and empty.
bool FillEmptyBox(Document& document, NameList& names, int box, const BoxFilled& filled) {
  // The number is checked before the record is read, so the order of these tests matters.
  if (!document.Boxes.Contains(box) || !document.Boxes(box).InUse || HasBoxText(document, box)) return false;
  if (!FillBoxFromList(document, names, box, 1)) return false;
  if (filled) filled(box);
  return true;
}

}  // namespace

int DropNamesInRowOrder(Document& document, NameList& names, const BoxFilled& filled) {
  int count = 0;
  for (const int box : SortBoxesByPosition(document)) {
    if (names.Count() == 0) break;
    if (FillEmptyBox(document, names, box, filled)) ++count;
  }
  return count;
}

int DropNamesInColumnOrder(Document& document, NameList& names, const BoxFilled& filled) {
  NumberBoxRowsAndColumns(document);
  // A negative setting would become a huge size once cast to size_t. At 0 the table is empty and
  // no box is filled.
  const int columns = std::max<int>(document.Header.MaxColumns, 0);
  const int rows = std::max<int>(document.Header.NetworkRows, 0);
  // table[(position - 1) * rows + (row - 1)]: the box at that place, 0 for none.
  std::vector<int> table(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
  for (int box = 1; box <= document.Boxes.Count(); ++box) {
    const BoxRecord& record = document.Boxes(box);
    if (!record.InUse || record.PositionInRow < 1 || record.PositionInRow > columns || record.Row < 1 ||
        record.Row > rows)
      continue;
    // With 3 rows, position 2 in row 1 gets index (2 - 1) * 3 + 0 = 3, right after the three
    // places of position 1. Walking the table from its start thus goes down one column after
    // another.
    table[static_cast<size_t>(record.PositionInRow - 1) * static_cast<size_t>(rows) +
          static_cast<size_t>(record.Row - 1)] = box;
  }
  int count = 0;
  for (const int box : table) {
    if (names.Count() == 0) break;
    if (box != 0 && FillEmptyBox(document, names, box, filled)) ++count;
  }
  return count;
}

void ReturnAllBoxesToList(Document& document, NameList& names) {
  for (int box = 1; box <= document.Boxes.Count(); ++box) {
    if (!document.Boxes(box).InUse || !HasBoxText(document, box)) continue;
    BoxRecord& record = document.Boxes(box);
    // Column 0 and the columns past the shown cells stay empty; the running number comes with the
    // caller's renumbering.
    NameRow row;
    row[kPatternColumn] = QString::number(record.Pattern);
    const int shown = ShownCellCount(document.Header, record);
    for (int i = 1; i <= shown; ++i) {
      // The text has to be copied into the row before the cell is cleared, as the cell holds it
      // until then.
      row[static_cast<size_t>(i)] = record.Cell(i).Text;
      record.Cell(i).Text.clear();
    }
    names.Rows.append(row);
  }
}

}  // namespace tovami

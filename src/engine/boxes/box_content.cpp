/*
 * Moves names and cell contents between the name list and the boxes of a document, and between two
 * boxes. A drop first asks whether the box shows text. If it does, the old texts are saved as a
 * list row before the fill overwrites them, and that row goes in where the dropped one was
 * removed. Box, row and cell numbers count from 1, while the list itself is indexed from 0. The
 * cell count of a box's pattern decides which cells take part, so counts are read before a pattern
 * changes.
 */
#include "engine/boxes/box_content.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/boxes/partition_patterns.h"
#include "engine/text/text_metrics.h"
#include "formats/numbers.h"

namespace tovami {
namespace {

// An empty text is blank too, because all_of is true for an empty range.
bool IsBlank(QStringView text) {
  return std::all_of(text.begin(), text.end(), [](QChar character) { return character.isSpace(); });
}

// The pattern that a name-list row asks for. A row whose pattern this document has not registered would
// leave the box without cells, so it is read as the first pattern instead.
int PatternOfRow(const DocumentHeader& header, const NameRow& row) {
  const std::optional<double> number = ParseNumber(row[kPatternColumn]);
  // The cast below is reached only with a whole number from 1 to kPatternSlots - 1. "2.5", "0" and
  // text that is no number all give pattern 1.
  if (!number || *number != std::floor(*number) || *number < 1 || *number >= kPatternSlots) return 1;
  const int pattern = static_cast<int>(*number);
  return PatternCellCount(header, pattern) > 0 ? pattern : 1;
}

}  // namespace

bool HasBoxText(const Document& document, int box) {
  if (!document.Boxes.Contains(box)) return false;
  const BoxRecord& record = document.Boxes(box);
  const int shown = ShownCellCount(document.Header, record);
  for (int i = 1; i <= shown; ++i) {
    if (!IsBlank(record.Cell(i).Text)) return true;
  }
  return false;
}

bool FillBoxFromList(Document& document, NameList& names, int box, int row) {
  if (!document.Boxes.Contains(box) || row < 1 || row > names.Count()) return false;
  const DocumentHeader& header = document.Header;
  const NameRow& entry = std::as_const(names).Row(row);
  const int pattern = PatternOfRow(header, entry);
  const int count = PatternCellCount(header, pattern);
  // Reached with 0 only when pattern 1 has no cells either. Nothing has been written yet, so the
  // box and the list are both unchanged.
  if (count == 0) return false;

  BoxRecord& record = document.Boxes(box);
  record.Pattern = static_cast<std::int16_t>(pattern);
  const ReferenceBox reference = ReferenceBoxOf(header);
  // The pattern tables are in units of the reference box. In a box twice as wide as that, sx is 2,
  // and a cell 100 units from the pattern's left edge lands 200 units from the box's.
  const float sx = record.Width / reference.Width;
  const float sy = record.Height / reference.Height;
  for (TextRecord& cell : record.Cells) cell.InUse = false;

  const auto p = static_cast<size_t>(pattern);
  for (int i = 1; i <= count; ++i) {
    const auto c = static_cast<size_t>(i);
    TextRecord& cell = record.Cell(i);
    cell.Width = sx * header.ItemWidth[p][c];
    cell.Height = sy * header.ItemHeight[p][c];
    cell.Left = sx * header.ItemLeft[p][c] + record.Left;
    cell.Top = sy * header.ItemTop[p][c] + record.Top;
    cell.Centred = header.DefaultCentred;
    cell.Text = entry[c];
    cell.InUse = true;
    // FitFontSize is handed the cell itself, so the new size and text must be in place before this
    // call.
    cell.FontSize = static_cast<float>(FitFontSize(cell));
  }
  // The row goes last because `entry` refers to it and the loop above still reads its texts.
  names.Rows.removeAt(row - 1);
  return true;
}

bool DropNameOnBox(Document& document, NameList& names, int row, int box) {
  // A box that shows only white space is filled directly, and its blanks do not go back to the
  // list. A box number that does not exist also takes this path, and the fill rejects it.
  if (!HasBoxText(document, box)) return FillBoxFromList(document, names, box, row);

  const BoxRecord& record = document.Boxes(box);
  // Copied by value, since `record` refers to the live box and the fill replaces its pattern.
  const int oldPattern = record.Pattern;
  const int shown = ShownCellCount(document.Header, record);
  NameRow handedBack;
  for (int i = 1; i <= shown; ++i) handedBack[static_cast<size_t>(i)] = record.Cell(i).Text;
  // Written as a number in the pattern column, so that a later fill from this row finds the same
  // pattern again.
  handedBack[kPatternColumn] = QString::number(oldPattern);

  if (!FillBoxFromList(document, names, box, row)) return false;
  // The fill has just removed the dropped row, so inserting at the same index puts the new row in
  // its place. With row 3 of 5, the list shrinks to 4 and the insertion at index 2 brings it back
  // to 5.
  names.Rows.insert(row - 1, handedBack);
  return true;
}

void SwapBoxContents(Document& document, int a, int b) {
  if (!document.Boxes.Contains(a) || !document.Boxes.Contains(b)) return;
  BoxRecord& boxA = document.Boxes(a);
  if (a == b) {
    // The shown cells stay exactly where they are; only the texts of the hidden cells go.
    const int shown = ShownCellCount(document.Header, boxA);
    for (int i = 1; i <= kCellsPerBox; ++i) {
      TextRecord& cell = boxA.Cell(i);
      if (i <= shown) {
        cell.BoxNo = boxA.Index;
      } else {
        cell.Text.clear();
        cell.InUse = false;
      }
    }
    return;
  }

  BoxRecord& boxB = document.Boxes(b);
  const int countA = ShownCellCount(document.Header, boxA);
  const int countB = ShownCellCount(document.Header, boxB);
  // Both sets of cells are copied first, because the first exchange overwrites box A's cells while
  // box B still needs them.
  const std::array<TextRecord, kCellsPerBox> keptA = boxA.Cells;
  const std::array<TextRecord, kCellsPerBox> keptB = boxB.Cells;

  // Each box takes the other's cells at the offsets they had from the other's top-left corner.
  const auto takeCells = [](BoxRecord& target, const BoxRecord& source,
                            const std::array<TextRecord, kCellsPerBox>& cells, int count) {
    for (TextRecord& cell : target.Cells) {
      cell.Text.clear();
      cell.InUse = false;
    }
    for (int i = 1; i <= count; ++i) {
      const TextRecord& from = cells.at(static_cast<size_t>(i - 1));
      TextRecord& to = target.Cell(i);
      CopyCellContent(from, to);
      // With the source box at 1000, its cell at 1200 and the target box at 5000, the cell lands
      // at 5200. Only the cells change here, not the boxes' own positions, so the second call
      // still measures from the right corner.
      to.Left = from.Left - source.Left + target.Left;
      to.Top = from.Top - source.Top + target.Top;
      to.BoxNo = target.Index;
    }
  };
  takeCells(boxA, boxB, keptB, countB);
  takeCells(boxB, boxA, keptA, countA);
  // Both counts were taken under the old patterns. From here each box's pattern matches the cells
  // it received.
  std::swap(boxA.Pattern, boxB.Pattern);
}

// SwapBoxContents relies on this list of fields: a field added to TextRecord travels with a
// swapped cell only if it is copied here too.
void CopyCellContent(const TextRecord& source, TextRecord& target) {
  target.Bold = source.Bold;
  target.Italic = source.Italic;
  target.FontName = source.FontName;
  target.FontSize = source.FontSize;
  target.Strikethrough = source.Strikethrough;
  target.Underline = source.Underline;
  target.TextColour = source.TextColour;
  target.Text = source.Text;
  target.Kind = source.Kind;
  target.Height = source.Height;
  target.Index = source.Index;
  target.ItemNo = source.ItemNo;
  target.Width = source.Width;
  target.InUse = source.InUse;
  target.Centred = source.Centred;
}

}  // namespace tovami

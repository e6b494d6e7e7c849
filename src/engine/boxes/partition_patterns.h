// Registered partition patterns: the layout captured from a miniature box, its comparison with the
// patterns a document has registered, the registration of a new one, and the entries of the pattern list.
//
// A pattern's cells are kept in the units of the reference box (BaseBoxSize, 2535 x 1575 once set); a box on
// the sheet shows them scaled by its own width and height against that box.

#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <vector>

#include "engine/model/document.h"
#include "formats/result.h"

namespace tovami {

inline constexpr float kReferenceBoxWidth = 2535;
inline constexpr float kReferenceBoxHeight = 1575;
inline constexpr float kMinimumEditorCellWidth = 100;  // narrower cells of the miniature box do not count

// The tag of a cell that carries no roster column.
inline constexpr QStringView kUntagged = u"-1";

inline constexpr QStringView kPatternLimitMessage =
    u"仕切り登録は10個までです、現在「登録」されているパターンからお選び下さい";
inline constexpr QStringView kEmptyPatternMessage = u"項目のない仕切りは登録できません";

// The cells of pattern `pattern`: 0 for a number outside the tables, never more than a box holds.
int PatternCellCount(const DocumentHeader& header, int pattern);

// The registered patterns that may be searched: PatternCount held within 0..10.
int RegisteredPatternCount(const DocumentHeader& header);

// The reference box that pattern cells are defined in; the standard one while the document has none.
struct ReferenceBox {
  float Width = kReferenceBoxWidth;
  float Height = kReferenceBoxHeight;
};
ReferenceBox ReferenceBoxOf(const DocumentHeader& header);

struct LayoutCell {
  QString Caption;
  float Top = 0;
  float Left = 0;
  float Width = 0;
  float Height = 0;
  int Row = 0;  // from 1
  int Col = 0;  // position within the row, from 1
  QString Tag = kUntagged.toString();

  bool operator==(const LayoutCell&) const = default;
};

// The cells of a miniature box, numbered 1..CellCount in reading order: row by row, left to right.
struct PartitionLayout {
  int CellCount = 0;  // 0: an empty record
  int RowCount = 0;
  int MaxCols = 0;  // most cells in one row
  std::array<LayoutCell, kCellsPerBox> Cells;

  LayoutCell& Cell(int number) { return Cells.at(static_cast<size_t>(number - 1)); }
  const LayoutCell& Cell(int number) const { return Cells.at(static_cast<size_t>(number - 1)); }

  bool operator==(const PartitionLayout&) const = default;
};

// Registers the first partition pattern when none is: two cells stacked in the 2535 x 1575 reference box,
// with a gap of 40 twips around and between them. True when it registered it.
bool RegisterDefaultPattern(DocumentHeader& header);

// Empties the record: no cells, every rectangle, row and column 0, every caption empty, every tag untagged.
void ClearLayoutRecord(PartitionLayout& layout);

// What the program remembers about registered patterns beside the document: the tags that each registration
// recorded (kept for the whole run, whatever document is open), the pattern last found or registered, and
// the item columns that the name list shows.
struct PatternRegistry {
  PatternTable<QString> Tags = UntaggedTable();
  int CurrentPattern = 0;
  int NameListColumns = 0;

  static PatternTable<QString> UntaggedTable();
};

// Finds the registered pattern equal to `layout` or registers it, and makes it the current pattern; the
// result is that pattern's number. Patterns are equal when their cell, row and column counts agree and each
// cell's left, width and height agree as whole numbers (halves to even); tops are not compared, and of
// several equal patterns the highest number wins. A registration records the layout's tags and widens the
// name list to the new pattern's cells. Fails, changing nothing, for an empty layout or when ten patterns
// are registered already; the current pattern then stays as it was.
Result<int> FindOrRegisterPattern(DocumentHeader& header, PatternRegistry& registry,
                                  const PartitionLayout& layout);

// One entry of the pattern list. Its item data is rows x 10 + columns.
struct PatternListEntry {
  QString Text;
  int ItemData = 0;

  bool operator==(const PatternListEntry&) const = default;
};

// The registered patterns in order, "登録1： 縦2横1", then the eight standard ones, "定型1： 縦1横1" to
// "定型8： 縦4横2", the columns counting fastest.
std::vector<PatternListEntry> PatternListEntries(const DocumentHeader& header);

// Whether the entry is one of the eight standard patterns rather than a registered one.
bool IsStandardEntry(const PatternListEntry& entry);

}  // namespace tovami

/*
 * Matches a captured layout against the patterns in a document header, appends it as a new pattern
 * when none fits, and lists the choices for the user. The header's tables and the registry's tags
 * share the same indexes, pattern number first and cell number second, and registration counts
 * both from 1. Searching and listing go through RegisteredPatternCount, so a count out of range in
 * the header cannot carry a loop past the tables.
 */
#include "engine/boxes/partition_patterns.h"

#include "formats/numbers.h"

namespace tovami {
namespace {

constexpr QStringView kStandardPrefix = u"定型";
constexpr int kStandardRows = 4;
constexpr int kStandardColumns = 2;

auto Slot(int number) { return static_cast<size_t>(number); }

QString EntryText(QStringView prefix, int number, int rows, int columns) {
  return prefix.toString() + QString::number(number) + QStringLiteral("： 縦") + QString::number(rows) +
         QStringLiteral("横") + QString::number(columns);
}

// Compares the rounded values, not the distance between them: 99.6 and 100.4 agree as 100, while
// 100.4 and 100.6 differ.
bool SameWhole(float a, float b) { return RoundHalfEven(a) == RoundHalfEven(b); }

bool Matches(const DocumentHeader& header, int pattern, const PartitionLayout& layout) {
  const auto p = Slot(pattern);
  if (header.ItemCount[p] != layout.CellCount || header.PatternRows[p] != layout.RowCount ||
      header.PatternColumns[p] != layout.MaxCols) {
    return false;
  }
  // Cell() throws past the last array element, so the bound holds even for a layout that claims
  // more cells.
  for (int i = 1; i <= qMin(layout.CellCount, kCellsPerBox); ++i) {
    const LayoutCell& cell = layout.Cell(i);
    const auto c = Slot(i);
    if (!SameWhole(cell.Left, header.ItemLeft[p][c]) || !SameWhole(cell.Height, header.ItemHeight[p][c]) ||
        !SameWhole(cell.Width, header.ItemWidth[p][c])) {
      return false;
    }
  }
  return true;
}

}  // namespace

int PatternCellCount(const DocumentHeader& header, int pattern) {
  if (pattern < 0 || pattern >= kPatternSlots) return 0;
  return qBound(0, int{header.ItemCount[Slot(pattern)]}, kCellsPerBox);
}

int RegisteredPatternCount(const DocumentHeader& header) {
  return qBound(0, int{header.PatternCount}, kMaxPatterns);
}

ReferenceBox ReferenceBoxOf(const DocumentHeader& header) {
  const auto [width, height] = header.BaseBoxSize;
  // Written as a negation so that NaN fails too. One unusable side discards both, since the cells
  // are scaled by the pair.
  if (!(width > 0) || !(height > 0)) return {};
  return {.Width = width, .Height = height};
}

bool RegisterDefaultPattern(DocumentHeader& header) {
  if (header.PatternCount > 0) return false;
  constexpr float kCellGap = 40;
  header.PatternCount = 1;
  header.ItemCount[1] = 2;
  header.PatternRows[1] = 2;
  header.PatternColumns[1] = 1;
  header.BaseBoxSize = {kReferenceBoxWidth, kReferenceBoxHeight};
  const float width = kReferenceBoxWidth - 2 * kCellGap;
  // Three gaps share the height: above, between and below. (1575 - 120) / 2 gives 727.5, so the
  // cells start at 40 and 807.5 and the second ends at 1535, 40 short of the edge.
  const float height = (kReferenceBoxHeight - 3 * kCellGap) / 2;
  for (size_t cell = 1; cell <= 2; ++cell) {
    header.ItemNames[1][cell].clear();
    header.ItemLeft[1][cell] = kCellGap;
    header.ItemTop[1][cell] = kCellGap + static_cast<float>(cell - 1) * (height + kCellGap);
    header.ItemWidth[1][cell] = width;
    header.ItemHeight[1][cell] = height;
  }
  return true;
}

void ClearLayoutRecord(PartitionLayout& layout) { layout = PartitionLayout{}; }

PatternTable<QString> PatternRegistry::UntaggedTable() {
  PatternTable<QString> table;
  for (auto& pattern : table) pattern.fill(kUntagged.toString());
  return table;
}

Result<int> FindOrRegisterPattern(DocumentHeader& header, PatternRegistry& registry,
                                  const PartitionLayout& layout) {
  const int registered = RegisteredPatternCount(header);
  int found = 0;
  for (int p = 1; p <= registered; ++p) {
    // No early exit: a later match overwrites an earlier one, which is how the highest number
    // wins.
    if (Matches(header, p, layout)) found = p;
  }
  if (found != 0) {
    // A match leaves the recorded tags and the name-list columns alone, so a layout that differs
    // only in its tags takes the existing pattern and its own tags are not recorded.
    registry.CurrentPattern = found;
    return found;
  }

  const int cells = qBound(0, layout.CellCount, kCellsPerBox);
  // A pattern without cells would hide the texts of every box that took it.
  if (cells == 0) return Failure{kEmptyPatternMessage.toString()};
  // Both refusals come before the first write, which keeps header and registry unchanged on
  // failure.
  if (registered >= kMaxPatterns) return Failure{kPatternLimitMessage.toString()};

  const int q = registered + 1;
  const auto p = Slot(q);
  header.PatternCount = static_cast<std::int16_t>(q);
  header.ItemCount[p] = static_cast<std::int16_t>(cells);
  header.PatternRows[p] = static_cast<std::int16_t>(layout.RowCount);
  header.PatternColumns[p] = static_cast<std::int16_t>(layout.MaxCols);
  for (int i = 1; i <= cells; ++i) {
    const LayoutCell& cell = layout.Cell(i);
    const auto c = Slot(i);
    header.ItemLeft[p][c] = cell.Left;
    header.ItemTop[p][c] = cell.Top;
    header.ItemWidth[p][c] = cell.Width;
    header.ItemHeight[p][c] = cell.Height;
    registry.Tags[p][c] = cell.Tag;
  }
  registry.CurrentPattern = q;
  // Only ever widens: after a pattern of five cells, one of two leaves the value at 5.
  registry.NameListColumns = qMax(registry.NameListColumns, cells);
  return q;
}

std::vector<PatternListEntry> PatternListEntries(const DocumentHeader& header) {
  std::vector<PatternListEntry> entries;
  const int registered = RegisteredPatternCount(header);
  for (int p = 1; p <= registered; ++p) {
    const int rows = header.PatternRows[Slot(p)];
    const int columns = header.PatternColumns[Slot(p)];
    // Two rows by one column give 21. A standard entry of the same shape carries the same number,
    // so the item data cannot tell the two sorts apart.
    entries.push_back({EntryText(u"登録", p, rows, columns), rows * 10 + columns});
  }
  int number = 1;
  for (int rows = 1; rows <= kStandardRows; ++rows) {
    for (int columns = 1; columns <= kStandardColumns; ++columns) {
      entries.push_back({EntryText(kStandardPrefix, number++, rows, columns), rows * 10 + columns});
    }
  }
  return entries;
}

// Rests on the prefix that PatternListEntries writes; registered entries begin with another word.
bool IsStandardEntry(const PatternListEntry& entry) { return entry.Text.startsWith(kStandardPrefix); }

}  // namespace tovami

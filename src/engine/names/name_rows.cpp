/*
 * Answers questions about single rows and the registered patterns straight from the header's cell
 * counts, and keeps the running numbers in step with the row order.
 */
#include "engine/names/name_rows.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "formats/numbers.h"

namespace tovami {

int MaxItemCount(const DocumentHeader& header) {
  int largest = 1;
  for (int pattern = 1; pattern <= header.PatternCount && pattern < kPatternSlots; ++pattern)
    largest = std::max(largest, static_cast<int>(header.ItemCount[static_cast<size_t>(pattern)]));
  return std::min(largest, kCellsPerBox);
}

// The result for one row is meant to go in as `previous` for the next, so the rows have to be
// visited from the top down.
int RowItemCount(const DocumentHeader& header, const NameRow& row, int previous) {
  int count = previous;
  const std::optional<double> number = ParseNumber(row[kPatternColumn]);
  // The range is tested before the cast, so the index always fits the table. A value such as 2.5
  // or 11 fails and leaves the previous count standing.
  if (number && *number == std::floor(*number) && *number >= 0 && *number < kPatternSlots)
    count = header.ItemCount[static_cast<size_t>(*number)];
  count = std::clamp(count, 0, kCellsPerBox);
  return count == 0 ? 2 : count;
}

void RenumberNames(NameList& names) {
  for (int number = 1; number <= names.Count(); ++number) {
    QString text = QString::number(number);
    // A row that already carries its number is left alone, so that an unchanged list is not copied.
    if (std::as_const(names).Row(number)[0] != text) names.Row(number)[0] = std::move(text);
  }
}

bool HasRowText(const NameRow& row) {
  // Column 0 is passed over, since a running number alone would make a blank row count as filled.
  return std::any_of(row.begin() + 1, row.end(), [](const QString& text) { return !text.isEmpty(); });
}

}  // namespace tovami

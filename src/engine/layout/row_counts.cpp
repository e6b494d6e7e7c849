#include "engine/layout/row_counts.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "formats/numbers.h"

namespace tovami {
namespace {

constexpr int kRowsWithOwnCounts = 3;  // rows 1 to 3 have their own counts; every later row has R4

// The quotient rounded towards minus infinity, also for a negative dividend.
int FloorDiv(int dividend, int divisor) {
  const int quotient = dividend / divisor;
  return (dividend % divisor != 0 && (dividend < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

std::int16_t Saturate16(std::int64_t value) {
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int16_t>::min(),
                                                            std::numeric_limits<std::int16_t>::max()));
}

bool FitsInt16(int value) {
  return value >= std::numeric_limits<std::int16_t>::min() &&
         value <= std::numeric_limits<std::int16_t>::max();
}

std::optional<int> WholeNumber(QStringView text) {
  const std::optional<double> number = ParseNumber(text);
  if (!number) return std::nullopt;
  return RoundHalfEven(*number);
}

// A count that a per-row field may set: a whole number that 16 bits hold and that is not negative.
std::optional<std::int16_t> CountFromText(QStringView text) {
  const std::optional<int> number = WholeNumber(text);
  if (!number || *number < 0 || !FitsInt16(*number)) return std::nullopt;
  return static_cast<std::int16_t>(*number);
}

int FirstThreeRows(const DocumentHeader& header) {
  return header.RowColumns[0] + header.RowColumns[1] + header.RowColumns[2];
}

void SetStructure(DocumentHeader& header, std::array<int, 4> counts, int rows, int maxColumns) {
  for (size_t row = 0; row < counts.size(); ++row) header.RowColumns[row] = Saturate16(counts[row]);
  header.NetworkRows = Saturate16(rows);
  header.MaxColumns = Saturate16(maxColumns);
}

// The range that `rows` rows hold, counting every row after the third as an extra row.
PeopleSpan RangeOfRows(const DocumentHeader& header, int rows) {
  return PeopleRange(header, rows, rows > kRowsWithOwnCounts ? rows - kRowsWithOwnCounts : 0);
}

// The rows that the first three rows and further rows of MaxColumns boxes need for the people count.
int RowsForPeople(const DocumentHeader& header) {
  const int perRow = std::max<int>(header.MaxColumns, 1);
  return kRowsWithOwnCounts + FloorDiv(header.PeopleCount - FirstThreeRows(header) + perRow - 1, perRow);
}

}  // namespace

void AutoRowLayout(DocumentHeader& header) {
  // A people count below 3 cannot come from the dialog; it still gives no negative count.
  const int people = header.PeopleCount;
  const int belowHead = std::max(people - 1, 0);
  if (header.Portrait) {
    if (people <= 3) {
      SetStructure(header, {1, belowHead, 0, 0}, 2, 2);
    } else if (people <= 6) {
      const int second = people == 4 ? 1 : 2;
      SetStructure(header, {1, second, people - 1 - second, 0}, 3, people == 6 ? 3 : 2);
    } else if (people == 7) {
      SetStructure(header, {1, 2, 4, 0}, 3, 4);
    } else {
      SetStructure(header, {1, 2, 4, 4}, 3 + FloorDiv(people - 7 + 3, 4), 4);
    }
    return;
  }
  if (people <= 4) {
    SetStructure(header, {1, belowHead, 0, 0}, 2, belowHead);
  } else if (people <= 6) {
    SetStructure(header, {1, people - 4, 3, 0}, 3, 3);
  } else if (people <= 13) {
    // Here the rows are counted from row 2 on: four people to a row after the head.
    const int rows = 2 + FloorDiv(people - 3 + 3, 4);
    SetStructure(header, {1, 2, 4, rows >= 4 ? 4 : 0}, rows, 4);
  } else if (people <= 50) {
    SetStructure(header, {1, 3, 6, 6}, 3 + FloorDiv(people - 10 + 5, 6), 6);
  } else {
    SetStructure(header, {1, 3, 6, 12}, 3 + FloorDiv(people - 10 + 11, 12), 12);
  }
}

void RefitRows(DocumentHeader& header) {
  auto& counts = header.RowColumns;
  const int people = header.PeopleCount;
  if (people <= counts[0] + counts[1]) {
    header.NetworkRows = 2;
    counts[2] = 0;
    counts[3] = 0;
  } else if (people <= FirstThreeRows(header)) {
    header.NetworkRows = 3;
    counts[3] = 0;
  } else {
    header.NetworkRows = Saturate16(RowsForPeople(header));
  }
}

PeopleSpan PeopleRange(const DocumentHeader& header, int rows, int extraRows) {
  const auto& counts = header.RowColumns;
  const std::int64_t firstThree = FirstThreeRows(header);
  const auto span = [](std::int64_t low, std::int64_t high) {
    const auto toInt = [](std::int64_t value) {
      return static_cast<int>(
          std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    return PeopleSpan{.Low = toInt(low), .High = toInt(high)};
  };
  if (rows == 2) return span(counts[0] + 1, counts[0] + counts[1]);
  if (rows == 3) return span(counts[0] + counts[1] + 1, firstThree);
  if (rows > 3) {
    return span(firstThree + std::int64_t{extraRows - 1} * counts[3] + 1,
                firstThree + std::int64_t{extraRows} * counts[3]);
  }
  return {};
}

RowFit FitRowsToPeople(DocumentHeader& header) {
  const int firstThree = FirstThreeRows(header);
  const int laterRows = std::max(header.NetworkRows - kRowsWithOwnCounts, 0);
  const int room = firstThree + laterRows * header.RowColumns[3];
  if (firstThree <= header.PeopleCount && header.PeopleCount <= room) {
    RefitRows(header);
    return RowFit::Kept;
  }
  AutoRowLayout(header);
  return RowFit::Replaced;
}

bool ApplyRowCounts(DocumentHeader& header, const std::array<QString, 4>& shownCounts, QStringView shownRows,
                    QStringView shownPeople) {
  auto& counts = header.RowColumns;
  for (size_t row = 0; row < counts.size(); ++row) {
    if (const std::optional<std::int16_t> count = CountFromText(shownCounts[row])) counts[row] = *count;
  }
  UpdateMaxColumns(header);

  std::optional<int> rows = WholeNumber(shownRows);
  if (counts[2] == 0) {
    rows = 2;
  } else if (counts[3] == 0) {
    rows = 3;
  } else if (!rows || !FitsInt16(*rows)) {
    rows = header.NetworkRows;
  }
  header.NetworkRows = Saturate16(*rows);
  const int people = WholeNumber(shownPeople).value_or(0);
  if (RangeOfRows(header, header.NetworkRows).Contains(people)) return true;

  // Otherwise the rows that the setting's people count needs, if later rows can hold anybody.
  if (counts[3] == 0) return false;
  header.NetworkRows = Saturate16(RowsForPeople(header));
  return RangeOfRows(header, header.NetworkRows).Contains(people);
}

std::array<int, 4> RaiseLaterCounts(int chosenRow, const std::array<QString, 4>& shownCounts) {
  std::array<int, 4> counts{};
  for (size_t row = 0; row < counts.size(); ++row) counts[row] = WholeNumber(shownCounts[row]).value_or(0);
  if (chosenRow < 1 || chosenRow > 4) return counts;
  const auto count = [&counts](int row) -> int& { return counts[static_cast<size_t>(row - 1)]; };
  // Every row after the chosen one is compared, so a row before the fourth is raised to a later row's larger
  // count too.
  for (int raising = chosenRow; raising <= kRowsWithOwnCounts; ++raising) {
    if (count(raising) == 0) continue;
    for (int raised = chosenRow + 1; raised <= 4; ++raised) {
      if (count(raised) != 0 && count(raised) < count(raising)) count(raised) = count(raising);
    }
  }
  return counts;
}

void UpdateMaxColumns(DocumentHeader& header) {
  header.MaxColumns = std::max<std::int16_t>(*std::ranges::max_element(header.RowColumns), 0);
}

}  // namespace tovami

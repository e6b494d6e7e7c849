// The name list: the people waiting to be put into boxes, one row each.

#pragma once

#include <QList>
#include <QString>

#include <array>

namespace tovami {

inline constexpr int kNameColumns = 10;
inline constexpr int kPatternColumn = 9;

// Column 0 the running number, 1 to 8 the texts for item cells 1 to 8, 9 the row's pattern number.
using NameRow = std::array<QString, kNameColumns>;

// Rows are numbered from 1. The list's own blank entry row, in which the user types the next person, belongs
// to its window and is not one of these rows. The list is implicitly shared, so that an undo snapshot of
// thousands of rows costs nothing until one of the copies changes.
struct NameList {
  NameRow Headings;
  QList<NameRow> Rows;

  int Count() const { return static_cast<int>(Rows.size()); }
  NameRow& Row(int number) { return Rows[number - 1]; }
  const NameRow& Row(int number) const { return Rows[number - 1]; }

  bool operator==(const NameList&) const = default;
};

}  // namespace tovami

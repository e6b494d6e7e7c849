// The rules that keep a network's rows consistent with its people count.
//
// A network has a people count N and a row structure: the number of rows, the boxes of row 1, row 2 and
// row 3 (R1, R2, R3) and of every later row (R4), and MaxColumns, the widest of the four. A count of 0
// leaves its row unused. These rules derive the structure from N, refit it when N changes, and check the
// counts that the user enters. They change the settings only; the boxes are laid out by LayoutNetwork.

#pragma once

#include <QString>

#include <array>

#include "engine/model/document.h"

namespace tovami {

// Derives the whole structure from the people count and the paper's orientation (not the network's
// direction). Every result holds its own people count.
void AutoRowLayout(DocumentHeader& header);

// Sets the rows that R1 to R3 and MaxColumns need for the people count, and empties R3 and R4 where the rows
// no longer reach them. MaxColumns stays.
void RefitRows(DocumentHeader& header);

// The people counts from Low to High that the counts hold with exactly `rows` rows, of which `extraRows`
// come after the third. A single row, or none, holds nobody: the range is then empty.
struct PeopleSpan {
  int Low = 0;
  int High = 0;

  bool Contains(int people) const { return people >= 1 && Low <= people && people <= High; }
  bool operator==(const PeopleSpan&) const = default;
};
PeopleSpan PeopleRange(const DocumentHeader& header, int rows, int extraRows);

enum class RowFit { Kept, Replaced };

// After a change of the people count: keeps the per-row counts and refits the rows when the rows as they
// stand still have room for the people and the first three rows are full; otherwise discards the user's
// counts for the automatic layout.
RowFit FitRowsToPeople(DocumentHeader& header);

// Applies the four per-row counts as the dialog shows them, with the rows and the people it shows, and says
// whether they hold the people. The counts, MaxColumns and the rows are written in either case; a caller that
// is refused puts back what it saved. A count that is not a whole number from 0 to 32767 leaves its count as
// it was; rows that are not a number are the current rows; people that are not a number are none.
bool ApplyRowCounts(DocumentHeader& header, const std::array<QString, 4>& shownCounts, QStringView shownRows,
                    QStringView shownPeople);

// The four per-row counts to show after the user chose a value for row `chosenRow` (1 to 4): every later
// count that is not 0 is raised to at least the largest of rows `chosenRow` to 3. Rows at 0 are left alone
// and raise nothing; a text that is not a number counts as 0. Writes no setting.
std::array<int, 4> RaiseLaterCounts(int chosenRow, const std::array<QString, 4>& shownCounts);

// MaxColumns becomes the largest of the four per-row counts, or 0 when none is positive.
void UpdateMaxColumns(DocumentHeader& header);

}  // namespace tovami

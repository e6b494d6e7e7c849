/*
 * Checks how a people count becomes boxes per row, a number of rows and a widest row, and which
 * people counts a given number of rows can hold. There are four counts: one each for rows 1 to 3
 * and a last one shared by the rows after them. Most tests start from the header's defaults, 1, 3,
 * 6, 6 in 6 rows for 25 people, and look at what the layout functions write back into it.
 */
#include "engine/layout/row_counts.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <string>

namespace tovami {
namespace {

using Counts = std::array<std::int16_t, 4>;

std::array<QString, 4> Shown(const char* first, const char* second, const char* third, const char* later) {
  return {first, second, third, later};
}

TEST(RowCounts, AutomaticLayoutFollowsThePaperOrientation) {
  struct Case {
    bool portrait;
    int people;
    Counts counts;
    int rows;
    int maxColumns;
  };
  // The cases sit at the edges where a row is added or the counts change. Upright, 1 + 2 + 4 + 4
  // holds 11, so 12 people need a fifth row. Turned, 51 would still fit ten rows of 1, 3, 6, 6 (52
  // places), but the layout moves on to 12 per later row, where 7 rows hold up to 58 and 59 needs
  // an eighth.
  const auto cases = std::to_array<Case>({
      {true, 3, {1, 2, 0, 0}, 2, 2},       {true, 4, {1, 1, 2, 0}, 3, 2},
      {true, 5, {1, 2, 2, 0}, 3, 2},       {true, 6, {1, 2, 3, 0}, 3, 3},
      {true, 7, {1, 2, 4, 0}, 3, 4},       {true, 8, {1, 2, 4, 4}, 4, 4},
      {true, 11, {1, 2, 4, 4}, 4, 4},      {true, 12, {1, 2, 4, 4}, 5, 4},
      {true, 25, {1, 2, 4, 4}, 8, 4},      {true, 150, {1, 2, 4, 4}, 39, 4},
      {false, 3, {1, 2, 0, 0}, 2, 2},      {false, 4, {1, 3, 0, 0}, 2, 3},
      {false, 5, {1, 1, 3, 0}, 3, 3},      {false, 6, {1, 2, 3, 0}, 3, 3},
      {false, 7, {1, 2, 4, 0}, 3, 4},      {false, 8, {1, 2, 4, 4}, 4, 4},
      {false, 11, {1, 2, 4, 4}, 4, 4},     {false, 12, {1, 2, 4, 4}, 5, 4},
      {false, 13, {1, 2, 4, 4}, 5, 4},     {false, 14, {1, 3, 6, 6}, 4, 6},
      {false, 16, {1, 3, 6, 6}, 4, 6},     {false, 17, {1, 3, 6, 6}, 5, 6},
      {false, 50, {1, 3, 6, 6}, 10, 6},    {false, 51, {1, 3, 6, 12}, 7, 12},
      {false, 58, {1, 3, 6, 12}, 7, 12},   {false, 59, {1, 3, 6, 12}, 8, 12},
      {false, 150, {1, 3, 6, 12}, 15, 12},
  });
  for (const Case& c : cases) {
    DocumentHeader header;
    header.Portrait = c.portrait;
    header.VerticalLayout = !c.portrait;  // the direction plays no part
    header.PeopleCount = static_cast<std::int16_t>(c.people);
    AutoRowLayout(header);
    const char* paper = c.portrait ? " upright" : " turned";
    EXPECT_EQ(header.RowColumns, c.counts) << c.people << paper;
    EXPECT_EQ(header.NetworkRows, c.rows) << c.people << paper;
    EXPECT_EQ(header.MaxColumns, c.maxColumns) << c.people << paper;
  }
}

TEST(RowCounts, EveryAutomaticLayoutHoldsItsPeople) {
  for (const bool portrait : {true, false}) {
    for (int people = 3; people <= 150; ++people) {
      DocumentHeader header;
      header.Portrait = portrait;
      header.PeopleCount = static_cast<std::int16_t>(people);
      AutoRowLayout(header);
      const int rows = header.NetworkRows;
      // The last argument is the number of rows after the third. It is clamped because 3 people
      // get only two rows, which would otherwise pass -1.
      EXPECT_TRUE(PeopleRange(header, rows, rows > 3 ? rows - 3 : 0).Contains(people))
          << people << (portrait ? " upright" : " turned");
    }
  }
}

TEST(RowCounts, PeopleRangeOfTheRows) {
  DocumentHeader header;  // 1, 3, 6, 6
  // A span starts one above what one row fewer holds and ends at the full rows: three rows give 4
  // + 1 to 1 + 3 + 6, six rows give 22 + 1 to 10 + 3 x 6.
  EXPECT_EQ(PeopleRange(header, 2, 0), (PeopleSpan{2, 4}));
  EXPECT_EQ(PeopleRange(header, 3, 0), (PeopleSpan{5, 10}));
  EXPECT_EQ(PeopleRange(header, 6, 3), (PeopleSpan{23, 28}));
  for (int rows : {1, 0}) {
    const PeopleSpan none = PeopleRange(header, rows, 0);
    for (int people : {0, 1, 25}) EXPECT_FALSE(none.Contains(people)) << rows << " rows";
  }
}

TEST(RowCounts, ANewPeopleCountKeepsTheCountsWhileTheRowsHoldIt) {
  struct Case {
    int people;
    RowFit fit;
    Counts counts;
    int rows;
  };
  // For 20 people five rows suffice, since they span 17 to 22. With 10 the first three rows are
  // exactly full and the count for later rows drops to 0. Seven rows of the old counts would hold
  // 29, yet it gets the automatic 1, 2, 4, 4, whose ninth row takes it (28 to 31).
  const auto cases = std::to_array<Case>({
      {20, RowFit::Kept, {1, 3, 6, 6}, 5},
      {28, RowFit::Kept, {1, 3, 6, 6}, 6},
      {10, RowFit::Kept, {1, 3, 6, 0}, 3},
      {29, RowFit::Replaced, {1, 2, 4, 4}, 9},
      {9, RowFit::Replaced, {1, 2, 4, 4}, 4},
  });
  for (const Case& c : cases) {
    DocumentHeader header;  // 1, 3, 6, 6 in 6 rows, upright
    header.PeopleCount = static_cast<std::int16_t>(c.people);
    EXPECT_EQ(FitRowsToPeople(header), c.fit) << c.people;
    EXPECT_EQ(header.RowColumns, c.counts) << c.people;
    EXPECT_EQ(header.NetworkRows, c.rows) << c.people;
  }

  DocumentHeader fewer;
  fewer.PeopleCount = 4;
  RefitRows(fewer);
  EXPECT_EQ(fewer.RowColumns, (Counts{1, 3, 0, 0}));
  EXPECT_EQ(fewer.NetworkRows, 2);
  // Refitting leaves MaxColumns at the default 6, although the widest row still in use has 3.
  EXPECT_EQ(fewer.MaxColumns, 6);
}

TEST(RowCounts, EnteredCountsAreCheckedAgainstThePeople) {
  struct Case {
    std::array<QString, 4> counts;
    const char* people;
    bool accepted;
    Counts applied;
    int rows;
  };
  // Entries that are not positive numbers leave the header's own count in place: "x" and "-2" keep
  // 3 and 6. A third row of 0 holds nobody but still counts as a row, so 1 + 3 + 0 + 4 x 6 reaches
  // 28 in 7 rows.
  const auto cases = std::to_array<Case>({
      {Shown("1", "2", "4", "4"), "25", true, {1, 2, 4, 4}, 8},   // 16..19 fails, 8 rows hold 24..27
      {Shown("1", "3", "6", "4"), "25", false, {1, 3, 6, 4}, 6},  // 7 rows of 4 are never tried
      {Shown("1", "3", "6", "0"), "25", false, {1, 3, 6, 0}, 3},
      {Shown("1", "3", "6", "0"), "10", true, {1, 3, 6, 0}, 3},
      {Shown("1", "3", "0", "6"), "25", true, {1, 3, 0, 6}, 7},
      {Shown("1", "3", "6", "6"), "２５", true, {1, 3, 6, 6}, 6},   // as a Japanese keyboard types it
      {Shown("1", "x", "-2", "6.5"), "25", true, {1, 3, 6, 6}, 6},  // 6.5 rounds to the even 6
      {Shown("1", "3", "6", "6"), "", false, {1, 3, 6, 6}, 6},
  });
  for (const Case& c : cases) {
    DocumentHeader header;  // 1, 3, 6, 6 in 6 rows for 25 people
    const std::string what =
        QStringList(c.counts.begin(), c.counts.end()).join(u' ').toStdString() + " for " + c.people;
    EXPECT_EQ(ApplyRowCounts(header, c.counts, u"6", QString::fromUtf8(c.people)), c.accepted) << what;
    // The entered counts reach the header even when they are refused, so callers cannot take a
    // false result to mean that nothing changed.
    EXPECT_EQ(header.RowColumns, c.applied) << what;
    EXPECT_EQ(header.NetworkRows, c.rows) << what;
    EXPECT_EQ(header.MaxColumns, *std::ranges::max_element(c.applied)) << what;
  }
}

TEST(RowCounts, AChosenCountRaisesTheLaterOnes) {
  struct Case {
    int chosen;
    std::array<QString, 4> shown;
    std::array<int, 4> raised;
  };
  // Rows before the chosen one keep their counts, so choosing the last row raises nothing, even in
  // 3, 2, 1, 1. A text that is no number comes back as 0 and is treated as an unused row.
  const auto cases = std::to_array<Case>({
      {1, Shown("1", "2", "5", "3"), {1, 5, 5, 5}},  // row 2 is raised to row 3's 5 too
      {2, Shown("1", "4", "3", "0"), {1, 4, 4, 0}},  // a row at 0 stays unused
      {3, Shown("1", "2", "5", "3"), {1, 2, 5, 5}},
      {4, Shown("3", "2", "1", "1"), {3, 2, 1, 1}},
      {2, Shown("1", "4", "x", "2"), {1, 4, 0, 4}},
  });
  for (const Case& c : cases) EXPECT_EQ(RaiseLaterCounts(c.chosen, c.shown), c.raised) << c.chosen;
}

TEST(RowCounts, MaxColumnsIsTheWidestRow) {
  DocumentHeader header;
  header.RowColumns = {1, 3, 8, 6};
  UpdateMaxColumns(header);
  EXPECT_EQ(header.MaxColumns, 8);
  header.RowColumns = {0, -1, 0, 0};
  UpdateMaxColumns(header);
  EXPECT_EQ(header.MaxColumns, 0);
}

}  // namespace
}  // namespace tovami

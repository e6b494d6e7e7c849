/*
 * Tests LayoutNetwork, which turns header settings and a frame into numbered boxes and the
 * connectors between their rows. Worked examples pin exact positions to within 0.005, while
 * LaysOutSoundly checks rules that hold whatever the numbers are: count, order, frame, overlap,
 * and a path from each lower box to the row above. To serve both directions, it first turns boxes,
 * frame and lines into one orientation through Seen. The broad runs over people counts and odd
 * settings rest on that check, and the last tests look at single rows and places left empty.
 */
#include "engine/layout/network_layout.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>

#include "engine/layout/paper_table.h"
#include "engine/layout/row_counts.h"

namespace tovami {
namespace {

// The worked numbers are given to two decimals.
constexpr float kListed = 0.005F;

// Fields not set here keep the DocumentHeader defaults, which the worked examples depend on. The
// size is dereferenced at once, so paper number 9 has to be known to the paper table.
DocumentHeader A4Header(bool portrait, bool vertical) {
  DocumentHeader header;
  header.Portrait = portrait;
  header.VerticalLayout = vertical;
  const SheetSize sheet = *SetSheetSizeFromPaper(9, portrait);
  header.PaperWidth = sheet.Width;
  header.PaperHeight = sheet.Height;
  return header;
}

// A NaN fails here too, since no comparison with NaN is true.
testing::AssertionResult Near(float actual, float expected, const char* what) {
  if (std::abs(actual - expected) <= kListed) return testing::AssertionSuccess();
  return testing::AssertionFailure() << what << " is " << actual << ", not " << expected;
}

testing::AssertionResult SameBox(const PlacedBox& box, float left, float top, float width, float height) {
  // Each result is taken by value because the elements of an initializer list are const, and the
  // box number is streamed into the failing one.
  for (auto result : {Near(box.Left, left, "left"), Near(box.Top, top, "top"),
                      Near(box.Width, width, "width"), Near(box.Height, height, "height")}) {
    if (!result) return result << " in box " << box.Number;
  }
  return testing::AssertionSuccess();
}

// The ends are compared in order, so a connector drawn from child to parent would fail even though
// it covers the same points.
testing::AssertionResult SameLine(const Connector& line, const Connector& expected) {
  for (const auto& result : {Near(line.X1, expected.X1, "x1"), Near(line.Y1, expected.Y1, "y1"),
                             Near(line.X2, expected.X2, "x2"), Near(line.Y2, expected.Y2, "y2")}) {
    if (!result) return result;
  }
  return testing::AssertionSuccess();
}

Connector Down(float x, float from, float to) { return {x, from, x, to}; }
Connector Across(float y, float from, float to) { return {from, y, to, y}; }

// --- The invariants of every layout
// -------------------------------------------------------------------------

// A rectangle or segment seen in the 縦 sense, x along the rows and y across them, so that one set of checks
// serves both directions.
struct Extent {
  double AlongBegin, AlongEnd, AcrossBegin, AcrossEnd;
};

// In the 横 direction rows run down the sheet, so top and height become the extent along the row. A
// box at left 1102.81 and top 5358.15 is seen as beginning at 5358.15 along and 1102.81 across.
Extent Seen(const PlacedBox& box, bool vertical) {
  if (vertical) return {box.Left, box.Left + box.Width, box.Top, box.Top + box.Height};
  return {box.Top, box.Top + box.Height, box.Left, box.Left + box.Width};
}

Connector Seen(const Connector& line, bool vertical) {
  return vertical ? line : Connector{line.Y1, line.X1, line.Y2, line.X2};
}

bool Touches(double x, double y, const Connector& segment) {
  constexpr double kTouching = 0.01;
  const double dx = segment.X2 - segment.X1;
  const double dy = segment.Y2 - segment.Y1;
  const double lengthSquared = dx * dx + dy * dy;
  // Projects the point onto the segment and clamps to its ends. For a segment from (0, 0) to (10,
  // 0) and the point (12, 0), t is 1.2, clamped to 1, and the distance of 2 is no touch. A segment
  // of no length takes t = 0, which avoids dividing zero by zero.
  const double t =
      lengthSquared == 0
          ? 0
          : std::clamp(((x - segment.X1) * dx + (y - segment.Y1) * dy) / lengthSquared, 0.0, 1.0);
  return std::hypot(segment.X1 + t * dx - x, segment.Y1 + t * dy - y) <= kTouching;
}

// Not symmetric: only the ends of the first argument count, but they may meet the second anywhere
// along its length.
bool EndTouches(const Connector& line, const Connector& segment) {
  return Touches(line.X1, line.Y1, segment) || Touches(line.X2, line.Y2, segment);
}

// The edge that faces the row above, where connectors arrive; BottomEdge is the one they leave
// from. Both expect an extent already turned by Seen.
Connector TopEdge(const Extent& box) {
  return {static_cast<float>(box.AlongBegin), static_cast<float>(box.AcrossBegin),
          static_cast<float>(box.AlongEnd), static_cast<float>(box.AcrossBegin)};
}
Connector BottomEdge(const Extent& box) {
  return {static_cast<float>(box.AlongBegin), static_cast<float>(box.AcrossEnd),
          static_cast<float>(box.AlongEnd), static_cast<float>(box.AcrossEnd)};
}

// The people count in boxes inside the frame, none overlapping, numbered row by row from the head and along
// each row, and each box below the head row reached from a box of the row above by a path of connectors.
testing::AssertionResult LaysOutSoundly(const NetworkLayout& layout, const DocumentHeader& header,
                                        const Frame& frame) {
  const bool vertical = header.VerticalLayout;
  const auto& boxes = layout.Boxes;
  if (static_cast<int>(boxes.size()) != header.PeopleCount) {
    return testing::AssertionFailure() << boxes.size() << " boxes for " << header.PeopleCount << " people";
  }
  std::vector<Extent> extents;
  extents.reserve(boxes.size());
  for (const PlacedBox& box : boxes) extents.push_back(Seen(box, vertical));
  // The frame is wrapped as a box so that the same turn applies to it.
  const Extent room =
      Seen(PlacedBox{.Left = frame.Left, .Top = frame.Top, .Width = frame.Width, .Height = frame.Height},
           vertical);

  for (size_t i = 0; i < boxes.size(); ++i) {
    const PlacedBox& box = boxes[i];
    const Extent& e = extents[i];
    auto failure = [&] { return testing::AssertionFailure() << "box " << i + 1 << ": "; };
    if (box.Number != static_cast<int>(i) + 1) return failure() << "numbered " << box.Number;
    // Written as a negated comparison so that a NaN size is rejected along with zero and negative
    // ones.
    if (!std::isfinite(box.Left) || !std::isfinite(box.Top) || !(box.Width > 0) || !(box.Height > 0)) {
      return failure() << "no proper rectangle";
    }
    // No tolerance is allowed here: a box that passes the frame's edge by a rounding error fails.
    if (e.AlongBegin < room.AlongBegin || e.AlongEnd > room.AlongEnd || e.AcrossBegin < room.AcrossBegin ||
        e.AcrossEnd > room.AcrossEnd) {
      return failure() << "outside the frame";
    }
    if (i == 0) {
      if (box.Row != 1 || box.PositionInRow != 1) return failure() << "not the head row's first box";
      continue;
    }
    const PlacedBox& before = boxes[i - 1];
    const Extent& b = extents[i - 1];
    // Within a row, boxes may touch but must share the same start across. A new row must be
    // numbered exactly one higher and begin strictly beyond the previous box, so rows without
    // boxes may not use up a number.
    if (box.Row == before.Row) {
      if (box.PositionInRow != before.PositionInRow + 1 || e.AlongBegin < b.AlongEnd ||
          e.AcrossBegin != b.AcrossBegin) {
        return failure() << "does not follow box " << i << " along its row";
      }
    } else if (box.Row != before.Row + 1 || box.PositionInRow != 1 || e.AcrossBegin <= b.AcrossEnd) {
      return failure() << "does not start the row after box " << i << "'s";
    }
    // The checks above compare neighbours only; this one compares the box with all earlier ones.
    // The strict comparisons let boxes share an edge.
    for (size_t j = 0; j < i; ++j) {
      const Extent& o = extents[j];
      if (e.AlongBegin < o.AlongEnd && o.AlongBegin < e.AlongEnd && e.AcrossBegin < o.AcrossEnd &&
          o.AcrossBegin < e.AcrossEnd) {
        return failure() << "overlaps box " << j + 1;
      }
    }
  }

  std::vector<Connector> lines;
  for (const Connector& line : layout.Connectors) lines.push_back(Seen(line, vertical));
  const size_t count = lines.size();
  std::vector<std::vector<size_t>> joined(count);
  for (size_t a = 0; a < count; ++a) {
    for (size_t b = a + 1; b < count; ++b) {
      // Both orders are needed. A drop ends in the middle of its bus, yet neither end of the bus
      // touches the drop. Lines that merely cross are not joined.
      if (EndTouches(lines[a], lines[b]) || EndTouches(lines[b], lines[a])) {
        joined[a].push_back(b);
        joined[b].push_back(a);
      }
    }
  }
  for (size_t i = 0; i < boxes.size(); ++i) {
    // Row 1 has nothing above it, including when it holds several heads.
    if (boxes[i].Row == 1) continue;
    std::vector<bool> seen(count, false);
    std::deque<size_t> pending;
    // The search starts from the lines that end on this box's top edge and spreads over joined
    // lines, breadth first.
    for (size_t line = 0; line < count; ++line) {
      if (EndTouches(lines[line], TopEdge(extents[i]))) {
        seen[line] = true;
        pending.push_back(line);
      }
    }
    bool reached = false;
    while (!pending.empty() && !reached) {
      const size_t line = pending.front();
      pending.pop_front();
      for (size_t parent = 0; parent < boxes.size() && !reached; ++parent) {
        // Any box of the row above will do, so this proves that a connection exists, not that it
        // leads to one particular parent.
        reached =
            boxes[parent].Row == boxes[i].Row - 1 && EndTouches(lines[line], BottomEdge(extents[parent]));
      }
      for (size_t next : joined[line]) {
        if (!seen[next]) {
          // Marked when queued rather than when taken out, so a line enters the queue at most once
          // and the search ends even if lines form a loop.
          seen[next] = true;
          pending.push_back(next);
        }
      }
    }
    if (!reached)
      return testing::AssertionFailure() << "box " << i + 1 << " hangs from no box of the row above";
  }
  return testing::AssertionSuccess();
}

// --- The worked examples
// ------------------------------------------------------------------------------------

TEST(LayoutNetwork, LaysOutTheStartingSettingsDownTheSheet) {
  const DocumentHeader header = A4Header(true, true);  // 25 people in rows of 1, 3, 6, 6, 6 and 6
  const NetworkLayout layout = LayoutNetwork(header, DrawingFrame(header));

  ASSERT_EQ(layout.Boxes.size(), 25U);
  EXPECT_TRUE(Near(layout.BoxAlong, 1360.8F, "box length"));
  EXPECT_TRUE(Near(layout.BoxAcross, 952.56F, "box depth"));
  // Columns step by 1702 and 1700 twips in turn, so multiples of one fixed pitch would miss some
  // of them by more than the tolerance. Row tops step by about 2523.15.
  const std::array<float, 6> columns{1020.1F, 2722.1F, 4422.1F, 6124.1F, 7824.1F, 9526.1F};
  const std::array<float, 6> rowTops{1102.81F, 3625.96F, 6149.11F, 8672.26F, 11195.42F, 13718.57F};
  // Upper boxes are centred over their children: box 2 at (1020.1 + 2722.1) / 2 = 1871.1, and box
  // 1 at (1871.1 + 8675.1) / 2 = 5273.1.
  std::vector<PlacedBox> expected = {
      {1, 1, 1, 5273.1F, rowTops[0]},
      {2, 2, 1, 1871.1F, rowTops[1]},
      {3, 2, 2, 5273.1F, rowTops[1]},
      {4, 2, 3, 8675.1F, rowTops[1]},
  };
  for (int number = 5; number <= 25; ++number) {
    // Box 5 is the first of row 3. Box 17, for example, gives 3 + 12 / 6 = row 5 and place 0,
    // which is position 1 in the first column.
    const int row = 3 + (number - 5) / 6;
    const int place = (number - 5) % 6;
    expected.push_back(
        {number, row, place + 1, columns[static_cast<size_t>(place)], rowTops[static_cast<size_t>(row - 1)]});
  }
  for (size_t i = 0; i < expected.size(); ++i) {
    const PlacedBox& box = layout.Boxes[i];
    EXPECT_EQ(box.Number, expected[i].Number);
    EXPECT_EQ(box.Row, expected[i].Row) << "box " << box.Number;
    EXPECT_EQ(box.PositionInRow, expected[i].PositionInRow) << "box " << box.Number;
    EXPECT_TRUE(SameBox(box, expected[i].Left, expected[i].Top, 1360.8F, 952.56F));
  }

  // Rows 6 to 2, each child's own connector, then each group's bus and the drop from its parent.
  const std::vector<Connector> lines = {
      Down(1700.5F, 12147.98F, 13718.57F), Down(3402.5F, 12147.98F, 13718.57F),
      Down(5102.5F, 12147.98F, 13718.57F), Down(1700.5F, 9624.83F, 11195.42F),
      Down(3402.5F, 9624.83F, 11195.42F),  Down(5102.5F, 9624.83F, 11195.42F),
      Down(6804.5F, 9624.83F, 11195.42F),  Down(8504.5F, 9624.83F, 11195.42F),
      Down(10206.5F, 9624.83F, 11195.42F), Down(1700.5F, 7101.67F, 8672.26F),
      Down(3402.5F, 7101.67F, 8672.26F),   Down(5102.5F, 7101.67F, 8672.26F),
      Down(6804.5F, 7101.67F, 8672.26F),   Down(8504.5F, 7101.67F, 8672.26F),
      Down(10206.5F, 7101.67F, 8672.26F),  Down(1700.5F, 5363.82F, 6149.11F),
      Down(3402.5F, 5363.82F, 6149.11F),   Across(5363.82F, 1700.5F, 3402.5F),
      Down(2551.5F, 4578.52F, 5363.82F),   Down(5102.5F, 5363.82F, 6149.11F),
      Down(6804.5F, 5363.82F, 6149.11F),   Across(5363.82F, 5102.5F, 6804.5F),
      Down(5953.5F, 4578.52F, 5363.82F),   Down(8504.5F, 5363.82F, 6149.11F),
      Down(10206.5F, 5363.82F, 6149.11F),  Across(5363.82F, 8504.5F, 10206.5F),
      Down(9355.5F, 4578.52F, 5363.82F),   Down(2551.5F, 2840.67F, 3625.96F),
      Down(5953.5F, 2840.67F, 3625.96F),   Down(9355.5F, 2840.67F, 3625.96F),
      Across(2840.67F, 2551.5F, 9355.5F),  Down(5953.5F, 2055.37F, 2840.67F),
  };
  // A lone child gets one straight line, as from 12147.98 to 13718.57 in row 6. Siblings get a bus
  // halfway between the rows: under box 2 it runs at 5363.82 from 1700.5 to 3402.5, and the drop
  // meets its middle at 2551.5. The counts must agree before the loop indexes both lists.
  ASSERT_EQ(layout.Connectors.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_TRUE(SameLine(layout.Connectors[i], lines[i])) << "line " << i + 1;
}

TEST(LayoutNetwork, LaysOutTheStartingSettingsAcrossATurnedSheet) {
  const DocumentHeader header = A4Header(false, false);
  const NetworkLayout layout = LayoutNetwork(header, DrawingFrame(header));

  ASSERT_EQ(layout.Boxes.size(), 25U);
  // Box width 0.7 x 2523.15 across, height 0.7 x 1701 along.
  EXPECT_TRUE(SameBox(layout.Boxes[0], 1102.81F, 5358.15F, 1766.205F, 1190.7F));
  // Index 22 is box 23, the first of row 6. Its centre down the sheet, 1105.15 + 1190.7 / 2 =
  // 1700.5, matches the first column's centre across the upright sheet.
  EXPECT_TRUE(SameBox(layout.Boxes[22], 13718.57F, 1105.15F, 1766.205F, 1190.7F));
  ASSERT_EQ(layout.Connectors.size(), 32U);
  // Box 23's connector comes first, reaching it from the right edge of row 5.
  EXPECT_TRUE(SameLine(layout.Connectors[0], {12961.62F, 1700.5F, 13718.57F, 1700.5F}));
  EXPECT_TRUE(LaysOutSoundly(layout, header, DrawingFrame(header)));
}

// --- Every people count, and odd settings
// -------------------------------------------------------------------

TEST(LayoutNetwork, AutomaticRowsLayOutEveryPeopleCountSoundly) {
  for (const bool portrait : {true, false}) {
    for (const bool vertical : {true, false}) {
      // With two sheet directions and two layout directions, these 148 counts make 592 layouts.
      // The assertion stops at the first unsound one, and its message names the settings.
      for (int people = 3; people <= 150; ++people) {
        DocumentHeader header = A4Header(portrait, vertical);
        header.PeopleCount = static_cast<std::int16_t>(people);
        // The rows are worked out from the people count, so the count has to be set before this
        // call.
        AutoRowLayout(header);
        const Frame frame = DrawingFrame(header);
        ASSERT_TRUE(LaysOutSoundly(LayoutNetwork(header, frame), header, frame))
            << people << " people on " << (portrait ? "upright" : "turned") << " paper, "
            << (vertical ? "縦" : "横");
      }
    }
  }
}

TEST(LayoutNetwork, AcceptedOddRowCountsLayOutSoundly) {
  // The row counts are kept as text because ApplyRowCounts takes strings.
  struct Case {
    const char* what;
    std::array<const char*, 4> counts;
    int people;
  };
  // Because LaysOutSoundly wants row numbers without gaps, starting at 1, the cases with a zero
  // check that an empty row is passed over: with counts 0, 3, 6, 6 the three boxes of the second
  // entry must become row 1.
  const auto cases = std::to_array<Case>({
      {"a fourth row narrower than the third", {"1", "4", "5", "4"}, 20},
      {"two heads over a single box", {"2", "1", "1", "6"}, 12},
      {"a second row wider than the third", {"1", "6", "3", "6"}, 25},
      {"an empty third row", {"1", "3", "0", "6"}, 25},
      {"empty second and third rows", {"1", "0", "0", "6"}, 25},
      {"no head row", {"0", "3", "6", "6"}, 25},
      {"a chain of single boxes", {"1", "1", "1", "1"}, 10},
      {"rows wider than twenty", {"1", "3", "6", "30"}, 40},
  });
  for (const Case& c : cases) {
    for (const bool vertical : {true, false}) {
      DocumentHeader header = A4Header(true, vertical);
      header.PeopleCount = static_cast<std::int16_t>(c.people);
      const std::array<QString, 4> counts{c.counts[0], c.counts[1], c.counts[2], c.counts[3]};
      // Each case has to be accepted first; a refusal stops the test, since the header would not
      // hold the counts under test.
      ASSERT_TRUE(
          ApplyRowCounts(header, counts, QString::number(header.NetworkRows), QString::number(c.people)))
          << c.what;
      const Frame frame = DrawingFrame(header);
      EXPECT_TRUE(LaysOutSoundly(LayoutNetwork(header, frame), header, frame))
          << c.what << ", " << (vertical ? "縦" : "横");
    }
  }
}

TEST(LayoutNetwork, SettingsThatNoDialogGivesStaySafe) {
  const DocumentHeader start = A4Header(true, true);
  const Frame frame = DrawingFrame(start);
  const NetworkLayout usual = LayoutNetwork(start, frame);

  DocumentHeader noMaximum = start;
  noMaximum.MaxColumns = 0;  // the widest row then divides the frame
  EXPECT_EQ(LayoutNetwork(noMaximum, frame).Boxes, usual.Boxes);

  DocumentHeader tooNarrow = start;
  // The third row still asks for 6 columns, twice this maximum, and its boxes must stay inside the
  // frame all the same.
  tooNarrow.MaxColumns = 3;
  EXPECT_TRUE(LaysOutSoundly(LayoutNetwork(tooNarrow, frame), tooNarrow, frame));

  DocumentHeader negative = start;
  // The negative row has to count as empty. The other five rows offer 1 + 4 x 6 = 25 places,
  // enough for the 20 people.
  negative.RowColumns = {1, -3, 6, 6};
  negative.PeopleCount = 20;
  EXPECT_TRUE(LaysOutSoundly(LayoutNetwork(negative, frame), negative, frame));

  DocumentHeader huge = start;
  // The first row alone has places for all 150 people, so this checks that boxes in extremely
  // narrow places still have a width, stay in order and do not overlap.
  huge.NetworkRows = std::numeric_limits<std::int16_t>::max();
  huge.RowColumns.fill(std::numeric_limits<std::int16_t>::max());
  huge.MaxColumns = std::numeric_limits<std::int16_t>::max();
  huge.PeopleCount = 150;
  EXPECT_TRUE(LaysOutSoundly(LayoutNetwork(huge, frame), huge, frame));

  DocumentHeader noRows = start;
  noRows.NetworkRows = 0;
  DocumentHeader noPeople = start;
  noPeople.PeopleCount = 0;
  DocumentHeader noCounts = start;
  noCounts.RowColumns.fill(0);
  // Each header has just one setting at zero and the rest usable; any one of the three must be
  // enough to give an empty layout.
  for (const DocumentHeader& header : {noRows, noPeople, noCounts}) {
    const NetworkLayout layout = LayoutNetwork(header, frame);
    EXPECT_TRUE(layout.Boxes.empty());
    EXPECT_TRUE(layout.Connectors.empty());
  }

  const float nan = std::numeric_limits<float>::quiet_NaN();
  // No width, a negative height, NaN and infinity each rule a frame out. The last frame has finite
  // fields, but 3e38 + 3e38 exceeds the largest float, so its right edge is infinite.
  for (const Frame& flat :
       {Frame{850, 850, 0, 1000}, Frame{850, 850, 1000, -5}, Frame{850, 850, nan, 1000},
        Frame{850, 850, std::numeric_limits<float>::infinity(), 1000}, Frame{3e38F, 850, 3e38F, 1000}}) {
    const NetworkLayout layout = LayoutNetwork(start, flat);
    EXPECT_TRUE(layout.Boxes.empty());
    EXPECT_TRUE(layout.Connectors.empty());
  }
}

TEST(LayoutNetwork, ASingleRowStandsInTheFirstColumns) {
  DocumentHeader header = A4Header(true, true);
  header.NetworkRows = 1;
  // The maximum number of columns is left as it was, so three boxes keep the usual pitch and fill
  // columns 1 to 3 instead of spreading over the sheet.
  header.RowColumns = {3, 0, 0, 0};
  header.PeopleCount = 3;
  const NetworkLayout layout = LayoutNetwork(header, DrawingFrame(header));
  ASSERT_EQ(layout.Boxes.size(), 3U);
  EXPECT_TRUE(layout.Connectors.empty());
  // The only row takes the whole frame height and its boxes start a tenth of the way down: 850.5 +
  // 1513.89 = 2364.39.
  const float top = 850.5F + 0.1F * 15138.9F;
  EXPECT_TRUE(SameBox(layout.Boxes[0], 1020.1F, top, 1360.8F, 952.56F));
  EXPECT_TRUE(SameBox(layout.Boxes[2], 4422.1F, top, 1360.8F, 952.56F));
}

TEST(LayoutNetwork, EmptyPlacesKeepTheirBusesUnderBoxesOnly) {
  DocumentHeader header = A4Header(true, true);
  const Frame frame = DrawingFrame(header);

  // Three groups of three places under boxes 2 to 4, of which only box 5 is filled.
  header.NetworkRows = 3;
  // The rows have 13 places for 5 people. Nine columns give a pitch of 1134 twips, the step
  // between the places of a group.
  header.RowColumns = {1, 3, 9, 0};
  header.MaxColumns = 9;
  header.PeopleCount = 5;
  NetworkLayout layout = LayoutNetwork(header, frame);
  ASSERT_EQ(layout.Boxes.size(), 5U);
  // Row 3 gives 7 lines: the connector of box 5 and a bus and drop for each of three groups. Row 2
  // gives 5: three connectors, a bus and a drop.
  ASSERT_EQ(layout.Connectors.size(), 12U);
  const PlacedBox& five = layout.Boxes[4];
  const float centre = five.Left + five.Width / 2;
  const float bus = layout.Connectors[1].Y1;
  EXPECT_EQ(layout.Connectors[0], Down(centre, bus, five.Top));
  // The bus spans the group's three places of 1134 twips, and the drop reaches its middle from box 2.
  EXPECT_TRUE(SameLine(layout.Connectors[1], Across(bus, centre, centre + 2 * 1134)));
  const PlacedBox& two = layout.Boxes[1];
  EXPECT_TRUE(SameLine(layout.Connectors[2], Down(centre + 1134, two.Top + two.Height, bus)));
  // Boxes 3 and 4 have a bus and a drop each, over places left empty.
  for (size_t line : {3U, 5U}) EXPECT_EQ(layout.Connectors[line].Y1, bus);

  // Boxes 6 and 7 stay empty: their groups in row 4 draw nothing, those of boxes 4 and 5 their bus and drop.
  header.NetworkRows = 4;
  // Five people fill rows 1 and 2 and the first half of row 3, so row 4 holds no box at all.
  header.RowColumns = {1, 2, 4, 8};
  header.MaxColumns = 8;
  layout = LayoutNetwork(header, frame);
  ASSERT_EQ(layout.Boxes.size(), 5U);
  // Counted from the bottom: row 4 has two buses and two drops, row 3 two connectors with two
  // buses and two drops, and row 2 two connectors with one bus and one drop.
  EXPECT_EQ(layout.Connectors.size(), 4U + 6U + 4U);
}

}  // namespace
}  // namespace tovami

#include "engine/boxes/box_order.h"

#include <gtest/gtest.h>

#include <limits>

namespace tovami {
namespace {

struct Place {
  float Left;
  float Top;
};

Document WithBoxes(std::initializer_list<Place> places, float width = 1505, float height = 1005,
                   bool vertical = true) {
  Document document;
  document.Header.VerticalLayout = vertical;
  for (const Place& place : places) {
    BoxRecord box;
    box.InUse = true;
    box.Left = place.Left;
    box.Top = place.Top;
    box.Width = width;
    box.Height = height;
    box.Index = static_cast<std::int16_t>(document.Boxes.Add(box));
    document.Boxes(box.Index).Index = box.Index;
  }
  return document;
}

std::vector<std::pair<int, int>> RowsAndPositions(const Document& document) {
  std::vector<std::pair<int, int>> numbers;
  for (const BoxRecord& box : document.Boxes) numbers.emplace_back(box.Row, box.PositionInRow);
  return numbers;
}

using Numbers = std::vector<std::pair<int, int>>;

TEST(BoxOrder, BoxesNearOneAnotherShareARow) {
  // Boxes 1005 high are measured in units of 1000: tops 1400 and 1499 give row key 1, a top of 1600 gives 2.
  // Lefts in units of 1500: 0, 3000 and 6000 give places 0, 2 and 4.
  Document document = WithBoxes({{3000, 0}, {6000, 1600}, {3000, 1499}, {6000, 1400}, {0, 1600}});
  EXPECT_EQ(SortBoxesByPosition(document), (std::vector{1, 3, 4, 5, 2}));
  NumberBoxRowsAndColumns(document);
  EXPECT_EQ(RowsAndPositions(document), (Numbers{{1, 1}, {3, 2}, {2, 1}, {2, 2}, {3, 1}}));
}

TEST(BoxOrder, HalvesRoundAwayFromZeroAndTiesGoByBoxNumber) {
  // Tops of 500 and 1500 are 0.5 and 1.5 units: row keys 1 and 2. Boxes 2, 4 and 5 share both keys.
  Document document = WithBoxes({{0, 0}, {3000, 1500}, {0, 500}, {3000, 1500}, {3500, 2400}});
  EXPECT_EQ(SortBoxesByPosition(document), (std::vector{1, 3, 2, 4, 5}));
  NumberBoxRowsAndColumns(document);
  EXPECT_EQ(RowsAndPositions(document), (Numbers{{1, 1}, {3, 1}, {2, 1}, {3, 2}, {3, 3}}));
}

TEST(BoxOrder, BoxOneComesFirstWhereverItStands) {
  Document document = WithBoxes({{3000, 9000}, {0, 0}, {3000, 0}, {0, 2000}});
  EXPECT_EQ(SortBoxesByPosition(document), (std::vector{1, 2, 3, 4}));
  NumberBoxRowsAndColumns(document);
  EXPECT_EQ(RowsAndPositions(document), (Numbers{{1, 1}, {2, 1}, {2, 2}, {3, 1}}));
}

TEST(BoxOrder, AcrossThePaperRowsAreColumnsOfBoxes) {
  // In 横 the row key is the left over the height less 5 (1000), the place key the top over the width less 5.
  Document document =
      WithBoxes({{0, 5000}, {4000, 3000}, {2000, 0}, {4000, 0}, {2000, 3000}}, 1505, 1005, false);
  EXPECT_EQ(SortBoxesByPosition(document), (std::vector{1, 3, 5, 4, 2}));
  NumberBoxRowsAndColumns(document);
  EXPECT_EQ(RowsAndPositions(document), (Numbers{{1, 1}, {3, 2}, {2, 1}, {3, 1}, {2, 2}}));
}

TEST(BoxOrder, FewBoxesAndDeletedOnesAreOrderedToo) {
  Document none;
  EXPECT_TRUE(SortBoxesByPosition(none).empty());
  NumberBoxRowsAndColumns(none);

  Document one = WithBoxes({{500, 500}});
  EXPECT_EQ(SortBoxesByPosition(one), std::vector{1});
  NumberBoxRowsAndColumns(one);
  EXPECT_EQ(RowsAndPositions(one), (Numbers{{1, 1}}));

  Document withDeleted = WithBoxes({{0, 0}, {3000, 0}, {0, 0}});
  withDeleted.Boxes(2).InUse = false;
  EXPECT_EQ(SortBoxesByPosition(withDeleted), (std::vector{1, 3, 2}));
}

TEST(BoxOrder, BoxesTooThinToMeasureByStillGetFiniteKeys) {
  // A box 5 twips or less high or wide is measured in single twips, so it follows the boxes of ordinary size.
  Document document = WithBoxes({{0, 0}, {3000, 3000}, {0, 2000}, {0, 100}, {3000, 0}});
  document.Boxes(2).Height = 5;
  document.Boxes(4).Height = 0;
  document.Boxes(4).Width = -20;
  document.Boxes(5).Top = std::numeric_limits<float>::quiet_NaN();  // unreadable: the top of the paper
  EXPECT_EQ(SortBoxesByPosition(document), (std::vector{1, 5, 3, 4, 2}));
  NumberBoxRowsAndColumns(document);
  EXPECT_EQ(RowsAndPositions(document), (Numbers{{1, 1}, {4, 1}, {2, 1}, {3, 1}, {1, 2}}));
}

}  // namespace
}  // namespace tovami

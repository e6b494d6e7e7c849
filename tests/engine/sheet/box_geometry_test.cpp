/*
 * Checks moving, resizing and handle placement of boxes in twips, against outlines worked out by
 * hand. The fixture puts a box's cells 10 in from its left side and 5 below the top of each half,
 * and the expected cell positions follow from that. Handle numbers start at 1 while the array from
 * BoxHandles starts at 0.
 */
#include "engine/sheet/box_geometry.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/sheet/sheet_fixture.h"

namespace tovami {
namespace {

TEST(BoxGeometry, MovesABoxWithItsShownCellsOnly) {
  Document document = PatternDocument();
  const int box = AddBox(document, 2000, 2000, 1000, 600);
  BoxRecord& record = document.Boxes(box);
  record.Cell(3).Left = 111;  // past the pattern's two cells
  // The box shifts by (500, -1000), and its two shown cells shift by the same amount: 2010 becomes
  // 2510 and 2305 becomes 1305.
  MoveBoxToPoint(document, box, 2500, 1000);
  EXPECT_FLOAT_EQ(record.Left, 2500);
  EXPECT_FLOAT_EQ(record.Top, 1000);
  EXPECT_FLOAT_EQ(record.Cell(1).Left, 2510);
  EXPECT_FLOAT_EQ(record.Cell(1).Top, 1005);
  EXPECT_FLOAT_EQ(record.Cell(2).Top, 1305);
  EXPECT_FLOAT_EQ(record.Cell(3).Left, 111);
  MoveBoxToPoint(document, 9, 0, 0);  // a box that does not exist
}

TEST(BoxGeometry, ResizesABoxAndScalesItsCells) {
  Document document = PatternDocument();
  const int box = AddBox(document, 2000, 2000, 1000, 600);
  // Both extents double, so a cell's offset from the box doubles with its size: cell 2 was 305
  // below the top and is now 610 below, at 2610.
  ResizeBoxToOutline(document, box, {1000, 2000, 2000, 1200});
  const BoxRecord& record = document.Boxes(box);
  EXPECT_EQ((Outline{record.Left, record.Top, record.Width, record.Height}),
            (Outline{1000, 2000, 2000, 1200}));
  const TextRecord& cell = record.Cell(2);  // was 2010, 2305, 980 x 290
  EXPECT_FLOAT_EQ(cell.Left, 1020);
  EXPECT_FLOAT_EQ(cell.Top, 2610);
  EXPECT_FLOAT_EQ(cell.Width, 1960);
  EXPECT_FLOAT_EQ(cell.Height, 580);

  // A box of no width takes the rectangle and leaves its cells alone.
  const int flat = AddBox(document, 5000, 5000, 0, 600);
  const TextRecord before = document.Boxes(flat).Cell(1);
  ResizeBoxToOutline(document, flat, {5000, 5000, 800, 600});
  EXPECT_FLOAT_EQ(document.Boxes(flat).Width, 800);
  EXPECT_EQ(document.Boxes(flat).Cell(1), before);
}

TEST(BoxGeometry, ResizesByEachHandleAndKeepsAnExtentThatWouldTurnNegative) {
  const Outline box{1000, 1000, 2000, 1000};
  // A handle is a square centred on its point: the bottom middle (2000, 2000) less half of 90
  // gives 1955.
  const auto handles = BoxHandles(box, 90);
  EXPECT_EQ(handles[1], (Outline{1955, 1955, 90, 90}));  // bottom middle
  EXPECT_EQ(handles[0].Top, 955);
  EXPECT_EQ(handles[7], (Outline{2955, 1955, 90, 90}));  // bottom right

  struct Case {
    int Handle;
    float DropX, DropY;
    Outline Expected;
  };
  const auto cases = std::to_array<Case>({
      {2, 2000, 2500, {1000, 1000, 2000, 1545}},  // dy = 545
      {1, 2000, 700, {1000, 700, 2000, 1255}},    // dy = -255
      {1, 2000, 2600, {1000, 2600, 2000, 1000}},  // below the bottom: the top moves, the height stays
      {4, 3500, 1500, {1000, 1000, 2545, 1000}},
      {6, 1500, 2500, {1500, 1000, 1455, 1545}},  // bottom-left narrows as the left handle does
      {3, 1500, 1500, {1500, 1000, 1455, 1000}},
      {7, 800, 900, {800, 900, 2155, 1055}},
      {5, 3100, 900, {1000, 900, 2145, 1055}},
      {8, 3100, 2100, {1000, 1000, 2145, 1145}},
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Handle);
    const Outline& handle = handles[static_cast<size_t>(c.Handle - 1)];
    // The extent changes by the drop point less the handle's corner, while a moved left or top
    // side goes to the drop point itself. For handle 1 dropped at 700, dy is 700 - 955 = -255, so
    // the top is 700 and the height 1000 + 255.
    EXPECT_EQ(ResizeByHandle(box, c.Handle, c.DropX, c.DropY, handle.Left, handle.Top), c.Expected);
  }
}

TEST(BoxGeometry, PutsAZeroWidthRectanglesHandlesOnOneLine) {
  const auto handles = BoxHandles({1000, 1000, 0, 500}, 90);
  for (int i : {0, 1, 4, 5, 6, 7}) EXPECT_FLOAT_EQ(handles[static_cast<size_t>(i)].Left, 955);
  EXPECT_EQ(handles[2], handles[3]);
  // The four numbers are two end points, not a corner and a size: the second handle is centred on
  // (300, 400).
  const auto ends = LineHandles({100, 200, 300, 400}, 90);
  EXPECT_EQ(ends[1], (Outline{255, 355, 90, 90}));
}

}  // namespace
}  // namespace tovami

#include "engine/sheet/hit_test.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/sheet/sheet_fixture.h"

namespace tovami {
namespace {

struct Probe {
  float X;
  float Y;
  SelectionKind Kind;
  int Index;
};

// Box 1 at (2000, 2000) 1000 x 600 lies over line 1; comment 1 over the box; picture 1 under line 2.
Document Scene() {
  Document document = PatternDocument();
  AddBox(document, 2000, 2000, 1000, 600);
  AddBox(document, 2500, 2300, 1000, 600);    // overlaps box 1, which wins
  AddLine(document, 1900, 2100, 1900, 4000);  // vertical, 100 twips left of box 1
  AddLine(document, 5000, 6000, 6000, 5000);  // rising diagonal over picture 1
  AddComment(document, 2100, 2000, 400, 200);
  AddPicture(document, 5200, 5200, 500, 500);
  return document;
}

TEST(HitTest, FindsTheTopmostObjectWithEachKindsTolerance) {
  const Document document = Scene();
  const auto probes = std::to_array<Probe>({
      {2200, 2100, SelectionKind::Comment, 1},  // the comment over the box
      {2199, 2100, SelectionKind::Box, 1},      // 99 twips inside the comment's left side is still the box
      {2200, 2201, SelectionKind::Box, 1},      // no margin below a comment
      {1943.3F, 2300, SelectionKind::Box, 1},   // on the 1 mm margin, which beats the line under it
      {1943.2F, 2300, SelectionKind::Line, 1},  // just off the margin: the line 43 twips away
      {2800, 2400, SelectionKind::Box, 1},      // of two boxes the lower number
      {3400, 2800, SelectionKind::Box, 2},
      {1786.6F, 3000, SelectionKind::Line, 1},  // exactly 2 mm left of a vertical line
      {5900, 5100, SelectionKind::Line, 2},     // in a diagonal's bounding box far from the segment
      {5450, 5450, SelectionKind::Line, 2},     // a line wins over the picture under it
  });
  for (const Probe& probe : probes) {
    SCOPED_TRACE(testing::Message() << probe.X << ", " << probe.Y);
    const auto hit = HitTestObjects(document, probe.X, probe.Y);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Kind, probe.Kind);
    EXPECT_EQ(hit->Index, probe.Index);
  }
}

TEST(HitTest, TakesAPictureWithinTwoMillimetresAndTheFrameOnlyNearItsEdges) {
  Document document = PatternDocument();
  AddPicture(document, 5000, 5000, 500, 500);
  EXPECT_EQ(HitTestObjects(document, 4886.6F, 5000)->Kind, SelectionKind::Picture);
  EXPECT_EQ(HitTestObjects(document, 5500, 5613.4F)->Kind, SelectionKind::Picture);

  // A4 with margins of 1.5 cm: the frame's left edge is at 850.5.
  const auto edge = HitTestObjects(document, 850.5F + 28.35F, 3000);
  ASSERT_TRUE(edge);
  EXPECT_EQ(edge->Kind, SelectionKind::Frame);
  EXPECT_EQ(edge->Index, 0);
  EXPECT_NEAR(edge->GrabX, 28.35, 0.001);
  EXPECT_EQ(*edge->Shown, (Outline{850.5F, 850.5F, 10206, 15138.9F}));
  EXPECT_FALSE(HitTestObjects(document, 850.5F + 29, 3000));
  EXPECT_FALSE(HitTestObjects(document, 3000, 3000));
}

TEST(HitTest, SkipsDeletedRecordsAndNarrowComments) {
  Document document = PatternDocument();
  AddBox(document, 2000, 2000, 1000, 600);
  AddComment(document, 4000, 4000, 199, 300);
  document.Boxes(1).InUse = false;
  EXPECT_FALSE(HitTestObjects(document, 2500, 2300));
  EXPECT_FALSE(HitTestObjects(document, 4100, 4100));
}

TEST(HitTest, GrabsABoxAtItsNormalisedCornerAndACommentAtItsLeft) {
  Document document = PatternDocument();
  AddBox(document, 3000, 3000, -1000, -600);  // stored the wrong way round
  const auto box = HitTestBoxes(document, 2500, 2500);
  ASSERT_TRUE(box);
  EXPECT_FLOAT_EQ(box->GrabX, 500);
  EXPECT_FLOAT_EQ(box->GrabY, 100);
  AddComment(document, 5000, 5000, 1000, 300);
  EXPECT_FLOAT_EQ(HitTestComment(document, 1, 5700, 5100)->GrabX, 700);
}

TEST(HitTest, FindsOnlyTheShownCellsOfTheBoxEdgesIncluded) {
  Document document = PatternDocument();
  const int box = AddBox(document, 2000, 2000, 1000, 600);
  // Cell 1 spans 2010..2990 x 2005..2295, cell 2 2010..2990 x 2305..2595.
  EXPECT_EQ(HitTestCells(document, box, 2010, 2005), 1);
  EXPECT_EQ(HitTestCells(document, box, 2990, 2595), 2);
  EXPECT_EQ(HitTestCells(document, box, 2500, 2300), 0);  // the rim between the cells
  EXPECT_EQ(HitTestCells(document, box, 2005, 2100), 0);
  document.Header.ItemCount[1] = 1;
  EXPECT_EQ(HitTestCells(document, box, 2500, 2400), 0);
  EXPECT_EQ(HitTestCells(document, 7, 2500, 2100), 0);
}

}  // namespace
}  // namespace tovami

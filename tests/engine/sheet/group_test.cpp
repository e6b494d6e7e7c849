/*
 * Checks how a rubber band gathers objects into a group and how the group then moves.
 * CollectGroupMembers turns the records the band meets into a list, and MoveGroupMembers applies
 * one shift to the records behind that list.
 */
#include "engine/sheet/group.h"

#include <gtest/gtest.h>

#include "engine/sheet/sheet_fixture.h"

namespace tovami {
namespace {

TEST(Group, TakesWhatTheBandMeetsWithinHalfAMillimetrePicturesFirst) {
  Document document = PatternDocument();
  AddBox(document, 2000, 2000, 1000, 600);
  AddBox(document, 5000, 5000, 1000, 600);     // far away
  AddLine(document, 3028, 1000, 3028, 3000);   // within 0.5 mm of the band's right side
  AddLine(document, 3029, 1000, 3029, 3000);   // just beyond
  AddLine(document, 3500, 2500, 3100, 2100);   // drawn right to left: outside
  AddComment(document, 2200, 1690, 500, 200);  // ends 10 twips above the band
  AddPicture(document, 2500, 2500, 300, 300);
  AddPicture(document, 2500, 2500, 300, 300);
  // The second picture has the same place as the first, so a deleted record that was still
  // collected would make five members.
  document.Pictures(2).InUse = false;

  // The band spans 1900 to 3000 across; half a millimetre is 28.35 twips, so the limit on the
  // right is 3028.35.
  const auto members = CollectGroupMembers(document, {1900, 1900, 1100, 800});
  ASSERT_EQ(members.size(), 4U);
  EXPECT_EQ(members[0].Kind, SelectionKind::Picture);
  EXPECT_EQ(members[1].Kind, SelectionKind::Box);
  EXPECT_EQ(members[1].Index, 1);
  // The band's left side, 1900, less the box's, 2000.
  EXPECT_FLOAT_EQ(members[1].OffsetX, -100);
  EXPECT_EQ(members[2].Kind, SelectionKind::Line);
  EXPECT_FLOAT_EQ(members[2].Height, 2000);
  EXPECT_EQ(members[3].Kind, SelectionKind::Comment);
  EXPECT_TRUE(CollectGroupMembers(document, {7000, 7000, 100, 100}).empty());
}

TEST(Group, OutlinesAStraightLineHalfAMillimetreThickAtItsSmallerCorner) {
  // A negative width runs left from X, so the outline starts at 3000 - 1000 = 2000.
  const GroupMember line{.Kind = SelectionKind::Line, .X = 3000, .Y = 2000, .Width = -1000, .Height = 0};
  EXPECT_EQ(MemberOutline(line), (Outline{2000, 2000, 1000, 28.35F}));
}

TEST(Group, MovesEveryKindAndABoxsShownCells) {
  Document document = PatternDocument();
  AddBox(document, 2000, 2000, 1000, 600);
  AddLine(document, 100, 200, 300, 400);
  AddComment(document, 10, 20, 500, 200);
  AddPicture(document, 50, 60, 300, 300);
  const auto members = CollectGroupMembers(document, {0, 0, 5000, 5000});
  MoveGroupMembers(document, members, 100, -10);
  // Cell 2 starts at 2000 + 300 + 5 = 2305 and moves up by 10.
  EXPECT_FLOAT_EQ(document.Boxes(1).Cell(2).Top, 2295);
  EXPECT_FLOAT_EQ(document.Boxes(1).Left, 2100);
  EXPECT_FLOAT_EQ(document.Lines(1).X2, 400);
  EXPECT_FLOAT_EQ(document.Lines(1).Y1, 190);
  EXPECT_FLOAT_EQ(document.Comments(1).Left, 110);
  EXPECT_FLOAT_EQ(document.Pictures(1).Top, 50);
}

}  // namespace
}  // namespace tovami

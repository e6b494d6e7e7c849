#include "commands_fixture.h"
#include "engine/commands/clear_texts.h"
#include "engine/commands/delete.h"
#include "engine/commands/paste.h"

namespace tovami {
namespace {

// The group of box 1, line 1 and the comment, taken with a rectangle whose corner is (500, 600).
class GroupCommands : public CommandsTest {
 protected:
  GroupCommands() {
    const auto add = [this](SelectionKind kind, int index, float x, float y, float width, float height) {
      workspace.AddGroupMember({.Kind = kind,
                                .Index = index,
                                .X = x,
                                .Y = y,
                                .OffsetX = 500 - x,
                                .OffsetY = 600 - y,
                                .Width = width,
                                .Height = height});
    };
    add(SelectionKind::Box, 1, 1000, 1000, 2535, 1575);
    add(SelectionKind::Line, 1, 1000, 3000, 3000, -400);
    add(SelectionKind::Comment, 1, 7000, 7000, 1200, 300);
  }
};

TEST_F(GroupCommands, PasteCopiesBoxesAndLinesKeepingOffsetsAndDirections) {
  PressAt(10500, 10600);  // 10000 right of and below the rectangle's corner
  ASSERT_TRUE(PasteGroup(workspace));
  EXPECT_EQ(workspace.UndoTooltip(), "貼り付けのやり直し");
  ASSERT_EQ(Current().Boxes.Count(), 4);
  const BoxRecord& box = Current().Boxes(4);
  EXPECT_EQ(box.Left, 11000);
  EXPECT_EQ(box.Top, 11000);
  EXPECT_EQ(box.Cell(2).Text, "1-2");
  EXPECT_EQ(box.Cell(2).Top - box.Top, Current().Boxes(1).Cell(2).Top - Current().Boxes(1).Top);
  ASSERT_EQ(Current().Lines.Count(), 3);
  const LineRecord& line = Current().Lines(3);
  EXPECT_EQ(line.Index, 3);
  EXPECT_EQ(line.PenStyle, LineStyle::Dash);
  EXPECT_EQ((QList<float>{line.X1, line.Y1, line.X2, line.Y2}), (QList<float>{11000, 13000, 14000, 12600}));
  EXPECT_EQ(Current().Comments.Count(), 1);

  // The copies are no members: a second paste pastes the same three again, and the templates stay.
  ASSERT_EQ(workspace.Group.size(), 3U);
  ASSERT_TRUE(PasteGroup(workspace));
  EXPECT_EQ(Current().Boxes.Count(), 5);
  EXPECT_EQ(workspace.Templates.Box.Cell(1).Text, "3-1");
}

TEST_F(GroupCommands, DeleteTakesEveryMemberAndEndsTheGroup) {
  workspace.AddGroupMember({.Kind = SelectionKind::Box, .Index = 2});
  ASSERT_TRUE(DeleteGroup(workspace));
  EXPECT_EQ(workspace.UndoTooltip(), "グループ削除のやり直し");
  ASSERT_EQ(Current().Boxes.Count(), 1);
  EXPECT_EQ(Current().Boxes(1).Cell(1).Text, "3-1");
  EXPECT_EQ(Current().Lines.Count(), 1);
  EXPECT_EQ(Current().Comments.Count(), 0);
  EXPECT_EQ(workspace.CurrentPattern, 2);  // the last box deleted had pattern 2
  EXPECT_TRUE(workspace.Group.empty());
  EXPECT_FALSE(PasteGroup(workspace));
  EXPECT_FALSE(DeleteGroup(workspace));
}

TEST_F(GroupCommands, MembersGoneSinceTheyWereTakenAreLeftAlone) {
  // Box 1 is deleted by itself; the group keeps line 1 and the comment, and box 2 stays untouched.
  workspace.Select(SelectionKind::Box, 1);
  ASSERT_TRUE(DeleteSelectedBox(workspace));
  ASSERT_EQ(workspace.Group.size(), 2U);
  ASSERT_TRUE(DeleteGroup(workspace));
  EXPECT_EQ(Current().Boxes.Count(), 2);
  EXPECT_EQ(Current().Lines.Count(), 1);
}

TEST_F(GroupCommands, ContentDeleteClearsTheGroupsBoxesOnly) {
  ASSERT_TRUE(ClearGroupTexts(workspace));
  EXPECT_EQ(workspace.UndoTooltip(), "内容削除のやり直し");
  EXPECT_EQ(CellTexts(1), QStringList(8, QString()));
  EXPECT_EQ(Current().Boxes(2).Cell(1).Text, "2-1");
  EXPECT_EQ(Current().Comments(1).Text, "お知らせ");
  EXPECT_EQ(workspace.Group.size(), 3U);

  // A group without boxes still takes its step while the document has boxes.
  workspace.Undo();  // lets the group go, too
  ASSERT_FALSE(workspace.CanUndo());
  workspace.AddGroupMember({.Kind = SelectionKind::Line, .Index = 1});
  ASSERT_TRUE(ClearGroupTexts(workspace));
  EXPECT_TRUE(workspace.CanUndo());
  EXPECT_EQ(Current().Boxes(1).Cell(1).Text, "1-1");
}

}  // namespace
}  // namespace tovami

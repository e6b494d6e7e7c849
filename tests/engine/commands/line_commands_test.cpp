#include "commands_fixture.h"
#include "engine/commands/copy.h"
#include "engine/commands/delete.h"
#include "engine/commands/insert.h"
#include "engine/commands/paste.h"
#include "engine/commands/restyle_lines.h"

namespace tovami {
namespace {

using LineCommands = CommandsTest;

TEST_F(LineCommands, DeleteRenumbersTheLaterLines) {
  workspace.Select(SelectionKind::Line, 1);
  ASSERT_TRUE(DeleteSelectedLine(workspace));
  ASSERT_EQ(Current().Lines.Count(), 1);
  EXPECT_EQ(Current().Lines(1).X1, 6000);
  EXPECT_EQ(Current().Lines(1).Index, 1);
  EXPECT_EQ(workspace.UndoTooltip(), "線削除のやり直し");
}

TEST_F(LineCommands, StyleSetsThePenWidthThatGoesWithIt) {
  workspace.Select(SelectionKind::Line, 1);
  ASSERT_TRUE(SetLineStyle(workspace, LineStyle::Double, ApplyTo::Selected));
  EXPECT_EQ(workspace.UndoTooltip(), "線種のやり直し");
  EXPECT_EQ(Current().Lines(1).PenStyle, LineStyle::Double);
  EXPECT_EQ(Current().Lines(1).PenWidth, 2);
  EXPECT_EQ(Current().Lines(2).PenStyle, LineStyle::Dash);

  ASSERT_TRUE(SetLineStyle(workspace, LineStyle::Dot, ApplyTo::All));
  for (const LineRecord& line : Current().Lines) {
    EXPECT_EQ(line.PenStyle, LineStyle::Dot);
    EXPECT_EQ(line.PenWidth, 1);
  }
}

TEST_F(LineCommands, ColourReachesTheSelectedLineOrAll) {
  workspace.Select(SelectionKind::Line, 2);
  ASSERT_TRUE(SetLineColour(workspace, 0x123456, ApplyTo::Selected));
  EXPECT_EQ(workspace.UndoTooltip(), "線の色のやり直し");
  EXPECT_EQ(Current().Lines(2).Colour, 0x123456);
  EXPECT_EQ(Current().Lines(1).Colour, 0x00FF00);
  ASSERT_TRUE(SetLineColour(workspace, 0x654321, ApplyTo::All));
  EXPECT_EQ(Current().Lines(1).Colour, 0x654321);

  // Without a selected line only the change of all lines can run.
  workspace.Select(SelectionKind::None, 0);
  EXPECT_FALSE(SetLineColour(workspace, 0, ApplyTo::Selected));
  EXPECT_FALSE(SetLineStyle(workspace, LineStyle::Solid, ApplyTo::Selected));
}

TEST_F(LineCommands, PasteRunsRightAndDownWithTheCopiedExtent) {
  workspace.Select(SelectionKind::Line, 1);
  ASSERT_TRUE(CopySelectedLine(workspace));
  PressAt(500, 700);
  PasteLine(workspace);
  ASSERT_EQ(Current().Lines.Count(), 3);
  const LineRecord& pasted = Current().Lines(3);
  EXPECT_EQ(pasted.Index, 3);
  EXPECT_EQ(pasted.PenStyle, LineStyle::Dash);
  EXPECT_EQ(pasted.Colour, 0x00FF00);
  EXPECT_EQ(pasted.X1, 500);
  EXPECT_EQ(pasted.Y1, 700);
  // The extent counts without its sign: 500 + 3000 = 3500 across, and 700 + |2600 - 3000| = 1100
  // down.
  EXPECT_EQ(pasted.X2, 3500);
  EXPECT_EQ(pasted.Y2, 1100);  // the copied line rose; the pasted one falls

  workspace.Select(SelectionKind::Line, 2);
  ASSERT_TRUE(CopySelectedLine(workspace));
  InsertLine(workspace);
  // The press point is still (500, 700). The copied line has no length, so the new one gets 600
  // twips to the right instead of ending where it starts.
  EXPECT_EQ(Current().Lines(4).X2, 500 + 600);
  EXPECT_EQ(Current().Lines(4).Y2, 700);
}

TEST_F(LineCommands, InsertMarksTheDocumentModifiedWithoutAnUndoStep) {
  // Opening the fixture's network must leave both states clear, or the checks after the insertion
  // would prove nothing.
  ASSERT_FALSE(workspace.Modified());
  ASSERT_FALSE(workspace.CanUndo());
  PressAt(100, 100);
  InsertLine(workspace);
  EXPECT_TRUE(workspace.Modified());
  EXPECT_FALSE(workspace.CanUndo());
  // The template of an opened document is its last line.
  EXPECT_EQ(Current().Lines(3).X2, 100 + 600);
}

TEST_F(LineCommands, InsertBeforeAnyNetworkGivesAHorizontalLineOf600Twips) {
  // This workspace has a folder of its own and never opens a document, so no earlier line can
  // serve as the template.
  QTemporaryDir other;
  Workspace fresh(other.path());
  fresh.Selected.PressX = 10;
  fresh.Selected.PressY = 20;
  InsertLine(fresh);
  const LineRecord& line = fresh.Current().Lines(1);
  EXPECT_EQ(line.X2, 610);
  EXPECT_EQ(line.Y2, 20);
  EXPECT_EQ(line.Colour, 0);
  EXPECT_EQ(line.PenStyle, LineStyle::Solid);
}

}  // namespace
}  // namespace tovami

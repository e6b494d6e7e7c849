/*
 * These tests run the delete, copy, paste, insert and clear commands for boxes against a workspace
 * and check the document that results. Delete, copy and the clearing of one box act on the
 * selected box and report failure when there is none. Copying keeps a template that later pastes
 * and inserts use, placing the new box at the last press point. Several tests also undo, because
 * an undo drops the selection and can take away a pattern that the copied box relies on.
 */
#include <QSignalSpy>

#include "commands_fixture.h"
#include "engine/commands/clear_texts.h"
#include "engine/commands/copy.h"
#include "engine/commands/delete.h"
#include "engine/commands/insert.h"
#include "engine/commands/paste.h"

namespace tovami {
namespace {

using BoxCommands = CommandsTest;

TEST_F(BoxCommands, DeleteRenumbersLaterBoxesAndLeavesLines) {
  workspace.Select(SelectionKind::Box, 2);
  ASSERT_TRUE(DeleteSelectedBox(workspace));
  ASSERT_EQ(Current().Boxes.Count(), 2);
  EXPECT_EQ(Current().Boxes(2).Cell(1).Text, "3-1");
  EXPECT_EQ(Current().Boxes(2).Index, 2);
  // A cell's Index holds the number of its box, so renumbering a box has to reach its cells as
  // well.
  EXPECT_EQ(Current().Boxes(2).Cell(1).Index, 2);
  EXPECT_EQ(Current().Lines.Count(), 2);
  EXPECT_EQ(workspace.UndoTooltip(), "箱削除のやり直し");
  EXPECT_TRUE(workspace.Modified());
  // The deleted box is no longer selected, so a second delete changes nothing.
  EXPECT_FALSE(DeleteSelectedBox(workspace));
  EXPECT_EQ(Current().Boxes.Count(), 2);
}

TEST_F(BoxCommands, ActOnlyOnTheBoxTheUserChose) {
  workspace.Select(SelectionKind::Box, 3);
  // Box 1 goes by another way: the selection follows box 3 to its new number.
  workspace.ChangeWithoutUndo([](Document& document) { document.Boxes(1).InUse = false; });
  // With box 1 gone the selected box has number 2. Deleting it leaves the former box 2, whose text
  // 2-1 is checked below.
  ASSERT_TRUE(DeleteSelectedBox(workspace));
  ASSERT_EQ(Current().Boxes.Count(), 1);
  EXPECT_EQ(Current().Boxes(1).Cell(1).Text, "2-1");

  // An undo lets the selection go: nothing is deleted after it.
  workspace.Select(SelectionKind::Box, 1);
  workspace.Undo();
  EXPECT_FALSE(DeleteSelectedBox(workspace));
  EXPECT_FALSE(CopySelectedBox(workspace));
  EXPECT_FALSE(ClearBoxTexts(workspace, ApplyTo::Selected));
  // The undo brings back the box deleted by the command, but not box 1, whose removal was made
  // without an undo step; hence two boxes and not three.
  EXPECT_EQ(Current().Boxes.Count(), 2);
}

TEST_F(BoxCommands, PasteCopiesTheBoxWithItsCellsAndTextsAtThePressPoint) {
  workspace.Select(SelectionKind::Box, 1);
  ASSERT_TRUE(CopySelectedBox(workspace));
  EXPECT_EQ(workspace.Selected.CopyKind, SelectionKind::Box);
  EXPECT_EQ(workspace.Selected.CopyIndex, 1);
  PressAt(9000, 9500);
  PasteBox(workspace);
  EXPECT_EQ(workspace.UndoTooltip(), "箱の貼付のやり直し");
  ASSERT_EQ(Current().Boxes.Count(), 4);
  const BoxRecord& source = Current().Boxes(1);
  const BoxRecord& pasted = Current().Boxes(4);
  EXPECT_EQ(pasted.Index, 4);
  EXPECT_EQ(pasted.Left, 9000);
  EXPECT_EQ(pasted.Top, 9500);
  EXPECT_EQ(pasted.Shape, source.Shape);
  EXPECT_EQ(pasted.BorderColour, source.BorderColour);
  EXPECT_EQ(pasted.Pattern, 1);
  // Rows and positions count from 1, so zeros mark a pasted box that has not been placed in a row
  // yet.
  EXPECT_EQ(pasted.Row, 0);
  EXPECT_EQ(pasted.PositionInRow, 0);
  for (int item = 1; item <= 2; ++item) {
    SCOPED_TRACE(item);
    EXPECT_EQ(pasted.Cell(item).Text, source.Cell(item).Text);
    // Offsets from the box are compared, since the cells must move with it to the press point and
    // keep their arrangement inside it.
    EXPECT_EQ(pasted.Cell(item).Left - pasted.Left, source.Cell(item).Left - source.Left);
    EXPECT_EQ(pasted.Cell(item).Top - pasted.Top, source.Cell(item).Top - source.Top);
    EXPECT_EQ(pasted.Cell(item).Index, 4);
    EXPECT_TRUE(pasted.Cell(item).InUse);
  }
  // Pattern 1 has two cells, so the third stays out of use.
  EXPECT_FALSE(pasted.Cell(3).InUse);

  // Insert after the copy: the same box with empty texts.
  PressAt(12000, 500);
  InsertBox(workspace);
  EXPECT_EQ(workspace.UndoTooltip(), "箱の挿入のやり直し");
  ASSERT_EQ(Current().Boxes.Count(), 5);
  EXPECT_EQ(Current().Boxes(5).Pattern, 1);
  EXPECT_EQ(Current().Boxes(5).Width, 2535);
  EXPECT_EQ(CellTexts(5), QStringList(8, QString()));
}

TEST_F(BoxCommands, AnUndoThatTakesBackAPatternTakesItFromTheTemplateToo) {
  // Pattern 3 is registered and given to a new box, which is copied; the undo takes the registration back.
  workspace.Change("仕切変更", [](Document& document) {
    // The registry here is temporary. What remains of the registration is in the document's
    // header, which is what the undo takes back.
    PatternRegistry registry;
    RegisterStandard(document.Header, registry, 3, 1);
    document.Boxes.Add(MakeBox(document.Header, 3, 8000, 1000, 4));
  });
  workspace.Select(SelectionKind::Box, 4);
  ASSERT_TRUE(CopySelectedBox(workspace));
  workspace.Undo();
  // The copied box was made with pattern 3, a number the document no longer has.
  ASSERT_EQ(Current().Header.PatternCount, 2);

  // Both commands must have the same signature for their addresses to share this list.
  for (const auto command : {&InsertBox, &PasteBox}) {
    PressAt(12000, 500);
    command(workspace);
    const BoxRecord& made = Current().Boxes(Current().Boxes.Count());
    // Only a pattern that exists in the document is required, not a particular one.
    EXPECT_GE(made.Pattern, 1);
    EXPECT_LE(made.Pattern, Current().Header.PatternCount);
    const int shown = ShownCellCount(Current().Header, made);
    ASSERT_GT(shown, 0);
    for (int item = 1; item <= shown; ++item) {
      EXPECT_TRUE(made.Cell(item).InUse) << item;
      // The source box stood at 8000 and the press is at 12000, so cells left at their old
      // coordinates would fall short of the new box.
      EXPECT_GE(made.Cell(item).Left, made.Left) << item;
    }
  }
}

TEST_F(BoxCommands, InsertBeforeAnyNetworkGivesABoxOfTheDocumentsDefaults) {
  // A workspace of its own, in its own folder, starts without the network and the copied box that
  // other tests may leave behind. The folder is declared first so that it outlives the workspace.
  QTemporaryDir other;
  Workspace fresh(other.path());
  InsertBox(fresh);
  ASSERT_EQ(fresh.Current().Boxes.Count(), 1);
  const BoxRecord& box = fresh.Current().Boxes(1);
  EXPECT_TRUE(box.InUse);
  EXPECT_EQ(box.Width, 2535);
  EXPECT_EQ(box.Height, 1575);
  EXPECT_EQ(box.Shape, fresh.Current().Header.DefaultBoxShape);
  EXPECT_EQ(ShownCellCount(fresh.Current().Header, box), 2);

  // A document that registers patterns already gives the box the current one, registering nothing.
  Document registered = fresh.Current();
  registered.Boxes.Clear();
  registered.Header.PatternCount = 2;
  // Pattern 2 is entered by hand with a single cell of 2000 by 1000, so its cell count and width
  // tell it apart from the two-cell default above.
  registered.Header.ItemCount[2] = 1;
  registered.Header.ItemWidth[2][1] = 2000;
  registered.Header.ItemHeight[2][1] = 1000;
  fresh.Open(registered, {});
  fresh.CurrentPattern = 2;
  InsertBox(fresh);
  EXPECT_EQ(fresh.Current().Header.PatternCount, 2);
  EXPECT_EQ(fresh.Current().Boxes(1).Pattern, 2);
  EXPECT_EQ(ShownCellCount(fresh.Current().Header, fresh.Current().Boxes(1)), 1);
  EXPECT_FLOAT_EQ(fresh.Current().Boxes(1).Cell(1).Width, 2000);
}

TEST_F(BoxCommands, ClearTextsEmptiesAllEightItemsOfOneBoxOrOfAll) {
  workspace.Select(SelectionKind::Box, 1);
  ASSERT_TRUE(ClearBoxTexts(workspace, ApplyTo::Selected));
  EXPECT_EQ(workspace.UndoTooltip(), "内容削除のやり直し");
  EXPECT_EQ(CellTexts(1), QStringList(8, QString()));  // past pattern 1's two cells too
  EXPECT_EQ(Current().Boxes(2).Cell(1).Text, "2-1");
  // Clearing a cell leaves it with the template's font name and not with a blank one, so text
  // typed later has a font.
  EXPECT_EQ(Current().Boxes(1).Cell(1).FontName, CellFontTemplate().FontName);

  ASSERT_TRUE(ClearBoxTexts(workspace, ApplyTo::All));
  for (int box = 1; box <= 3; ++box) EXPECT_EQ(CellTexts(box), QStringList(8, QString()));
}

}  // namespace
}  // namespace tovami

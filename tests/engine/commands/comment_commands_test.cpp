/*
 * Copies, pastes and deletes comments in the fixture's network and checks the resulting record,
 * the undo tooltip and the undo state. A copy both returns the comment's text and leaves a copy
 * source in the workspace; the tests tell the two apart by pasting with a text that differs from
 * the copied one. The press point places the new comment, so PressAt comes before a paste whose
 * position is checked.
 */
#include "commands_fixture.h"
#include "engine/commands/copy.h"
#include "engine/commands/delete.h"
#include "engine/commands/paste.h"

namespace tovami {
namespace {

using CommentCommands = CommandsTest;

TEST_F(CommentCommands, PasteDuplicatesTheCopiedCommentAtThePressPoint) {
  workspace.Select(SelectionKind::Comment, 1);
  EXPECT_EQ(CopySelectedComment(workspace), "お知らせ");
  PressAt(2000, 2500);
  // The copied comment still exists, so its text and font win over the text passed in.
  ASSERT_TRUE(PasteComment(workspace, "どこかの文字"));
  EXPECT_EQ(workspace.UndoTooltip(), "ｺﾒﾝﾄ貼付のやり直し");
  ASSERT_EQ(Current().Comments.Count(), 2);
  const TextRecord& pasted = Current().Comments(2);
  EXPECT_EQ(pasted.Text, "お知らせ");
  EXPECT_EQ(pasted.Index, 2);
  EXPECT_EQ(pasted.Left, 2000);
  EXPECT_EQ(pasted.Top, 2500);
  EXPECT_EQ(pasted.Width, 1200);
  EXPECT_TRUE(pasted.Bold);
  // Centring and line spacing are not taken over: the source has true and 20.
  EXPECT_FALSE(pasted.Centred);
  EXPECT_EQ(pasted.LineSpacing, 0);
}

TEST_F(CommentCommands, PasteMakesANewCommentFromTextMeasuredAtFullSize) {
  const QString text = "町内会\nお知らせ";
  QSizeF expected;
  for (const float zoom : {1.0F, 2.0F}) {
    SCOPED_TRACE(zoom);
    workspace.SetZoom(zoom);
    PressAt(300, 400);
    ASSERT_TRUE(PasteComment(workspace, text));
    const TextRecord& made = Current().Comments(Current().Comments.Count());
    EXPECT_EQ(made.Text, "町内会\r\nお知らせ");
    EXPECT_EQ(made.Left, 300);
    // A comment made from text starts 15 below the press point at both zooms; a pasted copy sits
    // exactly on it.
    EXPECT_EQ(made.Top, 415);
    EXPECT_EQ(made.FontName, CellFontTemplate().FontName);
    EXPECT_EQ(made.FontSize, CellFontTemplate().FontSize);
    EXPECT_GT(made.Width, 0);
    EXPECT_GT(made.Height, 0);
    // A default QSizeF is empty, so only the round at zoom 1 stores its size and the round at zoom
    // 2 is compared with it.
    if (expected.isEmpty()) expected = {made.Width, made.Height};
    EXPECT_EQ(QSizeF(made.Width, made.Height), expected);  // the zoom changes nothing
  }
}

TEST_F(CommentCommands, ADeletedCopySourceFallsBackToTheClipboardText) {
  workspace.Select(SelectionKind::Comment, 1);
  ASSERT_TRUE(CopySelectedComment(workspace));
  ASSERT_TRUE(DeleteSelectedComment(workspace));
  EXPECT_EQ(Current().Comments.Count(), 0);
  EXPECT_EQ(workspace.UndoTooltip(), "ｺﾒﾝﾄ削除のやり直し");
  PressAt(0, 0);
  ASSERT_TRUE(PasteComment(workspace, "別の文字"));
  EXPECT_EQ(Current().Comments(1).Text, "別の文字");

  // A box copied after a comment: the clipboard's text wins as well.
  workspace.Select(SelectionKind::Comment, 1);
  ASSERT_TRUE(CopySelectedComment(workspace));
  workspace.SetCopySource(SelectionKind::Box, 1);
  ASSERT_TRUE(PasteComment(workspace, "箱の後"));
  EXPECT_EQ(Current().Comments(2).Text, "箱の後");
}

TEST_F(CommentCommands, NothingToPasteChangesNothing) {
  EXPECT_FALSE(PasteComment(workspace, QString()));
  EXPECT_EQ(Current().Comments.Count(), 1);
  EXPECT_FALSE(workspace.CanUndo());
  EXPECT_FALSE(CopySelectedComment(workspace));
}

}  // namespace
}  // namespace tovami

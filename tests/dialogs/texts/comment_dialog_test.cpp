/*
 * Tests the dialog that writes comments onto the sheet, and the choice of file name and format
 * when its text is saved. Opened with a comment selected, the dialog updates that one; otherwise
 * it inserts a new one at the pressed point. CmdOK carries the text from the editor into a
 * TextRecord of the workspace, while CmdSave and CmdOpen exchange it with files. The selection and
 * the pressed point are set before Open, and the scripted replies before the button that asks for
 * them.
 */
#include "dialogs/texts/comment_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <array>

#include "dialogs/texts/comment_files.h"
#include "engine/model/workspace.h"
#include "engine/text/text_metrics.h"
#include "formats/files.h"
#include "formats/shift_jis.h"
#include "support/printers.h"
#include "support/samples.h"
#include "support/scripted_prompts.h"

namespace tovami {
namespace {

class CommentEditor : public testing::Test {
 protected:
  // Starts each test from an empty document, with no comment whose font or spacing a new one could
  // take over.
  void SetUp() override { workspace.Open(Document{}, "memo.kvz"); }

  // Each call gives a dialog of its own, so two can exist on the same workspace. Whether it
  // inserts or updates at first follows from the selection at this moment.
  std::unique_ptr<CommentDialog> Open() { return std::make_unique<CommentDialog>(workspace, prompts); }
  template <typename T>
  static T* Find(QWidget& dialog, const char* name) {
    auto* found = dialog.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static void Type(QWidget& dialog, const QString& text) {
    auto* editor = Find<QTextEdit>(dialog, "RTextBox1");
    // The text is added after what the editor holds, which the update tests rely on: 古い becomes
    // 古いです.
    editor->moveCursor(QTextCursor::End);
    editor->insertPlainText(text);
  }
  static void Press(QWidget& dialog, const char* name) {
    // Looked up as QAbstractButton, the base of push buttons and tool buttons, so that either kind
    // is found.
    QTest::mouseClick(Find<QAbstractButton>(dialog, name), Qt::LeftButton);
  }
  // Comments are numbered from 1, and the numbers shift when an earlier one is deleted.
  const TextRecord& Comment(int number) const { return workspace.Current().Comments(number); }
  QString Temporary(const QString& name) const { return QDir(folder.path()).filePath(name); }

  // Declared before workspace, which takes its path from it on construction.
  QTemporaryDir folder;
  Workspace workspace{folder.path()};
  ScriptedPrompts prompts;
};

TEST_F(CommentEditor, InsertsTheFirstCommentAtThePressedPoint) {
  // 567 units are 10 mm, so 1134 shows as 20.0mm. A press at 0 lies above the frame, and the top
  // margin of 1.5 cm, 15.0mm, takes its place.
  workspace.Selected.PressX = 1134;
  workspace.Selected.PressY = 0;  // the frame's top instead
  auto dialog = Open();
  EXPECT_EQ(dialog->objectName(), "FormF");
  EXPECT_EQ(dialog->windowTitle(), "コメント挿入");
  EXPECT_EQ(Find<QPushButton>(*dialog, "CmdOK")->text(), "挿入ＯＫ");
  EXPECT_EQ(Find<QComboBox>(*dialog, "Cmb行間")->currentText(), "100");
  EXPECT_EQ(Find<QComboBox>(*dialog, "Cmb行間")->count(), 21);
  EXPECT_EQ(Find<QLabel>(*dialog, "TxtX")->text(), "20.0mm");
  EXPECT_EQ(Find<QLabel>(*dialog, "TxtY")->text(), "15.0mm");
  // The label shows whole points: the font size is 9.75 and appears as 10P.
  EXPECT_EQ(Find<QLabel>(*dialog, "TxtFont")->text(), "10P");

  QSignalSpy written(dialog.get(), &CommentDialog::CommentWritten);
  // 𠮷 takes two QChars, a surrogate pair, and must come through whole. The line break is stored as
  // CR LF.
  Type(*dialog, "連絡網\n𠮷田");
  Find<QComboBox>(*dialog, "Cmb行間")->setEditText("１５０");
  dialog->show();
  Press(*dialog, "CmdOK");
  ASSERT_EQ(workspace.Current().Comments.Count(), 1);
  const TextRecord& comment = Comment(1);
  EXPECT_EQ(comment.Kind, "C");
  EXPECT_TRUE(comment.InUse);
  EXPECT_EQ(comment.Index, 1);
  EXPECT_EQ(comment.Left, 1134);
  EXPECT_FLOAT_EQ(comment.Top, 1.5F * 567);
  EXPECT_EQ(comment.Text, "連絡網\r\n𠮷田");
  EXPECT_EQ(comment.FontName, "ＭＳ Ｐゴシック");
  EXPECT_EQ(comment.FontSize, 9.75F);
  EXPECT_EQ(comment.LineSpacing, 150);
  EXPECT_FALSE(comment.Centred);
  const QSizeF extent = MeasureText(FontOf(comment, comment.FontSize), comment.Text);
  EXPECT_FLOAT_EQ(comment.Width, static_cast<float>(extent.width()));
  // As high as it is drawn: two lines, each the height of "a" and 150 % more.
  const double line = MeasureText(FontOf(comment, comment.FontSize), u"a").height();
  EXPECT_FLOAT_EQ(comment.Height, static_cast<float>(2 * 2.5 * line));
  EXPECT_EQ(workspace.UndoTooltip(), "ｺﾒﾝﾄ変更のやり直し");
  EXPECT_TRUE(workspace.Modified());
  EXPECT_EQ(written.size(), 1);
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(CommentEditor, StartsLaterCommentsInTheLastOnesFontAndRewritesTheSelectedOne) {
  workspace.ChangeWithoutUndo([](Document& document) {
    TextRecord comment = CellFontTemplate();
    comment.Kind = "C";
    comment.InUse = true;
    comment.Text = "古い";
    comment.FontName = "ＭＳ 明朝";
    comment.FontSize = 14;
    comment.Bold = true;
    comment.TextColour = 0x0000FF;
    comment.LineSpacing = 30;
    comment.Centred = true;
    comment.Left = 2000;
    comment.Top = 3000;
    document.Comments.Add(comment);
  });
  // A box selected: an insert, which never writes into the comment of the box's number.
  workspace.Select(SelectionKind::Box, 1);
  workspace.Selected.PressX = 500;
  workspace.Selected.PressY = 600;
  auto insert = Open();
  EXPECT_FALSE(insert->Updating());
  EXPECT_EQ(Find<QTextEdit>(*insert, "RTextBox1")->toPlainText(), "");
  EXPECT_EQ(Find<QLabel>(*insert, "TxtFont")->text(), "14P");
  EXPECT_EQ(Find<QComboBox>(*insert, "Cmb行間")->currentText(), "30");
  Type(*insert, "新しい");
  Press(*insert, "CmdOK");
  ASSERT_EQ(workspace.Current().Comments.Count(), 2);
  // Font, colour and spacing come from the last comment, but the position comes from the press,
  // and centring is not taken over.
  EXPECT_EQ(Comment(2).FontName, "ＭＳ 明朝");
  EXPECT_TRUE(Comment(2).Bold);
  EXPECT_EQ(Comment(2).TextColour, 0x0000FF);
  EXPECT_EQ(Comment(2).Left, 500);
  EXPECT_FALSE(Comment(2).Centred);
  EXPECT_EQ(Comment(1).Text, "古い");

  workspace.Select(SelectionKind::Comment, 1);
  auto update = Open();
  EXPECT_EQ(update->windowTitle(), "コメント更新");
  EXPECT_EQ(Find<QPushButton>(*update, "CmdOK")->text(), "更新ＯＫ");
  EXPECT_EQ(Find<QTextEdit>(*update, "RTextBox1")->toPlainText(), "古い");
  QFont chosen("Ume P Gothic");
  chosen.setPointSizeF(20);
  chosen.setItalic(true);
  // The chosen font replaces the old one as a whole, so Bold goes because the new font lacks it.
  // Position and centring stay.
  prompts.Replies = {std::optional<Prompts::FontChoice>({chosen, QColor(0, 128, 0)})};
  Press(*update, "CmdFont");
  EXPECT_EQ(Find<QLabel>(*update, "TxtFont")->text(), "14P");  // not refreshed by the font
  Find<QComboBox>(*update, "Cmb行間")->setEditText("abc");
  Type(*update, "です");
  Press(*update, "CmdOK");
  EXPECT_EQ(Comment(1).Text, "古いです");
  EXPECT_EQ(Comment(1).FontName, "Ume P Gothic");
  EXPECT_EQ(Comment(1).FontSize, 20);
  EXPECT_TRUE(Comment(1).Italic);
  EXPECT_FALSE(Comment(1).Bold);
  // Red is in the lowest byte, so a green of 128 lands in the middle one: 0x008000.
  EXPECT_EQ(Comment(1).TextColour, 0x008000);
  EXPECT_EQ(Comment(1).LineSpacing, 30);  // "abc" keeps the spacing
  EXPECT_TRUE(Comment(1).Centred);
  EXPECT_EQ(Comment(1).Left, 2000);
}

TEST_F(CommentEditor, KeepsTheTextWhenTheCommentWentAwayMeanwhile) {
  workspace.ChangeWithoutUndo([](Document& document) {
    TextRecord comment = CellFontTemplate();
    comment.Kind = "C";
    comment.InUse = true;
    comment.Text = "会議";
    comment.Left = 700;
    comment.Top = 800;
    document.Comments.Add(comment);
    // Two equal comments; the second is edited, so deleting the first moves it from number 2 to
    // number 1.
    document.Comments.Add(comment);
  });
  workspace.Select(SelectionKind::Comment, 2);
  auto dialog = Open();
  Type(*dialog, "は中止");
  // Comment 1 deleted: the edited comment is now number 1 and is still the one written.
  workspace.Change("ｺﾒﾝﾄ削除", [](Document& document) { document.Comments(1).InUse = false; });
  dialog->show();
  Press(*dialog, "CmdOK");
  ASSERT_EQ(workspace.Current().Comments.Count(), 1);
  EXPECT_EQ(Comment(1).Text, "会議は中止");

  workspace.Select(SelectionKind::Comment, 1);
  auto orphan = Open();
  Type(*orphan, "!");
  workspace.Change("ｺﾒﾝﾄ削除", [](Document& document) { document.Comments(1).InUse = false; });
  orphan->show();
  // The comment to update is gone, so the first OK writes nothing: it shows a message, stays open
  // and turns into an insert. The second OK then adds the kept text at the old place, Left 700.
  Press(*orphan, "CmdOK");
  EXPECT_EQ(prompts.Shown.size(), 1);
  EXPECT_TRUE(orphan->isVisible());
  EXPECT_EQ(orphan->windowTitle(), "コメント挿入");
  EXPECT_TRUE(workspace.Current().Comments.IsEmpty());
  Press(*orphan, "CmdOK");
  ASSERT_EQ(workspace.Current().Comments.Count(), 1);
  EXPECT_EQ(Comment(1).Text, "会議は中止!");
  EXPECT_EQ(Comment(1).Left, 700);
}

TEST(CommentFiles, PlainTextExactlyForNamesEndingInTxt) {
  struct Case {
    QString Chosen, Written;
    bool Plain;
  };
  // The .txt is added when the path has no dot at all; the one in the folder name u.v is enough to
  // leave memo as it is. Capitals do not match, so memo.TXT does not count as plain text.
  const auto cases = std::to_array<Case>({
      {"/home/u/memo", "/home/u/memo.txt", true},
      {"/home/u/memo.TXT", "/home/u/memo.TXT", false},
      {"/home/u/memo.csv", "/home/u/memo.csv", false},
      {"/home/u/memo.rtf", "/home/u/memo.rtf", false},
      {"/home/u.v/memo", "/home/u.v/memo", false},
  });
  for (const Case& test : cases) {
    const CommentSaveTarget target = CommentSaveTargetFor(test.Chosen);
    EXPECT_EQ(target.Path, test.Written);
    EXPECT_EQ(target.PlainText, test.Plain) << test.Chosen.toStdString();
  }
}

TEST_F(CommentEditor, SavesAndOpensCommentFiles) {
  auto dialog = Open();
  Type(*dialog, "髙橋\n090");
  const QString memo = Temporary("memo");
  // Replies are used up in order, one for each prompt, so their order must match the button
  // presses.
  prompts.Replies = {std::optional<QString>(memo), std::optional<QString>(Temporary("memo.rtf"))};
  Press(*dialog, "CmdSave");
  // The path is remembered as it was chosen, without the .txt that the written file gets.
  EXPECT_EQ(workspace.Path(RememberedPath::CommentFile), memo);
  EXPECT_EQ(FileBytes(memo + ".txt"), EncodeShiftJis(u"髙橋\r\n090"));
  Press(*dialog, "CmdSave");
  EXPECT_TRUE(LooksLikeRtf(FileBytes(Temporary("memo.rtf"))));

  // A file that cannot be written is named with the reason.
  const QString unwritable = Temporary("missing/memo.rtf");
  prompts.Replies = {std::optional<QString>(unwritable)};
  Press(*dialog, "CmdSave");
  ASSERT_FALSE(prompts.Shown.isEmpty());
  EXPECT_EQ(prompts.Shown.last(), unwritable + "\nファイルまたはフォルダがありません。");

  // What Shift-JIS lacks is kept in UTF-8.
  auto other = Open();
  Type(*other, "𠮷");
  prompts.Replies = {std::optional<QString>(Temporary("u.txt"))};
  Press(*other, "CmdSave");
  // The three bytes in front are the UTF-8 byte order mark; the same file is read back correctly
  // below.
  EXPECT_EQ(FileBytes(Temporary("u.txt")), "\xEF\xBB\xBF" + QString("𠮷").toUtf8());

  auto* editor = Find<QTextEdit>(*other, "RTextBox1");
  ASSERT_TRUE(WriteFileAtomically(Temporary("names.csv"), EncodeShiftJis(u"山田,090\r\n鈴木,080")));
  ASSERT_TRUE(WriteFileAtomically(Temporary("plain.rtf"), QByteArray("not rich")));
  // Four files in the order of the presses, then an empty optional, which stands for a cancelled
  // prompt.
  prompts.Replies = {std::optional<QString>(Temporary("memo.rtf")),
                     std::optional<QString>(Temporary("u.txt")),
                     std::optional<QString>(Temporary("names.csv")),
                     std::optional<QString>(Temporary("plain.rtf")), std::optional<QString>()};
  Press(*other, "CmdOpen");
  EXPECT_EQ(editor->toPlainText(), "髙橋\n090");
  Press(*other, "CmdOpen");
  EXPECT_EQ(editor->toPlainText(), "𠮷");
  Press(*other, "CmdOpen");
  EXPECT_EQ(editor->toPlainText(), "山田,090\n鈴木,080");
  prompts.Shown.clear();
  Press(*other, "CmdOpen");  // RTF by its name but not by its bytes: nothing changes, and it says so
  // The entry "open" is recorded for the file prompt itself; the message follows as the second
  // one.
  EXPECT_EQ(prompts.Shown, QStringList({"open", Temporary("plain.rtf") + "\nRTFのファイルではありません。"}));
  Press(*other, "CmdOpen");  // cancelled
  EXPECT_EQ(editor->toPlainText(), "山田,090\n鈴木,080");
  // The refused file is remembered as the last path all the same, and the cancelled prompt left
  // that unchanged.
  EXPECT_EQ(workspace.Path(RememberedPath::CommentFile), Temporary("plain.rtf"));
  EXPECT_TRUE(prompts.Replies.empty());

  // A file that is gone is named with the reason.
  prompts.Replies = {std::optional<QString>(Temporary("gone.rtf"))};
  prompts.Shown.clear();
  Press(*other, "CmdOpen");
  ASSERT_EQ(prompts.Shown.size(), 2);
  EXPECT_TRUE(prompts.Shown[1].startsWith(Temporary("gone.rtf") + "\n")) << prompts.Shown[1].toStdString();
  EXPECT_EQ(editor->toPlainText(), "山田,090\n鈴木,080");
}

// Shown when a file's text has more than one colour, in which case the comment keeps the colour it
// had.
constexpr auto kSeveralColours = u"文字の色が一つではないため、コメントの色は元のままです。";

TEST_F(CommentEditor, TakesTheFontOfARichTextFile) {
  RichText text;
  // Two runs in one paragraph: the first is 16 points, bold, underlined and red, the second 8
  // points with no colour given, so the text as a whole has no single colour.
  text.Paragraphs.push_back(
      {{{"連絡", RichTextStyle{"ＭＳ 明朝", 16, true, false, true, false, QColor(255, 0, 0)}},
        {"網", RichTextStyle{"Ume P Gothic", 8}}}});
  ASSERT_TRUE(WriteFileAtomically(Temporary("a.rtf"), WriteRtf(text)));
  auto dialog = Open();
  prompts.Replies = {std::optional<QString>(Temporary("a.rtf"))};
  Press(*dialog, "CmdOpen");
  Press(*dialog, "CmdOK");
  // The comment keeps one font: that of its first character. Of two colours it takes neither, and says so.
  const TextRecord& comment = Comment(1);
  EXPECT_EQ(comment.Text, "連絡網");
  EXPECT_EQ(comment.FontName, "ＭＳ 明朝");
  EXPECT_EQ(comment.FontSize, 16);
  EXPECT_TRUE(comment.Bold);
  EXPECT_TRUE(comment.Underline);
  EXPECT_EQ(comment.TextColour, kBlack);
  EXPECT_EQ(prompts.Shown.count(kSeveralColours), 1);
}

TEST_F(CommentEditor, AFileInOneColourGivesTheCommentThatColour) {
  RichText text;
  text.Paragraphs.push_back(
      {{{"連絡網", RichTextStyle{"ＭＳ 明朝", 12, false, false, false, false, Qt::red}}}});
  ASSERT_TRUE(WriteFileAtomically(Temporary("b.rtf"), WriteRtf(text)));
  auto dialog = Open();
  prompts.Replies = {std::optional<QString>(Temporary("b.rtf"))};
  Press(*dialog, "CmdOpen");
  Press(*dialog, "CmdOK");
  // Pure red is 0x0000FF here, as red is in the lowest byte.
  EXPECT_EQ(Comment(1).TextColour, 0x0000FF);
  EXPECT_FALSE(prompts.Shown.contains(kSeveralColours));
}

}  // namespace
}  // namespace tovami

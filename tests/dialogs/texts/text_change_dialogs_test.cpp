/*
 * Exercises two dialogs that rewrite cell texts, one replacing a substring and one inserting
 * characters by a template. The tests build a dialog on the fixture's workspace, type into INTxt,
 * read the preview in Result and press CmdOK, where the scripted reply decides the scope: Yes for
 * the matching cells of all boxes, No for the selected cell, Cancel for none. The reply has to be
 * set before the click, since the question is asked while the click is handled.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <array>

#include "dialogs/texts/insert_dialog.h"
#include "dialogs/texts/replace_dialog.h"
#include "engine/model/workspace.h"
#include "support/printers.h"
#include "support/scripted_prompts.h"

namespace tovami {
namespace {

// Boxes 1 and 3 have two rows of one cell, box 2 two rows of two cells.
Document ThreeBoxes() {
  Document document;
  DocumentHeader& header = document.Header;
  header.PatternCount = 2;
  header.ItemCount[1] = 2;
  // The tables count from 1, so entry 0 is a filler. Rows follow from the distinct tops: in
  // pattern 2 items 1 and 2 share 40 and items 3 and 4 share 807.5, which makes item 3 row 2,
  // column 1, the place item 2 has in pattern 1.
  header.ItemTop[1] = {0, 40, 807.5F};
  header.ItemCount[2] = 4;
  header.ItemTop[2] = {0, 40, 40, 807.5F, 807.5F};
  const auto box = [&](int pattern, std::initializer_list<QString> texts) {
    BoxRecord record;
    record.Kind = "B";
    record.InUse = true;
    record.Pattern = static_cast<std::int16_t>(pattern);
    int item = 1;
    for (const QString& text : texts) record.Cell(item++).Text = text;
    document.Boxes.Add(record);
  };
  box(1, {"山田太郎", "334471"});
  box(2, {"太郎", "0120", "090", "  12 "});
  box(1, {"鈴木", ""});
  return document;
}

class TextChangeDialogs : public testing::Test {
 protected:
  void SetUp() override {
    workspace.Open(ThreeBoxes(), "class.kvz");
    SelectCell(1, 2);
  }
  void SelectCell(int box, int item) { workspace.Select(SelectionKind::Cell, box, item); }
  QString Text(int box, int item) const { return workspace.Current().Boxes(box).Cell(item).Text; }
  template <typename T>
  static T* Find(QWidget& dialog, const char* name) {
    auto* found = dialog.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  QTemporaryDir folder;
  Workspace workspace{folder.path()};
  ScriptedPrompts prompts;
};

TEST_F(TextChangeDialogs, ReplaceShowsItsPreviewAndAsksNamingTheCellByRowAndColumn) {
  SelectCell(1, 1);
  ReplaceDialog dialog(workspace, prompts);
  EXPECT_EQ(dialog.objectName(), "FormG");
  EXPECT_EQ(Find<QLabel>(dialog, "BaseTxt")->text(), "山田太郎");
  Find<QLineEdit>(dialog, "INTxt")->setText("太郎");
  Find<QLineEdit>(dialog, "RepTxt")->setText("花子");
  // The preview is read after a click into the search box, as setText sends no key or mouse
  // events.
  QTest::mouseClick(Find<QLineEdit>(dialog, "INTxt"), Qt::LeftButton);
  EXPECT_EQ(Find<QLabel>(dialog, "Result")->text(), "山田花子");

  SelectCell(1, 2);  // OK acts on the cell selected by then
  prompts.Replies = {Prompts::Answer::Cancel};
  dialog.show();
  QTest::mouseClick(Find<QPushButton>(dialog, "CmdOK"), Qt::LeftButton);
  ASSERT_EQ(prompts.Shown.size(), 1);
  // Item 2 of pattern 1 has no name in the header, so the question calls it row 2, column 1.
  EXPECT_EQ(prompts.Shown[0].split('\n'), QStringList({"全ての 2行1列 を置き換えますか?", "         ",
                                                       "         　　　全て変更する場合は     「Y」",
                                                       "        　　　 当データのみの場合は  「N」"}));
  // Cancel keeps the undo step and the dialog, and changes no text.
  EXPECT_EQ(workspace.UndoTooltip(), "文字置換のやり直し");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(Text(1, 2), "334471");
}

TEST_F(TextChangeDialogs, ReplaceGoesByItemNumberInEveryBoxOrIntoTheSelectedCell) {
  struct Case {
    Prompts::Answer Answer;
    QString Box1, Box2;
  };
  const auto cases = std::to_array<Case>(
      {{Prompts::Answer::Yes, "山田花子", "花子"}, {Prompts::Answer::No, "山田花子", "太郎"}});
  for (const Case& test : cases) {
    // Reopened for each reply, because the round before has already changed the texts.
    workspace.Open(ThreeBoxes(), "class.kvz");
    SelectCell(1, 1);
    ReplaceDialog dialog(workspace, prompts);
    QSignalSpy rewritten(&dialog, &ReplaceDialog::CellTextChanged);
    Find<QLineEdit>(dialog, "INTxt")->setText("太郎");
    Find<QLineEdit>(dialog, "RepTxt")->setText("花子");
    prompts.Replies = {test.Answer};
    dialog.show();
    QTest::mouseClick(Find<QPushButton>(dialog, "CmdOK"), Qt::LeftButton);
    EXPECT_EQ(Text(1, 1), test.Box1);
    EXPECT_EQ(Text(2, 1), test.Box2);
    // Yes rewrites two boxes, yet the signal comes once per OK and not once per cell.
    EXPECT_EQ(rewritten.size(), 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(workspace.Modified());
  }
  // Matching is exact: case counts, and a full-width letter differs from its half-width form. An
  // empty search text changes nothing.
  EXPECT_EQ(ReplacedText("Aa", "a", "b"), "Ab");
  EXPECT_EQ(ReplacedText("Ａa", "A", "b"), "Ａa");
  EXPECT_EQ(ReplacedText("山田", "", "x"), "山田");
}

TEST_F(TextChangeDialogs, ReplaceWithoutASelectedCellDoesNothing) {
  // With a line selected there is no cell to act on, so OK must neither ask nor leave an undo
  // step.
  workspace.Select(SelectionKind::Line, 0);
  ReplaceDialog dialog(workspace, prompts);
  QTest::mouseClick(Find<QPushButton>(dialog, "CmdOK"), Qt::LeftButton);
  EXPECT_TRUE(prompts.Shown.isEmpty());
  EXPECT_FALSE(workspace.CanUndo());
}

TEST_F(TextChangeDialogs, InsertPreviewsTheTemplateAndRestoresTheTrimmedText) {
  SelectCell(2, 4);
  InsertDialog dialog(workspace, prompts);
  EXPECT_EQ(dialog.objectName(), "FormC");
  EXPECT_TRUE(dialog.isModal());
  auto* typed = Find<QLineEdit>(dialog, "INTxt");
  auto* result = Find<QLabel>(dialog, "Result");
  EXPECT_EQ(result->text(), "  12 ");
  QTest::keyClicks(typed, "xx-xx");
  // Each x takes the next character of the trimmed text and other characters go in as they are;
  // "12" runs out after the hyphen, so the preview ends there.
  EXPECT_EQ(result->text(), "12-");
  QTest::mouseClick(Find<QPushButton>(dialog, "CmdCancel"), Qt::LeftButton);
  EXPECT_EQ(typed->text(), "");
  // The trimmed text comes back, not the one with spaces shown at the start.
  EXPECT_EQ(result->text(), "12");

  // A preview equal to the cell's text, or empty, commits nothing.
  SelectCell(3, 2);
  InsertDialog empty(workspace, prompts);
  QTest::mouseClick(Find<QPushButton>(empty, "CmdOK"), Qt::LeftButton);
  EXPECT_TRUE(prompts.Shown.isEmpty());
  EXPECT_FALSE(workspace.CanUndo());
}

TEST_F(TextChangeDialogs, InsertGoesByRowAndColumnAndLeavesEmptyCellsEmpty) {
  // Cell (2, 1): item 2 of boxes 1 and 3, item 3 of box 2.
  InsertDialog dialog(workspace, prompts);
  QSignalSpy rewritten(&dialog, &InsertDialog::CellTextChanged);
  QTest::keyClicks(Find<QLineEdit>(dialog, "INTxt"), "xx-");
  EXPECT_EQ(Find<QLabel>(dialog, "Result")->text(), "33-4471");
  prompts.Replies = {Prompts::Answer::Yes};
  dialog.show();
  QTest::mouseClick(Find<QPushButton>(dialog, "CmdOK"), Qt::LeftButton);
  EXPECT_EQ(prompts.Shown[0].section('\n', 0, 0), "全ての 2行1列 の文字に挿入しますか?");
  EXPECT_EQ(Text(1, 2), "33-4471");
  // Characters left when the template ends are appended: "090" gives 09, the hyphen, then 0. Item
  // 2 of box 2 is in row 1 and keeps its text, unlike in a replacement, which goes by item number.
  EXPECT_EQ(Text(2, 3), "09-0");
  EXPECT_EQ(Text(2, 2), "0120");
  EXPECT_EQ(Text(3, 2), "");
  EXPECT_EQ(rewritten.size(), 1);
  EXPECT_EQ(workspace.UndoTooltip(), "文字の挿入のやり直し");
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(TextChangeDialogs, InsertIntoTheSelectedCellAloneAndCancel) {
  // A name in the header takes the place of row and column in the question. It is set without an
  // undo step, so the later tooltip check sees only the dialogs' steps.
  workspace.ChangeWithoutUndo([](Document& document) { document.Header.ItemNames[1][2] = "電話"; });
  InsertDialog dialog(workspace, prompts);
  QTest::keyClicks(Find<QLineEdit>(dialog, "INTxt"), "x-");
  prompts.Replies = {Prompts::Answer::No};
  dialog.show();
  QTest::mouseClick(Find<QPushButton>(dialog, "CmdOK"), Qt::LeftButton);
  EXPECT_EQ(prompts.Shown[0].section('\n', 0, 0), "全ての 電話 の文字に挿入しますか?");
  EXPECT_EQ(Text(1, 2), "3-34471");
  EXPECT_EQ(Text(2, 3), "090");

  // Cancel closes the dialog too, and the undo step stays.
  InsertDialog cancelled(workspace, prompts);
  QTest::keyClicks(Find<QLineEdit>(cancelled, "INTxt"), "(x)");
  prompts.Replies = {Prompts::Answer::Cancel};
  cancelled.show();
  QTest::mouseClick(Find<QPushButton>(cancelled, "CmdOK"), Qt::LeftButton);
  EXPECT_FALSE(cancelled.isVisible());
  EXPECT_EQ(Text(1, 2), "3-34471");
  EXPECT_EQ(workspace.UndoTooltip(), "文字の挿入のやり直し");
}

}  // namespace
}  // namespace tovami

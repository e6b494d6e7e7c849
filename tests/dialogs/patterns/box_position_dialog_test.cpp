/*
 * Drives the window that moves a box to a typed corner, from the selection through the typed text
 * to the document and its undo steps. The tests select a box before they open the window, because
 * the corner shown first is the one that キャンセル offers again later. OK writes the fields to the
 * workspace and leaves the window open. The fields are in millimetres, while the document counts
 * 567 units to 10 mm, so expected values are converted between the two.
 */
#include "dialogs/patterns/box_position_dialog.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include "dialog_fixture.h"
#include "dialogs/patterns/move_box.h"

namespace tovami {
namespace {

class BoxPositionDialogTest : public BoxWindowTest {
 protected:
  BoxPositionDialog& Open() {
    dialog = std::make_unique<BoxPositionDialog>(workspace, prompts);
    ShowWindow(*dialog);
    return *dialog;
  }

  // Index 1 is the left edge of the box and index 2 its top.
  QLineEdit& Field(int index) { return *Child<QLineEdit>(*dialog, QString("text1(%1)").arg(index)); }
  // Types `text` as an input method commits it, full-width digits included.
  void Type(int index, const QString& text) {
    // The commit inserts at the cursor, so the old text must go first; with an empty `text` the
    // field stays empty.
    Field(index).clear();
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(&Field(index), &typed);
  }
  void Ok() { QTest::mouseClick(Child<QPushButton>(*dialog, "CmdOK"), Qt::LeftButton); }
  void PutBack() { QTest::mouseClick(Child<QPushButton>(*dialog, "キャンセル"), Qt::LeftButton); }

  void PlaceBox(int number, float left, float top) {
    workspace.Change("準備", [=](tovami::Document& document) {
      BoxRecord& box = document.Boxes(number);
      // Cells hold positions on the sheet, not offsets within the box, so they take the same
      // shift. They go first because the shift is measured from the old corner, which is
      // overwritten after the loop.
      for (TextRecord& cell : box.Cells) {
        cell.Left += left - box.Left;
        cell.Top += top - box.Top;
      }
      box.Left = left;
      box.Top = top;
    });
  }

  std::unique_ptr<BoxPositionDialog> dialog;
};

TEST_F(BoxPositionDialogTest, MovesTheBoxWithAllItsCellsToTheTypedCorner) {
  // 28.35 * 10 / 567 = 0.5 and 1134 * 10 / 567 = 20, shown as ".5" and "20.0".
  PlaceBox(4, 28.35F, 1134);
  SelectBox(4);
  Open();
  EXPECT_EQ(Field(1).text(), ".5");
  EXPECT_EQ(Field(2).text(), "20.0");

  // A copy, because OK changes the record in the document.
  const BoxRecord before = Box(4);
  QSignalSpy handles(dialog.get(), &BoxPositionDialog::BoxHandlesRequested);
  // Full-width digits, as a Japanese keyboard gives them.
  Type(1, "１２.５");
  Type(2, "40");
  Ok();
  EXPECT_TRUE(prompts.Shown.isEmpty());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FLOAT_EQ(Box(4).Left, 12.5F * 567 / 10);
  EXPECT_FLOAT_EQ(Box(4).Top, 40.0F * 567 / 10);
  const float dx = Box(4).Left - before.Left;
  const float dy = Box(4).Top - before.Top;
  // All eight cells move, those that the pattern does not show too.
  for (int item = 1; item <= 8; ++item) {
    EXPECT_FLOAT_EQ(Box(4).Cell(item).Left, before.Cell(item).Left + dx) << item;
    EXPECT_FLOAT_EQ(Box(4).Cell(item).Top, before.Cell(item).Top + dy) << item;
  }
  ASSERT_EQ(handles.count(), 1);
  EXPECT_EQ(handles.at(0).at(0).toRectF(), QRectF(Box(4).Left, Box(4).Top, Box(4).Width, Box(4).Height));
  EXPECT_EQ(workspace.UndoTooltip(), "箱座標変更のやり直し");

  // 元に戻す offers the corner shown first, and moves nothing until O K.
  PutBack();
  EXPECT_EQ(Field(1).text(), ".5");
  EXPECT_FLOAT_EQ(Box(4).Left, 12.5F * 567 / 10);
  // One undo restores the corner and the cells together: a move is a single step.
  workspace.Undo();
  EXPECT_EQ(Box(4), before);
}

TEST_F(BoxPositionDialogTest, RefusesCornersOffTheSheetAndTextsThatAreNoNumbers) {
  SelectBox(2);
  Open();
  const QString start = Field(1).text();
  ASSERT_FALSE(workspace.CanUndo());
  struct Case {
    int Field;
    QString Text;
    QString Message;  // empty: accepted
  };
  // The sample is on A4 upright: 210 x 297 mm.
  for (const Case& c :
       {Case{1, "210.0", ""}, Case{2, "297", ""}, Case{1, "210.1", "値が変です"},
        Case{1, "-0.1", "値が変です"}, Case{2, "297.1", "値が変です"}, Case{1, "1e40", "値が変です"},
        Case{1, "abc", "数字を入力してください"}, Case{2, "", "数字を入力してください"}}) {
    prompts.Shown.clear();
    // Both fields return to the first corner, so that a text from the previous case cannot decide
    // this one.
    PutBack();
    Type(c.Field, c.Text);
    Ok();
    if (c.Message.isEmpty()) {
      EXPECT_TRUE(prompts.Shown.isEmpty()) << c.Text.toStdString();
      continue;
    }
    EXPECT_EQ(prompts.Shown, QStringList{c.Message}) << c.Text.toStdString();
    EXPECT_EQ(Field(c.Field).text(), c.Field == 1 ? start : Field(2).text());
    EXPECT_TRUE(Field(c.Field).hasFocus());
  }
  // Only the two accepted corners moved the box.
  workspace.Undo();
  // The history was empty at the start, so running out after two undos shows that refused texts
  // record no step.
  workspace.Undo();
  EXPECT_FALSE(workspace.CanUndo());
}

TEST_F(BoxPositionDialogTest, ShowsEachBoxPressedButPutsBackTheFirst) {
  PlaceBox(3, 567, 567);
  PlaceBox(9, 1134, 1701);
  SelectBox(3);
  Open();
  Type(1, "99");
  PressBox(9);
  EXPECT_EQ(Field(1).text(), "20.0") << "unapplied values are replaced";
  Type(2, "50");
  Ok();
  // OK writes to the box now shown: box 9 goes from 1701 to 50 * 567 / 10 = 2835, and box 3 stays.
  EXPECT_FLOAT_EQ(Box(9).Top, 50.0F * 567 / 10);
  EXPECT_FLOAT_EQ(Box(3).Top, 567);
  PutBack();
  // Box 3's corner, 567 units or 10 mm each way, although box 9 is the one shown.
  EXPECT_EQ(Field(1).text(), "10.0");
  EXPECT_EQ(Field(2).text(), "10.0");

  Select(SelectionKind::Cell, 9, 1);
  EXPECT_TRUE(dialog->isVisible());
  Select(SelectionKind::Comment, 1);
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(BoxPositionDialogTest, WritesNothingForABoxThatIsGone) {
  SelectBox(6);
  Open();
  // Taken while box 6 still exists, so that the call below gets a target whose box has gone since.
  const BoxTarget target = dialog->Target();
  workspace.Change("箱削除", [](tovami::Document& document) { document.Boxes(6).InUse = false; });
  EXPECT_FALSE(dialog->isVisible());
  const tovami::Document before = Current();
  EXPECT_FALSE(MoveBoxToCorner(workspace, target, 100, 100));
  EXPECT_EQ(Current(), before);
}

}  // namespace
}  // namespace tovami

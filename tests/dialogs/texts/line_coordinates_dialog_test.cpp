#include "dialogs/texts/line_coordinates_dialog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <array>

#include "engine/model/workspace.h"
#include "support/printers.h"
#include "support/scripted_prompts.h"

namespace tovami {
namespace {

// 1440 twips and 25.4 mm to the inch give 56.69, rounded to 56.7, so 100 mm is stored as 5670
// twips.
constexpr float kTwipsPerMm = 56.7F;

class LineCoordinates : public testing::Test {
 protected:
  void SetUp() override {
    Document document;  // A4 portrait
    LineRecord line;
    line.Kind = "L";
    line.InUse = true;
    line.X1 = 100 * kTwipsPerMm;  // drawn from right to left
    line.Y1 = 50 * kTwipsPerMm;
    line.X2 = 0.5F * kTwipsPerMm;
    line.Y2 = 51.2F * kTwipsPerMm;
    document.Lines.Add(line);
    document.Lines.Add(line);
    workspace.Open(document, "line.kvz");
    workspace.Select(SelectionKind::Line, 1);
    dialog.Formset();
  }
  // Index 1 and 2 are the x of the left and right end, 3 and 4 their y, whichever end the record
  // holds first.
  QLineEdit* Text(int index) { return dialog.findChild<QLineEdit*>(QString("Text1(%1)").arg(index)); }
  QStringList Texts() { return {Text(1)->text(), Text(2)->text(), Text(3)->text(), Text(4)->text()}; }
  void Press(const char* button) {
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
  }
  const LineRecord& Line(int number) const { return workspace.Current().Lines(number); }

  // Declaration order counts: workspace is built on the folder's path, dialog on workspace and
  // prompts, and destruction runs in reverse.
  QTemporaryDir folder;
  Workspace workspace{folder.path()};
  ScriptedPrompts prompts;
  LineCoordinatesDialog dialog{workspace, prompts};
};

TEST_F(LineCoordinates, ShowsTheLeftEndFirstAndWritesItFirst) {
  EXPECT_EQ(dialog.findChild<QLabel*>("Label2")->text(), "x <= 210.0mm");
  EXPECT_EQ(dialog.findChild<QLabel*>("Label3")->text(), "y <= 297.0mm");
  EXPECT_EQ(Texts(), QStringList({".5", "100.0", "51.2", "50.0"}));

  QSignalSpy moved(&dialog, &LineCoordinatesDialog::LineMoved);
  Text(4)->setText("５１．２");  // full-width, as the input method types it: now exactly horizontal
  Press("CmdOK");
  EXPECT_FLOAT_EQ(Line(1).X1, 0.5F * kTwipsPerMm);
  EXPECT_FLOAT_EQ(Line(1).X2, 100 * kTwipsPerMm);
  EXPECT_EQ(Line(1).Y1, Line(1).Y2);
  EXPECT_EQ(moved.size(), 1);
  EXPECT_EQ(workspace.UndoTooltip(), "ﾗｲﾝ座標変更のやり直し");
  EXPECT_TRUE(prompts.Shown.isEmpty());
}

TEST_F(LineCoordinates, RefusesTheFirstWrongBoxAndGivesItsStartTextBack) {
  struct Case {
    int Index;
    QString Typed;
    QString Message;  // empty: accepted
  };
  // The paper size itself is accepted, a negative number gets the same message as one too large,
  // and 1e39, beyond a float's range, is reported as too large and not as no number.
  const auto cases = std::to_array<Case>({
      {1, "210", ""},
      {1, "210.1", "x <= 210.0mmより小さい数字を入力してください"},
      {2, "-1", "x <= 210.0mmより小さい数字を入力してください"},
      {3, "", "数字を入力してください"},
      {4, "abc", "数字を入力してください"},
      {3, "297", ""},
      {3, "1e39", "y <= 297.0mmより小さい数字を入力してください"},
  });
  const QStringList start = Texts();
  for (const Case& test : cases) {
    prompts.Shown.clear();
    Text(test.Index)->setText(test.Typed);
    const int later = test.Index < 4 ? test.Index + 1 : 0;
    if (later) Text(later)->setText("x");  // a later box wrong too: not reported when this one is
    const LineRecord before = Line(1);
    Press("CmdOK");
    if (test.Message.isEmpty()) {
      // An accepted value shows only through the next box: its "x" is then the first wrong one, so
      // the single message is about that box.
      EXPECT_EQ(prompts.Shown, QStringList({"数字を入力してください"})) << test.Typed.toStdString();
    } else {
      EXPECT_EQ(prompts.Shown, QStringList({test.Message})) << test.Typed.toStdString();
      EXPECT_EQ(Text(test.Index)->text(), start[test.Index - 1]);
      if (later) {
        EXPECT_EQ(Text(later)->text(), "x");
      }
    }
    EXPECT_EQ(Line(1), before);
    for (int index = 1; index <= 4; ++index) Text(index)->setText(start[index - 1]);
  }
  EXPECT_FALSE(workspace.CanUndo());
}

TEST_F(LineCoordinates, RestoresTheFirstValuesWithoutAnUndoStepButAsAChange) {
  Text(1)->setText("20");
  Press("CmdOK");
  workspace.MarkSaved("line.kvz");
  // Another line, selected meanwhile, takes the values of the first activation.
  workspace.Select(SelectionKind::Line, 2);
  dialog.Formset();
  Press("キャンセル");
  EXPECT_FLOAT_EQ(Line(2).X1, 0.5F * kTwipsPerMm);
  EXPECT_FLOAT_EQ(Line(2).Y2, 50 * kTwipsPerMm);
  EXPECT_FLOAT_EQ(Line(1).X1, 20 * kTwipsPerMm);
  EXPECT_EQ(workspace.UndoTooltip(), "ﾗｲﾝ座標変更のやり直し");
  EXPECT_TRUE(workspace.Modified());
}

TEST_F(LineCoordinates, LeavesRecordsAloneWithoutASelectedLineAndClosesOnOtherSelections) {
  dialog.show();
  // A press on another line lets go of the first before it takes the second: the window stays.
  workspace.Select(SelectionKind::None, 0);
  workspace.Select(SelectionKind::Line, 2);
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialog.isVisible());
  workspace.ChangeWithoutUndo([](Document& document) { document.Lines(2).InUse = false; });
  const Document before = workspace.Current();
  Press("CmdOK");
  Press("キャンセル");
  dialog.Formset();
  EXPECT_EQ(workspace.Current(), before);
  workspace.Select(SelectionKind::Box, 0);
  QCoreApplication::processEvents();
  EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace tovami

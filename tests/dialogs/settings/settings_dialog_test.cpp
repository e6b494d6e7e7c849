/*
 * Drives the settings dialog through its controls, as a user would, and compares the dialog's
 * draft, the fields shown and the document in the workspace. A change goes from a control into the
 * draft and reaches the document when CmdOK is pressed; then either a network is generated or, if
 * only the frame changed, the reframing callback moves the drawing. The fixture owns the
 * workspace, the scripted prompts and the current dialog, and records each reframing. A confirmed
 * dialog hides itself, so a test that goes on needs a new one from Open.
 */
#include "dialogs/settings/settings_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>
#include <memory>
#include <vector>

#include "dialogs/settings/user_paper_dialog.h"
#include "engine/model/workspace.h"
#include "support/scripted_prompts.h"

namespace tovami {
namespace {

// 567 units make a centimetre: 21 x 567 = 11907 and 29.7 x 567 = 16839.9.
constexpr float kA4Width = 11907;
constexpr float kA4Height = 16839.9F;
const QString kCannotBuild = "連絡網を作成できません\n列数を変更して下さい";

struct Reframing {
  Frame From;
  Frame To;
};

class SettingsDialogTest : public testing::Test {
 public:
  SettingsDialogTest() { Open(); }

  void Open() {
    // The new dialog is built before the assignment destroys the old one. Pointers to the old
    // dialog's controls end here, so look controls up again after each Open.
    dialog_ = std::make_unique<SettingsDialog>(
        workspace_, prompts_,
        [this](Document& document, const Frame& from, const Frame& to) {
          reframings_.push_back({from, to});
          // Enough of a mapping to see that the boxes went along.
          for (BoxRecord& box : document.Boxes) box.Left += to.Left - from.Left;
        },
        nullptr);
    // Tests use isVisible to see whether the dialog closed itself, which tells something only
    // after it was shown.
    dialog_->show();
  }

  template <typename Control>
  Control* Find(const QString& name) {
    auto* control = dialog_->findChild<Control*>(name);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
    // return one.
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
  }
  QComboBox* Combo(const QString& name) { return Find<QComboBox>(name); }
  QString Text(const QString& name) { return Combo(name)->currentText(); }

  // Picks the list entry `text` as the user does.
  void Choose(const QString& name, const QString& text) {
    QComboBox* combo = Combo(name);
    const int index = combo->findText(text);
    ASSERT_NE(index, -1) << text.toStdString();
    // setCurrentIndex alone does not emit activated, the signal for a choice made by the user, so
    // it is emitted by hand. An entry missing from the list ends Choose only, not the calling
    // test.
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
  }
  void ChoosePaper(const QString& name) { Choose("Cmb用紙", name); }

  // Types `text` over a field's contents and presses Enter.
  void Type(QLineEdit* field, const QString& text) {
    field->selectAll();
    // insert replaces the selected text; the Return key is what makes the dialog take it over.
    field->insert(text);
    QTest::keyClick(field, Qt::Key_Return);
  }
  void TypeCombo(const QString& name, const QString& text) {
    QComboBox* combo = Combo(name);
    combo->lineEdit()->clear();
    Type(combo->lineEdit(), text);
  }
  // The controls count margins from 1, while Draft().Margins is indexed by the margin constants:
  // field 1 is the left margin, 3 the top and 4 the bottom.
  void TypeMargin(int margin, const QString& text) {
    Type(Find<QLineEdit>(QString("Txt余白(%1)").arg(margin)), text);
  }
  QString Margin(int margin) { return Find<QLineEdit>(QString("Txt余白(%1)").arg(margin))->text(); }
  // Only fills in the fields: setEditText does not emit activated, so the draft keeps its counts
  // until a button such as CmdUpdt takes them over. Row n of the controls is element n - 1 of the
  // array.
  void SetRowFields(const std::array<QString, 4>& counts) {
    for (int row = 1; row <= 4; ++row)
      Combo(QString("Cmb列数(%1)").arg(row))->setEditText(counts.at(static_cast<size_t>(row - 1)));
  }
  std::array<QString, 4> RowFields() {
    std::array<QString, 4> counts;
    for (int row = 1; row <= 4; ++row)
      counts.at(static_cast<size_t>(row - 1)) = Text(QString("Cmb列数(%1)").arg(row));
    return counts;
  }
  void Press(const QString& name) { QTest::mouseClick(Find<QPushButton>(name), Qt::LeftButton); }
  void Pick(const QString& name) { Find<QRadioButton>(name)->click(); }

  // The first 更新OK: the network of the start-up settings.
  void Generate() {
    Press("CmdOK");
    ASSERT_EQ(workspace_.Current().Boxes.Count(), 25);
    // Confirming hid the dialog; a fresh one lets the test go on with the generated network.
    Open();
  }

  const DocumentHeader& Header() { return workspace_.Current().Header; }

  // The order matters: workspace_ takes its path from folder_, and dialog_, which works on
  // workspace_ and prompts_, comes last so that it is destroyed first.
  QTemporaryDir folder_;
  Workspace workspace_{folder_.path()};
  ScriptedPrompts prompts_;
  std::vector<Reframing> reframings_;
  std::unique_ptr<SettingsDialog> dialog_;
};

TEST_F(SettingsDialogTest, ShowsTheDocumentsSettings) {
  EXPECT_EQ(dialog_->objectName(), "Form5");
  EXPECT_EQ(dialog_->windowTitle(), "詳細設定");
  EXPECT_EQ(Text("CmbBox数"), "25");
  EXPECT_EQ(RowFields(), (std::array<QString, 4>{"1", "3", "6", "6"}));
  EXPECT_EQ(Text("Cmb行数"), "6");
  EXPECT_EQ(Text("Cmb用紙"), "A4、210 x 297mm");
  EXPECT_EQ(Combo("Cmb用紙")->count(), 7);
  EXPECT_EQ(Combo("Cmb列数(1)")->itemText(0), "1");
  EXPECT_EQ(Combo("Cmb列数(3)")->itemText(0), "0");
  // Row 4 offers 0 to 20, which makes 21 entries; the box counts run from 3 to 150, which makes
  // 148.
  EXPECT_EQ(Combo("Cmb列数(4)")->count(), 21);
  EXPECT_EQ(Combo("CmbBox数")->count(), 148);
  EXPECT_TRUE(Find<QRadioButton>("Opt用紙向き(1)")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>("Opt縦横(1)")->isChecked());
  for (int margin = 1; margin <= 4; ++margin) EXPECT_EQ(Margin(margin), "1.5");
}

TEST_F(SettingsDialogTest, ChangesStayInTheDialogUntilConfirmed) {
  const Document before = workspace_.Current();
  ChoosePaper("A3、297 x 420mm");
  Pick("Opt縦横(2)");
  Choose("CmbBox数", "30");
  TypeMargin(1, "2");
  EXPECT_EQ(dialog_->Draft().PaperCode, 8);
  EXPECT_FALSE(dialog_->Draft().VerticalLayout);
  EXPECT_EQ(dialog_->Draft().PeopleCount, 30);
  EXPECT_EQ(dialog_->Draft().Margins[kLeftMargin], 2);

  // Nothing of it reaches the document: a save now stores the settings as they were.
  EXPECT_EQ(workspace_.Current(), before);
  EXPECT_FALSE(workspace_.Modified());
  EXPECT_FALSE(workspace_.CanUndo());

  // 元に戻す shows the document's settings again and stays open.
  Press("キャンセル");
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_TRUE(SameNetworkSettings(dialog_->Draft(), Header()));
  EXPECT_EQ(Text("Cmb用紙"), "A4、210 x 297mm");
  EXPECT_EQ(Margin(1), "1.5");

  dialog_->close();
  EXPECT_EQ(workspace_.Current(), before);
  EXPECT_TRUE(prompts_.Shown.isEmpty());
}

TEST_F(SettingsDialogTest, FirstConfirmGeneratesTheWorkedExample) {
  QSignalSpy hints(dialog_.get(), &SettingsDialog::Hint);
  QSignalSpy generated(dialog_.get(), &SettingsDialog::NetworkGenerated);
  Press("CmdOK");

  const Document& document = workspace_.Current();
  EXPECT_EQ(document.Boxes.Count(), 25);
  EXPECT_FALSE(document.Lines.IsEmpty());
  // The fourth count is repeated for the later rows: for 25 people, five rows of 1, 3, 6, 6, 6
  // hold 22 and a sixth makes 28, so NetworkRows is 6.
  EXPECT_EQ(Header().RowColumns, (std::array<std::int16_t, 4>{1, 3, 6, 6}));
  EXPECT_EQ(Header().NetworkRows, 6);
  EXPECT_EQ(Header().PatternCount, 1);
  EXPECT_EQ(document.Boxes(25).Pattern, 1);
  EXPECT_EQ(workspace_.CurrentPattern, 1);
  EXPECT_EQ(workspace_.NameListColumns, 2);
  EXPECT_FALSE(dialog_->isVisible());
  ASSERT_EQ(hints.count(), 1);
  EXPECT_EQ(hints.at(0).at(0).toString(),
            "名前、電話番号は箱に直接入れるか、名簿から流し込んで下さい   用紙サイズ：A4、210 x 297mm");
  EXPECT_EQ(generated.count(), 1);

  // The empty sheet had nothing to undo: the one level is the font fitting.
  EXPECT_EQ(workspace_.UndoTooltip(), "最適化のやり直し");
  workspace_.Undo();
  EXPECT_FALSE(workspace_.CanUndo());
}

TEST_F(SettingsDialogTest, AGenerationOverANetworkIsUndoneWithItsSettings) {
  Generate();
  // The text goes with the box number: it is still in box 3 after the network grows to 30 boxes,
  // and again after the undos.
  workspace_.Change("入力", [](Document& document) { document.Boxes(3).Cell(1).Text = "山田"; });
  Choose("CmbBox数", "30");
  Pick("Opt縦横(2)");
  Press("CmdOK");
  EXPECT_EQ(workspace_.Current().Boxes.Count(), 30);
  EXPECT_FALSE(Header().VerticalLayout);
  EXPECT_EQ(workspace_.Current().Boxes(3).Cell(1).Text, "山田");
  EXPECT_TRUE(reframings_.empty());

  // The font fitting comes off first; then the settings go back with the network they gave.
  EXPECT_EQ(workspace_.UndoTooltip(), "最適化のやり直し");
  workspace_.Undo();
  EXPECT_EQ(Header().PeopleCount, 30);
  workspace_.Undo();
  EXPECT_EQ(Header().PeopleCount, 25);
  EXPECT_TRUE(Header().VerticalLayout);
  EXPECT_EQ(workspace_.Current().Boxes.Count(), 25);
  EXPECT_EQ(workspace_.Current().Boxes(3).Cell(1).Text, "山田");

  // Confirming with nothing changed lays the network out anew, again in two steps.
  Open();
  Press("CmdOK");
  EXPECT_TRUE(reframings_.empty());
  EXPECT_EQ(workspace_.UndoTooltip(), "最適化のやり直し");
  workspace_.Undo();
  workspace_.Undo();
  EXPECT_EQ(workspace_.Current().Boxes(3).Cell(1).Text, "山田");
  EXPECT_EQ(workspace_.UndoTooltip(), "最適化のやり直し");  // the ring keeps the newest label shown
  workspace_.Undo();                                        // "入力"
  EXPECT_TRUE(workspace_.Current().Boxes(3).Cell(1).Text.isEmpty());
}

TEST_F(SettingsDialogTest, PaperOrientationOrMarginsAloneReframeTheDrawing) {
  struct Case {
    const char* change;
    std::function<void(SettingsDialogTest&)> make;
    float paperWidth;
    float paperHeight;
    Frame to;
  };
  // The expected frame is the paper less its margins. For a left margin of 3 cm, Left is 3 x 567 =
  // 1701 and Width is 11907 - 1701 - 850.5 = 9355.5. The other two cases keep 850.5 on each side
  // and so take 1701 off both dimensions.
  const auto cases = std::to_array<Case>({
      {"a margin",
       [](SettingsDialogTest& t) { t.TypeMargin(1, "3"); },
       kA4Width,
       kA4Height,
       {.Left = 1701, .Top = 850.5F, .Width = kA4Width - 2551.5F, .Height = kA4Height - 1701}},
      {"the paper",
       [](SettingsDialogTest& t) { t.ChoosePaper("A3、297 x 420mm"); },
       16839.9F,
       23814,
       {.Left = 850.5F, .Top = 850.5F, .Width = 16839.9F - 1701, .Height = 23814 - 1701}},
      {"the orientation",
       [](SettingsDialogTest& t) { t.Pick("Opt用紙向き(2)"); },
       kA4Height,
       kA4Width,
       {.Left = 850.5F, .Top = 850.5F, .Width = kA4Height - 1701, .Height = kA4Width - 1701}},
  });
  Generate();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.change);
    reframings_.clear();
    const Document before = workspace_.Current();
    Open();
    test.make(*this);
    Press("CmdOK");
    EXPECT_FALSE(dialog_->isVisible());
    ASSERT_EQ(reframings_.size(), 1U);
    EXPECT_EQ(reframings_[0].From.Left, 850.5F);
    EXPECT_EQ(reframings_[0].From.Width, kA4Width - 1701);
    EXPECT_NEAR(reframings_[0].To.Left, test.to.Left, 0.01);
    EXPECT_NEAR(reframings_[0].To.Top, test.to.Top, 0.01);
    EXPECT_NEAR(reframings_[0].To.Width, test.to.Width, 0.01);
    EXPECT_NEAR(reframings_[0].To.Height, test.to.Height, 0.01);
    EXPECT_EQ(Header().PaperWidth, test.paperWidth);
    EXPECT_EQ(Header().PaperHeight, test.paperHeight);
    // The callback moves each box by the shift of the frame's left edge: 1701 - 850.5 = 850.5 for
    // the margin, 0 for the other two cases.
    EXPECT_EQ(workspace_.Current().Boxes(1).Left, before.Boxes(1).Left + test.to.Left - 850.5F);
    EXPECT_EQ(workspace_.UndoTooltip(), "詳細変更のやり直し");

    // One undo puts the paper, the frame and the drawing back.
    workspace_.Undo();
    EXPECT_EQ(workspace_.Current().Header, before.Header);
    EXPECT_EQ(workspace_.Current().Boxes(1).Left, before.Boxes(1).Left);
  }

  // A margin together with a count is a new network.
  reframings_.clear();
  Open();
  TypeMargin(1, "3");
  Choose("CmbBox数", "20");
  Press("CmdOK");
  EXPECT_TRUE(reframings_.empty());
  EXPECT_EQ(workspace_.Current().Boxes.Count(), 20);
  EXPECT_EQ(Header().Margins[kLeftMargin], 3);
}

TEST_F(SettingsDialogTest, FollowsADocumentOpenedOrAnUndoMeanwhile) {
  Generate();
  // Typed but not confirmed: opening another document drops this 4 from the field, which then
  // shows that document's 2.0.
  TypeMargin(1, "4");
  Document other;
  other.Header.PeopleCount = 10;
  other.Header.RowColumns = {1, 3, 6, 0};
  other.Header.NetworkRows = 3;
  other.Header.Margins = {2, 2, 2, 2};
  workspace_.Open(other, "other.kvz");
  EXPECT_EQ(Text("CmbBox数"), "10");
  EXPECT_EQ(RowFields(), (std::array<QString, 4>{"1", "3", "6", "0"}));
  EXPECT_EQ(Margin(1), "2.0");

  // Closing leaves the opened document's settings alone.
  dialog_->close();
  EXPECT_EQ(workspace_.Current().Header, other.Header);
  EXPECT_FALSE(workspace_.Modified());

  // An undo that restores other settings shows them.
  Open();
  workspace_.Change("余白", [](Document& document) { document.Header.Margins[kTopMargin] = 3; });
  EXPECT_EQ(Margin(3), "3.0");
  workspace_.Undo();
  EXPECT_EQ(Margin(3), "2.0");
}

TEST_F(SettingsDialogTest, AskesBeforeFewerBoxesDropNames) {
  Generate();
  workspace_.Change("入力", [](Document& document) { document.Boxes(22).Cell(2).Text = "090-1234"; });
  const QString question = "ﾃﾞｰﾀが入っていますが、Box数を減らしますか?";

  // Cutting 25 boxes to 20 would drop 21 to 25, and box 22 holds a phone number, so the dialog
  // asks. No puts both the field and the draft back to 25.
  prompts_.Replies = {Prompts::Answer::No};
  Choose("CmbBox数", "20");
  EXPECT_EQ(prompts_.Shown, QStringList{question});
  EXPECT_EQ(Text("CmbBox数"), "25");
  EXPECT_EQ(dialog_->Draft().PeopleCount, 25);
  EXPECT_EQ(dialog_->Draft().NetworkRows, 6);

  prompts_.Replies = {Prompts::Answer::Yes};
  Choose("CmbBox数", "20");
  EXPECT_EQ(dialog_->Draft().PeopleCount, 20);
  // The rows follow the count: 1 + 3 + 6 + 6 + 6 gives 22 places, so 20 people need five rows.
  EXPECT_EQ(dialog_->Draft().NetworkRows, 5);

  // Boxes that keep their place raise no question; nor do empty boxes that go.
  prompts_.Shown.clear();
  // The draft went down to 20, but the document still has its 25 boxes with the number in box 22.
  // A count of 23 keeps that box, and those beyond it are empty.
  Choose("CmbBox数", "30");
  Choose("CmbBox数", "23");
  EXPECT_TRUE(prompts_.Shown.isEmpty());
  EXPECT_EQ(dialog_->Draft().PeopleCount, 23);
}

TEST_F(SettingsDialogTest, TypedBoxCountsAreTakenAsChosen) {
  // Full-width digits are read as 20 and shown again as plain ones. A number above 150 brings a
  // message and the old count; text that is no number brings the old count back silently, so Shown
  // still holds one entry.
  TypeCombo("CmbBox数", "２０");
  EXPECT_EQ(dialog_->Draft().PeopleCount, 20);
  EXPECT_EQ(Text("CmbBox数"), "20");

  TypeCombo("CmbBox数", "200");
  EXPECT_EQ(prompts_.Shown, QStringList{"150までの数にして下さい"});
  EXPECT_EQ(dialog_->Draft().PeopleCount, 20);
  EXPECT_EQ(Text("CmbBox数"), "20");

  TypeCombo("CmbBox数", "abc");
  EXPECT_EQ(Text("CmbBox数"), "20");
  EXPECT_EQ(prompts_.Shown.size(), 1);
}

TEST_F(SettingsDialogTest, PerRowCountsMustHoldThePeople) {
  struct Case {
    std::array<QString, 4> counts;
    bool accepted;
    int rows;
  };
  // The fourth count repeats until 25 people have a place: 1 2 4 4 needs eight rows, 3 + 6 x 4 =
  // 27. An empty third row still counts as a row, so 1 3 0 6 takes seven, 4 + 0 + 4 x 6 = 28. 1 3
  // 6 0 ends at 10 places and is refused, as are 21 and -1, which the list does not offer. With
  // the 6 kept, 1 2 4 6 holds exactly 25 in six rows.
  const auto cases = std::to_array<Case>({
      {{"1", "2", "4", "4"}, true, 8},
      {{"1", "3", "0", "6"}, true, 7},
      {{"1", "3", "6", "4"}, false, 6},
      {{"1", "3", "6", "0"}, false, 6},
      {{"1", "3", "6", "21"}, false, 6},
      {{"1", "3", "6", "-1"}, false, 6},
      {{"1", "2", "4", "x"}, true, 6},  // no number: row 4 keeps its 6, shown again
  });
  for (const Case& test : cases) {
    SCOPED_TRACE(test.counts[3].toStdString() + " after " + test.counts[2].toStdString());
    // A new dialog takes its counts from the document again, so a draft accepted in one case does
    // not reach the next.
    Open();
    prompts_.Shown.clear();
    SetRowFields(test.counts);
    Press("CmdUpdt");
    EXPECT_EQ(dialog_->Draft().NetworkRows, test.rows);
    EXPECT_EQ(Text("Cmb行数"), QString::number(test.rows));
    if (test.accepted) {
      EXPECT_TRUE(prompts_.Shown.isEmpty());
      std::array<QString, 4> shown = test.counts;
      if (shown[3] == "x") shown[3] = "6";
      EXPECT_EQ(RowFields(), shown);
    } else {
      EXPECT_EQ(prompts_.Shown, QStringList{kCannotBuild});
      EXPECT_EQ(RowFields(), (std::array<QString, 4>{"1", "3", "6", "6"}));
      EXPECT_EQ(dialog_->Draft().RowColumns, (std::array<std::int16_t, 4>{1, 3, 6, 6}));
    }
  }
}

TEST_F(SettingsDialogTest, ChoosingARowCountRaisesTheLaterFieldsOnly) {
  SetRowFields({"1", "4", "3", "0"});
  // Row 3 is raised from 3 to the 4 chosen for row 2, while the 0 in row 4 stays 0. The choice
  // changes fields only; the draft keeps its counts.
  Choose("Cmb列数(2)", "4");
  EXPECT_EQ(RowFields(), (std::array<QString, 4>{"1", "4", "4", "0"}));
  EXPECT_EQ(dialog_->Draft().RowColumns, (std::array<std::int16_t, 4>{1, 3, 6, 6}));
}

TEST_F(SettingsDialogTest, RefusedMarginsShowTheStoredOneAgain) {
  TypeMargin(1, "10.6");
  EXPECT_EQ(prompts_.Shown, QStringList{"正しい値を入力してください"});
  EXPECT_EQ(Margin(1), "1.5");
  TypeMargin(2, "abc");
  EXPECT_EQ(prompts_.Shown.last(), "数字を入力してください");
  EXPECT_EQ(Margin(2), "1.5");
  EXPECT_EQ(dialog_->Draft().Margins, (std::array<float, 4>{1.5F, 1.5F, 1.5F, 1.5F}));

  // Half of 29.7 cm is 14.85, so 14.8 is just inside; no message is added and the count stays at
  // 2.
  TypeMargin(4, "１４.８");
  EXPECT_EQ(dialog_->Draft().Margins[kBottomMargin], 14.8F);
  EXPECT_EQ(prompts_.Shown.size(), 2);
}

TEST_F(SettingsDialogTest, PaperAndOrientationKeepTheRows) {
  Choose("CmbBox数", "30");  // 1 2 4 4 in 9 rows upright
  ChoosePaper("B5、182 x 257mm");
  // Computed in double and narrowed at the end, since the comparison is exact; 567 x 182 / 10 =
  // 10319.4.
  EXPECT_EQ(dialog_->Draft().PaperWidth, static_cast<float>(567 * 182 / 10.0));
  EXPECT_EQ(dialog_->Draft().PaperHeight, static_cast<float>(567 * 257 / 10.0));
  Pick("Opt用紙向き(2)");
  EXPECT_FALSE(dialog_->Draft().Portrait);
  EXPECT_EQ(dialog_->Draft().PaperWidth, static_cast<float>(567 * 257 / 10.0));
  // Nine rows give 3 + 7 x 4 = 31 places for 30 people; neither another paper nor turning it lays
  // the rows out anew.
  EXPECT_EQ(dialog_->Draft().RowColumns, (std::array<std::int16_t, 4>{1, 2, 4, 4}));
  EXPECT_EQ(dialog_->Draft().NetworkRows, 9);

  // A paper on which the margins leave no frame is refused.
  TypeMargin(3, "5");
  TypeMargin(4, "5");  // the postcard turned is 10 cm high
  // On its side the postcard leaves nothing between 5 + 5 cm, while B5 on its side, 18.2 cm high,
  // accepted both margins.
  ChoosePaper("はがき、100 x 148mm");
  EXPECT_EQ(prompts_.Shown, QStringList{"正しい値を入力してください"});
  EXPECT_EQ(Text("Cmb用紙"), "B5、182 x 257mm");
  EXPECT_EQ(dialog_->Draft().PaperCode, 13);
}

TEST_F(SettingsDialogTest, TheUsersOwnPaperTakesItsOrientationFromItsSides) {
  const auto answerPaperDialog = [this](const QString& height, const QString& width, bool confirm) {
    // Choosing the user's own paper returns only after the paper dialog has closed, so the answer
    // must be queued before the choice and runs from the event loop inside it. The strings are
    // captured by value because answerPaperDialog has returned by then.
    QTimer::singleShot(0, dialog_.get(), [this, height, width, confirm] {
      auto* paper = dialog_->findChild<UserPaperDialog*>("PszUser");
      ASSERT_NE(paper, nullptr);
      if (!confirm) {
        paper->reject();
        return;
      }
      paper->findChild<QLineEdit*>("TxtLng(1)")->setText(height);
      paper->findChild<QLineEdit*>("TxtLng(2)")->setText(width);
      QTest::mouseClick(paper->findChild<QPushButton*>("CmdOK"), Qt::LeftButton);
    });
  };

  answerPaperDialog("200", "300", true);
  ChoosePaper("ユーザ定義");
  EXPECT_EQ(dialog_->Draft().PaperCode, 256);
  // 20 x 567 = 11340 high and 30 x 567 = 17010 wide: wider than high, so the orientation changes
  // by itself.
  EXPECT_EQ(dialog_->Draft().PaperHeight, 11340);
  EXPECT_EQ(dialog_->Draft().PaperWidth, 17010);
  EXPECT_FALSE(dialog_->Draft().Portrait);
  EXPECT_TRUE(Find<QRadioButton>("Opt用紙向き(2)")->isChecked());
  EXPECT_EQ(Text("Cmb用紙"), "ユーザ定義");

  // Turning it starts from the size just entered.
  Pick("Opt用紙向き(1)");
  EXPECT_EQ(dialog_->Draft().PaperHeight, 17010);
  EXPECT_EQ(dialog_->Draft().PaperWidth, 11340);

  // A square counts as 横.
  answerPaperDialog("250", "250", true);
  ChoosePaper("ユーザ定義");
  EXPECT_FALSE(dialog_->Draft().Portrait);

  // Closed without OK, the paper stays as it was.
  ChoosePaper("A5、148 x 210mm");
  const DocumentHeader before = dialog_->Draft();
  answerPaperDialog({}, {}, false);
  ChoosePaper("ユーザ定義");
  EXPECT_EQ(Text("Cmb用紙"), "A5、148 x 210mm");
  EXPECT_TRUE(SameNetworkSettings(dialog_->Draft(), before));
  EXPECT_TRUE(prompts_.Shown.isEmpty());
}

TEST_F(SettingsDialogTest, ThePreviewFollowsEachChange) {
  auto* sheet = dialog_->findChild<QWidget*>("用紙");
  ASSERT_NE(sheet, nullptr);
  EXPECT_GT(sheet->height(), sheet->width());
  // The comma operator makes the choice before the grab, so each picture shows the count just
  // chosen. 3 and 150 are the two ends of the list.
  const QImage few = (Choose("CmbBox数", "3"), sheet->grab().toImage());
  const QImage many = (Choose("CmbBox数", "150"), sheet->grab().toImage());
  EXPECT_NE(few, many);
  Pick("Opt用紙向き(2)");
  EXPECT_GT(sheet->width(), sheet->height());
  EXPECT_LE(sheet->width(), dialog_->findChild<QWidget*>("画面")->width());
}

}  // namespace
}  // namespace tovami

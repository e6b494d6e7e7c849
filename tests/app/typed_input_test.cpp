// What the user typed stays typed: in the roster import, データ抽出, 直線の座標, 詳細設定 and the name list,
// opened and used as the program opens them.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "app/program.h"
#include "dialogs/settings/settings_dialog.h"
#include "engine/boxes/partition_patterns.h"
#include "formats/shift_jis.h"
#include "namelist/import/import_dialog.h"
#include "namelist/list/name_grid.h"
#include "namelist/list/name_list_model.h"
#include "namelist/list/name_list_window.h"

namespace tovami {
namespace {

constexpr int kAnd = 1;
constexpr int kOr = 2;

class TypedInput : public testing::Test {
 protected:
  // Keys go where the focus is, as the user's do; a character beyond ASCII as a key that types it.
  static void Type(const QString& text) {
    for (const QChar character : text) {
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      if (character.unicode() < 0x80) {
        QTest::keyClicks(focus, QString(character));
      } else {
        QTest::sendKeyEvent(QTest::Press, focus, Qt::Key_unknown, QString(character), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
      }
    }
  }
  // A key, and what it queued for afterwards.
  static void Key(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
    QApplication::processEvents();
  }

  // The roster import dialog, opened by 名簿を開く on the roster class.csv.
  ImportDialog* OpenRoster() {
    program.WriteRoster("class.csv");
    program.Trigger("CmdDBOpen");
    auto* import = program.Shown<ImportDialog>("FormR");
    EXPECT_NE(import, nullptr);
    if (import == nullptr) return nullptr;
    import->ShowFolder(program.Folder.path());
    EXPECT_TRUE(import->ChooseFile("class.csv"));
    return import;
  }

  Program program;
};

TEST_F(TypedInput, AnImportThatFindsNoPlaceForItsPatternAddsNothing) {
  // Ten registered patterns, each of two stacked cells.
  program.Work.ChangeWithoutUndo([](Document& document) {
    DocumentHeader& header = document.Header;
    header.PatternCount = kMaxPatterns;
    for (size_t pattern = 2; pattern <= kMaxPatterns; ++pattern) {
      header.ItemCount[pattern] = header.ItemCount[1];
      header.PatternRows[pattern] = header.PatternRows[1];
      header.PatternColumns[pattern] = header.PatternColumns[1];
      header.ItemLeft[pattern] = header.ItemLeft[1];
      header.ItemTop[pattern] = header.ItemTop[1];
      header.ItemWidth[pattern] = header.ItemWidth[1];
      header.ItemHeight[pattern] = header.ItemHeight[1];
    }
  });
  const Document before = program.Work.Current();
  ImportDialog* import = OpenRoster();
  ASSERT_NE(import, nullptr);
  auto* patterns = import->findChild<QListWidget*>("LPattern");
  patterns->setCurrentItem(patterns->findItems("定型5", Qt::MatchStartsWith).first());  // three rows

  QTest::mouseClick(import->findChild<QPushButton*>("DBOK"), Qt::LeftButton);
  EXPECT_EQ(program.Prompts.Shown, QStringList{kPatternLimitMessage.toString()});
  EXPECT_EQ(program.Work.Names().Count(), 0);
  EXPECT_FALSE(program.Work.CanUndo());
  EXPECT_EQ(program.Work.Current(), before);
  // The user frees a place or picks a registered pattern and imports again.
  EXPECT_TRUE(import->isVisible());
  EXPECT_EQ(program.Shown("Form7"), nullptr);
}

TEST_F(TypedInput, DataExtractionKeepsItsConditionsThroughEscAndStepsBackByShiftTab) {
  ImportDialog* import = OpenRoster();
  ASSERT_NE(import, nullptr);
  QTest::mouseClick(import->findChild<QPushButton*>("CmdSelect"), Qt::LeftButton);
  QWidget* extraction = program.Shown("Form2");
  ASSERT_NE(extraction, nullptr);
  auto* grid = extraction->findChild<QTableWidget*>("MSFlexGrid2");
  ASSERT_EQ(grid->rowCount(), 4);
  ASSERT_TRUE(BecomesActive(*extraction));
  grid->setFocus();

  // 学年 (AND): 3, written by Enter, which moves on to its (OR).
  grid->setCurrentCell(3, kAnd);
  Type("3");
  Key(Qt::Key_Return);
  EXPECT_EQ(grid->item(3, kAnd)->text(), "3");
  EXPECT_EQ(grid->currentColumn(), kOr);

  // Esc in an editor forgets what it holds; Esc with no editor open does nothing. The dialog stays.
  Type("x");
  Key(Qt::Key_Escape);
  Key(Qt::Key_Escape);
  ASSERT_EQ(program.Shown("Form2"), extraction);
  EXPECT_EQ(grid->item(3, kAnd)->text(), "3");
  EXPECT_EQ(grid->item(3, kOr)->text(), "");

  // Shift+Tab steps back through the conditions: from an (AND) to the (OR) of the row above, writing an
  // open editor first; no further than the first (AND).
  struct Step {
    int Row, Column;
    QString Typed;
    int ToRow, ToColumn;
  };
  for (const Step& step : {Step{3, kAnd, "", 2, kOr}, Step{2, kOr, "", 2, kAnd}, Step{2, kAnd, "男", 1, kOr},
                           Step{0, kAnd, "", 0, kAnd}}) {
    SCOPED_TRACE(step.Row * 10 + step.Column);
    grid->setCurrentCell(step.Row, step.Column);
    if (!step.Typed.isEmpty()) Type(step.Typed);
    Key(Qt::Key_Backtab);
    EXPECT_EQ(grid->currentRow(), step.ToRow);
    EXPECT_EQ(grid->currentColumn(), step.ToColumn);
  }
  EXPECT_EQ(grid->item(2, kAnd)->text(), "男");
  EXPECT_EQ(grid->item(3, kAnd)->text(), "3");
}

TEST_F(TypedInput, EscClosesNoToolWindowThatTakesTyping) {
  // Its close box and its own buttons close it; Esc would throw away what was typed.
  struct Case {
    const char* Opener;
    const char* Window;
  };
  for (const Case& test :
       {Case{"詳細設定", "Form5"}, Case{"Cmd仕切り", "FormA"}, Case{"CmdBoxType", "FormB"},
        Case{"箱の座標", "FormE"}, Case{"コメント挿入", "FormF"}, Case{"線座標変更", "FormD"},
        Case{"文字置換", "FormG"}, Case{"CmdDBOpen", "FormR"}}) {
    SCOPED_TRACE(test.Window);
    program.Trigger(test.Opener);
    const QPointer<QWidget> window = program.Shown(test.Window);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(BecomesActive(*window));
    Key(Qt::Key_Escape);
    EXPECT_TRUE(window && window->isVisible());
    if (window) window->close();
  }
}

TEST_F(TypedInput, LineCoordinatesKeepTheTypedFieldsWhenAMessageRefusesOne) {
  // A real message that takes the focus, which the window manager gives back to the dialog afterwards.
  program.Prompts.WhileShown = [](QWidget* parent) {
    QMessageBox box(parent);
    QTimer::singleShot(0, &box, [&box] {
      EXPECT_TRUE(BecomesActive(box));
      box.accept();
    });
    box.exec();
    parent->activateWindow();
    EXPECT_TRUE(BecomesActive(*parent));
  };
  program.Work.Select(SelectionKind::Line, 1);
  program.Trigger("線座標変更");
  QWidget* dialog = program.Shown("FormD");
  ASSERT_NE(dialog, nullptr);

  ASSERT_TRUE(BecomesActive(*dialog));
  const auto text = [dialog](int index) {
    return dialog->findChild<QLineEdit*>(QString("Text1(%1)").arg(index));
  };
  const QString startX2 = text(2)->text();
  const LineRecord before = program.Work.Current().Lines(1);

  text(1)->setText("20");
  text(2)->setText("999");  // beyond the paper
  text(3)->setText("30");
  text(4)->setText("x");  // wrong too, not reported while the second is
  QTest::mouseClick(dialog->findChild<QPushButton*>("CmdOK"), Qt::LeftButton);
  EXPECT_EQ(program.Prompts.Shown, QStringList{"x <= 210.0mmより小さい数字を入力してください"});
  EXPECT_EQ(text(1)->text(), "20");
  EXPECT_EQ(text(2)->text(), startX2);
  EXPECT_EQ(text(3)->text(), "30");
  EXPECT_EQ(text(4)->text(), "x");
  EXPECT_EQ(program.Work.Current().Lines(1), before);

  // A visit to the main window is another matter: back from there, the dialog shows the line again.
  program.Window.activateWindow();
  ASSERT_TRUE(BecomesActive(program.Window));
  dialog->activateWindow();
  ASSERT_TRUE(BecomesActive(*dialog));
  EXPECT_EQ(text(2)->text(), startX2);
  EXPECT_NE(text(4)->text(), "x");
}

TEST_F(TypedInput, APerRowCountThatIsNoNumberKeepsItsCountAndTheOthersApply) {
  program.Trigger("詳細設定");
  auto* settings = program.Shown<SettingsDialog>("Form5");
  ASSERT_NE(settings, nullptr);
  const auto field = [settings](int row) {
    return settings->findChild<QComboBox*>(QString("Cmb列数(%1)").arg(row));
  };
  const std::int16_t fourth = settings->Draft().RowColumns[3];
  field(2)->setEditText("2");
  field(3)->setEditText("4");
  field(4)->setEditText("x");
  QTest::mouseClick(settings->findChild<QPushButton*>("CmdUpdt"), Qt::LeftButton);
  EXPECT_TRUE(program.Prompts.Shown.isEmpty());
  EXPECT_EQ(settings->Draft().RowColumns, (std::array<std::int16_t, 4>{1, 2, 4, fourth}));
  EXPECT_EQ(field(4)->currentText(), QString::number(fourth));
}

TEST_F(TypedInput, PerRowCountsTypedAndLeftKeepTheFieldsWithoutANumber) {
  // The fields are typed into and left for the per-row OK as the user does: leaving a field whose text is in
  // its list chooses that count, which raises the later rows' counts.
  struct Case {
    std::vector<std::pair<int, QString>> typed;  // rows and their texts, in the order typed
    bool refused;
    std::array<QString, 4> whileTold;  // the fields while the refusal is shown
    std::array<QString, 4> after;
  };
  const std::vector<Case> cases{
      // 6 rows of 1, 3, 6, 4 hold 19 to 22 people, and the 25 people need 6 rows again: refused, and the
      // counts before the OK come back.
      {{{2, "abc"}, {4, "4"}}, true, {"1", "abc", "6", "4"}, {"1", "3", "6", "6"}},
      {{{1, "abc"}, {4, "4"}}, true, {"abc", "3", "6", "4"}, {"1", "3", "6", "6"}},
      {{{2, "x"}, {4, "2"}}, true, {"1", "x", "6", "2"}, {"1", "3", "6", "6"}},
      {{{2, "abc"}, {4, "6"}}, false, {}, {"1", "3", "6", "6"}},
      // Choosing 5 for row 2 leaves the text of row 3 alone, and 1, 5, 6, 6 hold the 25 people in 6 rows.
      {{{3, "x"}, {2, "5"}}, false, {}, {"1", "5", "6", "6"}},
  };
  program.Trigger("詳細設定");
  auto* settings = program.Shown<SettingsDialog>("Form5");
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(BecomesActive(*settings));
  const auto field = [settings](int row) {
    return settings->findChild<QComboBox*>(QString("Cmb列数(%1)").arg(row));
  };
  const auto shown = [&field] {
    std::array<QString, 4> texts;
    for (int row = 1; row <= 4; ++row) texts.at(static_cast<size_t>(row - 1)) = field(row)->currentText();
    return texts;
  };
  auto* apply = settings->findChild<QPushButton*>("CmdUpdt");
  std::array<QString, 4> whileTold;
  program.Prompts.WhileShown = [&whileTold, &shown](QWidget* /*parent*/) { whileTold = shown(); };
  QTest::mouseClick(apply, Qt::LeftButton);
  ASSERT_EQ(shown(), (std::array<QString, 4>{"1", "3", "6", "6"}));

  for (const Case& c : cases) {
    QStringList typed;
    for (const auto& [row, text] : c.typed) {
      typed << QString("%1:%2").arg(row).arg(text);
      field(row)->lineEdit()->setFocus();
      field(row)->lineEdit()->selectAll();
      Type(text);
    }
    program.Prompts.Shown.clear();
    whileTold = {};
    QTest::mouseClick(apply, Qt::LeftButton);
    EXPECT_EQ(program.Prompts.Shown.size(), c.refused ? 1 : 0) << typed.join(' ').toStdString();
    EXPECT_EQ(whileTold, c.whileTold) << typed.join(' ').toStdString();
    EXPECT_EQ(shown(), c.after) << typed.join(' ').toStdString();
    std::array<std::int16_t, 4> counts{};
    for (size_t k = 0; k < counts.size(); ++k)
      counts.at(k) = static_cast<std::int16_t>(c.after.at(k).toInt());
    EXPECT_EQ(settings->Draft().RowColumns, counts) << typed.join(' ').toStdString();
    // Back to where every case starts.
    for (int row = 1; row <= 4; ++row) field(row)->setEditText(row == 1 ? "1" : row == 2 ? "3" : "6");
    QTest::mouseClick(apply, Qt::LeftButton);
  }
}

TEST_F(TypedInput, TheNameListsHeadingsAndIdCellsTakeTypingAndTheExportKeepsTheHeadings) {
  program.Trigger("Cmd名前一覧");
  auto* list = program.Shown<NameListWindow>("Form7");
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(BecomesActive(*list));
  NameGrid& grid = list->Grid();
  QHeaderView* headings = grid.horizontalHeader();
  const QPoint firstHeading(headings->sectionViewportPosition(1) + 5, headings->height() / 2);

  // A press on the first heading, then typing: the headings one after another, then the first name.
  QTest::mouseClick(headings->viewport(), Qt::LeftButton, {}, firstHeading);
  for (const QString typed : {"氏名", "電話", "山田 花子", "000-1111"}) {
    Type(typed);
    Key(Qt::Key_Return);
  }
  const NameList& names = program.Work.Names();
  EXPECT_EQ(names.Headings[1], "氏名");
  EXPECT_EQ(names.Headings[2], "電話");
  ASSERT_EQ(names.Count(), 1);
  EXPECT_EQ(names.Row(1)[1], "山田 花子");
  EXPECT_EQ(names.Row(1)[2], "000-1111");

  // Esc over a heading forgets the edit.
  QTest::mouseClick(headings->viewport(), Qt::LeftButton, {}, firstHeading);
  Type("名前");
  Key(Qt::Key_Escape);
  EXPECT_EQ(names.Headings[1], "氏名");

  // A press on an ID cell, then typing, writes there.
  const QRect id = grid.visualRect(list->Model().index(0, 0));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, id.center());
  Type("7");
  Key(Qt::Key_Return);
  EXPECT_EQ(names.Row(1)[0], "7");

  const QString path = program.Folder.filePath("names.csv");
  program.Prompts.Replies = {std::optional<QString>(path)};
  list->findChild<QAction*>("DataSave")->trigger();
  QFile exported(path);
  ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
  const QString text = DecodeShiftJis(exported.readAll());
  EXPECT_TRUE(text.startsWith(R"("氏名","電話")")) << text.toStdString();
}

}  // namespace
}  // namespace tovami

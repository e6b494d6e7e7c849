/*
 * Drives the name list window with key, mouse and input method events as well as direct calls, and
 * checks what reaches the workspace, the status line and the undo steps. The fixture opens a class
 * document with its box texts cleared, so that the drops find empty boxes, and adds people without
 * an undo step, so that an undo takes back a command of the window. Questions and file dialogs go
 * to ScriptedPrompts, which answers from Replies and records them in Shown. The last test needs no
 * window: it sends drag events straight to the paper of a SheetView.
 */
#include "namelist/list/name_list_window.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "engine/boxes/box_content.h"
#include "engine/file/document_file.h"
#include "engine/model/workspace.h"
#include "formats/shift_jis.h"
#include "namelist/list/name_grid.h"
#include "namelist/list/name_list_model.h"
#include "support/samples.h"
#include "support/scripted_prompts.h"
#include "ui/sheet_view.h"

namespace tovami {
namespace {

// Rows are counted in two ways here. Text and PressId take the number shown in the ID column, from
// 1, while Go and the model's index count from 0, so person 1 sits in grid row 0.
class NameListWindowTest : public testing::Test {
 protected:
  // The workspace needs the folder's path, and the window needs the workspace and the prompts, so
  // the order in which the members are declared matters: they are built in that order and
  // destroyed in reverse. A constructor cannot use the ASSERT macros, hence EXPECT followed by a
  // plain if.
  NameListWindowTest() : workspace(folder.path()), window(workspace, prompts) {
    auto document =
        DecodeDocument(FileBytes(SamplePath("documents/class-25.kvz")), DocumentFileKind::Document);
    EXPECT_TRUE(document);
    if (document) {
      // With no text left on the sheet, HasBoxText is true later only for boxes that a drop has
      // filled.
      for (BoxRecord& box : document->Boxes)
        for (TextRecord& cell : box.Cells) cell.Text.clear();
      workspace.Open(std::move(*document), "class.kvz");
    }
    // The tests read cell positions and send keys to the focused widget, so the window has to be
    // on screen first.
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  NameGrid& Grid() { return window.Grid(); }
  // Column 0 is the ID, the items start at column 1, and kPatternColumn holds the row's pattern.
  QString Text(int number, int column) const {
    return workspace.Names().Row(number)[static_cast<size_t>(column)];
  }
  QString Status() { return window.statusBar()->findChild<QLabel*>()->text(); }
  // Null while no editor is open. Ask again after each move, since another cell may have another
  // editor.
  QLineEdit* Editor() { return Grid().OpenEditor(); }
  // Keys go where the focus is, as the user's do: the first opens the editor, which takes the rest.
  void Type(const QString& text) {
    // The focus is looked up anew for each character, because the first key moves it from the grid
    // to the editor. Only Latin-1 characters get through toLatin1; Japanese text goes in by input
    // method events instead.
    for (const QChar character : text) {
      QWidget* focus = QApplication::focusWidget();
      QTest::keyClick(focus != nullptr ? focus : &Grid(), character.toLatin1());
    }
  }
  void Go(int row, int column) { Grid().setCurrentIndex(window.Model().index(row, column)); }
  void PressId(int number, Qt::MouseButton button = Qt::LeftButton) {
    const QRect cell = Grid().visualRect(window.Model().index(number - 1, 0));
    QTest::mousePress(Grid().viewport(), button, {}, cell.center());
    QTest::mouseRelease(Grid().viewport(), button, {}, cell.center());
  }
  // Numbering goes on from the people already there: with two in the list, the next one gets ID 3
  // and the name "P3".
  void AddPeople(int count, const QString& pattern = "1") {
    workspace.ChangeNamesWithoutUndo([&](NameList& names) {
      for (int i = 1; i <= count; ++i) {
        NameRow row;
        row[0] = QString::number(names.Count() + 1);
        row[1] = "P" + QString::number(names.Count() + 1);
        row[kPatternColumn] = pattern;
        names.Rows.append(row);
      }
    });
  }

  QTemporaryDir folder;
  ScriptedPrompts prompts;
  Workspace workspace;
  NameListWindow window;
};

TEST_F(NameListWindowTest, TypingIntoTheEntryRowMakesANameRowAndEnterMovesThroughThePattern) {
  EXPECT_EQ(window.objectName(), "Form7");
  EXPECT_EQ(window.windowTitle(), "名前一覧");
  EXPECT_EQ(Status(), "入力数=0");
  // The list is empty, so row 0 is the entry row.
  Go(0, 1);
  Grid().setFocus();
  Type("Ab");
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editor()->text(), "Ab");  // the first key opened the editor and was kept
  QTest::keyClick(Editor(), Qt::Key_Return);
  ASSERT_EQ(workspace.Names().Count(), 1);
  EXPECT_EQ(Text(1, 0), "1");
  EXPECT_EQ(Text(1, 1), "Ab");
  // Enter moves on to the next item of the same row, not to the row below.
  EXPECT_EQ(Grid().currentIndex(), window.Model().index(0, 2));
  Type("555");
  QTest::keyClick(Editor(), Qt::Key_Return);
  EXPECT_EQ(Text(1, 2), "555");
  // The last item column of the pattern leads to the first column of the next row: the new entry row.
  EXPECT_EQ(Grid().currentIndex(), window.Model().index(1, 1));
  // One name and the new entry row below it.
  EXPECT_EQ(window.Model().rowCount(), 2);
  EXPECT_EQ(Status(), "入力数=1");
  EXPECT_FALSE(workspace.CanUndo());  // typing takes no undo step
  EXPECT_FALSE(workspace.Modified());

  // Esc forgets what was typed; F2 opens the cell's own text.
  Go(0, 1);
  Type("x");
  QTest::keyClick(Editor(), Qt::Key_Escape);
  EXPECT_EQ(Text(1, 1), "Ab");
  QTest::keyClick(&Grid(), Qt::Key_F2);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editor()->text(), "Ab");
}

TEST_F(NameListWindowTest, F2AndAClickOpenTheCellsTextWithTheCaretAtItsStart) {
  AddPeople(1);
  Go(0, 1);
  Grid().setFocus();
  QTest::keyClick(&Grid(), Qt::Key_F2);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editor()->text(), "P1");
  EXPECT_EQ(Editor()->cursorPosition(), 0);
  EXPECT_FALSE(Editor()->hasSelectedText());  // a key typed now goes in front, not over the name
  // Closes the editor, so that the click below has to open one by itself.
  QTest::keyClick(Editor(), Qt::Key_Escape);

  QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {},
                    Grid().visualRect(window.Model().index(0, 1)).center());
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editor()->cursorPosition(), 0);
  EXPECT_FALSE(Editor()->hasSelectedText());
  QTest::keyClick(Editor(), 'x');
  // Store writes the text of the open editor into its cell without Enter. The caret stood at 0, so
  // "x" lands before "P1".
  window.Store();
  EXPECT_EQ(Text(1, 1), "xP1");

  // Over the ID cells the status line shows the count again.
  window.statusBar()->findChild<QLabel*>()->clear();
  // The label was emptied just before, so the count can only come from this move.
  QTest::mouseMove(Grid().viewport(), Grid().visualRect(window.Model().index(0, 0)).center());
  EXPECT_EQ(Status(), "入力数=1");
}

TEST_F(NameListWindowTest, TabAndShiftTabInTheGridWalkTheItemsOfTheRowsPattern) {
  AddPeople(2);  // pattern 1: two items
  Go(0, 1);
  Grid().setFocus();
  const auto at = [this](int row, int column) { return window.Model().index(row, column); };
  QTest::keyClick(&Grid(), Qt::Key_Tab);
  EXPECT_EQ(Grid().currentIndex(), at(0, 2));
  // From the last item Tab goes to column 1 of the next row, passing over the pattern and the ID,
  // and Shift+Tab comes back the same way.
  QTest::keyClick(&Grid(), Qt::Key_Tab);
  EXPECT_EQ(Grid().currentIndex(), at(1, 1));
  QTest::keyClick(&Grid(), Qt::Key_Backtab);
  EXPECT_EQ(Grid().currentIndex(), at(0, 2));
  EXPECT_TRUE(Grid().hasFocus());
  // The last item of the blank entry row is as far as Tab goes; it appends nothing.
  Go(2, 2);
  QTest::keyClick(&Grid(), Qt::Key_Tab);
  EXPECT_EQ(Grid().currentIndex(), at(2, 2));
  EXPECT_TRUE(Grid().hasFocus());
  EXPECT_EQ(window.Model().rowCount(), 3);
}

TEST_F(NameListWindowTest, AJapaneseConversionStartsTheEditorWithoutLosingItsFirstKey) {
  Go(0, 1);
  Grid().setFocus();
  // A composition without any committed text, sent to the grid while no editor is open. It must
  // open one just as a typed key does.
  QInputMethodEvent composing("た", {});
  QApplication::sendEvent(&Grid(), &composing);
  ASSERT_NE(Editor(), nullptr);
  QInputMethodEvent committed;
  committed.setCommitString("田中");
  QApplication::sendEvent(Editor(), &committed);
  // The commit takes the place of the composed "た"; nothing of the composition may stay in front
  // of it.
  EXPECT_EQ(Editor()->text(), "田中");
  window.Store();
  EXPECT_EQ(Text(1, 1), "田中");
}

TEST_F(NameListWindowTest, AClickOnAnotherCellWritesWhatIsBeingComposedIntoTheCellLeft) {
  AddPeople(2);
  const auto click = [this](int row, int column) {
    const QRect cell = Grid().visualRect(window.Model().index(row, column));
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, cell.center());
  };
  // Sends to whatever has the focus at that moment, so a commit sent after a click reaches the
  // editor of the clicked cell.
  const auto send = [](const QString& preedit, const QString& commit) {
    QInputMethodEvent event(preedit, {});
    event.setCommitString(commit);
    QApplication::sendEvent(QApplication::focusObject(), &event);
  };
  // Some input methods go on composing as the editor moves; others commit once more after the reset,
  // into the editor of the cell clicked.
  for (const bool commitsAfterReset : {false, true}) {
    SCOPED_TRACE(commitsAfterReset ? "commit after the reset" : "still composing");
    click(0, 1);
    ASSERT_NE(Editor(), nullptr);
    // Empties P1's own text, so that the cell left behind holds the composed word alone.
    Editor()->setText({});
    send("さとう", {});
    click(1, 1);
    if (commitsAfterReset) send({}, "さとう");
    EXPECT_EQ(Text(1, 1), "さとう");
    ASSERT_NE(Editor(), nullptr);
    // The word belongs to the cell left. The editor of the clicked cell must show its own text
    // even when the late commit was sent to it.
    EXPECT_EQ(Editor()->text(), "P2");
    QTest::keyClick(Editor(), Qt::Key_Return);  // nothing composed lives on to come out here
    EXPECT_EQ(Text(2, 1), "P2");
    // Enter has moved the current cell on; the next round starts again from the first.
    Go(0, 1);
  }
}

// A press on an ID cell toggles that row's mark, and the commands work on the marked rows,
// whatever cell is current. Only the paste looks at the current cell, to find its place.
TEST_F(NameListWindowTest, MarkedRowsAreCopiedWholePastedBelowAndDeletedAsUndoSteps) {
  AddPeople(4, "2");
  PressId(2);
  PressId(3);
  PressId(3);  // a second press takes the mark away
  PressId(4, Qt::RightButton);
  window.MarkRange();  // from the marked row above, row 2, to row 4
  EXPECT_EQ(window.Model().MarkedRows(), (std::vector<int>{2, 3, 4}));
  window.CopyRows();
  // The copies go below row 1, so the names then run P1 P2 P3 P4 P2 P3 P4.
  Go(0, 1);
  window.PasteRows();
  ASSERT_EQ(workspace.Names().Count(), 7);
  EXPECT_EQ(Text(2, 1), "P2");
  EXPECT_EQ(Text(2, kPatternColumn), "2");  // the pattern travels with the row
  // IDs are given anew by position: the last row was number 4 before the paste.
  EXPECT_EQ(Text(7, 0), "7");
  EXPECT_EQ(workspace.UndoTooltip(), "行貼付けのやり直し");
  workspace.Undo();
  EXPECT_EQ(workspace.Names().Count(), 4);

  // The marks on rows 2 to 4 must be gone by now. If they were still set, the press on 2 would
  // clear that one and the delete would take 1, 3 and 4, leaving one person instead of two.
  PressId(1);
  PressId(2);
  window.DeleteRows();
  ASSERT_EQ(workspace.Names().Count(), 2);
  EXPECT_EQ(Text(1, 1), "P3");
  EXPECT_EQ(Text(1, 0), "1");
  EXPECT_EQ(window.Model().rowCount(), 3);  // the entry row stays
}

// Each heading clicked becomes the next sort key. The three rows are set up so that sorting by
// column 2 and then 1 differs from sorting by 1 and then 2.
TEST_F(NameListWindowTest, HeadingClicksChooseTheSortKeysInOrder) {
  workspace.NameListColumns = 2;
  workspace.ChangeNamesWithoutUndo([](NameList& names) {
    for (const auto& [one, two] : {std::pair{"x", "2"}, {"y", "1"}, {"x", "1"}}) {
      NameRow row;
      row[1] = one;
      row[2] = two;
      names.Rows.append(row);
    }
  });
  QHeaderView* header = Grid().horizontalHeader();
  const auto click = [header](int column) {
    // Five pixels in from the section's edge, as QHeaderView can take a press right at an edge for
    // a resize.
    const QPoint at(header->sectionViewportPosition(column) + 5, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, at);
  };
  click(2);
  click(1);
  // A second click on a key neither removes it nor moves it to the end.
  click(2);
  EXPECT_EQ(window.Model().SortKeys(), (std::vector<int>{2, 1}));
  window.Sort(SortOrder::Ascending);
  // By column 2 first, the rows come out as x1, y1, x2. By column 1 first they would be x1, x2, y1
  // and read "xxy" and "121".
  EXPECT_EQ(Text(1, 1) + Text(2, 1) + Text(3, 1), "xyx");
  EXPECT_EQ(Text(1, 2) + Text(2, 2) + Text(3, 2), "112");
  // Sorting uses up the keys, so the next clicks start a new choice.
  EXPECT_TRUE(window.Model().SortKeys().empty());
}

// A drop moves people: each one leaves the list and fills an empty box, and ReturnAllBoxes brings
// them back. List and boxes change in one undo step, so a single Undo must restore both.
TEST_F(NameListWindowTest, TheDropsFillTheEmptyBoxesAndOneUndoBringsBackBoxesAndList) {
  AddPeople(3);
  int stored = 0;
  QObject::connect(&window, &NameListWindow::SheetEditorStoreRequested, [&stored] { ++stored; });
  window.DropInRowOrder();
  EXPECT_EQ(stored, 1);  // the text being typed on the sheet is kept before the boxes change
  EXPECT_EQ(workspace.Names().Count(), 0);
  EXPECT_EQ(Status(), "入力数=0");
  EXPECT_EQ(workspace.UndoTooltip(), "行の並びにﾄﾞﾛｯﾌﾟﾀﾞｳﾝのやり直し");
  int full = 0;
  // Boxes are numbered from 1, and each one with text adds 1 to the sum.
  for (int box = 1; box <= workspace.Current().Boxes.Count(); ++box)
    full += HasBoxText(workspace.Current(), box);
  EXPECT_EQ(full, 3);

  window.ReturnAllBoxes();
  EXPECT_EQ(workspace.Names().Count(), 3);
  window.DropInColumnOrder();
  EXPECT_EQ(workspace.Names().Count(), 0);
  // Takes back the second drop alone, which leaves the state after ReturnAllBoxes: three people in
  // the list and no text in the boxes.
  workspace.Undo();
  EXPECT_EQ(workspace.Names().Count(), 3);
  for (int box = 1; box <= workspace.Current().Boxes.Count(); ++box)
    EXPECT_FALSE(HasBoxText(workspace.Current(), box));
}

// A class is longer than the window, which shows its entry row at the bottom. The list shrinking under the
// scrolled view, by a drop or by an undo, must leave a usable window, not one that never answers again.
TEST_F(NameListWindowTest, AListScrolledToItsEndShrinksByADropAndByAnUndo) {
  const int boxes = workspace.Current().Boxes.Count();
  // Fifteen more people than boxes, so a drop fills the whole sheet and still leaves fifteen in
  // the list.
  AddPeople(boxes + 15);
  Grid().scrollToBottom();
  window.DropInRowOrder();
  EXPECT_EQ(workspace.Names().Count(), 15);
  EXPECT_EQ(Status(), "入力数=15");

  window.ReturnAllBoxes();
  ASSERT_EQ(workspace.Names().Count(), boxes + 15);
  Grid().scrollToBottom();
  // Undoes the return of the boxes, not the drop before it, so the list shrinks from boxes + 15
  // back to 15 while the sheet is full again.
  workspace.Undo();
  EXPECT_EQ(workspace.Names().Count(), 15);
  EXPECT_EQ(window.Model().rowCount(), 16);
  for (int box = 1; box <= boxes; ++box) EXPECT_TRUE(HasBoxText(workspace.Current(), box)) << box;
}

TEST_F(NameListWindowTest, AListScrolledDownStaysUsableWhenTheDropsEmptyIt) {
  AddPeople(60);
  Grid().scrollToBottom();
  window.DropInRowOrder();
  // Of 60 people, 25 went to the sheet.
  EXPECT_EQ(workspace.Names().Count(), 35);
  // The columns still grow to show a long text.
  const int narrow = Grid().columnWidth(1);
  // The change comes from the workspace, not from an editor, and the grid still has to widen its
  // column.
  workspace.ChangeNamesWithoutUndo([](NameList& names) { names.Row(1)[1] = QString(40, u'長'); });
  EXPECT_GT(Grid().columnWidth(1), narrow);
  EXPECT_GE(Grid().columnWidth(1), Grid().fontMetrics().horizontalAdvance(QString(40, u'長')));
}

TEST_F(NameListWindowTest, TheExportWritesShiftJisAtomicallyAndAsksAboutLostCharacters) {
  AddPeople(1);
  workspace.ChangeNamesWithoutUndo([](NameList& names) { names.Row(1)[2] = "髙橋 \"タカ\""; });
  const QString path = folder.filePath("list.csv");
  prompts.Replies = {std::optional<QString>(path)};
  window.ExportCsv();
  // Only the file dialog was shown. 髙 is missing from JIS X 0208 but present in Windows code page
  // 932, so it has to pass without a question.
  EXPECT_EQ(prompts.Shown, QStringList{"save"});
  // Every field is quoted, a quote inside a field is doubled and lines end in CR LF. The ID and
  // the pattern are left out.
  EXPECT_EQ(DecodeShiftJis(FileBytes(path)), "\"F1\",\"F2\"\r\n\"P1\",\"髙橋 \"\"タカ\"\"\"\r\n");
  EXPECT_EQ(workspace.Path(RememberedPath::NameListExport), path);

  // A character that Shift-JIS lacks: No keeps the file as it was.
  workspace.ChangeNamesWithoutUndo([](NameList& names) { names.Row(1)[1] = "𠮷田"; });
  prompts.Shown.clear();
  prompts.Replies = {std::optional<QString>(path), Prompts::Answer::No};
  window.ExportCsv();
  ASSERT_EQ(prompts.Shown.size(), 2);
  // The character takes two QString units, a surrogate pair; the question has to show it whole.
  EXPECT_TRUE(prompts.Shown[1].contains("𠮷"));
  // The first export holds no question mark, so one here would mean that the file was written over
  // with a substitute.
  EXPECT_FALSE(DecodeShiftJis(FileBytes(path)).contains("?"));

  // A file that cannot be written is reported.
  prompts.Shown.clear();
  // The folder "missing" does not exist. Yes gets past the question about 𠮷, so three things are
  // shown: the file dialog, the question and the error, which begins with the path.
  prompts.Replies = {std::optional<QString>(folder.filePath("missing/list.csv")), Prompts::Answer::Yes};
  window.ExportCsv();
  ASSERT_EQ(prompts.Shown.size(), 3);
  EXPECT_TRUE(prompts.Shown[2].startsWith(folder.filePath("missing/list.csv")));
}

TEST_F(NameListWindowTest, DeleteAllAsksWithNoAndIsOneUndoStep) {
  AddPeople(2);
  workspace.ChangeNamesWithoutUndo([](NameList& names) { names.Headings = {"ID", "氏名", "電話"}; });
  prompts.Replies = {Prompts::Answer::No};
  window.DeleteAll();
  EXPECT_EQ(workspace.Names().Count(), 2);
  prompts.Replies = {Prompts::Answer::Yes};
  window.DeleteAll();
  EXPECT_EQ(workspace.Names().Count(), 0);
  // The heading of the ID column survives, while those of the items go with the rows.
  EXPECT_EQ(workspace.Names().Headings[0], "ID");
  EXPECT_TRUE(workspace.Names().Headings[1].isEmpty());
  EXPECT_TRUE(workspace.Modified());
  workspace.Undo();
  EXPECT_EQ(workspace.Names().Count(), 2);
  // The headings come back in the same undo step as the rows.
  EXPECT_EQ(workspace.Names().Headings[1], "氏名");
}

}  // namespace
}  // namespace tovami

namespace tovami {
namespace {

// A row travels as its number in text form, under a MIME type of the list's own. The events are
// sent by hand to the paper widget, so no real drag has to run.
TEST(SheetDrop, ARowDroppedOnTheSheetIsAnnouncedWithItsPointOnThePaper) {
  const QTemporaryDir folder;
  Workspace workspace(folder.path());
  SheetView sheet(workspace);
  sheet.resize(400, 300);
  sheet.show();
  std::vector<std::pair<int, QPointF>> dropped;
  QObject::connect(&sheet, &SheetView::NameRowDropped,
                   [&dropped](int row, QPointF twips) { dropped.emplace_back(row, twips); });
  QMimeData data;
  data.setData(kNameRowMimeType, "3");
  const QPointF at(20, 30);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(sheet.Paper(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(sheet.Paper(), &drop);
  ASSERT_EQ(dropped.size(), 1U);
  EXPECT_EQ(dropped[0].first, 3);
  // The signal carries the place on the paper, not the widget's pixels.
  EXPECT_EQ(dropped[0].second, sheet.ToPaper(at));

  // The same "3" as plain text: only the MIME type differs.
  QMimeData other;
  other.setText("3");
  QDragEnterEvent refused(at.toPoint(), Qt::CopyAction, &other, Qt::LeftButton, {});
  QApplication::sendEvent(sheet.Paper(), &refused);
  EXPECT_FALSE(refused.isAccepted());
  // Sent although the enter event was refused, so the drop handler has to check the type for
  // itself.
  QDropEvent foreign(at, Qt::CopyAction, &other, Qt::LeftButton, {});
  QApplication::sendEvent(sheet.Paper(), &foreign);
  EXPECT_EQ(dropped.size(), 1U);  // only a name-list row counts
}

}  // namespace
}  // namespace tovami

// The sheet, its marks and the commands as the user meets them: the main window with its sheet, gestures,
// cell editor and tool windows connected as the program connects them.

#include "app/program_windows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include "dialogs/patterns/box_position_dialog.h"
#include "engine/file/document_file.h"
#include "engine/model/workspace.h"
#include "engine/sheet/box_geometry.h"
#include "engine/sheet/sheet_fixture.h"
#include "engine/text/text_metrics.h"
#include "formats/files.h"
#include "mainwindow/editor/cell_editor.h"
#include "mainwindow/window/main_window.h"
#include "support/name_drop.h"
#include "support/scripted_prompts.h"
#include "ui/sheet_view.h"

namespace tovami {
namespace {

using Answer = Prompts::Answer;

Outline OutlineOfBox(const BoxRecord& box) { return {box.Left, box.Top, box.Width, box.Height}; }

// An empty `shown` fails the ASSERT, which returns from this helper alone: the comparisons below
// never read an empty optional, and the calling test goes on to its next check. `what` tells the
// failing call apart from the others.
void ExpectSameOutline(const std::optional<Outline>& shown, const Outline& expected, const char* what) {
  ASSERT_TRUE(shown) << what;
  EXPECT_FLOAT_EQ(shown->Left, expected.Left) << what;
  EXPECT_FLOAT_EQ(shown->Top, expected.Top) << what;
  EXPECT_FLOAT_EQ(shown->Width, expected.Width) << what;
  EXPECT_FLOAT_EQ(shown->Height, expected.Height) << what;
}

// The gesture sheet of sheet_fixture.h, with a comment at pixel (100, 600). The drawing frame's left edge is
// at pixel 56.7.
class ProgramWindowsTest : public testing::Test {
 protected:
  // The document is opened before the edit tools are enabled and the window is shown. The wait for
  // activation matters to the tests that read QApplication::focusWidget() or wait for a dialog to
  // take the focus. The checks are EXPECT because googletest's ASSERT macros cannot be used in a
  // constructor.
  ProgramWindowsTest() {
    Document document = GestureDocument();
    document.Boxes(1).Cell(1).Text = "山田陽菜";
    document.Boxes(2).Cell(1).Text = "二";
    TextRecord& comment = document.Comments(AddComment(document, 1500, 9000, 1500, 300));
    comment.Text = "連絡";
    comment.FontSize = 10;
    comment.LineSpacing = 100;
    workspace.Open(document, {});
    window().EnableEditTools();
    window().resize(1100, 900);
    window().show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window()));
    window().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window()));
  }

  // Closes the tool windows that a test left open while the workspace they work on still exists.
  // The main window is passed over, since `windows` takes it down afterwards.
  ~ProgramWindowsTest() override {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget != &window() && widget->isVisible()) widget->close();
  }

  MainWindow& window() { return windows.Window(); }
  SheetView& sheet() { return windows.Sheet(); }
  QWidget* Paper() { return sheet().Paper(); }
  const SheetMarks& Marks() { return sheet().Marks(); }
  const BoxRecord& Box(int number) { return workspace.Current().Boxes(number); }
  QPoint PixelOf(float x, float y) { return sheet().FromPaper(QPointF(x, y)).toPoint(); }

  // Goes to the target in two moves, halfway first, so that the gesture sees a move before the one
  // that ends it. The modifiers go with the press and the release only; QTest::mouseMove takes
  // none.
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mousePress(Paper(), Qt::LeftButton, modifiers, from);
    QTest::mouseMove(Paper(), (from + to) / 2);
    QTest::mouseMove(Paper(), to);
    QTest::mouseRelease(Paper(), Qt::LeftButton, modifiers, to);
  }

  // Runs `during` once the popup menu `name` shows, each time it shows; counts its showings.
  int CountMenuShowings(const QString& name, std::function<void(QMenu&)> during, std::function<void()> act) {
    // The menus are children of the main window, so one and the same QMenu object is found here
    // and shown at each press. The connection below therefore has to be taken off again, or the
    // next call would count with this call's dead locals.
    QMenu* menu = window().findChild<QMenu*>(name);
    EXPECT_NE(menu, nullptr);
    int shown = 0;
    const auto connection = QObject::connect(menu, &QMenu::aboutToShow, menu, [&, menu] {
      ++shown;
      // aboutToShow comes before the menu is on the screen, so the work waits for the next turn of
      // the event loop. That also serves a menu that runs its own loop: the timer fires inside it,
      // and `during` can close the menu so that `act` returns.
      QTimer::singleShot(0, menu, [&, menu] {
        if (shown > 1) {
          menu->close();  // a second menu would be a fault: it goes away so that the test ends
          return;
        }
        QTest::qWait(30);  // the menu settles as the window system shows it
        during(*menu);
      });
    });
    act();
    // A second showing may be queued behind the first, so the loop is turned several times before
    // the count is taken. These turns also let the timer above run when `act` returned at once;
    // its lambda refers to `shown` and `during`, which end with this call.
    for (int turn = 0; turn < 20; ++turn) QApplication::processEvents();
    QObject::disconnect(connection);
    return shown;
  }

  // A right click inside the open cell editor, with the events that a real one sends it.
  void RightClickEditor(QPoint at) {
    // The mouse events go to the editor's viewport, which is the widget that receives them in a
    // scroll area. The context menu event is sent by hand between press and release: an editor
    // that answered both the press and this event would open its menu twice, and CountMenuShowings
    // would return 2.
    QWidget* port = windows.Editor().viewport();
    QTest::mousePress(port, Qt::RightButton, {}, at);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, port->mapToGlobal(at));
    QApplication::sendEvent(port, &menu);
    QTest::mouseRelease(port, Qt::RightButton, {}, at);
  }

  // Returns the path to give as the reply to the file dialog. The file name is fixed, so a second
  // call in the same test replaces the document written by the first.
  QString WriteDocument(const Document& document) {
    const QString path = folder.filePath("written.kvz");
    EXPECT_TRUE(WriteFileAtomically(path, *EncodeDocument(document, DocumentFileKind::Document)));
    return path;
  }

  // The order of these members matters: the workspace is made with the folder's path, and the
  // windows with the workspace and the prompts. Destruction runs backwards, so the windows go
  // first and the folder last.
  QTemporaryDir folder;
  Workspace workspace{folder.path()};
  ScriptedPrompts prompts;
  ProgramWindows windows{workspace, prompts, new SheetView(workspace)};
};

TEST_F(ProgramWindowsTest, ShowsTheBoxThatANameOrASwapWasDroppedOnAsTheSelection) {
  // The name row is added outside the undo history, so that the Undo at the end of each round
  // below takes back the drop and nothing else. The row is the one that dropName drops as row 1.
  workspace.ChangeNamesWithoutUndo([](NameList& names) {
    NameRow row;
    row[1] = "佐藤";
    row[kPatternColumn] = "1";
    names.Rows.append(row);
  });
  const auto dropName = [this](QPointF at) { DropNameRow(Paper(), sheet().FromPaper(at), 1); };

  // Selected before the drop: the frame, then a line.
  for (const QPoint before : {QPoint(57, 400), QPoint(150, 350)}) {
    // The frame shows resize handles and the line shows line handles, so either kind may be on.
    // Both must give way to the box's marks after the drop; the line's are checked for explicitly
    // below.
    QTest::mouseClick(Paper(), Qt::LeftButton, {}, before);
    ASSERT_TRUE(Marks().HandlesOn || Marks().LineHandles);
    dropName({5000, 1900});
    EXPECT_EQ(workspace.Selected.Kind, SelectionKind::Box);
    EXPECT_EQ(workspace.Selected.Index, 2);
    EXPECT_EQ(Box(2).Cell(1).Text, "佐藤");
    ExpectSameOutline(Marks().Shown, OutlineOfBox(Box(2)), "the outline");
    ExpectSameOutline(Marks().HandlesOn, OutlineOfBox(Box(2)), "the handles");
    EXPECT_FALSE(Marks().Line);
    EXPECT_FALSE(Marks().LineHandles);
    // Puts 二 back into the cell, so that the second round cannot find 佐藤 there merely because the
    // first round left it.
    workspace.Undo();
  }

  // The handles shown after the drop are the target box's: dragging one resizes that box by the drag alone.
  QTest::mouseClick(Paper(), Qt::LeftButton, {}, {57, 400});
  // The frame is selected again before this drop. Handles still belonging to the frame would
  // resize the frame, not box 2, when the corner is dragged.
  dropName({5000, 1900});
  const auto corner = sheet().HandleAt({6000, 2400});
  ASSERT_TRUE(corner);
  EXPECT_EQ(corner->Number, 8);
  Drag(PixelOf(6000, 2400), PixelOf(6300, 2700));
  EXPECT_FLOAT_EQ(Box(2).Left, 4500);
  // The box runs from 4500 to 6000, and the corner is dragged from 6000 to 6300. The right edge is
  // expected at 4500 + 1845 = 6345, which is 45 twips past the release point: half the 90 twips
  // that a handle measures at 100 %.
  EXPECT_NEAR(Box(2).Width, 1845, 1);  // the drag less the grab inside the handle

  // An ALT drag swaps the contents and leaves the box dropped on selected and shown.
  QTest::mouseClick(Paper(), Qt::LeftButton, {}, {150, 350});
  // The drag starts in box 1 and ends at pixel 310, which is 4650 twips and so inside box 2. With
  // a line selected beforehand, only the swap can have made box 2 the selection.
  Drag({110, 102}, {310, 102}, Qt::AltModifier);
  EXPECT_EQ(workspace.UndoTooltip(), "入替えのやり直し");
  EXPECT_EQ(workspace.Selected.Kind, SelectionKind::Box);
  EXPECT_EQ(workspace.Selected.Index, 2);
  ExpectSameOutline(Marks().Shown, OutlineOfBox(Box(2)), "the outline after the swap");
  ExpectSameOutline(Marks().HandlesOn, OutlineOfBox(Box(2)), "the handles after the swap");
}

TEST_F(ProgramWindowsTest, ARightClickOnTheOpenEditorOpensItsMenuOnceAndItsDialogsTakeTheKeys) {
  // Opens the editor on the first cell of box 1, which holds 山田陽菜.
  QTest::mouseClick(Paper(), Qt::LeftButton, {}, {150, 115});
  CellEditor& editor = windows.Editor();
  ASSERT_TRUE(editor.IsOpen());

  // Escape closes the one menu.
  EXPECT_EQ(CountMenuShowings(
                "Text編集", [](QMenu& menu) { menu.close(); },
                [&] {
                  RightClickEditor({10, 5});
                }),
            1);
  EXPECT_TRUE(editor.IsOpen());

  // 文字置換: its dialog takes the keys, the editor stays open and then shows the replaced text.
  EXPECT_EQ(CountMenuShowings(
                "Text編集",
                [&](QMenu& menu) {
                  // The menu is closed before the command runs, as it is when a user chooses an
                  // item. The action is triggered directly, so the test does not depend on where
                  // the item lies in the menu.
                  menu.close();
                  window().Action("文字置換")->trigger();
                },
                [&] {
                  RightClickEditor({10, 5});
                }),
            1);
  QWidget* replace = window().findChild<QWidget*>("FormG");
  ASSERT_NE(replace, nullptr);
  ASSERT_TRUE(replace->isVisible());
  EXPECT_TRUE(QTest::qWaitForWindowActive(replace));
  EXPECT_TRUE(editor.IsOpen());
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->window(), replace);
  // One key event carries both characters as its text, with key code 0, because there are no key
  // codes for them. It is sent to whatever has the focus, so finding the text in INTxt proves that
  // the dialog, and not the cell editor, receives what is typed.
  QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, "陽菜");
  QApplication::sendEvent(QApplication::focusWidget(), &typed);
  EXPECT_EQ(replace->findChild<QLineEdit*>("INTxt")->text(), "陽菜");
  replace->findChild<QLineEdit*>("RepTxt")->setText("花子");
  // The reply must be waiting before the click, because click() runs the command, with its
  // question, before it returns.
  prompts.Replies = {Answer::No};
  replace->findChild<QPushButton*>("CmdOK")->click();
  QApplication::processEvents();
  EXPECT_EQ(Box(1).Cell(1).Text, "山田花子");
  EXPECT_TRUE(editor.IsOpen());
  EXPECT_EQ(editor.Text(), "山田花子");
  EXPECT_EQ(workspace.UndoTooltip(), "文字置換のやり直し") << "nothing typed went into the name";

  // 文字挿入 is modal: after it the menu does not come back.
  EXPECT_EQ(CountMenuShowings(
                "Text編集",
                [&](QMenu& menu) {
                  menu.close();
                  // The timer has to be started before the action is triggered: a modal dialog
                  // holds trigger() until it closes, and the timer then fires inside the dialog's
                  // own event loop. Started afterwards, it would never get the chance to close it.
                  QTimer::singleShot(0, [this] {
                    if (QWidget* insert = QApplication::activeModalWidget()) insert->close();
                  });
                  window().Action("Text文字挿入")->trigger();
                },
                [&] {
                  RightClickEditor({10, 5});
                }),
            1);
  EXPECT_TRUE(editor.IsOpen());
  EXPECT_EQ(Box(1).Cell(1).Text, "山田花子");
}

TEST_F(ProgramWindowsTest, CharacterInsertionWorksOnWhatWasTypedIntoTheOpenEditor) {
  // A copy, not a reference: each round changes the workspace's document, and both answers must
  // start from the same cells.
  const Document before = workspace.Current();
  for (const Answer reach : {Answer::No, Answer::Yes}) {
    SCOPED_TRACE(reach == Answer::Yes ? "Yes" : "No");
    workspace.Open(before, {});
    QTest::mouseClick(Paper(), Qt::LeftButton, {}, {350, 145});
    CellEditor& editor = windows.Editor();
    ASSERT_TRUE(editor.IsOpen());
    ASSERT_EQ(editor.Box(), 2);
    ASSERT_EQ(editor.Cell(), 2);
    // The digits are only in the editor so far, as the cell has not been left. The preview and the
    // result below show that the command works on them all the same.
    QTest::keyClicks(&editor, "0312345678");

    QString preview;
    // Runs inside the modal dialog that the trigger below opens, and ends it by pressing OK. The
    // ASSERT leaves only this lambda; without a dialog, `preview` stays empty and the check after
    // the trigger fails.
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      preview = dialog->findChild<QLabel*>("Result")->text();
      // Each X stands for one character of the cell and the hyphens are put between them, so
      // 0312345678 becomes 03 - 1234 - 5678.
      dialog->findChild<QLineEdit*>("INTxt")->setText("XX-XXXX-XXXX");
      prompts.Replies = {reach};
      dialog->findChild<QPushButton*>("CmdOK")->click();
    });
    window().Action("Text文字挿入")->trigger();
    EXPECT_EQ(preview, "0312345678");
    EXPECT_EQ(Box(2).Cell(2).Text, "03-1234-5678");
    EXPECT_EQ(Box(1).Cell(2).Text, "") << "an empty cell of another box stays empty";
    ASSERT_TRUE(editor.IsOpen());
    EXPECT_EQ(editor.Text(), "03-1234-5678");

    // Leaving the cell keeps the punctuated number.
    QTest::mouseClick(Paper(), Qt::LeftButton, {}, {650, 150});
    EXPECT_FALSE(editor.IsOpen());
    EXPECT_EQ(Box(2).Cell(2).Text, "03-1234-5678");
  }
}

TEST_F(ProgramWindowsTest, TheReplacePreviewShowsTheCellAsOkWouldLeaveIt) {
  QTest::mouseClick(Paper(), Qt::LeftButton, {}, {150, 115});
  window().Action("文字置換")->trigger();
  QWidget* replace = window().findChild<QWidget*>("FormG");
  ASSERT_NE(replace, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(replace));
  auto* find = replace->findChild<QLineEdit*>("INTxt");
  auto* replacement = replace->findChild<QLineEdit*>("RepTxt");
  auto* preview = replace->findChild<QLabel*>("Result");

  // Sends one event per character, so the preview is brought up to date after each, as with real
  // typing. The key code is 0 and the character travels as the event's text, which is what a line
  // edit inserts.
  const auto type = [](QWidget* field, const QString& text) {
    for (const QChar character : text) {
      QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, character);
      QApplication::sendEvent(field, &key);
    }
  };
  // The user types the text to find, goes on to the replacement, types it and mends the first.
  find->setFocus();
  // The replacement is still empty here, so the preview is the name with the found part removed.
  type(find, "陽菜");
  EXPECT_EQ(preview->text(), "山田");
  replacement->setFocus(Qt::TabFocusReason);
  type(replacement, "花子");
  EXPECT_EQ(preview->text(), "山田花子");
  // A plain setFocus does not select the field's text, as arriving by Tab would. Backspace
  // therefore removes only 菜: the text to find is now 陽, and 山田陽菜 becomes 山田花子菜.
  find->setFocus();
  QTest::keyClick(find, Qt::Key_Backspace);
  EXPECT_EQ(preview->text(), "山田花子菜");
}

TEST_F(ProgramWindowsTest, RunsEachToolbarButtonsCommandOncePerClick) {
  struct Case {
    const char* Button;
    const char* Label;
  };
  for (const Case& button :
       {Case{"Font最適化", "文字サイズの最適化"}, Case{"CmdCenter", "ｾﾝﾀﾘﾝｸﾞ"}, Case{"CmdLeft", "左寄せ"}}) {
    SCOPED_TRACE(button.Button);
    workspace.Open(workspace.Current(), {});
    int snapshots = 0;
    // Counts the undo steps that one click takes. A button connected twice would give 2 here, and
    // the single Undo below would leave a step behind. The connection is cut before that Undo,
    // whose own signal is not to be counted, and before `snapshots` goes out of scope.
    const auto counting = QObject::connect(&workspace, &Workspace::UndoChanged, [&] { ++snapshots; });
    auto* tool = window().findChild<QToolButton*>(button.Button);
    ASSERT_NE(tool, nullptr);
    QTest::mouseClick(tool, Qt::LeftButton);
    QObject::disconnect(counting);
    EXPECT_EQ(snapshots, 1);
    EXPECT_EQ(workspace.UndoTooltip(), QString(button.Label) + "のやり直し");
    workspace.Undo();
    EXPECT_FALSE(workspace.CanUndo()) << "one undo takes the whole click back";
  }
}

TEST_F(ProgramWindowsTest, OpeningADocumentWithoutBoxesOrLinesEmptiesTheInsertTemplates) {
  // The document opened by the fixture has filled the templates. Without this, the zeros below
  // would prove nothing about opening the second document.
  ASSERT_GT(workspace.Templates.Box.Width, 0);
  Document empty = PatternDocument();
  prompts.Replies = {std::optional<QString>(WriteDocument(empty))};
  ASSERT_TRUE(window().OpenFromDialog());
  EXPECT_EQ(workspace.Templates.Box.Pattern, 0);
  EXPECT_EQ(workspace.Templates.Box.Width, 0);
  EXPECT_TRUE(workspace.Templates.Box.Cell(1).Kind.isEmpty());
  EXPECT_EQ(workspace.Templates.Line.X2, 0);

  CountMenuShowings(
      "用紙編集", [](QMenu& menu) { menu.close(); },
      [&] {
        QTest::mouseClick(Paper(), Qt::RightButton, {}, {300, 300});
      });
  // The insertion goes where the paper was last pressed, so the right click has to come first; its
  // menu is closed without a choice and the command triggered on its own.
  window().Action("箱の挿入")->trigger();
  ASSERT_EQ(workspace.Current().Boxes.Count(), 1);
  EXPECT_NE(workspace.Current().Boxes(1).Width, 1500) << "no box of the document before";
}

// With nothing to copy, an inserted box and line are made as a generation makes them, from the document's
// defaults, so that the box takes a name at once.
TEST_F(ProgramWindowsTest, InsertsAUsableBoxAndLineIntoADocumentWithoutAny) {
  Document empty;  // no box, no line, no pattern
  empty.Header.DefaultBoxShape = BoxShape::Rounded;
  empty.Header.DefaultBorderColour = 0x0000FF;
  empty.Header.DefaultFillColour = 0xC0FFFF;
  empty.Header.DefaultBorderWidth = 2;
  empty.Header.DefaultCentred = false;
  empty.Header.DefaultLineWidth = 2;
  prompts.Replies = {std::optional<QString>(WriteDocument(empty))};
  ASSERT_TRUE(window().OpenFromDialog());

  // Gives the insert commands their place. A press at pixel (300, 300) puts the box at 300 × 15 =
  // 4500 twips each way, and one at (300, 600) starts the line at (4500, 9000).
  const auto pressPaper = [&](QPoint at) {
    CountMenuShowings(
        "用紙編集", [](QMenu& menu) { menu.close(); },
        [&] { QTest::mouseClick(Paper(), Qt::RightButton, {}, at); });
  };
  pressPaper({300, 300});
  window().Action("箱の挿入")->trigger();
  ASSERT_EQ(workspace.Current().Boxes.Count(), 1);
  const DocumentHeader& header = workspace.Current().Header;
  // The document came without a pattern, and a box needs one to have cells. The insertion
  // therefore adds pattern 1 and makes it the current one before the box refers to it.
  ASSERT_EQ(header.PatternCount, 1) << "the default pattern of two cells stacked";
  EXPECT_EQ(header.ItemCount[1], 2);
  EXPECT_EQ(workspace.CurrentPattern, 1);
  const BoxRecord& box = Box(1);
  EXPECT_EQ(box.Pattern, 1);
  EXPECT_FLOAT_EQ(box.Left, 4500);
  EXPECT_FLOAT_EQ(box.Top, 4500);
  EXPECT_FLOAT_EQ(box.Width, 2535);
  EXPECT_FLOAT_EQ(box.Height, 1575);
  EXPECT_EQ(box.Shape, BoxShape::Rounded);
  EXPECT_EQ(box.BorderColour, 0x0000FFU);
  EXPECT_EQ(box.FillColour, 0xC0FFFFU);
  EXPECT_EQ(box.BorderWidth, 2);
  for (int item = 1; item <= 2; ++item) {
    SCOPED_TRACE(item);
    const TextRecord& cell = box.Cell(item);
    EXPECT_TRUE(cell.InUse);
    EXPECT_EQ(cell.Kind, "T");
    EXPECT_FALSE(cell.Centred);
    // The header sets shape, colours, border width and centring, but the font of the cells comes
    // from CellFontTemplate.
    EXPECT_EQ(cell.FontName, CellFontTemplate().FontName);
    EXPECT_FLOAT_EQ(cell.FontSize, CellFontTemplate().FontSize);
    EXPECT_GT(cell.Left, box.Left);
    EXPECT_LT(cell.Left + cell.Width, box.Left + box.Width);
    EXPECT_GT(cell.Height, 500);
  }
  // Together with the margins checked in the loop, this shows that the two cells lie inside the
  // box, one above the other without overlapping.
  EXPECT_LT(box.Cell(1).Top + box.Cell(1).Height, box.Cell(2).Top);
  EXPECT_EQ(workspace.UndoTooltip(), "箱の挿入のやり直し");

  // The box takes a name.
  QTest::mouseClick(Paper(), Qt::LeftButton, {}, {380, 320});
  ASSERT_TRUE(windows.Editor().IsOpen());
  QTest::keyClicks(&windows.Editor(), "Sato");
  // Return stores the first cell and moves the editor on to the second, so the new box behaves
  // like one that was generated.
  QTest::keyClick(&windows.Editor(), Qt::Key_Return);
  EXPECT_EQ(Box(1).Cell(1).Text, "Sato");
  EXPECT_EQ(windows.Editor().Cell(), 2);

  pressPaper({300, 600});
  window().Action("線の挿入")->trigger();
  ASSERT_EQ(workspace.Current().Lines.Count(), 1);
  const LineRecord& line = workspace.Current().Lines(1);
  EXPECT_FLOAT_EQ(line.X1, 4500);
  EXPECT_FLOAT_EQ(line.Y1, 9000);
  // The new line is level and 600 twips long, starting at the pressed point.
  EXPECT_FLOAT_EQ(line.X2, 5100);
  EXPECT_FLOAT_EQ(line.Y2, 9000);
  EXPECT_EQ(line.PenWidth, 2);
  EXPECT_EQ(line.PenStyle, LineStyle::Solid);
  EXPECT_EQ(line.Colour, kBlack);
}

TEST_F(ProgramWindowsTest, KeepsTheHandlesWhereTheyWereWhileAnObjectIsDragged) {
  struct Case {
    const char* What;
    QPoint Press;
    // Holds its own copy of the outline, so it still tells the old place after the drag has moved
    // the object.
    Outline Before;
  };
  const Frame frame = DrawingFrame(workspace.Current().Header);
  for (const Case& dragged :
       {Case{"box", {100, 145}, OutlineOfBox(Box(1))}, Case{"picture", {450, 450}, {6000, 6000, 1500, 1500}},
        Case{"frame", {57, 400}, {frame.Left, frame.Top, frame.Width, frame.Height}}}) {
    SCOPED_TRACE(dragged.What);
    QTest::mousePress(Paper(), Qt::LeftButton, {}, dragged.Press);
    QTest::mouseMove(Paper(), dragged.Press + QPoint(20, 20));
    QTest::mouseMove(Paper(), dragged.Press + QPoint(40, 30));
    // The pointer has gone 40 pixels to the right, which is 40 × 15 = 600 twips. While the button
    // is down only the outline moves; the handles join it at the release.
    EXPECT_FLOAT_EQ(Marks().Shown->Left, dragged.Before.Left + 600) << "the outline follows";
    ExpectSameOutline(Marks().HandlesOn, dragged.Before, "the handles stay");
    QTest::mouseRelease(Paper(), Qt::LeftButton, {}, dragged.Press + QPoint(40, 30));
    ExpectSameOutline(Marks().HandlesOn, *Marks().Shown, "the handles at the release");
    EXPECT_FLOAT_EQ(Marks().HandlesOn->Left, dragged.Before.Left + 600);
    // Takes the move back, so that the next object is dragged in an unchanged document; the
    // frame's outline was worked out before the loop.
    workspace.Undo();
  }
}

TEST_F(ProgramWindowsTest, ShowsAPictureJustInsertedOrPastedAsTheSelection) {
  QImage picture(30, 20, QImage::Format_RGB32);
  picture.fill(Qt::red);
  const QString file = folder.filePath("logo.bmp");
  ASSERT_TRUE(picture.save(file, "BMP"));
  struct Case {
    const char* Item;
    QPoint At;
  };
  for (const Case& added : {Case{"画像挿入", {600, 300}}, Case{"画像貼付", {700, 600}}}) {
    SCOPED_TRACE(added.Item);
    // The clipboard and the file reply below are both made ready in each round, so that either
    // command finds its picture.
    QApplication::clipboard()->setImage(picture);
    QMenu* paper = window().findChild<QMenu*>("用紙編集");
    CountMenuShowings(
        "用紙編集", [](QMenu& menu) { menu.close(); },
        [&] { QTest::mouseClick(Paper(), Qt::RightButton, {}, added.At); });
    ASSERT_FALSE(paper->isVisible());
    prompts.Replies = {std::optional<QString>(file)};
    window().Action(added.Item)->trigger();
    // A new picture is added at the end, so the count after the command is also its number.
    const int number = workspace.Current().Pictures.Count();
    const PictureRecord& record = workspace.Current().Pictures(number);
    EXPECT_EQ(workspace.Selected.Kind, SelectionKind::Picture);
    EXPECT_EQ(workspace.Selected.Index, number);
    const Outline expected{record.Left, record.Top, record.Width, record.Height};
    ExpectSameOutline(Marks().Shown, expected, "the outline");
    ExpectSameOutline(Marks().HandlesOn, expected, "the handles");
  }
}

TEST_F(ProgramWindowsTest, HidesTheOutlineButKeepsTheHandlesAfterTheFrameIsResized) {
  QTest::mouseClick(Paper(), Qt::LeftButton, {}, {57, 400});
  const Frame before = DrawingFrame(workspace.Current().Header);
  const QPoint corner = PixelOf(before.Left, before.Top);
  ASSERT_EQ(sheet().HandleAt(sheet().ToPaper(corner))->Number, 7);
  Drag(corner, corner + QPoint(30, 40));
  EXPECT_EQ(workspace.UndoTooltip(), "サイズ変更のやり直し");
  const Frame after = DrawingFrame(workspace.Current().Header);
  // The drag of 30 pixels is 450 twips. The tolerance of 20 covers the rounding of the corner to a
  // whole pixel. The width must shrink by about as much, since the opposite edge stays in place.
  EXPECT_NEAR(after.Left, before.Left + 450, 20);
  EXPECT_LT(after.Width, before.Width - 400);
  EXPECT_FALSE(Marks().Shown) << "the dotted frame shows without the outline over it";
  ExpectSameOutline(Marks().HandlesOn, {after.Left, after.Top, after.Width, after.Height}, "the handles");

  // The handles still resize the frame.
  const QPoint moved = PixelOf(after.Left, after.Top);
  ASSERT_TRUE(sheet().HandleAt(sheet().ToPaper(moved)));
  Drag(moved, moved - QPoint(15, 0));
  EXPECT_NEAR(DrawingFrame(workspace.Current().Header).Left, after.Left - 225, 20);
}

TEST_F(ProgramWindowsTest, ReloadsTheBoxWindowsOnlyForABoxPressedWithoutAlt) {
  QTest::mouseClick(Paper(), Qt::LeftButton, {}, {100, 145});
  window().Action("箱の座標")->trigger();
  auto* position = window().findChild<BoxPositionDialog*>("FormE");
  ASSERT_NE(position, nullptr);
  QApplication::processEvents();
  EXPECT_EQ(position->Target().Number(workspace), 1);

  QTest::mouseClick(Paper(), Qt::LeftButton, Qt::AltModifier, {300, 145});
  // Events are run before each check, so that a reload still in the queue has happened by then.
  // Without this, the check after the ALT press could pass merely because it came too early.
  QApplication::processEvents();
  ASSERT_TRUE(position->isVisible());
  EXPECT_EQ(position->Target().Number(workspace), 1) << "an ALT press reloads nothing";

  QTest::mouseClick(Paper(), Qt::LeftButton, {}, {300, 145});
  QApplication::processEvents();
  EXPECT_EQ(position->Target().Number(workspace), 2);

  // A line pressed with ALT closes it, as any line does.
  QTest::mouseClick(Paper(), Qt::LeftButton, Qt::AltModifier, {150, 350});
  QApplication::processEvents();
  EXPECT_FALSE(position->isVisible());
}

TEST_F(ProgramWindowsTest, TheAllBoxesButtonsLeaveNoBoxShownAsSelected) {
  for (const char* button : {"CmdBoxType", "Cmd仕切り"}) {
    SCOPED_TRACE(button);
    QTest::mouseClick(Paper(), Qt::LeftButton, {}, {100, 145});
    // Marks must be on before the button is clicked, or finding them off afterwards would show
    // nothing.
    ASSERT_TRUE(Marks().HandlesOn);
    QTest::mouseClick(window().findChild<QToolButton*>(button), Qt::LeftButton);
    EXPECT_EQ(workspace.Selected.Index, 0);
    EXPECT_FALSE(Marks().Shown);
    EXPECT_FALSE(Marks().HandlesOn);
  }
}

TEST_F(ProgramWindowsTest, HandlesLeftOverFromAnObjectNoLongerSelectedResizeNothing) {
  // The picture's comment item lets go of the picture, whose marks stay under its menu.
  CountMenuShowings(
      "画像編集", [](QMenu& menu) { menu.close(); },
      [&] {
        QTest::mouseClick(Paper(), Qt::RightButton, {}, {450, 450});
      });
  window().Action("画像上コメント挿入")->trigger();
  ASSERT_EQ(workspace.Selected.Kind, SelectionKind::None);
  // The state under test: the handles are still drawn and HandleAt still finds them, but no object
  // is selected. A resize has to go by the selection and not by the marks alone.
  ASSERT_TRUE(Marks().HandlesOn);
  const QPoint corner = PixelOf(7500, 7500);
  ASSERT_TRUE(sheet().HandleAt(sheet().ToPaper(corner)));
  // A drag of 20 pixels is 300 twips, so a resize that did take place would show clearly in the
  // picture's width of 1500.
  Drag(corner, corner + QPoint(20, 20));
  EXPECT_FALSE(workspace.CanUndo()) << "no empty undo step";
  EXPECT_FLOAT_EQ(workspace.Current().Pictures(1).Width, 1500);
}

}  // namespace
}  // namespace tovami

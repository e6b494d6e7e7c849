// Japanese typed through an input method, with its events in the order that real input methods send them
// when the user clicks another box while a name is still being composed.

#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QTest>
#include <QTextEdit>

#include "dialogs/texts/comment_dialog.h"
#include "mainwindow/editor/editor_fixture.h"
#include "mainwindow/gestures/sheet_gestures.h"
#include "support/scripted_prompts.h"
#include "ui/input_composition.h"

namespace tovami {
namespace {

class InputMethodTest : public EditorTest {
 protected:
  InputMethodTest() { EXPECT_TRUE(QTest::qWaitForWindowExposed(&view)); }

  QPoint CellPoint(int box, int item) {
    const TextRecord& cell = Stored(box, item);
    return view.FromPaper(QRectF(cell.Left, cell.Top, cell.Width, cell.Height)).center().toPoint();
  }
  void Click(int box, int item) { QTest::mouseClick(view.Paper(), Qt::LeftButton, {}, CellPoint(box, item)); }
  // The input method's events go to the focus.
  static void Compose(const QString& text, QObject* to = QApplication::focusObject()) {
    QInputMethodEvent composing(text, {});
    QApplication::sendEvent(to, &composing);
  }
  static void CommitToFocus(const QString& text, QObject* to = QApplication::focusObject()) {
    QInputMethodEvent committed;
    committed.setCommitString(text);
    QApplication::sendEvent(to, &committed);
  }

  SheetGestures gestures{workspace, view};
};

TEST_F(InputMethodTest, AComposedNameGoesIntoTheBoxItWasTypedInWhateverTheInputMethodSends) {
  struct Case {
    const char* Name;
    bool CommitsAtTheClick;  // Qt commits what is composed as the press moves the focus
    bool CommitsAfterReset;  // the input method commits it once more, into the editor over the clicked box
  };
  const Case cases[] = {
      {"commit, reset, commit again", true, true},
      {"commit at the click only", true, false},
      {"still composing, commit after the reset", false, true},
      {"still composing, nothing more", false, false},
  };
  for (const Case& given : cases) {
    SCOPED_TRACE(given.Name);
    workspace.Open(EditorDocument(), QString());
    Click(1, 1);
    ASSERT_EQ(Edited(), (CellAddress{1, 1}));
    Compose("さ");
    Compose("さとう");
    if (given.CommitsAtTheClick) CommitToFocus("さとう");
    Click(3, 1);
    if (given.CommitsAfterReset) CommitToFocus("さとう");

    EXPECT_EQ(Stored(1, 1).Text, "1-1さとう");
    ASSERT_EQ(Edited(), (CellAddress{3, 1}));
    EXPECT_EQ(editor.Text(), "3-1");
    EXPECT_TRUE(InputComposition::Watch().ComposingIn(&editor).isEmpty());
    // The next name is the user's own, also when it is the same text.
    Compose("さとう");
    CommitToFocus("さとう");
    EXPECT_EQ(editor.Text(), "3-1さとう");
    Q_EMIT view.Pressed();
    EXPECT_EQ(Stored(3, 1).Text, "3-1さとう");
  }
}

TEST_F(InputMethodTest, ANameComposedInTheCommentEditorStaysThereWhenABoxIsClicked) {
  ScriptedPrompts prompts;
  CommentDialog dialog(workspace, prompts);
  dialog.show();
  auto* comment = dialog.findChild<QTextEdit*>("RTextBox1");
  ASSERT_NE(comment, nullptr);
  Compose("さとう", comment);
  CommitToFocus("さとう", comment);  // as the focus leaves the dialog for the sheet
  Click(3, 1);
  ASSERT_EQ(Edited(), (CellAddress{3, 1}));
  CommitToFocus("さとう", &editor);  // the input method's answer to the reset
  EXPECT_EQ(comment->toPlainText(), "さとう");
  EXPECT_EQ(editor.Text(), "3-1");
}

TEST_F(InputMethodTest, EnterAfterAConversionStoresItOnceAndMovesOn) {
  Click(1, 1);
  editor.SetText({});
  Compose("さとう");
  Compose("佐藤");
  CommitToFocus("佐藤");
  Press(Qt::Key_Return);
  EXPECT_EQ(Stored(1, 1).Text, "佐藤");
  EXPECT_EQ(Edited(), (CellAddress{1, 2}));
  EXPECT_EQ(editor.Text(), "1-2");
}

TEST_F(InputMethodTest, TheCursorRectangleIsWhereTheTextCursorIsDrawn) {
  Click(1, 1);
  Compose("さとう");
  QInputMethodQueryEvent query(Qt::ImCursorRectangle);  // as the input method asks
  QApplication::sendEvent(&editor, &query);
  const QRect reported = query.value(Qt::ImCursorRectangle).toRect();
  const QRect drawn = editor.cursorRect().translated(editor.viewport()->pos());
  EXPECT_EQ(reported, drawn);
  // The cell is taller than its line: the text, and its cursor, lie centred down the editor.
  EXPECT_GT(reported.top(), 0);
  EXPECT_LT(qAbs(reported.center().y() - editor.height() / 2), 3);
}

}  // namespace
}  // namespace tovami

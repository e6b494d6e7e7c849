#include "mainwindow/editor/cell_editor.h"

#include <QFocusEvent>
#include <QInputMethodEvent>

#include "editor_fixture.h"
#include "engine/text/rich_text_fonts.h"

namespace tovami {
namespace {

TEST_F(EditorTest, OpensExactlyOverTheCellInItsFontAtTheZoom) {
  for (const float zoom : {1.0F, 2.0F}) {
    workspace.SetZoom(zoom);
    Q_EMIT view.CellEditRequested(2, 3);
    ASSERT_TRUE(editor.IsOpen());
    const TextRecord& cell = Stored(2, 3);
    const QRectF expected = view.FromPaper(QRectF(cell.Left, cell.Top, cell.Width, cell.Height));
    EXPECT_LE(std::abs(editor.x() - expected.x()), 0.5) << zoom;
    EXPECT_LE(std::abs(editor.y() - expected.y()), 0.5) << zoom;
    EXPECT_LE(std::abs(editor.width() - expected.width()), 1) << zoom;
    EXPECT_LE(std::abs(editor.height() - expected.height()), 1) << zoom;
    EXPECT_EQ(editor.parentWidget(), view.Paper());
    EXPECT_EQ(editor.objectName(), "Text1");
    EXPECT_EQ(editor.toPlainText(), "2-3");
    // 10 pt at the zoom: 20 twips to the point, 15 twips to the pixel at 100 %.
    const QFont font = FontOfText(*editor.document());
    EXPECT_NEAR(QFontInfo(font).pixelSize(), 10 * 20 * zoom / 15, 1) << zoom;
    EXPECT_EQ(editor.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(workspace.Selected.Kind, SelectionKind::Cell);
    EXPECT_EQ(workspace.Selected.Index, 2);
    EXPECT_EQ(workspace.Selected.Cell, 3);
  }
}

TEST_F(EditorTest, EnterStoresEachChangedCellAsOneStepAndWalksTheBoxesInReadingOrder) {
  QSignalSpy hints(&editor, &CellEditor::Hint);
  editor.Open(1, 1);
  const std::vector<CellAddress> walk = {{1, 2}, {3, 1}, {3, 2}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {1, 1}};
  for (const CellAddress expected : walk) {
    Press(Qt::Key_Return);
    EXPECT_EQ(Edited(), expected) << expected.Box << "-" << expected.Item;
  }
  EXPECT_EQ(UndoSteps(), 0);  // nothing typed, nothing stored
  ASSERT_GE(hints.count(), 2);
  EXPECT_EQ(hints.at(0).at(0).toString(), "項目間の入れ替えは「Altｷｰ」を押しながらﾄﾞﾗｯｸﾞ＆ﾄﾞﾛｯﾌﾟ");
  EXPECT_EQ(hints.at(1).at(0).toString(), "次の項目への移動は「Enterｷｰ」か、「Altｷｰ」+ (「→」OR「←」)");

  editor.SetText({});
  Commit("山田 ");
  Type("Hanako");
  Press(Qt::Key_Return);
  editor.SetText("090-1234");
  Press(Qt::Key_Enter);
  EXPECT_EQ(Stored(1, 1).Text, "山田 Hanako");
  EXPECT_EQ(Stored(1, 2).Text, "090-1234");
  EXPECT_EQ(UndoSteps(), 2);
  EXPECT_EQ(workspace.UndoTooltip(), "項目修正のやり直し");
  EXPECT_TRUE(hints.contains(QVariantList{"箱の中身の移動は「ALT」ｷｰを押しながらﾄﾞﾗｯｸﾞｱﾝﾄﾞﾄﾞﾛｯﾌﾟ"}));
  workspace.Undo();
  EXPECT_EQ(Stored(1, 2).Text, "1-2");
  EXPECT_EQ(Stored(1, 1).Text, "山田 Hanako");
}

TEST_F(EditorTest, ShiftOrAltWithTheArrowsStepsOtherCombinationsMoveTheCaret) {
  editor.Open(1, 1);
  Press(Qt::Key_Left, Qt::AltModifier);  // back from the first cell of the first box: the last of the last
  EXPECT_EQ(Edited(), (CellAddress{2, 4}));
  Press(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(Edited(), (CellAddress{1, 1}));
  for (int step = 0; step < 4; ++step) Press(Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(Edited(), (CellAddress{2, 1}));
  Press(Qt::Key_Left, Qt::ShiftModifier);  // from item 1 of box 2 to the last item of box 3 before it
  EXPECT_EQ(Edited(), (CellAddress{3, 2}));
  for (const Qt::KeyboardModifiers modifiers :
       {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::AltModifier | Qt::ShiftModifier,
        Qt::KeyboardModifiers(Qt::NoModifier)}) {
    Press(Qt::Key_Right, modifiers);
    EXPECT_EQ(Edited(), (CellAddress{3, 2}));
  }
  // A moved box takes its new place in the order at the next step.
  workspace.Change("箱移動", [](Document& document) {
    BoxRecord& box = document.Boxes(2);
    box.Left = 100;
    LayoutBoxCells(document.Header, box);
  });
  Press(Qt::Key_Return);  // box 2 now comes before box 3, so the step goes round to box 1
  EXPECT_EQ(Edited(), (CellAddress{1, 1}));
}

TEST_F(EditorTest, EnterThatBelongsToAConversionNeitherMovesNorStores) {
  editor.Open(1, 1);
  editor.SetText({});
  QInputMethodEvent composing("やまだ", {});
  QApplication::sendEvent(&editor, &composing);
  Press(Qt::Key_Return);
  Press(Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(Edited(), (CellAddress{1, 1}));
  EXPECT_EQ(UndoSteps(), 0);

  Commit("山田");
  EXPECT_EQ(editor.Text(), "山田");
  EXPECT_EQ(Edited(), (CellAddress{1, 1}));
  EXPECT_EQ(UndoSteps(), 0);

  Press(Qt::Key_Return);  // the conversion is over: this one moves on
  EXPECT_EQ(Edited(), (CellAddress{1, 2}));
  EXPECT_EQ(Stored(1, 1).Text, "山田");
}

TEST_F(EditorTest, StoreKeepsTheEditorOpenWithItsTextAndStoresNothingTwice) {
  editor.Open(3, 2);
  editor.SetText("佐藤\r\n一郎");
  editor.Store();  // as before a save, a print or a close
  EXPECT_EQ(Stored(3, 2).Text, "佐藤\r\n一郎");
  EXPECT_TRUE(editor.IsOpen());
  EXPECT_EQ(editor.Text(), "佐藤\r\n一郎");
  EXPECT_EQ(UndoSteps(), 1);
  Q_EMIT view.Pressed();  // leaving the cell finds nothing new
  EXPECT_FALSE(editor.IsOpen());
  EXPECT_EQ(UndoSteps(), 1);

  // A text that a cell keeps with other line ends, or with a no-break space, is no change by itself.
  workspace.Change("項目修正", [](Document& document) { document.Boxes(1).Cell(1).Text = "a\nb\u00A0c"; });
  const int before = UndoSteps();
  editor.Open(1, 1);
  Q_EMIT view.Pressed();
  EXPECT_EQ(UndoSteps(), before);
  EXPECT_EQ(Stored(1, 1).Text, "a\nb\u00A0c");
}

TEST_F(EditorTest, LeavingByFocusStoresButAPopupMenuKeepsTheCellOpen) {
  editor.Open(2, 2);
  editor.SetText("鈴木");
  QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
  QApplication::sendEvent(&editor, &popup);
  EXPECT_TRUE(editor.IsOpen());
  editor.KeepOpenDuring([&] {
    QFocusEvent dialog(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&editor, &dialog);
  });
  EXPECT_TRUE(editor.IsOpen());
  EXPECT_EQ(UndoSteps(), 0);
  QFocusEvent click(QEvent::FocusOut, Qt::MouseFocusReason);
  QApplication::sendEvent(&editor, &click);
  EXPECT_FALSE(editor.IsOpen());
  EXPECT_FALSE(editor.isVisible());
  EXPECT_EQ(Stored(2, 2).Text, "鈴木");
}

TEST_F(EditorTest, FollowsItsBoxByIdentityAndClosesWithoutWritingOnceItIsGone) {
  editor.Open(3, 1);
  editor.SetText("高橋");
  workspace.Change("箱の削除", [](Document& document) { document.Boxes(1).InUse = false; });
  EXPECT_EQ(Edited(), (CellAddress{2, 1}));  // box 3 is box 2 now
  const TextRecord& cell = Stored(2, 1);
  EXPECT_NEAR(editor.x(), view.FromPaper(QPointF(cell.Left, cell.Top)).x(), 0.5);
  Press(Qt::Key_Return);
  EXPECT_EQ(Stored(2, 1).Text, "高橋");
  EXPECT_EQ(Stored(1, 1).Text, "2-1");

  // An undo takes the box back to what it was: the edited record is no more.
  editor.SetText("伊藤");
  workspace.Undo();
  EXPECT_FALSE(editor.IsOpen());
  for (const BoxRecord& box : workspace.Current().Boxes)
    for (const TextRecord& item : box.Cells) EXPECT_NE(item.Text, "伊藤");
}

TEST_F(EditorTest, OpeningAnotherCellHoldsItsBoxThroughTheStoreOfTheCellLeft) {
  // A box left deleted by a change that did not compact goes when the next change compacts.
  Document document = EditorDocument();
  document.Boxes(1).InUse = false;
  workspace.Open(document, QString());
  editor.Open(2, 1);
  editor.SetText("変更");
  editor.Open(3, 2);  // storing box 2 compacts: box 3 becomes box 2
  EXPECT_EQ(Stored(1, 1).Text, "変更");
  EXPECT_EQ(Edited(), (CellAddress{2, 2}));
  EXPECT_EQ(editor.Text(), "3-2");
}

TEST_F(EditorTest, ShowsACellTextChangedElsewhereUnlessSomethingWasTyped) {
  editor.Open(2, 1);
  workspace.Change("文字の挿入", [](Document& document) { document.Boxes(2).Cell(1).Text = "TEL 2-1"; });
  EXPECT_EQ(editor.Text(), "TEL 2-1");
  Type("0");
  workspace.Change("文字の色", [](Document& document) { document.Boxes(2).Cell(1).TextColour = 0x0000FF; });
  EXPECT_EQ(editor.Text(), "TEL 2-10");
  EXPECT_EQ(editor.palette().color(QPalette::Text), QColor(Qt::red));
  EXPECT_EQ(SingleColourOf(*editor.document()), QColor(Qt::red));
}

}  // namespace
}  // namespace tovami

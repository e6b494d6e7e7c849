/*
 * Simulated mouse input on the paper of a SheetView drives SheetGestures, and the outcome is read
 * back from the Workspace: box, line and picture positions, the selection, the group, the copy
 * source and the undo tooltip. The tests give points in pixels and expect twips; at zoom 1 a pixel
 * is 15 twips, so pixel (100, 145) is twip (1500, 2175). What a running gesture shows is read from
 * view.Marks(), apart from the stored document. Workspace::Undo both counts the steps a gesture
 * took and restores the sheet for the next part of a test.
 */
#include "mainwindow/gestures/sheet_gestures.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <array>

#include "engine/model/workspace.h"
#include "engine/sheet/sheet_fixture.h"
#include "ui/sheet_view.h"

namespace tovami {
namespace {

// The gesture sheet of sheet_fixture.h.
class SheetGesturesTest : public testing::Test {
 protected:
  SheetGesturesTest() {
    Document document = GestureDocument();
    document.Boxes(1).Cell(1).Text = "一";
    document.Boxes(2).Cell(1).Text = "二";
    workspace.Open(document, {});
    view.resize(1000, 800);
    view.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
  }

  QWidget* Paper() { return view.Paper(); }
  const BoxRecord& Box(int number) { return workspace.Current().Boxes(number); }
  // The button goes down at `from`, passes the halfway point and comes up at `to`, so a gesture
  // sees two moves rather than a jump. The moves carry no modifiers; ALT or SHIFT is given at the
  // press and the release alone.
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mousePress(Paper(), Qt::LeftButton, modifiers, from);
    QTest::mouseMove(Paper(), (from + to) / 2);
    QTest::mouseMove(Paper(), to);
    QTest::mouseRelease(Paper(), Qt::LeftButton, modifiers, to);
  }

  QTemporaryDir folder;
  Workspace workspace{folder.path()};
  SheetView view{workspace};
  SheetGestures gestures{workspace, view};
};

TEST_F(SheetGesturesTest, MovesABoxInOneUndoStepWithoutDrawingDuringTheMove) {
  const int drawn = view.DrawingsMade();
  QTest::mousePress(Paper(), Qt::LeftButton, {}, {100, 145});
  // Five moves of 10 pixels add up to 50 pixels, or 750 twips, which takes the left edge from 1500
  // to 2250 and the top likewise.
  for (int step = 1; step <= 5; ++step) QTest::mouseMove(Paper(), QPoint(100 + 10 * step, 145 + 10 * step));
  EXPECT_EQ(view.DrawingsMade(), drawn);
  EXPECT_FLOAT_EQ(view.Marks().Shown->Left, 2250);  // the outline follows, the box stays
  EXPECT_FLOAT_EQ(Box(1).Left, 1500);
  QTest::mouseRelease(Paper(), Qt::LeftButton, {}, {150, 195});

  EXPECT_EQ(view.DrawingsMade(), drawn + 1);
  EXPECT_FLOAT_EQ(Box(1).Left, 2250);
  EXPECT_FLOAT_EQ(Box(1).Top, 2250);
  EXPECT_FLOAT_EQ(Box(1).Cell(1).Left, 2260);
  EXPECT_EQ(workspace.UndoTooltip(), "箱移動のやり直し");
  workspace.Undo();
  // One undo empties the ring, so the five moves and the release together made one step.
  EXPECT_FALSE(workspace.CanUndo());
  EXPECT_FLOAT_EQ(Box(1).Left, 1500);
}

TEST_F(SheetGesturesTest, CommitsAClickOnABoxButNotAFrameMovedByTwoTwips) {
  QTest::mouseClick(Paper(), Qt::LeftButton, {}, {100, 145});
  // The box has not moved, yet the click counts as a move of zero length: it adds an undo step and
  // marks the document modified. The resize test has to allow for that step.
  EXPECT_EQ(workspace.UndoTooltip(), "箱移動のやり直し");
  EXPECT_TRUE(workspace.Modified());
  EXPECT_FLOAT_EQ(Box(1).Left, 1500);
  EXPECT_TRUE(view.Marks().HandlesOn);

  // The frame's left edge lies at 850.5 twips, pixel 56.7.
  workspace.Undo();
  QTest::mouseClick(Paper(), Qt::LeftButton, {}, {57, 400});
  EXPECT_FALSE(workspace.CanUndo());
  Drag({57, 400}, {67, 400});
  EXPECT_EQ(workspace.UndoTooltip(), "描画枠の移動のやり直し");
  // The margin is kept in centimetres of 567 twips: 1.5 gives the 850.5 above, and 10 pixels add
  // 150 twips. Box 1 moves along with the frame by the same 150, from 1500 to 1650.
  EXPECT_FLOAT_EQ(workspace.Current().Header.Margins[kLeftMargin], 1.5F + 150.0F / 567);
  EXPECT_FLOAT_EQ(Box(1).Left, 1650);
}

TEST_F(SheetGesturesTest, TakesAGroupWithTheBandAndMovesIt) {
  // The band covers twips 1350 to 3150 across and 1350 to 2550 down, which encloses box 1 at 1500
  // to 3000 and 1500 to 2400 while leaving box 2 out.
  Drag({90, 90}, {210, 170});
  ASSERT_EQ(workspace.Group.size(), 1U);
  EXPECT_TRUE(view.Marks().Band);
  ASSERT_EQ(view.Marks().Members.size(), 1U);

  // The second box is deleted and the first becomes its number: the group follows its box.
  workspace.Change("削除", [](Document& document) {
    // After the swap number 1 is the former second box, and that one is marked unused. The grouped
    // box is back at number 1 once the unused record is gone; its later Left of 1500 + 150 shows
    // that it is the same box.
    std::swap(document.Boxes.Vector()[0], document.Boxes.Vector()[1]);
    document.Boxes(1).InUse = false;
  });
  ASSERT_EQ(workspace.Group.size(), 1U);
  EXPECT_EQ(workspace.Group[0].Index, 1);

  const int drawn = view.DrawingsMade();
  QSignalSpy selections(&workspace, &Workspace::SelectionChanged);
  QTest::mousePress(Paper(), Qt::LeftButton, {}, {150, 130});
  EXPECT_EQ(workspace.Selected.Kind, SelectionKind::Group);
  EXPECT_EQ(selections.count(), 0) << "the tool windows are not told of the group's press";
  QTest::mouseMove(Paper(), {160, 140});
  EXPECT_FLOAT_EQ(view.Marks().Members[0].Left, 1650);
  EXPECT_EQ(view.DrawingsMade(), drawn);
  QTest::mouseRelease(Paper(), Qt::LeftButton, {}, {160, 140});
  EXPECT_EQ(workspace.UndoTooltip(), "グループ移動のやり直し");
  EXPECT_FLOAT_EQ(Box(1).Left, 1650);
  EXPECT_FLOAT_EQ(Box(1).Top, 1650);
  EXPECT_FLOAT_EQ(view.Marks().Band->Left, 1500);
  EXPECT_EQ(workspace.Group.size(), 1U);

  // A band over empty paper leaves no group.
  QTest::mouseClick(Paper(), Qt::LeftButton, {}, {600, 600});  // ends the shown group
  Drag({600, 600}, {650, 650});
  EXPECT_TRUE(workspace.Group.empty());
  EXPECT_FALSE(view.Marks().Band);
}

TEST_F(SheetGesturesTest, ResizesABoxByItsCornerHandle) {
  QTest::mouseClick(Paper(), Qt::LeftButton, {}, {100, 145});
  // Handle 8 of box 1 spans twips 2955 to 3045 across and 2355 to 2445 down.
  Drag({200, 160}, {230, 190});
  EXPECT_EQ(workspace.UndoTooltip(), "サイズ変更のやり直し");
  // The corner follows the drop point measured from the handle's near edge, not from the press:
  // dropping at twip 3450 adds 3450 - 2955 = 495 to the width of 1500, giving 1995. The height
  // gains 2850 - 2355 = 495 in the same way.
  EXPECT_FLOAT_EQ(Box(1).Width, 1500 + 3450 - 2955);
  EXPECT_FLOAT_EQ(Box(1).Height, 900 + 2850 - 2355);

  // A handle dropped on itself changes nothing.
  workspace.Undo();
  // The first undo took back the new size, this one the step that the click on the box had made.
  workspace.Undo();
  QTest::mouseClick(Paper(), Qt::LeftButton, {}, {100, 145});
  // Pixel (201, 161) is twip (3015, 2415), still inside the handle's span, so no resize is stored.
  Drag({200, 160}, {201, 161});
  workspace.Undo();  // the click
  EXPECT_FALSE(workspace.CanUndo());
  EXPECT_FLOAT_EQ(Box(1).Width, 1500);
}

TEST_F(SheetGesturesTest, SwapsBoxContentsWithAnAltDragOntoAnotherBox) {
  QSignalSpy selections(&workspace, &Workspace::SelectionChanged);
  Drag({100, 145}, {400, 130}, Qt::AltModifier);
  EXPECT_EQ(selections.count(), 1) << "only the press tells the tool windows; the boxes passed over do not";
  EXPECT_EQ(workspace.UndoTooltip(), "入替えのやり直し");
  EXPECT_EQ(Box(1).Cell(1).Text, "二");
  EXPECT_EQ(Box(2).Cell(1).Text, "一");
  EXPECT_FLOAT_EQ(Box(1).Left, 1500);

  // Dropped on empty paper the swap does nothing; with SHIFT too it is an ordinary move.
  workspace.Undo();
  Drag({100, 145}, {600, 600}, Qt::AltModifier);
  EXPECT_FALSE(workspace.CanUndo());
  Drag({100, 145}, {400, 130}, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(workspace.UndoTooltip(), "箱移動のやり直し");
}

// Records the releases of ALT that reach it, as a menu bar would see them.
class AltWatcher : public QWidget {
 public:
  int Releases = 0;

 protected:
  void keyReleaseEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Alt) ++Releases;
  }
};

TEST_F(SheetGesturesTest, KeepsTheReleaseOfAltAfterAnAltDragFromTheMenuBar) {
  AltWatcher watcher;
  Drag({100, 145}, {400, 145}, Qt::AltModifier);
  // The watcher has no connection to the sheet, so a count of zero means the release was caught
  // before it reached an unrelated widget. Just one release is taken: the second one gets through,
  // or the menu bar would stop answering ALT after a drag.
  QTest::keyRelease(&watcher, Qt::Key_Alt);
  EXPECT_EQ(watcher.Releases, 0);
  QTest::keyRelease(&watcher, Qt::Key_Alt);  // a later ALT of the user's own
  EXPECT_EQ(watcher.Releases, 1);
}

TEST_F(SheetGesturesTest, OpensTheCellEditorOnACellWithoutMovingTheBox) {
  QSignalSpy edit(&view, &SheetView::CellEditRequested);
  QSignalSpy popup(&view, &SheetView::PopupRequested);
  Drag({150, 115}, {180, 140});
  ASSERT_EQ(edit.count(), 1);
  EXPECT_EQ(edit.at(0).at(0).toInt(), 1);
  EXPECT_EQ(edit.at(0).at(1).toInt(), 1);
  EXPECT_FALSE(workspace.CanUndo());
  EXPECT_FLOAT_EQ(Box(1).Left, 1500);

  QTest::mousePress(Paper(), Qt::RightButton, {}, {150, 115});
  EXPECT_EQ(edit.count(), 2);
  ASSERT_EQ(popup.count(), 1);
  EXPECT_EQ(popup.at(0).at(0).value<PopupMenu>(), PopupMenu::Text);
  // Twip 1500 is the box's left edge and the cell starts 10 twips further in, so this press hits
  // the box rather than its cell.
  QTest::mousePress(Paper(), Qt::RightButton, {}, {100, 145});
  EXPECT_EQ(popup.at(1).at(0).value<PopupMenu>(), PopupMenu::Box);
  QTest::mousePress(Paper(), Qt::RightButton, {}, {600, 600});
  EXPECT_EQ(popup.at(2).at(0).value<PopupMenu>(), PopupMenu::Paper);
}

TEST_F(SheetGesturesTest, MovesALineWithItsDirectionAndDragsOneOfItsEnds) {
  // The line rises from (1500, 6000) to (3000, 4500) and is gripped at its middle. 10 pixels right
  // and 30 down add (150, 450) to both ends, and the first end stays the lower one because the
  // ends are not put in order.
  Drag({150, 350}, {160, 380});
  EXPECT_EQ(workspace.UndoTooltip(), "ﾗｲﾝ移動のやり直し");
  const LineRecord& line = workspace.Current().Lines(1);
  EXPECT_EQ((EditLine{line.X1, line.Y1, line.X2, line.Y2}), (EditLine{1650, 6450, 3150, 4950}));
  EXPECT_FALSE(view.Marks().EditLineShown);
  EXPECT_TRUE(view.Marks().LineHandles);

  Drag({110, 430}, {90, 450});  // the first end's handle
  EXPECT_EQ(workspace.UndoTooltip(), "ﾗｲﾝ変更のやり直し");
  EXPECT_FLOAT_EQ(line.X1, 1350);
  EXPECT_FLOAT_EQ(line.Y1, 6750);
  EXPECT_FLOAT_EQ(line.X2, 3150);
}

TEST_F(SheetGesturesTest, AsksToScaleAPictureOnAnAltClickAndMovesItOtherwise) {
  QSignalSpy scale(&view, &SheetView::PictureScaleRequested);
  QSignalSpy hint(&view, &SheetView::Hint);
  QTest::mouseClick(Paper(), Qt::LeftButton, Qt::AltModifier, {450, 450});
  QTest::mousePress(Paper(), Qt::RightButton, Qt::AltModifier, {450, 450});
  ASSERT_EQ(scale.count(), 2);
  EXPECT_FLOAT_EQ(scale.at(0).at(1).toFloat(), 0.9F);
  EXPECT_FLOAT_EQ(scale.at(1).at(1).toFloat(), 1.1F);
  EXPECT_EQ(hint.count(), 1);
  EXPECT_FALSE(workspace.CanUndo());

  Drag({450, 450}, {460, 450});
  EXPECT_EQ(workspace.UndoTooltip(), "画像移動のやり直し");
  EXPECT_FLOAT_EQ(workspace.Current().Pictures(1).Left, 6150);
}

TEST_F(SheetGesturesTest, HidesTheMarksAtAReleaseThatEndsNoGestureUnlessItsPressOpenedAMenu) {
  QTest::mousePress(Paper(), Qt::LeftButton, Qt::AltModifier, {450, 450});
  EXPECT_TRUE(view.Marks().HandlesOn);
  QTest::mouseRelease(Paper(), Qt::LeftButton, Qt::AltModifier, {450, 450});
  EXPECT_FALSE(view.Marks().Shown);
  EXPECT_FALSE(view.Marks().HandlesOn);

  QTest::mousePress(Paper(), Qt::RightButton, {}, {57, 400});  // the frame: no menu
  EXPECT_TRUE(view.Marks().HandlesOn);
  QTest::mouseRelease(Paper(), Qt::RightButton, {}, {57, 400});
  EXPECT_FALSE(view.Marks().HandlesOn);

  QTest::mouseClick(Paper(), Qt::RightButton, {}, {100, 145});  // Box編集 works on the outlined box
  EXPECT_TRUE(view.Marks().Shown);
  EXPECT_TRUE(view.Marks().HandlesOn);
  QTest::mouseClick(Paper(), Qt::RightButton, {}, {200, 160});  // a handle: not for the right button
  EXPECT_TRUE(view.Marks().HandlesOn);
}

TEST_F(SheetGesturesTest, MakesARightPressedCommentTheCopySourceOnlyAfterACommentWasCopied) {
  Document document = workspace.Current();
  // A comment is as high as its lines are drawn: one line of 10 points reaches below pixel row 610.
  for (const float left : {1500.0F, 4500.0F}) {  // from pixels (100, 600) and (300, 600)
    TextRecord& comment = document.Comments(AddComment(document, left, 9000, 1500, 300));
    comment.Text = "連絡";
    comment.FontSize = 10;
    comment.LineSpacing = 100;
  }
  workspace.Open(document, {});
  const Selection& selected = workspace.Selected;

  // With nothing copied, or a box copied last, a paste takes the clipboard's text.
  QTest::mouseClick(Paper(), Qt::RightButton, {}, {150, 610});
  EXPECT_EQ(selected.CopyKind, SelectionKind::None);
  workspace.SetCopySource(SelectionKind::Box, 2);
  QTest::mouseClick(Paper(), Qt::RightButton, {}, {150, 610});
  EXPECT_EQ(selected.CopyKind, SelectionKind::Box);
  // The press was on comment 1, so an index of 2 can only come from the box set before.
  EXPECT_EQ(selected.CopyIndex, 2);

  // After a comment copy, the comment pressed last is the one a paste duplicates.
  workspace.SetCopySource(SelectionKind::Comment, 1);
  QTest::mouseClick(Paper(), Qt::RightButton, {}, {350, 610});
  EXPECT_EQ(selected.CopyKind, SelectionKind::Comment);
  EXPECT_EQ(selected.CopyIndex, 2);
}

TEST_F(SheetGesturesTest, ReportsOneSelectionPerPressSoThatTheToolWindowsSeeOnlyWhatWasHit) {
  std::vector<SelectionKind> reported;
  QObject::connect(&workspace, &Workspace::SelectionChanged,
                   [&] { reported.push_back(workspace.Selected.Kind); });
  struct Press {
    QPoint At;
    SelectionKind Kind;
  };
  const std::array presses{Press{{100, 145}, SelectionKind::Box},
                           Press{{150, 115}, SelectionKind::Cell},  // a box window keeps what it shows
                           Press{{150, 350}, SelectionKind::Line}, Press{{450, 450}, SelectionKind::Picture},
                           Press{{600, 600}, SelectionKind::None}};
  for (const auto& press : presses) {
    reported.clear();
    QTest::mouseClick(Paper(), Qt::RightButton, {}, press.At);
    EXPECT_EQ(reported, std::vector{press.Kind}) << press.At.x() << ", " << press.At.y();
  }
}

TEST_F(SheetGesturesTest, ScrollsNearTheViewportsEdgeAndStartsAtTheCornerAfterAZoom) {
  workspace.SetZoom(2);
  QCoreApplication::processEvents();  // the scroll area lays itself out
  QScrollBar* down = view.verticalScrollBar();
  ASSERT_TRUE(down->isVisible());
  const QWidget* port = view.viewport();
  // The x position alternates between 200 and 201 so that successive moves differ, and the point
  // is mapped anew each time because the paper has shifted under the viewport.
  for (int move = 0; move < 30; ++move)
    QTest::mouseMove(Paper(), Paper()->mapFrom(port, QPoint(200 + move % 2, port->height() - 5)));
  // 30 moves of 20 twips are 600 twips, or 40 pixels at 15 twips each. A move is 1.33 pixels, so
  // the fractions have to be carried: rounding every move to 1 would end at 30.
  EXPECT_EQ(down->value(), 40);  // 20 twips of the screen per move at 200 %
  QTest::mouseMove(Paper(), Paper()->mapFrom(port, QPoint(200, 300)));
  EXPECT_EQ(down->value(), 40);
  workspace.SetZoom(2);  // the zoom already shown, chosen again
  EXPECT_EQ(down->value(), 0);
  // Scrolled away again, since a bar already at 0 could not show that the next zoom resets it.
  down->setValue(40);
  workspace.SetZoom(1);
  EXPECT_EQ(down->value(), 0);
}

}  // namespace
}  // namespace tovami

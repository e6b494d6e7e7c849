/*
 * Drags the selected object to a new place or onto another box. OutlineMove shifts the outline of
 * a box, picture, comment or frame, and LineMove shifts the edit line. Both move only marks until
 * the release, which runs Move once more and copies the marks' place into the document in a single
 * Change. BoxSwap selects the box under the pointer as it goes, so it keeps its starting box in
 * the selection's copy fields.
 */
#include "mainwindow/gestures/move_gestures.h"

#include <QGuiApplication>

#include <cmath>

#include "engine/boxes/box_content.h"
#include "engine/model/workspace.h"
#include "engine/sheet/box_geometry.h"
#include "engine/sheet/hit_test.h"
#include "engine/sheet/reframe.h"
#include "ui/sheet_view.h"

namespace tovami {
namespace {

// A frame released this close to its press point stays where it is.
constexpr float kFrameStillTwips = 2;

}  // namespace

// The frame as it was at the press: a still release shows it again, and a move reframes the
// document from it.
OutlineMove::OutlineMove(Workspace& workspace, SheetView& view)
    : Gesture(workspace, view), savedFrame_(DrawingFrame(workspace.Current().Header)) {}

void OutlineMove::Move(const SheetPointer& pointer) {
  SheetMarks& marks = view_.Marks();
  if (!marks.Shown) return;
  // The grab offset keeps the outline under the same point of the pointer: pointer X 500 with
  // GrabX 30 puts the left edge at 470.
  marks.Shown->Left = pointer.X - workspace_.Selected.GrabX;
  marks.Shown->Top = pointer.Y - workspace_.Selected.GrabY;
  view_.UpdateMarks();
}

void OutlineMove::Release(const SheetPointer& pointer) {
  // Brings the outline to the release point, which may differ from the last move.
  Move(pointer);
  const Selection& selected = workspace_.Selected;
  if (!view_.Marks().Shown) return;
  // A copy, so the change and the handles after it use the same place even if the marks are
  // altered in between.
  const Outline outline = *view_.Marks().Shown;
  const int index = selected.Index;
  const Document& current = workspace_.Current();
  switch (selected.Kind) {
    case SelectionKind::Box:
      // A number that no longer names a record ends the move without an undo step; pictures and
      // comments are checked likewise.
      if (!current.Boxes.Contains(index)) return;
      workspace_.Change(
          "箱移動", [&](Document& document) { MoveBoxToPoint(document, index, outline.Left, outline.Top); });
      view_.ShowBoxHandles(outline);
      break;
    case SelectionKind::Picture:
      if (!current.Pictures.Contains(index)) return;
      workspace_.Change("画像移動", [&](Document& document) {
        document.Pictures(index).Left = outline.Left;
        document.Pictures(index).Top = outline.Top;
      });
      view_.ShowBoxHandles(outline);
      break;
    case SelectionKind::Comment:
      if (!current.Comments.Contains(index)) return;
      // Unlike the other kinds here, a moved comment is given no handles.
      workspace_.Change("ｺﾒﾝﾄ移動", [&](Document& document) {
        document.Comments(index).Left = outline.Left;
        document.Comments(index).Top = outline.Top;
      });
      break;
    case SelectionKind::Frame: {
      // Both axes must be within the limit, which is inclusive: pressed at X 1000 and released at
      // 1002, the frame stays; at 1003 it moves. The outline has already followed the pointer, so
      // the handles are put back on the saved frame.
      if (std::abs(pointer.X - selected.PressX) <= kFrameStillTwips &&
          std::abs(pointer.Y - selected.PressY) <= kFrameStillTwips) {
        view_.ShowBoxHandles({savedFrame_.Left, savedFrame_.Top, savedFrame_.Width, savedFrame_.Height});
        return;
      }
      // Width and height come from the saved frame, not from the outline, so a move cannot resize
      // it.
      const Frame moved{outline.Left, outline.Top, savedFrame_.Width, savedFrame_.Height};
      workspace_.Change("描画枠の移動",
                        [&](Document& document) { ReframeDocument(document, savedFrame_, moved); });
      view_.ShowBoxHandles(outline);
      break;
    }
    default:
      break;
  }
}

void LineMove::Move(const SheetPointer& pointer) {
  SheetMarks& marks = view_.Marks();
  if (!marks.Line || !marks.EditLineShown) return;
  EditLine& line = *marks.Line;
  // Both differences are taken before X1 and Y1 are overwritten, which keeps length and slope. A
  // line from X 100 to 400, with the pointer at 250 and GrabX 20, goes to 230 and 530.
  const float dx = line.X2 - line.X1;
  const float dy = line.Y2 - line.Y1;
  line.X1 = pointer.X - workspace_.Selected.GrabX;
  line.Y1 = pointer.Y - workspace_.Selected.GrabY;
  line.X2 = line.X1 + dx;
  line.Y2 = line.Y1 + dy;
  view_.UpdateMarks();
}

void LineMove::Release(const SheetPointer& pointer) {
  Move(pointer);
  const int index = workspace_.Selected.Index;
  if (workspace_.Selected.Kind != SelectionKind::Line || !workspace_.Current().Lines.Contains(index) ||
      !view_.Marks().Line)
    return;
  const EditLine line = *view_.Marks().Line;
  workspace_.Change("ﾗｲﾝ移動", [&](Document& document) {
    LineRecord& record = document.Lines(index);
    record.X1 = line.X1;
    record.X2 = line.X2;
    record.Y1 = line.Y1;
    record.Y2 = line.Y2;
  });
  view_.ShowLineHandles(line);
  // With the edit line hidden, LineMove::Move does nothing until it is shown again.
  view_.Marks().EditLineShown = false;
  view_.UpdateMarks();
}

BoxSwap::BoxSwap(Workspace& workspace, SheetView& view) : Gesture(workspace, view) {
  // Remembered at the press, because Move replaces the selected index with that of the box under
  // the pointer.
  workspace_.SetCopySource(SelectionKind::Box, workspace_.Selected.Index);
  view_.Paper()->setCursor(Qt::DragMoveCursor);
}

void BoxSwap::Move(const SheetPointer& pointer) {
  if (!pointer.OnSheet) return;
  const auto hit = HitTestBoxes(workspace_.Current(), pointer.X, pointer.Y);
  // Over empty paper the last box met stays selected.
  if (!hit) return;
  // The box under the pointer is the drop's target, not a box that the tool windows should reload for.
  workspace_.SelectQuietly(SelectionKind::Box, hit->Index);
  workspace_.Selected.PressX = pointer.X;
  workspace_.Selected.PressY = pointer.Y;
  workspace_.Selected.GrabX = hit->GrabX;
  workspace_.Selected.GrabY = hit->GrabY;
  view_.ShowBoxHandles(*hit->Shown);
}

void BoxSwap::Release(const SheetPointer& pointer) {
  // Comes before the returns, so that a drop off the sheet or on empty paper also gives up the
  // drag cursor.
  view_.Paper()->unsetCursor();
  if (!pointer.OnSheet) return;
  const auto hit = HitTestBoxes(workspace_.Current(), pointer.X, pointer.Y);
  // The copy index is a box number only when the copy kind is Box; 0 stands for no source.
  const int source = workspace_.Selected.CopyKind == SelectionKind::Box ? workspace_.Selected.CopyIndex : 0;
  if (!hit || source == 0) return;
  // Selects the target and shows its handles even when no move came before the release.
  Move(pointer);
  const int target = hit->Index;
  workspace_.Change("入替え", [&](Document& document) { SwapBoxContents(document, source, target); });
}

}  // namespace tovami

/*
 * Carries the grabbed handle as a mark during the drag and leaves the document alone until the
 * release, which goes to MoveLineEnd or to Resize. handle_.Place keeps the handle's rectangle from
 * the press, against which the drop is judged. Both paths check that the selection still names a
 * fitting record before they call Change, so a stale number takes no undo step.
 */
#include "mainwindow/gestures/handle_gestures.h"

#include "engine/model/workspace.h"
#include "engine/sheet/box_geometry.h"
#include "engine/sheet/reframe.h"
#include "ui/sheet_view.h"

namespace tovami {

HandleDrag::HandleDrag(Workspace& workspace, SheetView& view, const HandleHit& handle)
    : Gesture(workspace, view), handle_(handle) {
  // The handle's corner before the drag; Resize reads it back at the drop and passes it on
  // together with the drop point.
  workspace_.Selected.GrabX = handle.Place.Left;
  workspace_.Selected.GrabY = handle.Place.Top;
}

void HandleDrag::Move(const SheetPointer& pointer) {
  Outline carried = handle_.Place;
  // The handle is centred on the pointer: a width of 90 with the pointer at X 300 puts its left
  // edge at 255.
  carried.Left = pointer.X - carried.Width / 2;
  carried.Top = pointer.Y - carried.Height / 2;
  view_.Marks().Carried = carried;
  view_.UpdateMarks();
}

void HandleDrag::Release(const SheetPointer& pointer) {
  // Comes before the early return, so that the carried handle disappears also when the drop
  // changes nothing.
  view_.Marks().Carried.reset();
  view_.UpdateMarks();
  const Outline& place = handle_.Place;
  // The edges belong to the handle: with Left 100 and Right() 190, a drop at X 190 within its
  // height changes nothing, one at 191 does.
  const bool overItself = pointer.X >= place.Left && pointer.X <= place.Right() && pointer.Y >= place.Top &&
                          pointer.Y <= place.Bottom();
  if (!pointer.OnSheet || overItself) return;
  if (handle_.LineEnd)
    MoveLineEnd(pointer.X, pointer.Y);
  else
    Resize(pointer.X, pointer.Y);
}

void HandleDrag::MoveLineEnd(float x, float y) {
  const int index = workspace_.Selected.Index;
  if (workspace_.Selected.Kind != SelectionKind::Line || !workspace_.Current().Lines.Contains(index)) return;
  workspace_.Change("ﾗｲﾝ変更", [&](Document& document) {
    // Handle number 1 is the end X1, Y1; another number moves X2, Y2. The opposite end stays.
    LineRecord& line = document.Lines(index);
    (handle_.Number == 1 ? line.X1 : line.X2) = x;
    (handle_.Number == 1 ? line.Y1 : line.Y2) = y;
  });
  // Read from the document after the change, so the handles sit on the stored ends, the moved one
  // and the other.
  const LineRecord& line = workspace_.Current().Lines(index);
  view_.ShowLineHandles({line.X1, line.Y1, line.X2, line.Y2});
}

void HandleDrag::Resize(float x, float y) {
  // The rectangle of the handles is the selection outline's, also while the outline is hidden over the
  // dotted frame.
  if (!view_.Marks().HandlesOn) return;
  Selection& selected = workspace_.Selected;
  selected.PressX = x;
  selected.PressY = y;
  const Outline outline =
      ResizeByHandle(*view_.Marks().HandlesOn, handle_.Number, x, y, selected.GrabX, selected.GrabY);
  const int index = selected.Index;
  const Document& current = workspace_.Current();
  // Taken before the change and held as a value: ReframeDocument needs the old frame beside the
  // new one.
  const Frame savedFrame = DrawingFrame(current.Header);
  // A number that no longer names its record, or a selection that is no box, picture or frame, changes
  // nothing.
  const bool resizable = (selected.Kind == SelectionKind::Box && current.Boxes.Contains(index)) ||
                         (selected.Kind == SelectionKind::Picture && current.Pictures.Contains(index)) ||
                         selected.Kind == SelectionKind::Frame;
  if (!resizable) return;
  // A copy, as `selected` refers to the live selection, and the switch and the test after the
  // change must see the same kind.
  const SelectionKind kind = selected.Kind;
  workspace_.Change("サイズ変更", [&](Document& document) {
    switch (kind) {
      case SelectionKind::Box:
        ResizeBoxToOutline(document, index, outline);
        break;
      case SelectionKind::Picture: {
        PictureRecord& picture = document.Pictures(index);
        picture.Left = outline.Left;
        picture.Top = outline.Top;
        picture.Width = outline.Width;
        picture.Height = outline.Height;
        break;
      }
      case SelectionKind::Frame:
        ReframeDocument(document, savedFrame, {outline.Left, outline.Top, outline.Width, outline.Height});
        break;
      default:
        break;
    }
  });
  view_.ShowBoxHandles(outline);
  // A resized frame shows as the dotted frame with its handles: an outline over it would hide it.
  if (kind == SelectionKind::Frame) {
    view_.Marks().Shown.reset();
    view_.UpdateMarks();
  }
}

}  // namespace tovami

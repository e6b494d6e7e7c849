// Dragging one object by its outline or its edit line: a box, a picture, a comment, the drawing frame, a
// line. The object stays drawn where it was until the release moves it.

#pragma once

#include "engine/model/document.h"
#include "engine/sheet/sheet_geometry.h"
#include "mainwindow/gestures/gesture.h"

namespace tovami {

// A box ("箱移動"), picture ("画像移動"), comment ("ｺﾒﾝﾄ移動") or the frame ("描画枠の移動"): the outline
// follows the pointer at the grab offset. A box, picture or comment is committed also when it did not move;
// the frame only when the pointer moved more than 2 twips. The handles stay where they were until the
// release.
class OutlineMove : public Gesture {
 public:
  OutlineMove(Workspace& workspace, SheetView& view);
  void Move(const SheetPointer& pointer) override;
  void Release(const SheetPointer& pointer) override;

 private:
  Frame savedFrame_;  // the frame at the press, from which a frame move maps every object
};

// A line ("ﾗｲﾝ移動"): the edit line and its end handles follow the pointer with the line's length and
// direction.
class LineMove : public Gesture {
 public:
  using Gesture::Gesture;
  void Move(const SheetPointer& pointer) override;
  void Release(const SheetPointer& pointer) override;
};

// A box pressed with ALT ("入替え"): the box under the pointer is shown as the target, and the drop on a box
// swaps the two boxes' contents.
class BoxSwap : public Gesture {
 public:
  BoxSwap(Workspace& workspace, SheetView& view);
  void Move(const SheetPointer& pointer) override;
  void Release(const SheetPointer& pointer) override;
};

}  // namespace tovami

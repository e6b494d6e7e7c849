// Dragging a handle: a resize handle of a box, picture or the frame ("サイズ変更"), or an end of a line
// ("ﾗｲﾝ変更"). The handle is carried with the pointer, and the drop on the sheet applies it; a drop on the
// handle itself or off the sheet changes nothing.

#pragma once

#include "mainwindow/gestures/gesture.h"
#include "ui/sheet/sheet_marks.h"

namespace tovami {

class HandleDrag : public Gesture {
 public:
  HandleDrag(Workspace& workspace, SheetView& view, const HandleHit& handle);
  void Move(const SheetPointer& pointer) override;
  void Release(const SheetPointer& pointer) override;

 private:
  void MoveLineEnd(float x, float y);
  void Resize(float x, float y);

  HandleHit handle_;
};

}  // namespace tovami

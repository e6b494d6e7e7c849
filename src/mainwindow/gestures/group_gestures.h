// The group: drawing the rubber band over empty paper, which takes the objects it meets, and dragging the
// group rectangle, which moves them all ("グループ移動").

#pragma once

#include "mainwindow/gestures/gesture.h"

namespace tovami {

// The band's left and top edges follow the pointer leftwards and upwards and never come back; its right and
// bottom edges are at the pointer while it is right of and below them. A band that meets nothing leaves no
// group.
class RubberBand : public Gesture {
 public:
  RubberBand(Workspace& workspace, SheetView& view, float x, float y);
  void Move(const SheetPointer& pointer) override;
  void Release(const SheetPointer& pointer) override;

 private:
  float left_;
  float top_;
  bool drawn_ = false;
};

// The members' outlines follow the pointer; the drop on the sheet moves the members and takes the group anew
// from the moved rectangle, so objects that it now meets join.
class GroupDrag : public Gesture {
 public:
  using Gesture::Gesture;
  void Move(const SheetPointer& pointer) override;
  void Release(const SheetPointer& pointer) override;
};

// Takes the group anew from the objects that the group rectangle meets and shows their outlines. False when
// it met none.
bool CollectGroup(Workspace& workspace, SheetView& view);
// Hides the group rectangle and the members' outlines and empties the group.
void ClearGroup(Workspace& workspace, SheetView& view);

}  // namespace tovami

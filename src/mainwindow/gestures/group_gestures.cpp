/*
 * Builds the group from the band rectangle and moves it as a whole. RubberBand draws the band
 * during the drag and has CollectGroup fill the group at the release. GroupDrag shifts outlines
 * until the drop, then changes the document once and collects again from the shifted band.
 * CollectGroup fills workspace.Group and the marks' Members in the same order, and GroupDrag::Move
 * relies on equal indexes.
 */
#include "mainwindow/gestures/group_gestures.h"

#include <algorithm>
#include <cmath>

#include "engine/model/workspace.h"
#include "engine/sheet/group.h"
#include "ui/sheet_view.h"

namespace tovami {

bool CollectGroup(Workspace& workspace, SheetView& view) {
  SheetMarks& marks = view.Marks();
  // Without a band the old group stays; a band that meets nothing empties the group but remains
  // itself.
  if (!marks.Band) return false;
  workspace.Group.clear();
  marks.Members.clear();
  for (const GroupMember& member : CollectGroupMembers(workspace.Current(), *marks.Band)) {
    workspace.AddGroupMember(member);
    marks.Members.push_back(MemberOutline(member));
  }
  view.UpdateMarks();
  return !workspace.Group.empty();
}

void ClearGroup(Workspace& workspace, SheetView& view) {
  workspace.Group.clear();
  view.Marks().Members.clear();
  view.Marks().Band.reset();
  view.UpdateMarks();
}

RubberBand::RubberBand(Workspace& workspace, SheetView& view, float x, float y)
    : Gesture(workspace, view), left_(x), top_(y) {
  ClearGroup(workspace, view);
}

void RubberBand::Move(const SheetPointer& pointer) {
  // Pressed at X 100, a pointer at 150 gives left 100 and width 50; at 80, left 80 and width 0;
  // back at 120, left stays 80 and the width is 40.
  left_ = std::min(left_, pointer.X);
  top_ = std::min(top_, pointer.Y);
  view_.Marks().Band = Outline{left_, top_, std::abs(left_ - pointer.X), std::abs(top_ - pointer.Y)};
  drawn_ = true;
  view_.UpdateMarks();
}

void RubberBand::Release(const SheetPointer& /*pointer*/) {
  // A click without a move has drawn no band and clears like a band that met nothing.
  if (drawn_ && CollectGroup(workspace_, view_)) return;
  ClearGroup(workspace_, view_);
  view_.HideSelectionMarks();
}

void GroupDrag::Move(const SheetPointer& pointer) {
  if (!pointer.OnSheet) return;
  const Selection& selected = workspace_.Selected;
  SheetMarks& marks = view_.Marks();
  // Each place is worked out from the press point and the unmoved member, so steps do not add up:
  // press 100, pointer 130 and member X 40 give 70.
  for (size_t i = 0; i < workspace_.Group.size() && i < marks.Members.size(); ++i) {
    // An outline follows from the member's first point, also when that is a line's lower or right end.
    marks.Members[i].Left = pointer.X - selected.PressX + workspace_.Group[i].X;
    marks.Members[i].Top = pointer.Y - selected.PressY + workspace_.Group[i].Y;
  }
  view_.UpdateMarks();
}

void GroupDrag::Release(const SheetPointer& pointer) {
  if (!pointer.OnSheet || !view_.Marks().Band) return;
  Move(pointer);
  const float dx = pointer.X - workspace_.Selected.PressX;
  const float dy = pointer.Y - workspace_.Selected.PressY;
  // A drop on the press point takes no undo step.
  if (dx == 0 && dy == 0) return;
  const std::vector<GroupMember> members = workspace_.Group;
  workspace_.Change("グループ移動", [&](Document& document) { MoveGroupMembers(document, members, dx, dy); });
  // The band has to shift before CollectGroup, which reads it to find the members at their new
  // places.
  view_.Marks().Band->Left += dx;
  view_.Marks().Band->Top += dy;
  workspace_.Selected.GrabX = dx;
  workspace_.Selected.GrabY = dy;
  CollectGroup(workspace_, view_);
}

}  // namespace tovami

// What the tool windows that follow the selection work on, and how they follow it.
//
// The partition, box style and box coordinates windows are opened on the selected box, or on all boxes when
// nothing is selected. They keep the box by its identity, not its number, so that a change made elsewhere
// while they stay open (a delete that renumbers the boxes, the selection moving to a line) can never make
// them write into another record: a box that is gone gets nothing.

#pragma once

#include "engine/model/workspace.h"

namespace tovami {

struct BoxTarget {
  enum class Scope { AllBoxes, OneBox, Nothing };
  Scope Of = Scope::Nothing;
  RunId Id;

  // Nothing selected means all boxes; a box, or a cell of one, means that box; anything else is nothing a
  // box window can work on.
  static BoxTarget OfSelection(const Workspace& workspace);

  bool IsAllBoxes() const { return Of == Scope::AllBoxes; }
  bool IsOneBox() const { return Of == Scope::OneBox; }
  // The box's number now; 0 when it is gone or the target is no single box.
  int Number(const Workspace& workspace) const;
};

// What a box window does on a new selection: a box pressed outside its cells reloads it, a cell leaves it
// as it is, and a line, a comment, a picture, the frame, a group or nothing closes it.
enum class SelectionFit { Reload, Keep, Close };
SelectionFit FitOfSelection(const Selection& selection);

}  // namespace tovami

// A gesture on the sheet: made by a press, it moves marks while the button is held and changes the document
// once, at the release, through Workspace::Change.

#pragma once

#include "ui/sheet/sheet_input.h"

namespace tovami {

class Workspace;
class SheetView;

class Gesture {
 public:
  Gesture(Workspace& workspace, SheetView& view) : workspace_(workspace), view_(view) {}
  virtual ~Gesture() = default;
  Gesture(const Gesture&) = delete;
  Gesture& operator=(const Gesture&) = delete;

  virtual void Move(const SheetPointer& pointer) = 0;
  // Commits what the gesture did; the gesture ends after it.
  virtual void Release(const SheetPointer& pointer) = 0;

 protected:
  Workspace& workspace_;
  SheetView& view_;
};

}  // namespace tovami

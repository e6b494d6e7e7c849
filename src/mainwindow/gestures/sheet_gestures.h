// The press, move and release machine of the sheet. A press finds what lies under the pointer, records it
// as the workspace's selection, shows its marks and starts the gesture that fits the button, the modifier
// and the object; moves go to that gesture, and the release lets it commit and ends it.
//
// ALT counts only alone: ALT with SHIFT or CTRL is no modifier. Popup menus, the cell editor and picture
// scaling are asked for through the view's signals; the window that owns them answers.

#pragma once

#include <QObject>
#include <QPoint>

#include <memory>

#include "ui/sheet/sheet_input.h"

namespace tovami {

class Gesture;
class SheetView;
class Workspace;
class AltReleaseEater;
enum class PopupMenu;

class SheetGestures : public QObject, public SheetInput {
 public:
  // Takes the view's input for as long as it lives.
  SheetGestures(Workspace& workspace, SheetView& view);
  ~SheetGestures() override;

  void Press(const SheetPointer& pointer) override;
  void Move(const SheetPointer& pointer) override;
  void Release(const SheetPointer& pointer) override;

  // A gesture is running between a press and its release.
  bool Busy() const { return gesture_ != nullptr; }

 private:
  bool PressGroup(const SheetPointer& pointer);
  // Selects what lies under the pointer: a cell of a box when the press will edit it, else the object.
  void SelectAt(const SheetPointer& pointer, bool alt);
  void PressLeft(const SheetPointer& pointer, bool alt);
  void PressRight(const SheetPointer& pointer, bool alt);
  void ShowCell(int box, int cell);
  void ShowMenu(PopupMenu menu, QPoint at);
  // Keeps the lone release of ALT after an ALT click from opening the menu bar.
  void EatAltRelease();

  Workspace& workspace_;
  SheetView& view_;
  std::unique_ptr<Gesture> gesture_;
  AltReleaseEater* altEater_;
  // The last press opened a popup menu, whose commands work on the marks that the press showed, or fell on
  // a handle: its release leaves the marks.
  bool marksStay_ = false;
};

}  // namespace tovami

// What the sheet hands on of the mouse: each press, move and release in twips of the paper, to whoever
// carries out the gestures. The sheet itself knows no gesture and no command.

#pragma once

#include <QPoint>
#include <Qt>

namespace tovami {

struct SheetPointer {
  float X = 0;  // twips of the paper; may lie off the paper while the button is held
  float Y = 0;
  Qt::MouseButton Button = Qt::NoButton;  // the button pressed or released; none for a move
  Qt::MouseButtons Buttons;               // the buttons held
  Qt::KeyboardModifiers Modifiers;
  QPoint Global;        // on the screen, where a popup menu opens
  bool OnSheet = true;  // over the visible part of the sheet; a drop elsewhere changes nothing
};

class SheetInput {
 public:
  virtual ~SheetInput() = default;
  virtual void Press(const SheetPointer& pointer) = 0;
  virtual void Move(const SheetPointer& pointer) = 0;
  virtual void Release(const SheetPointer& pointer) = 0;
};

}  // namespace tovami

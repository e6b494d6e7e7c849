// Moving and resizing a box with its cells, and the handles that resize an outline.
//
// The eight resize handles are numbered 1 top, 2 bottom, 3 left, 4 right, 5 top-right, 6 bottom-left,
// 7 top-left and 8 bottom-right; a line's handle 1 sits on its first end and 2 on its second.

#pragma once

#include <array>

#include "engine/model/document.h"
#include "engine/sheet/sheet_geometry.h"

namespace tovami {

inline constexpr float kHandleTwips = 90;  // a handle's side at 100 %; it keeps its screen size at any zoom

// Puts box `box`'s top-left corner at (left, top); its shown cells keep their offsets from it and the cells
// past its pattern's count stay where they are.
void MoveBoxToPoint(Document& document, int box, float left, float top);

// Gives box `box` the rectangle `outline` and scales its shown cells' places and sizes with it (not their
// fonts). A box of no width or height takes the rectangle and leaves its cells where they were.
void ResizeBoxToOutline(Document& document, int box, const Outline& outline);

// The outline after handle `handle`, whose top-left corner was at (grabX, grabY) when it was pressed, has
// been dropped at (dropX, dropY). A moved top or left edge goes to the drop point. An extent that would turn
// negative keeps its old value, while an edge moved before it keeps its new place.
Outline ResizeByHandle(const Outline& outline, int handle, float dropX, float dropY, float grabX,
                       float grabY);

// The top-left corners of handles 1 to 8 on `outline` for handles of side `side`, at [handle - 1].
std::array<Outline, 8> BoxHandles(const Outline& outline, float side);
// The two end handles of `line`, centred on its ends.
std::array<Outline, 2> LineHandles(const EditLine& line, float side);

}  // namespace tovami

/*
 * Resolves the target to a current box number, then shifts the box and its cells inside one
 * workspace change.
 */
#include "dialogs/patterns/move_box.h"

namespace tovami {

std::optional<QRectF> MoveBoxToCorner(Workspace& workspace, const BoxTarget& target, float left, float top) {
  const int number = target.Number(workspace);
  if (number == 0) return std::nullopt;
  QRectF moved;
  workspace.Change(kMoveBoxLabel.toString(), [&](Document& document) {
    BoxRecord& box = document.Boxes(number);
    // Must be taken before the corner is overwritten: from left 100 to 160, each cell moves by 60.
    const float dx = left - box.Left;
    const float dy = top - box.Top;
    box.Left = left;
    box.Top = top;
    for (TextRecord& cell : box.Cells) {
      cell.Left += dx;
      cell.Top += dy;
    }
    moved = QRectF(box.Left, box.Top, box.Width, box.Height);
  });
  return moved;
}

}  // namespace tovami

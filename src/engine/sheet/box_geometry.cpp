/*
 * Shifts or scales a box record together with its shown cells, and works out handle places and the
 * outline a dropped handle leaves. Cells hold sheet positions, not offsets within the box, so both
 * box functions recompute them from the box's old corner. The order of the array in BoxHandles and
 * the handle tests in ResizeByHandle must agree.
 */
#include "engine/sheet/box_geometry.h"

namespace tovami {

void MoveBoxToPoint(Document& document, int box, float left, float top) {
  if (!document.Boxes.Contains(box)) return;
  BoxRecord& record = document.Boxes(box);
  const int shown = ShownCellCount(document.Header, record);
  for (int item = 1; item <= shown; ++item) {
    TextRecord& cell = record.Cell(item);
    cell.Left = cell.Left - record.Left + left;
    cell.Top = cell.Top - record.Top + top;
  }
  // The corner is stored after the loop because the loop subtracts the old one: a cell at 1200 in
  // a box at 1000 moved to 1500 lands at 1700.
  record.Left = left;
  record.Top = top;
}

void ResizeBoxToOutline(Document& document, int box, const Outline& outline) {
  if (!document.Boxes.Contains(box)) return;
  BoxRecord& record = document.Boxes(box);
  // The ratios and offsets below need the rectangle from before the overwrite. When Left 1000 and
  // Width 400 become 2000 and 600, sx is 1.5 and a cell at 1100 goes to 1.5 * 100 + 2000 = 2150.
  const BoxRecord old = record;
  record.Left = outline.Left;
  record.Top = outline.Top;
  record.Width = outline.Width;
  record.Height = outline.Height;
  if (old.Width == 0 || old.Height == 0) return;
  const float sx = record.Width / old.Width;
  const float sy = record.Height / old.Height;
  const int shown = ShownCellCount(document.Header, record);
  for (int item = 1; item <= shown; ++item) {
    TextRecord& cell = record.Cell(item);
    cell.Height = sy * cell.Height;
    cell.Width = sx * cell.Width;
    cell.Top = sy * (cell.Top - old.Top) + record.Top;
    cell.Left = sx * (cell.Left - old.Left) + record.Left;
  }
}

Outline ResizeByHandle(const Outline& outline, int handle, float dropX, float dropY, float grabX,
                       float grabY) {
  const float dx = dropX - grabX;
  const float dy = dropY - grabY;
  Outline result = outline;
  // A mark refuses a negative extent and keeps the one it had.
  const auto setWidth = [&](float width) {
    if (width >= 0) result.Width = width;
  };
  const auto setHeight = [&](float height) {
    if (height >= 0) result.Height = height;
  };
  const bool top = handle == 1 || handle == 5 || handle == 7;
  // A number outside 1 to 8 acts as handle 8.
  const bool bottom = handle == 2 || handle == 6 || handle == 8 || handle < 1 || handle > 8;
  const bool left = handle == 3 || handle == 6 || handle == 7;
  const bool right = handle == 4 || handle == 5 || handle == 8 || handle < 1 || handle > 8;
  if (top) {
    result.Top = dropY;
    setHeight(result.Height - dy);
  }
  if (bottom) setHeight(result.Height + dy);
  if (left) {
    result.Left = dropX;
    setWidth(result.Width - dx);
  }
  // Dragging handle 4 from 500 to 460 turns a Width of 300 into 260; dropping it at 150 would give
  // -50, so 300 stays.
  if (right) setWidth(result.Width + dx);
  return result;
}

std::array<Outline, 8> BoxHandles(const Outline& outline, float side) {
  const float half = side / 2;
  const float left = outline.Left - half;
  const float top = outline.Top - half;
  const float middleX = outline.Left + (outline.Width - side) / 2;
  const float middleY = outline.Top + (outline.Height - side) / 2;
  // With Left 1000, Width 600 and side 90, the handles start at 955, 1255 and 1555.
  const float right = left + outline.Width;
  const float bottom = top + outline.Height;
  const auto at = [side](float x, float y) { return Outline{x, y, side, side}; };
  return {at(middleX, top), at(middleX, bottom), at(left, middleY), at(right, middleY),
          at(right, top),   at(left, bottom),    at(left, top),     at(right, bottom)};
}

std::array<Outline, 2> LineHandles(const EditLine& line, float side) {
  const float half = side / 2;
  return {Outline{line.X1 - half, line.Y1 - half, side, side},
          Outline{line.X2 - half, line.Y2 - half, side, side}};
}

}  // namespace tovami

/*
 * Arms a divider when the pointer lies between the two cells of a row, and moves it when the
 * handle is dropped. Tracking comes first: it captures the layout and records the armed cell, its
 * row and the pointer's x, and the drop functions read these. Each drop function turns its
 * position into the miniature box's coordinates and passes it to MovePartition, which does the
 * resizing.
 */
#include "engine/boxes/partition_divider.h"

#include <utility>

namespace tovami {

void TrackPartitionArrow(PartitionEditor& editor, float x, float y) {
  editor.ArrowArmed = false;
  editor.Arrow.Visible = false;
  // A fresh capture on each pointer move is what a following drop keeps for undo and uses to look
  // up rows.
  editor.CapturedLayout = CaptureCellLayout(editor);
  editor.ArmedCell = 0;

  const PartitionLayout& layout = editor.CapturedLayout;
  const int scanned = qBound(0, qMin(editor.ShownCellCount, layout.CellCount), kCellsPerBox);
  // Starts at 2 because each step looks at a cell together with the one before it.
  for (int i = 2; i <= scanned; ++i) {
    const LayoutCell& second = layout.Cell(i);
    const LayoutCell& first = layout.Cell(i - 1);
    const bool inGap = first.Left + first.Width <= x && x <= second.Left;
    const bool inRow = second.Top <= y && y <= second.Top + second.Height;
    if (!editor.Cell(i).Visible || second.Col != 2 || !inGap || !inRow) continue;
    editor.Arrow.Left = x - editor.Arrow.Width / 2;
    editor.Arrow.Top = second.Top + (second.Height - editor.Arrow.Height) / 2;
    editor.ArrowX = x;
    editor.ArmedTop = second.Top;
    editor.ArmedBottom = second.Top + second.Height;
    editor.ArmedRow = second.Row;
    editor.ArmedCell = i;
  }
  if (editor.ArmedCell != 0) {
    editor.Arrow.Visible = true;
    editor.ArrowArmed = true;
  }
}

bool MovePartition(PartitionEditor& editor, float dropX) {
  const int k = editor.ArmedCell;
  if (k < 2 || k > kCellsPerBox) return false;
  // Pushed before a cell changes, so that undo returns to the state ahead of this move.
  PushLayoutUndo(editor, editor.CapturedLayout);

  const float d = dropX - editor.ArrowX;
  EditorCell& first = editor.Cell(k - 1);
  EditorCell& second = editor.Cell(k);
  editor.Arrow.Left = editor.Arrow.Left + d;
  editor.Arrow.Visible = false;

  // The cell that the move narrows, and the one that takes the whole row should it disappear.
  EditorCell* narrowed = &second;
  EditorCell* widened = &first;
  if (dropX >= editor.ArrowX) {
    // Armed at 1200 and dropped at 1300, d is 100: the second cell starts 100 further right and
    // loses 100 of width, so its right edge stays put, while the first cell gains 100.
    second.Left = second.Left + d;
    second.Width = qMax(second.Width - d, 0.0F);
    first.Width = first.Width + d;
  } else {
    // Here d is negative, so adding it narrows the first cell and subtracting it widens the
    // second.
    first.Width = qMax(first.Width + d, 0.0F);
    second.Width = second.Width - d;
    second.Left = second.Left + d;
    std::swap(narrowed, widened);
  }

  const PartitionLayout& before = editor.CapturedLayout;
  // `before` refers to CapturedLayout, which is replaced below when a cell disappears, so the rows
  // are compared now.
  const bool sameRow = k <= before.CellCount && before.Cell(k).Row == before.Cell(k - 1).Row;
  if (narrowed->Width < kMinimumEditorCellWidth && sameRow) {
    widened->Left = editor.Frame.Left;
    widened->Width = editor.Frame.Width;
    narrowed->Visible = false;
    // Capturing and restoring numbers the remaining cells 1..n again without a gap.
    editor.CapturedLayout = CaptureCellLayout(editor);
    RestoreCellLayout(editor, editor.CapturedLayout);
  }
  return true;
}

bool DropHandleOnHandle(PartitionEditor& editor, float x) {
  // x counts from the handle's own left edge, so adding that edge gives the position in the box.
  return MovePartition(editor, editor.Arrow.Left + x);
}

bool DropHandleOnCell(PartitionEditor& editor, int cell, float x) {
  editor.Arrow.Visible = false;
  if (cell < 1 || cell > kCellsPerBox) return false;
  const PartitionLayout& layout = editor.CapturedLayout;
  // Cell numbers restart for no row, so the captured row is what tells whether the target belongs
  // to the armed one.
  if (cell > layout.CellCount || layout.Cell(cell).Row != editor.ArmedRow) return false;
  return MovePartition(editor, editor.Cell(cell).Left + x);
}

bool DropHandleOnBox(PartitionEditor& editor, float x, float y) {
  editor.Arrow.Visible = false;
  // The limits are the top and bottom of the second cell recorded when the divider was armed, both
  // included.
  if (!(editor.ArmedTop <= y && y <= editor.ArmedBottom)) return false;
  return MovePartition(editor, x);
}

}  // namespace tovami

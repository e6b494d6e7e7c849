// Sliding the divider between the first and second cell of a row of the miniature box.
//
// While the pointer rests in the gap between the two cells of a row, the divider handle is shown there; the
// user drags it sideways and drops it, and both edges of the gap move by the distance dragged, widening one
// cell and narrowing the other. A cell squeezed below 100 units disappears and the other cell of the row
// spans the frame. Each drop on the armed row is one step of the editor's undo stack.

#pragma once

#include "engine/boxes/partition_editor.h"

namespace tovami {

// A pointer move over the miniature box's background at (x, y): captures the layout, and arms the divider
// and shows the handle centred on the pointer and on the row when the pointer lies in a gap (edges
// included) within the second cell's height; otherwise disarms it and hides the handle. The window calls it
// only while the chosen entry has two columns.
void TrackPartitionArrow(PartitionEditor& editor, float x, float y);

// Moves the armed divider to `dropX`: keeps the layout of the last tracking for the undo button, then moves
// the gap by dropX less the x at which the divider was armed. False, changing nothing, when no divider was
// armed.
bool MovePartition(PartitionEditor& editor, float dropX);

// The drops of the handle, with the drop's position in the target's own coordinates. A drop on a cell of
// another row, or on the background above or below the armed row, only hides the handle. True when the
// divider moved.
bool DropHandleOnHandle(PartitionEditor& editor, float x);
bool DropHandleOnCell(PartitionEditor& editor, int cell, float x);
bool DropHandleOnBox(PartitionEditor& editor, float x, float y);

}  // namespace tovami

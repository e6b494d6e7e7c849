// The name list's bulk moves between its rows and the boxes: the first rows into the empty boxes in row or
// column order, and the texts of every box that shows text back to the end of the list.
//
// A box that shows text keeps it, and so does a box not in use. Each filled box is reported to `filled`
// at once, so that the caller can show it before the next one is filled. The callers take the undo
// snapshot before and renumber the list after.

#pragma once

#include <functional>

#include "engine/model/document.h"
#include "engine/model/name_list.h"

namespace tovami {

using BoxFilled = std::function<void(int box)>;

// The first rows go into the empty boxes in reading order. Returns the number of boxes filled.
int DropNamesInRowOrder(Document& document, NameList& names, const BoxFilled& filled = {});

// Numbers the boxes' rows and positions from their places, then fills the empty boxes column by column:
// position 1 of every row first, then position 2, and so on. A box whose row or position lies beyond the
// network's settings (a box inserted by hand) is not filled. Returns the number of boxes filled.
int DropNamesInColumnOrder(Document& document, NameList& names, const BoxFilled& filled = {});

// Appends one row per box that shows text, in box-number order, with the shown texts and the box's pattern,
// and empties those cells; the cells keep their places, fonts and the box its pattern.
void ReturnAllBoxesToList(Document& document, NameList& names);

}  // namespace tovami

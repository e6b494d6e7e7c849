// The order in which a reader sees the boxes on the paper: row by row, and along each row.
//
// Boxes are stored in the order they were made. Each box is keyed by how far it stands from the paper's edges
// in units of its own size less 5 twips: in 縦 its top over its height gives the row and its left over its
// width the place along the row; in 横 its left over its height gives the row and its top over its width the
// place. Keys are whole numbers, halves rounded away from zero, so boxes near one another share a row. A box
// 5 twips or less high or wide is measured in single twips instead.

#pragma once

#include <vector>

#include "engine/model/document.h"

namespace tovami {

// The box numbers in reading order: by row key, then place key, then number. Box 1 heads the network and
// comes first wherever it stands. Boxes not in use are ordered like the others.
std::vector<int> SortBoxesByPosition(const Document& document);

// Numbers each box's Row and PositionInRow from 1 along the reading order: a new row starts wherever the row
// key changes from the box before. Box 1 is always row 1, position 1.
void NumberBoxRowsAndColumns(Document& document);

}  // namespace tovami

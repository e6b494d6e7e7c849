// Building a network into the document: the boxes with their item cells and the connectors.
//
// A generation keeps what the user gave each box under its number, its outline style and colours once it
// has them, its partition pattern and its cells' texts, and lays everything else out anew. Comments,
// pictures, patterns and the settings stay as they are; the header only notes the size of the boxes.

#pragma once

#include "engine/model/document.h"

namespace tovami {

// Lays out the network of the document's settings in its drawing frame. The boxes become the boxes of the
// layout: a box keeps its number's record, takes its row, place and rectangle, the default style while it has
// none and `currentPattern` while it has no pattern, and has its cells laid out; boxes beyond the layout are
// dropped and new ones start blank. The lines become the connectors, black, solid and of the default width.
// The cells keep the template's font size: fitting them is FitAllCellFonts, a change of its own.
// Returns false, and changes nothing, when the settings or the frame leave no room for a single box.
bool GenerateNetwork(Document& document, int currentPattern);

// Lays out the eight cells of `box` from its pattern, scaled from the patterns' reference box to the box's
// rectangle. Every cell takes the cell-font template; cells past the pattern's item count are no longer in
// use. A cell laid out for the first time becomes an item cell with the default alignment, and every cell
// keeps its text. The cells are stamped with the box's own number. A document whose reference box was never
// set is measured against the standard one of 2535 x 1575 twips.
void LayoutBoxCells(const DocumentHeader& header, BoxRecord& box);

// Gives `box` the document's defaults for a box without a style: its outline style, border width and colour
// and fill colour.
void GiveDefaultStyle(const DocumentHeader& header, BoxRecord& box);

// A box as a generation would make it anew, at the paper's corner: the default style, the registered
// pattern `pattern`, the size of the patterns' reference box and its cells laid out by the pattern in the
// cell-font template, with empty texts.
BoxRecord DefaultBox(const DocumentHeader& header, int pattern);

// A line as a generation draws a connector, without its ends: black and solid in the default line width.
LineRecord DefaultLine(const DocumentHeader& header);

// Gives every cell in use of every box in use the largest size at which its text fits it.
void FitAllCellFonts(Document& document);

}  // namespace tovami

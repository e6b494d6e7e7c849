// What the boxes hold: whether a box shows text, filling a box from a row of the name list, dropping a row
// onto a box that may be occupied, exchanging the contents of two boxes, and copying a cell's content.
//
// A box shows cells 1 to the cell count of its pattern; cells past that count may still hold the texts of
// an earlier pattern but are not drawn. These functions change the records only: the caller takes the undo
// snapshot before and redraws after.

#pragma once

#include "engine/model/document.h"
#include "engine/model/name_list.h"

namespace tovami {

// Whether any shown cell of box `box` holds more than white space.
bool HasBoxText(const Document& document, int box);

// Puts name-list row `row` into box `box` and takes the row out of the list. The box takes the row's
// pattern (column 9; empty, 0, not a whole number or a pattern without cells in this document mean pattern
// 1), its cells are laid out by that pattern scaled to the box, and cell i gets the text of column i and
// the font size that FitFontSize finds for it, keeping its face, styles and colour. Cells past the pattern's
// count keep their texts but are no longer shown. False, changing nothing, when the row or the box does not
// exist or the pattern has no cells to fill.
bool FillBoxFromList(Document& document, NameList& names, int box, int row);

// Drops name-list row `row` onto box `box`: an empty box is filled as FillBoxFromList does; an occupied box
// first hands its shown texts and its pattern back to the list as a new row in the dropped row's place. The
// new row's running number is left empty for the list to renumber. False when nothing changed.
bool DropNameOnBox(Document& document, NameList& names, int row, int box);

// Exchanges the patterns and the shown cells of boxes `a` and `b`: each box takes the other's cells with all
// their content at the offsets from its own top-left corner that they had in the other box, without
// rescaling. Cells past each new pattern's count end empty and not in use.
void SwapBoxContents(Document& document, int a, int b);

// Copies the source cell's content and size into the target, which keeps its place (left and top), its
// stamped box number and its line spacing. The target takes the source's owner in Index.
void CopyCellContent(const TextRecord& source, TextRecord& target);

}  // namespace tovami

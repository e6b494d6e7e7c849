// The cell colour and font commands of the cell editor's popup menu: the colour or font dialog starts from
// the cell's, and the question then sends the choice to the cell at the same row and column of every box
// (Yes), to this cell only (No), or nowhere (Cancel). A cancelled dialog changes nothing and takes no undo
// step; a Cancel to the question keeps the undo step it took, which restores the unchanged document.

#pragma once

#include "engine/boxes/cell_addressing.h"

class QWidget;

namespace tovami {

class Prompts;
class Workspace;

// Undo step "文字の色".
void ChangeCellColour(Workspace& workspace, Prompts& prompts, QWidget* parent, CellAddress cell);
// Undo step "ﾌｫﾝﾄ変更". The dialog's colour goes with the font.
void ChangeCellFont(Workspace& workspace, Prompts& prompts, QWidget* parent, CellAddress cell);

}  // namespace tovami

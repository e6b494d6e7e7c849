// The cell editor's one-cell copy and paste through the workspace's cell clipboard, which lives for the
// whole run and is no part of the document or of its undo steps.

#pragma once

#include <QString>

#include "engine/boxes/cell_addressing.h"

namespace tovami {

class Workspace;

// Copies the cell into the clipboard with `editorText`, the text in the editor now, in place of its stored
// text. A cut is a copy after which the editor empties; the cell changes when the editor is stored.
void CopyCell(Workspace& workspace, CellAddress cell, const QString& editorText);

// Whether a copy has been made in this run.
bool CanPasteCell(const Workspace& workspace);

// Undo step "ﾃｷｽﾄ貼付": the clipboard's text, font and colour into the cell, which keeps its place, its size,
// its alignment and its numbers. The caller closes the editor first without storing it.
void PasteCell(Workspace& workspace, CellAddress cell);

}  // namespace tovami

// Changing the pen style or the colour of the selected line or of every line, connectors and free lines
// alike.

#pragma once

#include "engine/commands/apply_to.h"
#include "engine/model/document.h"

namespace tovami {

class Workspace;

// The pen width that goes with a style: 2 for the double line, 1 for every other.
int PenWidthOf(LineStyle style);

// Gives the line or lines `style` and its pen width. Undo step "線種". False, changing nothing, when only
// the selected line was meant and no line is selected.
bool SetLineStyle(Workspace& workspace, LineStyle style, ApplyTo reach);

// Gives the line or lines `colour`. Undo step "線の色". False as SetLineStyle.
bool SetLineColour(Workspace& workspace, Rgb colour, ApplyTo reach);

}  // namespace tovami

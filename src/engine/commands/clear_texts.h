// Emptying the texts of boxes. Fonts, colours, sizes and patterns of the cells stay; all eight items of a
// box are emptied, also those past its pattern's count.

#pragma once

#include "engine/commands/apply_to.h"

namespace tovami {

class Workspace;

// The selected box's texts, or every box's. Undo step "内容削除". False, changing nothing, when only the
// selected box was meant and no box is selected.
bool ClearBoxTexts(Workspace& workspace, ApplyTo reach);

// The texts of the group's boxes. Undo step "内容削除", taken whenever the document has boxes, also for a
// group without any. False when the document has no boxes.
bool ClearGroupTexts(Workspace& workspace);

}  // namespace tovami

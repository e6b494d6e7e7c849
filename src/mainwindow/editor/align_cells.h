// The alignment buttons 中央揃え and 左寄せ: every cell of every box, and the cells made later (by a
// generation, the name list or a pattern change), centred or left-aligned.

#pragma once

namespace tovami {

class Workspace;

// Undo step "ｾﾝﾀﾘﾝｸﾞ" when centring, "左寄せ" otherwise. Sets the document's default alignment, the cells
// shown by each box's pattern, and the cells of the box that an inserted box copies.
void AlignAllCells(Workspace& workspace, bool centred);

}  // namespace tovami

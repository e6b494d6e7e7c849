// Deleting the selected box, line, comment or picture, or the whole group.
//
// Each command acts only on the record that the user chose: once that record is gone (deleted, undone or
// replaced by an open) the workspace no longer names it and the command changes nothing. Boxes, lines and
// comments leave their lists and later records move down by one number; a picture keeps its number and
// record, marked unused.

#pragma once

namespace tovami {

class Workspace;

// Each returns false, changing nothing and taking no undo step, when nothing of its kind is selected.
bool DeleteSelectedBox(Workspace& workspace);      // undo step "箱削除"
bool DeleteSelectedLine(Workspace& workspace);     // undo step "線削除"
bool DeleteSelectedComment(Workspace& workspace);  // undo step "ｺﾒﾝﾄ削除"
bool DeleteSelectedPicture(Workspace& workspace);  // undo step "画像削除"

// Deletes every member of the group and lets go of the group; the current pattern becomes that of the last
// box deleted. Undo step "グループ削除". False when the group has no members.
bool DeleteGroup(Workspace& workspace);

}  // namespace tovami

// Pasting what was copied at the point of the last press on the sheet: a box, a line, a comment, a picture
// from the clipboard, or the group's boxes and lines.

#pragma once

#include <QImage>
#include <QString>

namespace tovami {

class Workspace;

// A box like the box template, texts included, at the press point. Undo step "箱の貼付".
void PasteBox(Workspace& workspace);

// The line template at the press point, as InsertLine: no undo step, the document counts as modified.
void PasteLine(Workspace& workspace);

// A duplicate of the copied comment with its top-left corner at the press point; when no comment is
// remembered, or the remembered one is gone, a new comment of `clipboardText` in the cell font, 15 twips
// below the press point and measured at 100 %. Undo step "ｺﾒﾝﾄ貼付". False, changing nothing, when there is
// neither a copied comment nor text.
bool PasteComment(Workspace& workspace, const QString& clipboardText);

// The clipboard's picture as a new picture at the press point. Undo step "画像貼付".
bool PastePicture(Workspace& workspace, const QImage& image);

// Copies of the group's boxes and lines at the press point, with the offsets from it that the members have
// from the group rectangle's corner; each line keeps its direction. Comments and pictures are not pasted,
// and the copies do not join the group, so a second paste pastes the same members again. The insert
// templates stay. Undo step "貼り付け". False when the group has no box or line.
bool PasteGroup(Workspace& workspace);

}  // namespace tovami

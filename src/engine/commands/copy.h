// Copying the selected box, line or comment, for a later paste.
//
// A box or line copy replaces the insert template, so that insert and paste make objects like it; a comment
// copy remembers the comment and hands its text to the caller for the system clipboard. None of them changes
// the document or takes an undo step.

#pragma once

#include <QString>

#include <optional>

namespace tovami {

class Workspace;

// The selected box with its shown cells becomes the box template (cells past its pattern's count keep the
// template's earlier ones) and the copy source. False when no box is selected.
bool CopySelectedBox(Workspace& workspace);

// The selected line's pen and end points become the line template. False when no line is selected.
bool CopySelectedLine(Workspace& workspace);

// The selected comment becomes the copy source; returns its text for the clipboard, nothing when no comment
// is selected.
std::optional<QString> CopySelectedComment(Workspace& workspace);

}  // namespace tovami

// Re-framing: the drawing frame was moved or resized, or the paper or margins changed, and the document
// follows it without a new generation.

#pragma once

#include "engine/model/document.h"

namespace tovami {

// Maps every box, cell, line, comment and picture from frame `from` onto frame `to` and writes the four
// margins from `to` against the paper's size. Boxes, cells, lines and comments keep their places relative to
// the frame; boxes and cells are scaled with it, comments and pictures keep their size, and pictures are
// scaled about the paper's corner. A line keeps its direction. Deleted records are mapped like the others.
// A `from` of no width or height changes nothing.
void ReframeDocument(Document& document, const Frame& from, const Frame& to);

}  // namespace tovami

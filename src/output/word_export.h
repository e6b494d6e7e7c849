// The Word export: the document as a Word page of drawing objects, one per line, box outline, picture, item
// cell and comment, at the sheet's places and sizes.
//
// The objects follow in this order, which is also their stacking order: lines, box outlines (a shadow box
// gives its shadow first), pictures, cell texts, comments. A picture fills its rectangle on the sheet. Line
// and box styles map onto Word's nearest: a double line becomes a square-dot line, a double-framed box a
// folded corner. The page has the sheet's size with practically no margins, so every object keeps its place
// on the paper.

#pragma once

#include <vector>

#include "engine/model/document.h"
#include "formats/docx.h"

namespace tovami {

DocxPage WordPage(const DocumentHeader& header);
std::vector<DocxObject> WordObjects(const Document& document);

// The whole .docx of the document.
Result<QByteArray> WordDocument(const Document& document);

}  // namespace tovami

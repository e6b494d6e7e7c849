// Inserting a box, a line or a picture at the point of the last press on the sheet.
//
// A new box or line is made from the insert templates of the workspace: a box copies the template box's
// outline, colours, size, pattern and cell styles; a line the template line's pen and extent. While a
// template is empty, before any network was generated or after a document without boxes or lines was
// opened, the new object is made as a generation makes one: a box in the document's default style and the
// patterns' reference size, its cells laid out by a registered pattern, the default pattern registered when
// there is none; a line black and solid in the default width, running 600 twips to the right.

#pragma once

#include <QImage>

#include "engine/model/document.h"

namespace tovami {

class Workspace;

// Fills `box`, numbered `number` and already counted by the caller, from `templateBox` and its cells, with
// its top-left corner at (x, y): the outline style, colours, border width, size and pattern of the template,
// and the cells of the pattern with their content at the offsets from the box's corner that they had in the
// template. Row and place in the row are 0, so the box's reading order follows from its position alone.
void InitBoxFromTemplate(const DocumentHeader& header, const BoxRecord& templateBox, BoxRecord& box,
                         int number, float x, float y);

// Fills `line`, numbered `number`, from `templateLine` starting at (x, y): the template's pen, running to the
// right and downwards by the template's horizontal and vertical extent whatever its direction; a template
// of no length gives a horizontal line of 600 twips.
void InitLineFromTemplate(const LineRecord& templateLine, LineRecord& line, int number, float x, float y);

// A box like the template box with empty texts, at the press point. Undo step "箱の挿入", which also holds a
// pattern registered for it.
void InsertBox(Workspace& workspace);

// A line from the template line at the press point. It takes no undo step, but the document counts as
// modified. Pasting a line is the same command.
void InsertLine(Workspace& workspace);

// Adds `image`, flattened onto white, as a new picture at the press point in its native size, and selects
// the picture that the press point then hits: the new one unless an older one lies under the point. The
// undo step is `label`: "画像挿入" for a file, "画像貼付" for the clipboard. False, changing nothing, for a
// null image.
bool AddPicture(Workspace& workspace, const QImage& image, const QString& label);

// The native size of a picture in twips: its pixels as the screen shows them at 100 %, whatever the zoom.
QSizeF NativePictureSize(const QImage& image);

}  // namespace tovami

// Drawing a document: the whole sheet, one box, a cell's text and a comment.
//
// DrawSheet paints in stacking order, each step over the earlier ones and a higher record number over a
// lower one: pictures, box outlines, cell texts, lines, comments. Deleted records are skipped, and so are the
// cells past the item count of their box's pattern. Nothing is clipped to the paper or the frame. Positions
// go to the surface in paper twips as they are; the surface's transform applies the zoom, so font sizes stay
// as stored and only pen widths differ on the printer (four times the screen's).
//
// The one write into the document is each comment's Height, derived from its lines whenever it is drawn.

#pragma once

#include <QImage>

#include "engine/model/document.h"

class QPaintDevice;

namespace tovami {

class Surface;

// The whole document. The screen is cleared first; the printer is not.
void DrawSheet(Document& document, Surface& surface);

// One box's outline and its cells' texts over what the surface already shows, the box deleted or not.
void DrawBox(const Document& document, int box, Surface& surface);

// The cell's text in its font and colour, centred down and, when the cell is centred, across; a text larger
// than its cell starts at the cell's edge instead. An empty text draws nothing.
void DrawCellText(const TextRecord& cell, Surface& surface);

// The comment's lines from its top, one pitch apart: the height of "a" plus LineSpacing percent. Sets the
// comment's Height to the lines times the pitch. Control characters other than LF are dropped, and a final
// LF makes no line.
void DrawComment(TextRecord& comment, Surface& surface);

// The lines of a comment's text: one more than its LFs before the last character, none for an empty text.
int CountTextLines(const TextRecord& comment);

// Gives every comment the Height that drawing it gives, on any surface: hit tests and outlines take a
// comment's extent from the document, not from a drawing.
void MeasureCommentHeights(Document& document);

// The size in device pixels of the image that RenderSheet makes for a paper of `header`.
QSize SheetPixelSize(const DocumentHeader& header, float zoom, qreal devicePixelRatio);

// The sheet as the screen shows it at `zoom` on white paper, in an image of that device pixel ratio.
QImage RenderSheet(Document& document, float zoom, qreal devicePixelRatio);

// Draws the document on `page`, a page at its true size with the paper's top-left corner at the device's
// origin, and ends the painting. False when the device cannot be painted on or refuses the page.
bool PrintSheet(Document& document, QPaintDevice& page);

}  // namespace tovami

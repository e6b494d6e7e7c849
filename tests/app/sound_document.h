// What every document that the program makes must be, whatever the user did to it: the checks that the
// random walk over the main window runs after each step.

#pragma once

#include <QStringList>

#include "engine/model/document.h"

namespace tovami {

// Each way in which `document` is not sound, in a short line; empty for a sound one. Sound means: every
// box, line and comment numbered 1 to n in its list; of every box's eight cells, those that its pattern shows
// in use and stamped with the box's number; the registered patterns and the boxes' patterns
// within their tables; and every position, size and font size finite, with no negative extent.
QStringList DocumentFaults(const Document& document);

// Each way in which `document` fails to come back whole from its undo snapshot's bytes and from a document
// file: empty when the snapshot decodes to an equal document and the file can be written and read again with
// the same records.
QStringList RoundTripFaults(const Document& document);

// The undo snapshot's bytes of `document` but its zoom, to compare two states of the document exactly. The
// zoom is left out as no change of the document: a zoom change stores the text typed into the cell editor,
// with an undo step, after the new zoom is set.
QByteArray StateBytes(Document document);

}  // namespace tovami

// Small documents built in code for the drawing tests.

#pragma once

#include "engine/model/document.h"

namespace tovami {

// An A4 document with the two-cell pattern registered and nothing in it.
Document EmptySheet();

// A box at (left, top) of the given size with the two-cell pattern, black border of width 1 on white,
// cells in use and centred.
BoxRecord TwoCellBox(float left, float top, float width, float height, const QString& name,
                     const QString& telephone);

// `count` boxes in rows of six on A4, each joined to the one above it by a line, with all four shapes in
// turn and a comment at the foot.
Document SampleNetwork(int count);

}  // namespace tovami

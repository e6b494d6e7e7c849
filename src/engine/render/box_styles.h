// The four outline styles of a box: plain, rounded, double frame and shadow.
//
// Each fills the rectangle (x, y, w, h) with the box's fill colour and draws its border in the box's border
// colour, with a solid pen of the box's border width (four times that on the printer). Only the box's
// colours and border width are read, so a caller can draw a style into any rectangle, as the style samples
// do. The fixed distances are twips and the same on every surface. Each leaves the surface's pen width as it
// found it and its pen style solid.

#pragma once

#include "engine/model/document.h"

namespace tovami {

class Surface;

void DrawBoxPlain(float x, float y, float w, float h, Surface& surface, const BoxRecord& box);
// Corners rounded with a radius of a tenth of the height, whatever the width. The corner squares are
// cleared to white first, even over a picture or another box. Leaves the fill style transparent and the fill
// colour the box's.
void DrawBoxRound(float x, float y, float w, float h, Surface& surface, const BoxRecord& box);
// A second frame inset 30 twips on every side.
void DrawBoxDouble(float x, float y, float w, float h, Surface& surface, const BoxRecord& box);
// A shadow of the box's size in its border colour, 20 twips right and down, showing as an L-shaped strip.
void DrawBoxShadow(float x, float y, float w, float h, Surface& surface, const BoxRecord& box);

// The style that the box's shape selects: any shape but plain, rounded and double draws the shadow style.
void DrawBoxOutline(const BoxRecord& box, Surface& surface);

}  // namespace tovami

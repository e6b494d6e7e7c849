// Where the boxes and connectors of a network go, computed from its settings and the drawing frame.
//
// The rows follow each other across the frame (downwards in 縦, rightwards in 横) and the boxes of a row
// along it. The last row fills equal columns from the frame's start; every box above is centred over the
// boxes that hang under it, which share the row below in equal groups, the first boxes taking one more.
// Boxes are numbered row by row from the head and along each row; only numbers up to the people count
// become boxes, while the empty places still keep the shape of the tree.
//
// Any settings give a sound layout: the people count, up to what the rows hold, in boxes that stay inside
// the frame, never overlap, and, below the head row, hang by connectors from a box of the row above. To that
// end a row without boxes is left out, a box left without children in a row wider than the one below takes
// a column of its own, and the frame is divided into more than MaxColumns columns when those boxes need it.
// Settings with a head row, no row narrower than the one before, and every row after the third MaxColumns
// wide, need none of this. Rows and per-row counts are taken as at most 1000: a box would be a few twips
// wide.

#pragma once

#include <vector>

#include "engine/model/document.h"

namespace tovami {

struct PlacedBox {
  int Number = 0;  // the box's number in the document
  int Row = 0;     // 1 = the head row
  int PositionInRow = 0;
  float Left = 0;  // paper twips
  float Top = 0;
  float Width = 0;
  float Height = 0;

  bool operator==(const PlacedBox&) const = default;
};

// One straight connector between two paper points.
struct Connector {
  float X1 = 0;
  float Y1 = 0;
  float X2 = 0;
  float Y2 = 0;

  bool operator==(const Connector&) const = default;
};

struct NetworkLayout {
  std::vector<PlacedBox> Boxes;  // box n is Boxes[n - 1]
  // In the order in which a generation stores them: rows from the last up to the second; in each row
  // group by group, each group's children's own connectors along the row, then its bus, then the drop
  // from its parent. A group of two or more places draws its bus also over places left empty, as long as
  // its parent is a box.
  std::vector<Connector> Connectors;
  float BoxAlong = 0;   // a box's extent along a row
  float BoxAcross = 0;  // and across the rows
};

// The layout of the people count of `header` with its rows, row counts and direction in `frame`. A frame
// without area, or settings without rows, boxes or people, give no boxes and no connectors.
NetworkLayout LayoutNetwork(const DocumentHeader& header, const Frame& frame);

}  // namespace tovami

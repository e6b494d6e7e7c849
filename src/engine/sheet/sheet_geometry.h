// The shapes in which the sheet shows a selection: an outline rectangle and an edit line, in twips of the
// paper as 32-bit floats, the precision in which every position of the document is kept.

#pragma once

namespace tovami {

// A rectangle as the document stores one: a corner and an extent. The extent of a mark is never negative.
struct Outline {
  float Left = 0;
  float Top = 0;
  float Width = 0;
  float Height = 0;

  float Right() const { return Left + Width; }
  float Bottom() const { return Top + Height; }
  bool operator==(const Outline&) const = default;
};

// A line from its first end to its second, as a line record keeps them.
struct EditLine {
  float X1 = 0;
  float Y1 = 0;
  float X2 = 0;
  float Y2 = 0;
  bool operator==(const EditLine&) const = default;
};

}  // namespace tovami

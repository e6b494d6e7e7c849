// Which object of the document lies under a point of the sheet.
//
// A comment lies above everything, then boxes, lines, pictures and last the edges of the drawing frame;
// among objects of one kind the lowest number wins. Each kind has its own tolerance, and every bound is
// computed in 32-bit floats and included: a point exactly on a widened edge is a hit.

#pragma once

#include <optional>

#include "engine/model/document.h"
#include "engine/model/workspace.h"
#include "engine/sheet/sheet_geometry.h"

namespace tovami {

inline constexpr float kBoxTolerance = 56.7F;    // 1 mm around a box
inline constexpr float kLineTolerance = 113.4F;  // 2 mm around a line's bounding box
inline constexpr float kPictureTolerance = 113.4F;
inline constexpr float kCommentInset = 100;       // a comment is taken this far inside its sides only
inline constexpr float kFrameTolerance = 28.35F;  // 0.5 mm on either side of a frame edge

// What a press found, and the marks that show it.
struct Hit {
  SelectionKind Kind = SelectionKind::None;  // Box, Line, Comment, Picture or Frame
  int Index = 0;                             // 0 for the frame
  int Cell = 0;                              // a comment's item number
  float GrabX = 0;                           // the point less the object's reference corner
  float GrabY = 0;
  std::optional<Outline> Shown;  // the selection outline: a box, picture, comment or the frame
  std::optional<EditLine> Line;  // the edit line over a line
  bool BoxHandles = false;       // eight resize handles on the outline
  bool LineHandles = false;      // two end handles on the edit line
};

// The topmost object at (x, y), or nothing.
std::optional<Hit> HitTestObjects(const Document& document, float x, float y);

// The kinds one by one; each returns nothing when it misses.
std::optional<Hit> HitTestComment(const Document& document, int comment, float x, float y);
std::optional<Hit> HitTestBoxes(const Document& document, float x, float y);
std::optional<Hit> HitTestLines(const Document& document, float x, float y);
std::optional<Hit> HitTestPictures(const Document& document, float x, float y);
std::optional<Hit> HitTestFrame(const Document& document, float x, float y);

// The shown cell of box `box` that holds (x, y), edges included and without tolerance, or 0.
int HitTestCells(const Document& document, int box, float x, float y);

// A rectangle with its corners put in order, as stored (left, top, width, height).
Outline Normalised(float left, float top, float width, float height);

}  // namespace tovami

/*
 * Finds what lies under a point by trying the kinds of object in a fixed order and returning at
 * the first match. The tests for single kinds fill a Hit with the object, the offset of the press
 * and the marks to show, and HitTestObjects chains them, so its call order decides what counts as
 * topmost. HitTestCells is separate: it looks inside one box and answers with a cell number.
 * Nothing here changes the document.
 */
#include "engine/sheet/hit_test.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tovami {
namespace {

// Both bounds count, and a range whose low end exceeds its high end holds no value.
bool Within(float value, float low, float high) { return value >= low && value <= high; }

Outline OutlineOf(float left, float top, float width, float height) { return {left, top, width, height}; }

}  // namespace

// Takes a corner and a signed extent: Left 500 with Width -200 gives Left 300 and Width 200. Box
// and cell tests rely on this, since Within needs its bounds in order.
Outline Normalised(float left, float top, float width, float height) {
  const float right = left + width;
  const float bottom = top + height;
  return {std::min(left, right), std::min(top, bottom), std::abs(right - left), std::abs(bottom - top)};
}

std::optional<Hit> HitTestComment(const Document& document, int comment, float x, float y) {
  if (!document.Comments.Contains(comment)) return std::nullopt;
  const TextRecord& record = document.Comments(comment);
  if (!record.InUse) return std::nullopt;
  // The inset narrows the sides but not the top and bottom. A comment 500 wide at Left 1000 is
  // taken from x 1100 to 1400; one narrower than 200 leaves an empty range and is not hit.
  const float left = record.Left + kCommentInset;
  const float right = record.Left + record.Width - kCommentInset;
  if (!Within(x, left, right) || !Within(y, record.Top, record.Top + record.Height)) return std::nullopt;
  // GrabX counts from the comment's real left side, not from the inset one, so it is at least the
  // inset.
  return Hit{.Kind = SelectionKind::Comment,
             .Index = comment,
             .Cell = record.ItemNo,
             .GrabX = x - record.Left,
             .GrabY = y - record.Top,
             .Shown = OutlineOf(record.Left, record.Top, record.Width, record.Height)};
}

std::optional<Hit> HitTestBoxes(const Document& document, float x, float y) {
  for (int number = 1; number <= document.Boxes.Count(); ++number) {
    const BoxRecord& box = document.Boxes(number);
    if (!box.InUse) continue;
    // The ordered rectangle serves the test and the grab offset, while Shown keeps the extent as
    // the record stores it.
    const Outline area = Normalised(box.Left, box.Top, box.Width, box.Height);
    if (Within(x, area.Left - kBoxTolerance, area.Right() + kBoxTolerance) &&
        Within(y, area.Top - kBoxTolerance, area.Bottom() + kBoxTolerance))
      return Hit{.Kind = SelectionKind::Box,
                 .Index = number,
                 .GrabX = x - area.Left,
                 .GrabY = y - area.Top,
                 .Shown = OutlineOf(box.Left, box.Top, box.Width, box.Height),
                 .BoxHandles = true};
  }
  return std::nullopt;
}

std::optional<Hit> HitTestLines(const Document& document, float x, float y) {
  for (int number = 1; number <= document.Lines.Count(); ++number) {
    const LineRecord& line = document.Lines(number);
    if (!line.InUse) continue;
    // The test uses the bounding box, not the distance to the stroke, so a press in an empty
    // corner of a slanting line's box counts as a hit. The grab offset is taken from the first
    // end, which need not be the left or upper one, and may therefore be negative.
    if (Within(x, std::min(line.X1, line.X2) - kLineTolerance, std::max(line.X1, line.X2) + kLineTolerance) &&
        Within(y, std::min(line.Y1, line.Y2) - kLineTolerance, std::max(line.Y1, line.Y2) + kLineTolerance))
      return Hit{.Kind = SelectionKind::Line,
                 .Index = number,
                 .GrabX = x - line.X1,
                 .GrabY = y - line.Y1,
                 .Line = EditLine{line.X1, line.Y1, line.X2, line.Y2},
                 .LineHandles = true};
  }
  return std::nullopt;
}

std::optional<Hit> HitTestPictures(const Document& document, float x, float y) {
  for (int number = 1; number <= document.Pictures.Count(); ++number) {
    const PictureRecord& picture = document.Pictures(number);
    // Records in use with a Kind other than "P" are passed over here, although CollectGroupMembers
    // takes them.
    if (!picture.InUse || picture.Kind != "P") continue;
    // Pictures are taken as stored: their extent is never negative.
    if (Within(x, picture.Left - kPictureTolerance, picture.Left + picture.Width + kPictureTolerance) &&
        Within(y, picture.Top - kPictureTolerance, picture.Top + picture.Height + kPictureTolerance))
      return Hit{.Kind = SelectionKind::Picture,
                 .Index = number,
                 .GrabX = x - picture.Left,
                 .GrabY = y - picture.Top,
                 .Shown = OutlineOf(picture.Left, picture.Top, picture.Width, picture.Height),
                 .BoxHandles = true};
  }
  return std::nullopt;
}

std::optional<Hit> HitTestFrame(const Document& document, float x, float y) {
  const Frame frame = DrawingFrame(document.Header);
  const float right = frame.Left + frame.Width;
  const float bottom = frame.Top + frame.Height;
  struct Edge {
    float X1, Y1, X2, Y2;
  };
  // The edges run left to right and top to bottom, so for a frame with no negative extent the
  // bounds below are in order. Widening makes a strip of 56.7 twips around an edge; a point
  // further inside the frame misses.
  const std::array<Edge, 4> edges{{{frame.Left, frame.Top, right, frame.Top},
                                   {frame.Left, frame.Top, frame.Left, bottom},
                                   {frame.Left, bottom, right, bottom},
                                   {right, frame.Top, right, bottom}}};
  for (const Edge& edge : edges) {
    if (Within(x, edge.X1 - kFrameTolerance, edge.X2 + kFrameTolerance) &&
        Within(y, edge.Y1 - kFrameTolerance, edge.Y2 + kFrameTolerance))
      return Hit{.Kind = SelectionKind::Frame,
                 .GrabX = x - frame.Left,
                 .GrabY = y - frame.Top,
                 .Shown = OutlineOf(frame.Left, frame.Top, frame.Width, frame.Height),
                 .BoxHandles = true};
  }
  return std::nullopt;
}

std::optional<Hit> HitTestObjects(const Document& document, float x, float y) {
  for (int comment = 1; comment <= document.Comments.Count(); ++comment)
    if (auto hit = HitTestComment(document, comment, x, y)) return hit;
  if (auto hit = HitTestBoxes(document, x, y)) return hit;
  if (auto hit = HitTestLines(document, x, y)) return hit;
  if (auto hit = HitTestPictures(document, x, y)) return hit;
  // The frame comes last so that an object lying on its edge can still be picked.
  return HitTestFrame(document, x, y);
}

int HitTestCells(const Document& document, int box, float x, float y) {
  if (!document.Boxes.Contains(box)) return 0;
  const BoxRecord& record = document.Boxes(box);
  const int shown = ShownCellCount(document.Header, record);
  for (int item = 1; item <= shown; ++item) {
    const TextRecord& cell = record.Cell(item);
    const Outline area = Normalised(cell.Left, cell.Top, cell.Width, cell.Height);
    // Neighbouring cells can share an edge, and a point on it goes to the lower item number. Items
    // count from 1, which leaves 0 free to mean no cell.
    if (Within(x, area.Left, area.Right()) && Within(y, area.Top, area.Bottom())) return item;
  }
  return 0;
}

}  // namespace tovami

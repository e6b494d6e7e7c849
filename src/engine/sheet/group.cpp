/*
 * Gathers the objects that meet a band into a list of snapshots, gives a rectangle to draw for a
 * snapshot, and shifts the records the list refers to. A snapshot pairs a kind and a record number
 * with the place and size at the time of collecting. MoveGroupMembers goes back to the document
 * through kind and number, so the numbers must still mean the same records when it runs.
 */
#include "engine/sheet/group.h"

#include <algorithm>
#include <cmath>

namespace tovami {
namespace {

bool MeetsBand(const Outline& band, float left, float top, float width, float height) {
  // Extents can be negative, as for a line drawn leftwards, so both rectangles are put in order
  // first. With the band's right edge at 1000, an object starting at 1028 is widened to 999.65 and
  // meets it, while one at 1029 is not reached.
  const float objectLeft = std::min(left, left + width) - kGroupTolerance;
  const float objectRight = std::max(left, left + width) + kGroupTolerance;
  const float objectTop = std::min(top, top + height) - kGroupTolerance;
  const float objectBottom = std::max(top, top + height) + kGroupTolerance;
  const float bandLeft = std::min(band.Left, band.Right());
  const float bandRight = std::max(band.Left, band.Right());
  const float bandTop = std::min(band.Top, band.Bottom());
  const float bandBottom = std::max(band.Top, band.Bottom());
  return objectBottom >= bandTop && objectLeft <= bandRight && objectTop <= bandBottom &&
         objectRight >= bandLeft;
}

}  // namespace

std::vector<GroupMember> CollectGroupMembers(const Document& document, const Outline& band) {
  std::vector<GroupMember> members;
  const auto take = [&](bool inUse, SelectionKind kind, int index, float left, float top, float width,
                        float height) {
    if (!inUse || !MeetsBand(band, left, top, width, height)) return;
    members.push_back({.Kind = kind,
                       .Index = index,
                       .X = left,
                       .Y = top,
                       .OffsetX = band.Left - left,
                       .OffsetY = band.Top - top,
                       .Width = width,
                       .Height = height});
  };
  for (int number = 1; number <= document.Pictures.Count(); ++number) {
    const PictureRecord& picture = document.Pictures(number);
    take(picture.InUse, SelectionKind::Picture, number, picture.Left, picture.Top, picture.Width,
         picture.Height);
  }
  for (int number = 1; number <= document.Boxes.Count(); ++number) {
    const BoxRecord& box = document.Boxes(number);
    take(box.InUse, SelectionKind::Box, number, box.Left, box.Top, box.Width, box.Height);
  }
  for (int number = 1; number <= document.Lines.Count(); ++number) {
    const LineRecord& line = document.Lines(number);
    // The signed differences keep the line's direction in the snapshot. The test sees the bounding
    // rectangle, so a band over an empty corner of a slanting line's rectangle takes the line too.
    take(line.InUse, SelectionKind::Line, number, line.X1, line.Y1, line.X2 - line.X1, line.Y2 - line.Y1);
  }
  for (int number = 1; number <= document.Comments.Count(); ++number) {
    const TextRecord& comment = document.Comments(number);
    take(comment.InUse, SelectionKind::Comment, number, comment.Left, comment.Top, comment.Width,
         comment.Height);
  }
  return members;
}

Outline MemberOutline(const GroupMember& member) {
  // A level line has Height 0 and would give an outline without area, so it gets the tolerance as
  // thickness. A Width of -200 from X 500 becomes Left 300, Width 200.
  const auto extent = [](float length) { return length == 0 ? kGroupTolerance : std::abs(length); };
  return {std::min(member.X, member.X + member.Width), std::min(member.Y, member.Y + member.Height),
          extent(member.Width), extent(member.Height)};
}

// The snapshots are not updated, so after a move MemberOutline still gives the old place for the
// same list. A member listed twice is moved twice.
void MoveGroupMembers(Document& document, const std::vector<GroupMember>& members, float dx, float dy) {
  for (const GroupMember& member : members) {
    switch (member.Kind) {
      case SelectionKind::Box:
        if (document.Boxes.Contains(member.Index)) {
          BoxRecord& box = document.Boxes(member.Index);
          const int shown = ShownCellCount(document.Header, box);
          // Adding a distance does not read the box's corner, so cells and box may be shifted in
          // either order here.
          for (int item = 1; item <= shown; ++item) {
            box.Cell(item).Left += dx;
            box.Cell(item).Top += dy;
          }
          box.Left += dx;
          box.Top += dy;
        }
        break;
      case SelectionKind::Line:
        if (document.Lines.Contains(member.Index)) {
          LineRecord& line = document.Lines(member.Index);
          line.X1 += dx;
          line.X2 += dx;
          line.Y1 += dy;
          line.Y2 += dy;
        }
        break;
      case SelectionKind::Comment:
        if (document.Comments.Contains(member.Index)) {
          document.Comments(member.Index).Left += dx;
          document.Comments(member.Index).Top += dy;
        }
        break;
      case SelectionKind::Picture:
        if (document.Pictures.Contains(member.Index)) {
          document.Pictures(member.Index).Left += dx;
          document.Pictures(member.Index).Top += dy;
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace tovami

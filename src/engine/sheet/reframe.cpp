/*
 * Carries the document's contents from one drawing frame to another by a shift and a separate
 * scale for each axis, and rewrites the margins to match the new frame. Positions are replaced in
 * place, so a second call with the same frames would map the mapped values again.
 */
#include "engine/sheet/reframe.h"

namespace tovami {

void ReframeDocument(Document& document, const Frame& from, const Frame& to) {
  // Both extents are divisors below, so the check comes before anything is written.
  if (from.Width == 0 || from.Height == 0) return;
  const float dx = to.Left - from.Left;
  const float dy = to.Top - from.Top;
  const float sx = to.Width / from.Width;
  const float sy = to.Height / from.Height;
  // With a frame going from Left 1000, Width 8000 to Left 500, Width 4000, x 3000 becomes 2000 *
  // 0.5 + 500 = 1500.
  const auto mapX = [&](float x) { return (x - from.Left) * sx + to.Left; };
  const auto mapY = [&](float y) { return (y - from.Top) * sy + to.Top; };

  DocumentHeader& header = document.Header;
  const auto cm = [](float twips) { return static_cast<float>(twips / kTwipsPerCentimetre); };
  header.Margins[kLeftMargin] = cm(to.Left);
  // The right margin is what the paper has left: 12000 wide with the frame at 1000 and 9000 wide
  // leaves 2000 twips, stored in centimetres.
  header.Margins[kRightMargin] = cm(header.PaperWidth - (to.Left + to.Width));
  header.Margins[kTopMargin] = cm(to.Top);
  header.Margins[kBottomMargin] = cm(header.PaperHeight - (to.Top + to.Height));

  for (PictureRecord& picture : document.Pictures) {
    picture.Top = picture.Top * sy + dy;
    picture.Left = picture.Left * sx + dx;
  }
  const auto mapRectangle = [&](auto& record) {
    record.Top = mapY(record.Top);
    record.Left = mapX(record.Left);
    record.Width = record.Width * sx;
    record.Height = record.Height * sy;
  };
  for (BoxRecord& box : document.Boxes) {
    mapRectangle(box);
    const int shown = ShownCellCount(header, box);
    for (int item = 1; item <= shown; ++item) mapRectangle(box.Cell(item));
  }
  // Each end is mapped as a point, so a line rising to the right still rises after the map.
  for (LineRecord& line : document.Lines) {
    line.X1 = mapX(line.X1);
    line.X2 = mapX(line.X2);
    line.Y1 = mapY(line.Y1);
    line.Y2 = mapY(line.Y2);
  }
  for (TextRecord& comment : document.Comments) {
    comment.Left = mapX(comment.Left);
    comment.Top = mapY(comment.Top);
  }
}

}  // namespace tovami

/*
 * Reads an outline style from a box or from the header's defaults, and writes one back to a single
 * box or to the whole document. Reading narrows shape and width to what the style window offers,
 * while GiveTo writes the style's fields unchanged. Both writers go through Workspace::Change
 * under the same label.
 */
#include "dialogs/patterns/restyle_boxes.h"

namespace tovami {
namespace {

BoxShape ShownShape(BoxShape shape) {
  switch (shape) {
    case BoxShape::Plain:
    case BoxShape::Rounded:
    case BoxShape::Double:
      return shape;
    default:
      return BoxShape::Shadow;
  }
}

// A width of exactly 1.5 already counts as 2, while 1.4 or 0 gives 1.
int ShownBorderWidth(double width) { return width >= 1.5 ? 2 : 1; }

}  // namespace

BoxStyle BoxStyle::Of(const BoxRecord& box) {
  return {ShownShape(box.Shape), box.BorderColour, box.FillColour, ShownBorderWidth(box.BorderWidth)};
}

BoxStyle BoxStyle::Defaults(const DocumentHeader& header) {
  return {ShownShape(header.DefaultBoxShape), header.DefaultBorderColour, header.DefaultFillColour,
          ShownBorderWidth(header.DefaultBorderWidth)};
}

void BoxStyle::GiveTo(BoxRecord& box) const {
  box.Shape = Shape;
  box.BorderColour = BorderColour;
  box.FillColour = FillColour;
  box.BorderWidth = BorderWidth;
}

void RestyleAllBoxes(Workspace& workspace, const BoxStyle& style) {
  workspace.Change(kRestyleBoxesLabel.toString(), [&](Document& document) {
    for (BoxRecord& box : document.Boxes) style.GiveTo(box);
    DocumentHeader& header = document.Header;
    header.DefaultBoxShape = style.Shape;
    header.DefaultBorderColour = style.BorderColour;
    header.DefaultFillColour = style.FillColour;
    header.DefaultBorderWidth = static_cast<float>(style.BorderWidth);
  });
}

bool RestyleBox(Workspace& workspace, const BoxTarget& target, const BoxStyle& style) {
  // Resolved before Change is called, so a missing box returns early.
  const int number = target.Number(workspace);
  if (number == 0) return false;
  workspace.Change(kRestyleBoxesLabel.toString(),
                   [&](Document& document) { style.GiveTo(document.Boxes(number)); });
  return true;
}

}  // namespace tovami

// Giving boxes an outline style: shape, border colour, fill colour and border width.

#pragma once

#include "dialogs/patterns/box_target.h"

namespace tovami {

inline constexpr QStringView kRestyleBoxesLabel = u"箱の形";

struct BoxStyle {
  BoxShape Shape = BoxShape::Plain;
  Rgb BorderColour = kBlack;
  Rgb FillColour = kWhite;
  int BorderWidth = 1;

  // The box's style as the style window can show it: any shape but plain, rounded and double is drawn as
  // the shadow style, and the border is 1 or 2 wide.
  static BoxStyle Of(const BoxRecord& box);
  // The style that new boxes get.
  static BoxStyle Defaults(const DocumentHeader& header);
  void GiveTo(BoxRecord& box) const;

  bool operator==(const BoxStyle&) const = default;
};

// Takes the undo step "箱の形" and gives `style` to every box and to the defaults for new boxes.
void RestyleAllBoxes(Workspace& workspace, const BoxStyle& style);

// Takes the undo step "箱の形" and gives `style` to the target's box alone. False, with no undo step and no
// change, when that box is gone.
bool RestyleBox(Workspace& workspace, const BoxTarget& target, const BoxStyle& style);

}  // namespace tovami

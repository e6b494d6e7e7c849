// Moving a box by the coordinates of its top-left corner.

#pragma once

#include <QRectF>

#include <optional>

#include "dialogs/patterns/box_target.h"

namespace tovami {

inline constexpr QStringView kMoveBoxLabel = u"箱座標変更";

// Takes the undo step "箱座標変更" and moves the target's box so that its top-left corner lies at (left,
// top), in twips of the paper; all eight of its cells move with it, those that its pattern does not show
// too. The result is the box's new rectangle; nothing, with no undo step and no change, when the box is
// gone.
std::optional<QRectF> MoveBoxToCorner(Workspace& workspace, const BoxTarget& target, float left, float top);

}  // namespace tovami

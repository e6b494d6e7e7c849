// The group taken with the rubber band: which objects meet the band, their outlines, and moving them.

#pragma once

#include <vector>

#include "engine/model/document.h"
#include "engine/model/workspace.h"
#include "engine/sheet/sheet_geometry.h"

namespace tovami {

inline constexpr float kGroupTolerance = 28.35F;  // 0.5 mm around each object

// The objects in use that meet `band` (each widened by 0.5 mm, touching counts): pictures first, then boxes,
// lines and comments, each in record order. A line is taken by its ends: X, Y the first, Width and Height
// the way to the second. Offsets are the band's corner less X and Y.
std::vector<GroupMember> CollectGroupMembers(const Document& document, const Outline& band);

// The outline that shows a member: its rectangle in order, 0.5 mm thick where it has no extent.
Outline MemberOutline(const GroupMember& member);

// Moves every member that still exists by (dx, dy); a box takes its shown cells along.
void MoveGroupMembers(Document& document, const std::vector<GroupMember>& members, float dx, float dy);

}  // namespace tovami

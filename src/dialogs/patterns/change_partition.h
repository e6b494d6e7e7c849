// Giving boxes a partition pattern: the one that the miniature box shows, found among the registered
// patterns or registered anew.

#pragma once

#include "dialogs/patterns/box_target.h"
#include "engine/boxes/partition_patterns.h"
#include "engine/boxes/workspace_patterns.h"

namespace tovami {

inline constexpr QStringView kChangePartitionLabel = u"仕切り変更";

// Lays out cells 1 to the item count of registered pattern `pattern` in `box`: each takes the pattern's
// rectangle scaled from the reference box to the box, the default alignment, and the largest font size at
// which its text fits. Texts, faces, styles and colours stay; the cells past the count are left as they are,
// unseen until the box gets a pattern with more cells.
void ApplyPatternToBox(const DocumentHeader& header, BoxRecord& box, int pattern);

// Which boxes a partition change lays out anew.
enum class PartitionScope {
  SharingPattern,  // every box whose pattern is the one the change started from
  OneBox,          // the box of the change's target alone, whatever its pattern
  Nothing,         // none: only the registration is made
};

// Takes the undo step "仕切り変更", finds or registers `layout` (the workspace's current pattern becomes
// it), and gives the current pattern to the boxes of `scope`. When the layout cannot be registered the
// current pattern stays as it was and those boxes are laid out with it again. The result is the
// registration's; the change is made in either case.
Result<int> ChangePartition(Workspace& workspace, const PartitionLayout& layout, int startPattern,
                            PartitionScope scope, const BoxTarget& target);

// The registration that ChangePartition would make, tried on copies: its failure, if any.
Result<int> TryRegisterPattern(const Workspace& workspace, const PartitionLayout& layout);

}  // namespace tovami

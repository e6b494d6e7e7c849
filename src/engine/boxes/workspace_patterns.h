// The pattern registry that the workspace keeps beside the document (tags, current pattern, name-list
// columns): taken out for the pattern library, and put back once a change has registered.

#pragma once

#include "engine/boxes/partition_patterns.h"
#include "engine/model/workspace.h"

namespace tovami {

// The workspace's pattern tags, current pattern and name-list columns, as the pattern library takes them.
PatternRegistry RegistryOf(const Workspace& workspace);

// Makes `registry` the workspace's pattern tags, current pattern and name-list columns.
void KeepRegistry(Workspace& workspace, const PatternRegistry& registry);

// After RegisterDefaultPattern: boxes placed without a pattern get the default pattern when it was just
// registered (`registered`), and the name list shows its two cells; otherwise the current pattern stays
// while the document registers it, and becomes the first pattern when it does not.
void SettleCurrentPattern(Workspace& workspace, bool registered);
// The pattern that SettleCurrentPattern makes current, for `header` as RegisterDefaultPattern left it.
int SettledPattern(const DocumentHeader& header, int current, bool registered);

}  // namespace tovami

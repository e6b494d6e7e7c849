/*
 * Moves the pattern state between the workspace and a detached PatternRegistry, so that work on
 * the copy reaches the workspace only through KeepRegistry. SettledPattern is kept apart from the
 * workspace so that a pattern can be chosen from a header while a change is still under way.
 */
#include "engine/boxes/workspace_patterns.h"

namespace tovami {

PatternRegistry RegistryOf(const Workspace& workspace) {
  PatternRegistry registry;
  registry.Tags = workspace.PatternTags;
  registry.CurrentPattern = workspace.CurrentPattern;
  registry.NameListColumns = workspace.NameListColumns;
  return registry;
}

void KeepRegistry(Workspace& workspace, const PatternRegistry& registry) {
  workspace.PatternTags = registry.Tags;
  workspace.CurrentPattern = registry.CurrentPattern;
  workspace.NameListColumns = registry.NameListColumns;
}

void SettleCurrentPattern(Workspace& workspace, bool registered) {
  if (registered) workspace.NameListColumns = 2;
  workspace.CurrentPattern = SettledPattern(workspace.Current().Header, workspace.CurrentPattern, registered);
}

int SettledPattern(const DocumentHeader& header, int current, bool registered) {
  // With two patterns registered, 2 stays, while 0 and 3 become 1.
  return registered || current < 1 || current > header.PatternCount ? 1 : current;
}

}  // namespace tovami

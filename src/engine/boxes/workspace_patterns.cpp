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
  if (registered) {
    workspace.CurrentPattern = 1;
    workspace.NameListColumns = 2;
  } else if (workspace.CurrentPattern < 1 ||
             workspace.CurrentPattern > workspace.Current().Header.PatternCount) {
    workspace.CurrentPattern = 1;
  }
}

}  // namespace tovami

/*
 * Works out which boxes are meant, then empties their cell texts within a single Change call.
 * Numbers that no longer name a box are left out.
 */
#include "engine/commands/clear_texts.h"

#include "engine/model/workspace.h"

namespace tovami {
namespace {

void ClearTexts(BoxRecord& box) {
  for (TextRecord& cell : box.Cells) cell.Text.clear();
}

}  // namespace

bool ClearBoxTexts(Workspace& workspace, ApplyTo reach) {
  const Selection& selected = workspace.Selected;
  // The kind is checked first because the same number may also name a line or comment; 0 stands
  // for no box.
  const int box = selected.Kind == SelectionKind::Box && workspace.Current().Boxes.Contains(selected.Index)
                      ? selected.Index
                      : 0;
  if (reach == ApplyTo::Selected && box == 0) return false;
  workspace.Change("内容削除", [&](Document& document) {
    if (reach == ApplyTo::All) {
      for (BoxRecord& each : document.Boxes) ClearTexts(each);
    } else {
      ClearTexts(document.Boxes(box));
    }
  });
  return true;
}

bool ClearGroupTexts(Workspace& workspace) {
  if (workspace.Current().Boxes.IsEmpty()) return false;
  // The change walks a copy, so the loop does not depend on workspace.Group staying as it is
  // meanwhile.
  const std::vector<GroupMember> members = workspace.Group;
  workspace.Change("内容削除", [&](Document& document) {
    for (const GroupMember& member : members)
      if (member.Kind == SelectionKind::Box && document.Boxes.Contains(member.Index))
        ClearTexts(document.Boxes(member.Index));
  });
  return true;
}

}  // namespace tovami

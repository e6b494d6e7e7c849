/*
 * Deletes by clearing InUse inside a workspace change; nothing here takes a record out of its
 * list. The numbers held by a group therefore stay right until its last member is marked. The
 * single commands share SelectedIn for their check, and both ways of deleting a box go through
 * DeleteBox.
 */
#include "engine/commands/delete.h"

#include "engine/model/workspace.h"

namespace tovami {
namespace {

// The selected record of `kind` in `records`, 0 when none is selected.
template <typename Record>
int SelectedIn(const Workspace& workspace, SelectionKind kind, const Records<Record>& records) {
  const Selection& selected = workspace.Selected;
  return selected.Kind == kind && records.Contains(selected.Index) ? selected.Index : 0;
}

void DeleteBox(const DocumentHeader& header, BoxRecord& box) {
  box.InUse = false;
  // The shown cells are marked along with their box. Their count depends on the box's pattern,
  // which is why the header is needed.
  for (int item = 1; item <= ShownCellCount(header, box); ++item) box.Cell(item).InUse = false;
}

}  // namespace

bool DeleteSelectedBox(Workspace& workspace) {
  const int box = SelectedIn(workspace, SelectionKind::Box, workspace.Current().Boxes);
  if (box == 0) return false;
  // Captures the number, not a record, and looks it up in the document that Change hands over.
  workspace.Change("箱削除", [box](Document& document) { DeleteBox(document.Header, document.Boxes(box)); });
  return true;
}

bool DeleteSelectedLine(Workspace& workspace) {
  const int line = SelectedIn(workspace, SelectionKind::Line, workspace.Current().Lines);
  if (line == 0) return false;
  workspace.Change("線削除", [line](Document& document) { document.Lines(line).InUse = false; });
  return true;
}

bool DeleteSelectedComment(Workspace& workspace) {
  const int comment = SelectedIn(workspace, SelectionKind::Comment, workspace.Current().Comments);
  if (comment == 0) return false;
  workspace.Change("ｺﾒﾝﾄ削除", [comment](Document& document) { document.Comments(comment).InUse = false; });
  return true;
}

bool DeleteSelectedPicture(Workspace& workspace) {
  const int picture = SelectedIn(workspace, SelectionKind::Picture, workspace.Current().Pictures);
  if (picture == 0) return false;
  workspace.Change("画像削除", [picture](Document& document) { document.Pictures(picture).InUse = false; });
  return true;
}

bool DeleteGroup(Workspace& workspace) {
  if (workspace.Group.empty()) return false;
  // A copy, so that the loop does not rely on the workspace's own list during the change.
  const std::vector<GroupMember> members = workspace.Group;
  workspace.Change("グループ削除", [&](Document& document) {
    for (const GroupMember& member : members) {
      switch (member.Kind) {
        case SelectionKind::Box:
          // Leaves the switch, not the loop: a member whose record is gone is skipped and the rest
          // are still deleted.
          if (!document.Boxes.Contains(member.Index)) break;
          // Each box overwrites the value, so the last one in group order decides; a group without
          // boxes leaves the current pattern as it was.
          workspace.CurrentPattern = document.Boxes(member.Index).Pattern;
          DeleteBox(document.Header, document.Boxes(member.Index));
          break;
        case SelectionKind::Line:
          if (document.Lines.Contains(member.Index)) document.Lines(member.Index).InUse = false;
          break;
        case SelectionKind::Comment:
          if (document.Comments.Contains(member.Index)) document.Comments(member.Index).InUse = false;
          break;
        case SelectionKind::Picture:
          if (document.Pictures.Contains(member.Index)) document.Pictures(member.Index).InUse = false;
          break;
        default:
          break;
      }
    }
  });
  // Comes after the change, since until then the group is still in use; afterwards its numbers
  // would name deleted records.
  workspace.ForgetSelection();
  return true;
}

}  // namespace tovami

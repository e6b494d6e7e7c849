/*
 * Turns the selection into a target held by identity, and resolves that identity to a box number
 * each time one is needed.
 */
#include "dialogs/patterns/box_target.h"

namespace tovami {

BoxTarget BoxTarget::OfSelection(const Workspace& workspace) {
  const Selection& selected = workspace.Selected;
  // Tested before the kind, so index 0 means all boxes whatever kind is set.
  if (selected.Index == 0) return {Scope::AllBoxes, {}};
  if (selected.Kind != SelectionKind::Box && selected.Kind != SelectionKind::Cell) return {};
  const RunId id = workspace.IdOf(SelectionKind::Box, selected.Index);
  if (id.Value == 0) return {};
  return {Scope::OneBox, id};
}

int BoxTarget::Number(const Workspace& workspace) const {
  if (Of != Scope::OneBox) return 0;
  const int number = workspace.NumberOf(SelectionKind::Box, Id);
  // A record that is still found but not in use counts as gone too.
  if (number == 0 || !workspace.Current().Boxes(number).InUse) return 0;
  return number;
}

SelectionFit FitOfSelection(const Selection& selection) {
  switch (selection.Kind) {
    case SelectionKind::Box:
      return selection.Index != 0 ? SelectionFit::Reload : SelectionFit::Close;
    case SelectionKind::Cell:
      return SelectionFit::Keep;
    default:
      return SelectionFit::Close;
  }
}

}  // namespace tovami

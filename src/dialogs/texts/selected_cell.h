// The item cell that the text dialogs work on: the one selected on the sheet.

#pragma once

#include "engine/model/workspace.h"

namespace tovami::text_dialogs {

struct ChosenCell {
  int Box = 0;  // 0: no cell is selected
  int Item = 0;
};

// The selected cell, found again by its box's identity; nothing when no cell of an existing box is selected.
inline ChosenCell SelectedCell(const Workspace& workspace) {
  const Selection& selected = workspace.Selected;
  if (selected.Kind != SelectionKind::Box && selected.Kind != SelectionKind::Cell) return {};
  if (selected.Cell < 1 || selected.Cell > kCellsPerBox) return {};
  const int box = workspace.NumberOf(SelectionKind::Box, selected.Id);
  return box == 0 ? ChosenCell{} : ChosenCell{box, selected.Cell};
}

}  // namespace tovami::text_dialogs

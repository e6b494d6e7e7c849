/*
 * Reads the selected record from the current document and stores what a later insert or paste
 * needs in the workspace, leaving the document alone. Each command first checks that the selection
 * is of its kind and still names a record.
 */
#include "engine/commands/copy.h"

#include "engine/model/workspace.h"

namespace tovami {

bool CopySelectedBox(Workspace& workspace) {
  const Selection& selected = workspace.Selected;
  const Document& document = workspace.Current();
  if (selected.Kind != SelectionKind::Box || !document.Boxes.Contains(selected.Index)) return false;
  const BoxRecord& box = document.Boxes(selected.Index);
  BoxRecord copied = box;
  // For a pattern of two cells, items 3 to 8 come from the earlier template. This has to happen
  // before the assignment below, which overwrites that template.
  for (int item = ShownCellCount(document.Header, box) + 1; item <= kCellsPerBox; ++item)
    copied.Cell(item) = workspace.Templates.Box.Cell(item);
  workspace.Templates.Box = std::move(copied);
  workspace.SetCopySource(SelectionKind::Box, selected.Index);
  return true;
}

bool CopySelectedLine(Workspace& workspace) {
  const Selection& selected = workspace.Selected;
  const Document& document = workspace.Current();
  if (selected.Kind != SelectionKind::Line || !document.Lines.Contains(selected.Index)) return false;
  const LineRecord& line = document.Lines(selected.Index);
  // The template keeps its own kind, use and number.
  LineRecord& target = workspace.Templates.Line;
  target.Colour = line.Colour;
  target.PenWidth = line.PenWidth;
  target.PenStyle = line.PenStyle;
  target.SpareColour = line.SpareColour;
  // Kept as positions on the sheet; InitLineFromTemplate uses only the distances between them.
  target.X1 = line.X1;
  target.Y1 = line.Y1;
  target.X2 = line.X2;
  target.Y2 = line.Y2;
  return true;
}

std::optional<QString> CopySelectedComment(Workspace& workspace) {
  const Selection& selected = workspace.Selected;
  const Document& document = workspace.Current();
  if (selected.Kind != SelectionKind::Comment || !document.Comments.Contains(selected.Index)) return {};
  workspace.SetCopySource(SelectionKind::Comment, selected.Index);
  return document.Comments(selected.Index).Text;
}

}  // namespace tovami

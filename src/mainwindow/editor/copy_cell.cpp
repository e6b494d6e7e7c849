/*
 * Carries one cell through the workspace's clipboard: a copy puts a whole record there, and a
 * paste takes only text, font and colour out of it. A non-empty Kind is the mark of a filled
 * clipboard, so a copy has to leave one there.
 */
#include "mainwindow/editor/copy_cell.h"

#include "engine/model/workspace.h"

namespace tovami {

void CopyCell(Workspace& workspace, CellAddress cell, const QString& editorText) {
  if (!workspace.Current().Boxes.Contains(cell.Box)) return;
  TextRecord copied = workspace.Current().Boxes(cell.Box).Cell(cell.Item);
  copied.Text = editorText;
  // A copy of a cell never laid out is still a copy.
  if (copied.Kind.isEmpty()) copied.Kind = QStringLiteral("T");
  workspace.Templates.CellClipboard = copied;
}

bool CanPasteCell(const Workspace& workspace) { return !workspace.Templates.CellClipboard.Kind.isEmpty(); }

void PasteCell(Workspace& workspace, CellAddress cell) {
  // Checked before Change, so that a paste without a source or a box takes no undo step.
  if (!CanPasteCell(workspace) || !workspace.Current().Boxes.Contains(cell.Box)) return;
  const TextRecord source = workspace.Templates.CellClipboard;
  workspace.Change(QStringLiteral("ﾃｷｽﾄ貼付"), [&](Document& document) {
    TextRecord& target = document.Boxes(cell.Box).Cell(cell.Item);
    target.Text = source.Text;
    target.Bold = source.Bold;
    target.Italic = source.Italic;
    target.FontName = source.FontName;
    target.FontSize = source.FontSize;
    target.Strikethrough = source.Strikethrough;
    target.Underline = source.Underline;
    target.TextColour = source.TextColour;
  });
}

}  // namespace tovami

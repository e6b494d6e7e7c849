/*
 * Sets one alignment in three places: the document's default, the shown cells of its boxes, and
 * the template box. The document's part is one named change.
 */
#include "mainwindow/editor/align_cells.h"

#include "engine/model/workspace.h"

namespace tovami {
namespace {

void Align(const DocumentHeader& header, BoxRecord& box, bool centred) {
  // Cells past the pattern's count keep theirs: they show nothing.
  const int shown = ShownCellCount(header, box);
  for (int item = 1; item <= shown; ++item) box.Cell(item).Centred = centred;
}

}  // namespace

void AlignAllCells(Workspace& workspace, bool centred) {
  workspace.Change(centred ? QStringLiteral("ｾﾝﾀﾘﾝｸﾞ") : QStringLiteral("左寄せ"), [&](Document& document) {
    document.Header.DefaultCentred = centred;
    for (BoxRecord& box : document.Boxes) Align(document.Header, box, centred);
  });
  // The template belongs to the workspace, not the document, so it is aligned outside the change.
  Align(workspace.Current().Header, workspace.Templates.Box, centred);
}

}  // namespace tovami

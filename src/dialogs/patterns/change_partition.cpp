/*
 * Finds or registers the pattern for a layout and scales its cell rectangles into boxes.
 * ChangePartition does both within one workspace change and stores the registry afterwards, while
 * TryRegisterPattern runs only the registration, on local copies that are then dropped.
 */
#include "dialogs/patterns/change_partition.h"

#include "engine/text/text_metrics.h"

namespace tovami {

// Sizes and offsets are scaled per axis, then the box's corner is added. In a box twice as wide as
// the reference, a cell at item left 100 starts 200 to the right of the box's left edge.
void ApplyPatternToBox(const DocumentHeader& header, BoxRecord& box, int pattern) {
  const ReferenceBox reference = ReferenceBoxOf(header);
  const float sx = box.Width / reference.Width;
  const float sy = box.Height / reference.Height;
  const auto p = static_cast<size_t>(pattern);
  const int count = PatternCellCount(header, pattern);
  for (int item = 1; item <= count; ++item) {
    const auto c = static_cast<size_t>(item);
    TextRecord& cell = box.Cell(item);
    if (cell.BoxNo == 0) {
      // A cell that no pattern has shown before becomes an item cell of this box.
      cell.Kind = QStringLiteral("T");
      cell.BoxNo = box.Index;
    }
    cell.Index = box.Index;
    cell.ItemNo = static_cast<std::int16_t>(item);
    cell.Width = sx * header.ItemWidth[p][c];
    cell.Height = sy * header.ItemHeight[p][c];
    cell.Left = sx * header.ItemLeft[p][c] + box.Left;
    cell.Top = sy * header.ItemTop[p][c] + box.Top;
    cell.Centred = header.DefaultCentred;
    cell.InUse = true;
    // Comes last because the fit depends on the width and height set above.
    cell.FontSize = static_cast<float>(FitFontSize(cell));
  }
}

Result<int> TryRegisterPattern(const Workspace& workspace, const PartitionLayout& layout) {
  DocumentHeader header = workspace.Current().Header;
  PatternRegistry registry = RegistryOf(workspace);
  return FindOrRegisterPattern(header, registry, layout);
}

Result<int> ChangePartition(Workspace& workspace, const PartitionLayout& layout, int startPattern,
                            PartitionScope scope, const BoxTarget& target) {
  // 0 when the target is no single box or its box is gone; the OneBox scope then lays out nothing.
  const int targetBox = target.Number(workspace);
  PatternRegistry registry = RegistryOf(workspace);
  Result<int> registered = Failure{};
  workspace.Change(kChangePartitionLabel.toString(), [&](Document& document) {
    DocumentHeader& header = document.Header;
    // The miniature box measured the layout against the standard reference box when the document had none.
    if (header.BaseBoxSize[0] == 0) header.BaseBoxSize = {kReferenceBoxWidth, kReferenceBoxHeight};
    registered = FindOrRegisterPattern(header, registry, layout);
    // Read from the registry and not from the result, which may hold a failure.
    const int pattern = registry.CurrentPattern;
    const auto give = [&](BoxRecord& box) {
      ApplyPatternToBox(header, box, pattern);
      box.Pattern = static_cast<std::int16_t>(pattern);
    };
    switch (scope) {
      case PartitionScope::SharingPattern:
        for (BoxRecord& box : document.Boxes) {
          // Compared before give overwrites the box's pattern, so each box is judged by the
          // pattern it had.
          if (box.Pattern == startPattern) give(box);
        }
        break;
      case PartitionScope::OneBox:
        if (targetBox != 0) give(document.Boxes(targetBox));
        break;
      case PartitionScope::Nothing:
        break;
    }
  });
  // The registration worked on a local registry, which goes back to the workspace whether it
  // succeeded or failed.
  KeepRegistry(workspace, registry);
  return registered;
}

}  // namespace tovami

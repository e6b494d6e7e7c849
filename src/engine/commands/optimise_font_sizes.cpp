/*
 * Works in two passes within one undoable change: the first fits the text of each shown cell and
 * keeps the smallest size per row and column, the second writes that size to the cells of the same
 * place. Both passes go through one visitor, so they reach the same cells of the boxes in use.
 */
#include "engine/commands/optimise_font_sizes.h"

#include "engine/boxes/cell_addressing.h"
#include "engine/model/workspace.h"
#include "engine/names/name_rows.h"
#include "engine/text/text_metrics.h"

namespace tovami {
namespace {

constexpr int kPlaceRows = 4;
constexpr int kPlaceColumns = 2;
// Marks a place that has no fitted size yet.
constexpr int kNoSizeYet = 999;

bool IsPlace(CellPosition place) {
  return place.Row >= 1 && place.Row <= kPlaceRows && place.Col >= 1 && place.Col <= kPlaceColumns;
}

}  // namespace

void OptimiseFontSizes(Workspace& workspace) {
  // One more than the name list's own count, which is at least 1.
  workspace.NameListColumns = MaxItemCount(workspace.Current().Header) + 1;
  // The cap keeps item numbers within a box's cells.
  const int positions = qMin(workspace.NameListColumns, kCellsPerBox);
  workspace.Change("文字サイズの最適化", [positions](Document& document) {
    const CellRowColTable places = BuildCellRowColTable(document, positions);
    std::array<std::array<int, kPlaceColumns + 1>, kPlaceRows + 1> smallest{};
    for (auto& row : smallest) row.fill(kNoSizeYet);

    const auto forEachCell = [&](const std::function<void(TextRecord&, CellPosition)>& visit) {
      for (int b = 1; b <= document.Boxes.Count(); ++b) {
        BoxRecord& box = document.Boxes(b);
        if (!box.InUse) continue;
        for (int item = 1; item <= qMin(ShownCellCount(document.Header, box), positions); ++item)
          visit(box.Cell(item), places.At(item, b));
      }
    };
    forEachCell([&](TextRecord& cell, CellPosition place) {
      if (!IsPlace(place)) return;
      const int size = FitFontSize(cell);
      int& least = smallest.at(static_cast<size_t>(place.Row)).at(static_cast<size_t>(place.Col));
      // Fitted sizes 12, 0 and 9 leave 9; the 0 is passed over, yet its cell also takes the 9
      // below.
      if (size != 0 && size < least) least = size;
    });
    // Starts only after the first pass is complete, since the last box may hold the smallest size.
    forEachCell([&](TextRecord& cell, CellPosition place) {
      if (!IsPlace(place)) return;
      const int least = smallest.at(static_cast<size_t>(place.Row)).at(static_cast<size_t>(place.Col));
      if (least != kNoSizeYet) cell.FontSize = static_cast<float>(least);
    });
  });
}

}  // namespace tovami

/*
 * Writes a computed network layout into the document's box and line records. GenerateNetwork takes
 * the places from LayoutNetwork, fits the number of box records to them, and lets PlaceBox update
 * each record and lay out its cells; the lines are then rebuilt from the connectors.
 * LayoutBoxCells also serves single boxes, such as the one DefaultBox makes. It resets font sizes
 * to the template's, so FitAllCellFonts has to run after it.
 */
#include "engine/layout/network_generation.h"

#include <cmath>

#include "engine/layout/network_layout.h"
#include "engine/text/text_metrics.h"
#include "formats/numbers.h"

namespace tovami {
namespace {

// The reference box of the standard patterns, for a document whose own was never set.
constexpr std::array<float, 2> kStandardReferenceBox{2535, 1575};

// Side 0 is the width and side 1 the height. The result is above zero even for a stored zero,
// negative or non-finite side, so LayoutBoxCells can divide by it.
float ReferenceSide(const DocumentHeader& header, size_t side) {
  const float stored = header.BaseBoxSize[side];
  return std::isfinite(stored) && stored > 0 ? stored : kStandardReferenceBox[side];
}

// Copies only the font members; the cell's text and place stay as they were.
void TakeTemplateFont(TextRecord& cell) {
  const TextRecord& font = CellFontTemplate();
  cell.FontName = font.FontName;
  cell.FontSize = font.FontSize;
  cell.Underline = font.Underline;
  cell.Bold = font.Bold;
  cell.Italic = font.Italic;
  cell.Strikethrough = font.Strikethrough;
  cell.TextColour = font.TextColour;
}

void PlaceBox(const DocumentHeader& header, const PlacedBox& placed, int currentPattern, BoxRecord& box) {
  box.Kind = QStringLiteral("B");
  box.InUse = true;
  box.Index = static_cast<std::int16_t>(placed.Number);
  box.Row = static_cast<std::int16_t>(placed.Row);
  box.PositionInRow = static_cast<std::int16_t>(placed.PositionInRow);
  if (box.Shape == BoxShape::Unstyled) GiveDefaultStyle(header, box);
  // Pattern 0 means that none was chosen. It must be replaced before the cells are laid out,
  // because the pattern selects the item tables there.
  if (box.Pattern == 0) box.Pattern = static_cast<std::int16_t>(currentPattern);
  box.Left = placed.Left;
  box.Top = placed.Top;
  box.Width = placed.Width;
  box.Height = placed.Height;
  // This comes last because the cells take the box's number, pattern and rectangle.
  LayoutBoxCells(header, box);
}

LineRecord ConnectorLine(const DocumentHeader& header, const Connector& connector, int number) {
  LineRecord line = DefaultLine(header);
  line.Index = static_cast<std::int16_t>(number);
  line.X1 = connector.X1;
  line.Y1 = connector.Y1;
  line.X2 = connector.X2;
  line.Y2 = connector.Y2;
  return line;
}

}  // namespace

void GiveDefaultStyle(const DocumentHeader& header, BoxRecord& box) {
  box.Shape = header.DefaultBoxShape;
  box.BorderWidth = RoundHalfEven(header.DefaultBorderWidth);
  box.BorderColour = header.DefaultBorderColour;
  box.FillColour = header.DefaultFillColour;
}

BoxRecord DefaultBox(const DocumentHeader& header, int pattern) {
  BoxRecord box;
  box.Kind = QStringLiteral("B");
  box.InUse = true;
  GiveDefaultStyle(header, box);
  box.Pattern = static_cast<std::int16_t>(pattern);
  box.Width = ReferenceSide(header, 0);
  box.Height = ReferenceSide(header, 1);
  LayoutBoxCells(header, box);
  return box;
}

LineRecord DefaultLine(const DocumentHeader& header) {
  LineRecord line;
  line.Kind = QStringLiteral("L");
  line.InUse = true;
  line.Colour = kBlack;
  line.PenWidth = header.DefaultLineWidth;
  line.PenStyle = LineStyle::Solid;
  line.SpareColour = kBlack;
  return line;
}

bool GenerateNetwork(Document& document, int currentPattern) {
  DocumentHeader& header = document.Header;
  const NetworkLayout layout = LayoutNetwork(header, DrawingFrame(header));
  // Leaving before the first write keeps the document unchanged on failure.
  if (layout.Boxes.empty()) return false;
  header.LastBoxAlong = layout.BoxAlong;
  header.LastBoxAcross = layout.BoxAcross;

  // Resizing drops the boxes beyond the layout; those added start as blank records.
  document.Boxes.Resize(static_cast<int>(layout.Boxes.size()));
  // Records are looked up by box number, so the resize above has to come first.
  for (const PlacedBox& placed : layout.Boxes) {
    PlaceBox(header, placed, currentPattern, document.Boxes(placed.Number));
  }
  document.Lines.Clear();
  document.Lines.Reserve(static_cast<int>(layout.Connectors.size()));
  for (const Connector& connector : layout.Connectors) {
    // The count is read before the line is added, so lines are numbered from 1 in the layout's
    // order.
    document.Lines.Add(ConnectorLine(header, connector, document.Lines.Count() + 1));
  }
  return true;
}

void LayoutBoxCells(const DocumentHeader& header, BoxRecord& box) {
  // With a reference width of 2535, a box 5070 wide gives a factor of 2: an item at 100 with width
  // 500 lands 200 from the box's left edge and is 1000 wide.
  const float unitX = box.Width / ReferenceSide(header, 0);
  const float unitY = box.Height / ReferenceSide(header, 1);
  for (TextRecord& cell : box.Cells) {
    TakeTemplateFont(cell);
    // All cells are switched off first, and the loop below switches the shown ones on again. When
    // a pattern shrinks from 8 items to 5, cells 6 to 8 go out of use but keep their texts.
    cell.InUse = false;
  }
  const int cellCount = ShownCellCount(header, box);
  // The pattern must be a valid index into the header's item tables. Items count from 1, so slot 0
  // is not read.
  const auto pattern = static_cast<size_t>(box.Pattern);
  for (int item = 1; item <= cellCount; ++item) {
    TextRecord& cell = box.Cell(item);
    // A box number of 0 marks a cell not laid out before; the stamp below ends that state once the
    // box has a number, so a later layout keeps the cell's own alignment.
    if (cell.BoxNo == 0) {
      cell.Kind = QStringLiteral("T");
      cell.Centred = header.DefaultCentred;
    }
    const auto slot = static_cast<size_t>(item);
    cell.Width = unitX * header.ItemWidth[pattern][slot];
    cell.Height = unitY * header.ItemHeight[pattern][slot];
    cell.Left = unitX * header.ItemLeft[pattern][slot] + box.Left;
    cell.Top = unitY * header.ItemTop[pattern][slot] + box.Top;
    cell.BoxNo = box.Index;
    cell.Index = box.Index;
    cell.ItemNo = static_cast<std::int16_t>(item);
    cell.InUse = true;
  }
}

void FitAllCellFonts(Document& document) {
  for (BoxRecord& box : document.Boxes) {
    if (!box.InUse) continue;
    const int cellCount = ShownCellCount(document.Header, box);
    for (int item = 1; item <= cellCount; ++item) {
      TextRecord& cell = box.Cell(item);
      cell.FontSize = static_cast<float>(FitFontSize(cell));
    }
  }
}

}  // namespace tovami

/*
 * Both commands check the address, open a dialog that starts from the cell's present style, and
 * after a choice hand ApplyStyle a function that writes the style into one record. ApplyStyle
 * takes one snapshot, asks how far the choice goes, and runs that function on one cell or on many.
 * One undo step therefore covers either answer.
 */
#include "mainwindow/editor/change_cell_style.h"

#include "engine/model/workspace.h"
#include "engine/text/rich_text_fonts.h"
#include "ui/ask_apply_to_all.h"

namespace tovami {
namespace {

// Items count from 1, so an address with item 0 is refused here, before a record is looked up.
bool Exists(const Workspace& workspace, CellAddress cell) {
  return workspace.Current().Boxes.Contains(cell.Box) && cell.Item >= 1 && cell.Item <= kCellsPerBox;
}

// Asks, then changes the cell or the same cell of every box. The snapshot is taken before the question.
void ApplyStyle(Workspace& workspace, Prompts& prompts, QWidget* parent, CellAddress cell,
                const QString& label, const QString& what, const std::function<void(TextRecord&)>& style) {
  const DocumentHeader& header = workspace.Current().Header;
  const int pattern = workspace.Current().Boxes(cell.Box).Pattern;
  // The change for all boxes goes by row and column, not by item number, and these follow from the
  // pattern of the box that was clicked.
  const CellPosition position = PositionInPattern(header, pattern, cell.Item);
  const QString question =
      QStringLiteral("全ての ") + CellName(header, pattern, cell.Item) + " の" + what + "を変更しますか?";
  workspace.TakeUndoSnapshot(label);
  switch (AskApplyToAll(prompts, parent, question)) {
    case Prompts::Answer::Yes:
      // The snapshot above is already the undo step; Workspace::Change would add a second one.
      workspace.ChangeWithoutUndo([&](Document& document) {
        ApplyToSameCellInAllBoxes(document, position.Row, position.Col, EmptyCells::Change, style);
      });
      break;
    case Prompts::Answer::No:
      workspace.ChangeWithoutUndo(
          [&](Document& document) { style(document.Boxes(cell.Box).Cell(cell.Item)); });
      break;
    case Prompts::Answer::Cancel:
      break;
  }
}

}  // namespace

void ChangeCellColour(Workspace& workspace, Prompts& prompts, QWidget* parent, CellAddress cell) {
  if (!Exists(workspace, cell)) return;
  const TextRecord& record = workspace.Current().Boxes(cell.Box).Cell(cell.Item);
  const std::optional<QColor> colour = prompts.ChooseColour(parent, QColorOf(record.TextColour));
  if (!colour) return;
  const Rgb rgb = RgbOf(*colour);
  ApplyStyle(workspace, prompts, parent, cell, QStringLiteral("文字の色"), QStringLiteral("色"),
             [rgb](TextRecord& target) { target.TextColour = rgb; });
}

void ChangeCellFont(Workspace& workspace, Prompts& prompts, QWidget* parent, CellAddress cell) {
  if (!Exists(workspace, cell)) return;
  const TextRecord& record = workspace.Current().Boxes(cell.Box).Cell(cell.Item);
  const std::optional<Prompts::FontChoice> choice =
      prompts.ChooseFont(parent, {DialogFontOf(record), QColorOf(record.TextColour)});
  if (!choice) return;
  // `choice` is captured by reference, so `style` must not be kept beyond the call of ApplyStyle.
  ApplyStyle(workspace, prompts, parent, cell, QStringLiteral("ﾌｫﾝﾄ変更"), QStringLiteral("ﾌｫﾝﾄ"),
             [&choice](TextRecord& target) { StoreFont(choice->Font, choice->Colour, target); });
}

}  // namespace tovami

/*
 * Keeps the state of the miniature box in step with the chosen pattern and with later changes.
 * Choosing an entry sets the shown rows and columns, lays out the cells from a computed grid or
 * from the header's tables, then captures the result as the first undo step. Capturing turns the
 * visible cells into a layout numbered without gaps, and restoring writes such a layout back. Undo
 * is built on that pair. The shown cell count limits what a capture sees, so it has to be set
 * before one is taken.
 */
#include "engine/boxes/partition_editor.h"

#include <optional>

#include "formats/numbers.h"

namespace tovami {
namespace {

constexpr float kFrameInset = 40;  // the frame inside the box, and the gap between two pitches
constexpr float kCellInset = 15;   // a cell is this much smaller than its pitch

// The first and last decimal digit of an entry's item data: its rows and its columns.
std::pair<int, int> RowsAndColumns(int itemData) {
  // Item data 42 means 4 rows and 2 columns. A single digit serves as both, so 5 gives 5 and 5,
  // and 0 gives 0 and 0.
  const QString digits = QString::number(qAbs(itemData));
  return {digits.front().digitValue(), digits.back().digitValue()};
}

// Positions, captions and tags stay in the hidden cells; callers overwrite them for the cells they
// show again.
void HideAllCells(PartitionEditor& editor) {
  for (EditorCell& cell : editor.Cells) {
    cell.Enabled = false;
    cell.Visible = false;
  }
}

void ScaleToReferenceBox(PartitionEditor& editor, const DocumentHeader& header) {
  editor.ScaleWidth = header.BaseBoxSize[0];
  editor.ScaleHeight = header.BaseBoxSize[1];
}

}  // namespace

void FillPatternList(PartitionEditor& editor, const DocumentHeader& header) {
  editor.PatternList = PatternListEntries(header);
  editor.ListIndex = -1;
}

bool ApplyPattern(PartitionEditor& editor, DocumentHeader& header, const PatternRegistry& registry,
                  int listIndex) {
  if (listIndex < 0 || listIndex >= static_cast<int>(editor.PatternList.size())) return false;
  const PatternListEntry& entry = editor.PatternList[static_cast<size_t>(listIndex)];
  editor.ListIndex = listIndex;
  editor.UndoEnabled = false;

  std::tie(editor.ShownRows, editor.ShownColumns) = RowsAndColumns(entry.ItemData);
  editor.ShownCellCount = editor.ShownRows * editor.ShownColumns;
  // Must come before the layout calls, which copy this size into the editor's scale. It writes to
  // the document's header, not just to the editor.
  if (header.BaseBoxSize[0] == 0) header.BaseBoxSize = {kReferenceBoxWidth, kReferenceBoxHeight};

  if (IsStandardEntry(entry)) {
    LayoutStandardCells(editor, header, editor.ShownRows, editor.ShownColumns);
  } else {
    // Registered entries come first, so the entry's index tells its pattern.
    LayoutRegisteredCells(editor, header, registry, listIndex + 1);
  }
  editor.CapturedLayout = CaptureCellLayout(editor);
  editor.LayoutUndo.clear();
  // With this one layout on the stack the undo button stays disabled, since it needs more than
  // one.
  PushLayoutUndo(editor, editor.CapturedLayout);
  return true;
}

bool ShowsTwoColumns(const PartitionEditor& editor) {
  if (editor.ListIndex < 0 || editor.ListIndex >= static_cast<int>(editor.PatternList.size())) return false;
  return editor.PatternList[static_cast<size_t>(editor.ListIndex)].ItemData % 10 == 2;
}

void LayoutStandardCells(PartitionEditor& editor, const DocumentHeader& header, int rows, int columns) {
  // A full reset, captions and tags included, whereas a registered layout only hides the cells it
  // does not use.
  for (EditorCell& cell : editor.Cells) cell = EditorCell{};
  ScaleToReferenceBox(editor, header);
  const float width = editor.ScaleWidth;
  const float height = editor.ScaleHeight;

  EditorRect& frame = editor.Frame;
  frame = {kFrameInset, kFrameInset, width - 2 * kFrameInset, height - 2 * kFrameInset};
  // Leaves the frame drawn with no cells in it, and keeps the divisions below from dividing by
  // zero.
  if (rows <= 0 || columns <= 0) return;

  // In a box 2535 wide with 2 columns this is (2535 - 80 - 40) / 2 = 1207.5, so each cell is
  // 1192.5 wide. The second cell starts at 40 + 1207.5 + 40 = 1287.5 and ends at 2480, which is 15
  // short of the frame's right edge at 2495.
  const float pitchWidth =
      (width - 2 * frame.Left - static_cast<float>(columns * 40 - 40)) / static_cast<float>(columns);
  const float pitchHeight =
      (height - 2 * frame.Top - static_cast<float>(rows * 40 - 40)) / static_cast<float>(rows);
  int number = 0;
  float top = frame.Top;
  for (int r = 1; r <= rows; ++r) {
    float left = frame.Left;
    // Numbering stops at kCellsPerBox, so a larger grid shows just its first cells.
    for (int c = 1; c <= columns && number < kCellsPerBox; ++c) {
      EditorCell& cell = editor.Cell(++number);
      cell.Left = left;
      cell.Top = top;
      cell.Width = pitchWidth - kCellInset;
      cell.Height = pitchHeight - kCellInset;
      cell.Visible = true;
      cell.Enabled = true;
      left = left + pitchWidth + kFrameInset;
    }
    top = top + pitchHeight + kFrameInset;
  }
}

void LayoutRegisteredCells(PartitionEditor& editor, const DocumentHeader& header,
                           const PatternRegistry& registry, int pattern) {
  HideAllCells(editor);
  ScaleToReferenceBox(editor, header);
  // A pattern without cells gives 0, which leaves the box empty and the tables below unread.
  const int count = PatternCellCount(header, pattern);
  const auto p = static_cast<size_t>(pattern);
  for (int i = 1; i <= count; ++i) {
    const auto c = static_cast<size_t>(i);
    EditorCell& cell = editor.Cell(i);
    cell.Left = header.ItemLeft[p][c];
    cell.Top = header.ItemTop[p][c];
    cell.Width = header.ItemWidth[p][c];
    cell.Height = header.ItemHeight[p][c];
    cell.Visible = true;
    cell.Enabled = true;
    cell.Caption.clear();
    // Caption and tag are both replaced, so nothing from the entry shown before remains in a
    // visible cell.
    cell.Tag = registry.Tags[p][c];
  }
}

PartitionLayout CaptureCellLayout(const PartitionEditor& editor) {
  PartitionLayout layout;
  std::optional<int> rowTop;  // no row yet, so that even a cell at the very top opens row 1
  int column = 0;
  const int scanned = qBound(0, editor.ShownCellCount, kCellsPerBox);
  for (int i = 1; i <= scanned; ++i) {
    const EditorCell& cell = editor.Cell(i);
    // Written as a negated comparison so that a width that is not a number is left out as well.
    if (!cell.Visible || !(cell.Width >= kMinimumEditorCellWidth)) continue;
    // The count rises only for a cell that is kept. If cell 2 of 4 is hidden, cells 1, 3 and 4
    // become 1, 2 and 3.
    LayoutCell& captured = layout.Cell(++layout.CellCount);
    captured.Left = cell.Left;
    captured.Top = cell.Top;
    captured.Height = cell.Height;
    captured.Width = cell.Width;
    captured.Caption = cell.Caption;
    captured.Tag = cell.Tag;
    const int top = RoundHalfEven(cell.Top);
    if (top != rowTop) {
      rowTop = top;
      ++layout.RowCount;
      column = 0;
    }
    captured.Col = ++column;
    captured.Row = layout.RowCount;
    layout.MaxCols = qMax(layout.MaxCols, column);
  }
  return layout;
}

void RestoreCellLayout(PartitionEditor& editor, const PartitionLayout& layout) {
  HideAllCells(editor);
  // Limits the count to the cells that exist, since Cell would throw on a number past the array.
  const int count = qBound(0, layout.CellCount, kCellsPerBox);
  for (int i = 1; i <= count; ++i) {
    const LayoutCell& kept = layout.Cell(i);
    EditorCell& cell = editor.Cell(i);
    cell.Left = kept.Left;
    cell.Top = kept.Top;
    cell.Width = kept.Width;
    cell.Height = kept.Height;
    cell.Visible = true;
    cell.Enabled = true;
    // The roster import keeps its column mappings in the captions and tags, so both come back.
    cell.Caption = kept.Caption;
    cell.Tag = kept.Tag;
  }
}

void PushLayoutUndo(PartitionEditor& editor, const PartitionLayout& layout) {
  editor.LayoutUndo.push_back(layout);
  // The first layout is the chosen entry's own and is not a change, so undo needs a second one.
  editor.UndoEnabled = editor.LayoutUndo.size() > 1;
}

bool UndoLayoutChange(PartitionEditor& editor) {
  if (!editor.UndoEnabled || editor.LayoutUndo.size() < 2) return false;
  // After two moves the stack holds the start, the start again and the layout after the first
  // move. The first undo shows that last one and the second shows the start, which leaves one
  // layout and disables the button.
  RestoreCellLayout(editor, editor.LayoutUndo.back());
  editor.LayoutUndo.pop_back();
  editor.UndoEnabled = editor.LayoutUndo.size() > 1;
  return true;
}

}  // namespace tovami

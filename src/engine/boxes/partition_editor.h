// The miniature-box editor that the partition dialog and the roster import dialog show: a list of patterns,
// a small box with up to eight item cells laid out by the chosen pattern, a divider handle, and an undo stack
// of layouts. This is the editor's state and behaviour as plain values; a window shows one editor and turns
// its clicks and drags into the calls below. Each window owns its own editor.
//
// Every position and size is in the units of the reference box (2535 x 1575 unless the document holds
// another), whatever size the window draws the miniature box at.

#pragma once

#include <QString>

#include <array>
#include <vector>

#include "engine/boxes/partition_patterns.h"
#include "engine/model/document.h"

namespace tovami {

struct EditorRect {
  float Left = 0;
  float Top = 0;
  float Width = 0;
  float Height = 0;

  bool operator==(const EditorRect&) const = default;
};

// One item cell of the miniature box: a bordered label with a centred caption.
struct EditorCell {
  float Left = 0;
  float Top = 0;
  float Width = 0;
  float Height = 0;
  bool Visible = false;
  bool Enabled = false;
  QString Caption;                     // the roster column shown in the cell, in the roster import
  QString Tag = kUntagged.toString();  // the roster columns mapped onto the cell

  bool operator==(const EditorCell&) const = default;
};

// The handle that slides the divider between the two cells of a row.
struct DividerHandle {
  float Left = 0;
  float Top = 0;
  float Width = 0;  // the window sets the size of its handle's picture
  float Height = 0;
  bool Visible = false;
};

struct PartitionEditor {
  std::vector<PatternListEntry> PatternList;
  int ListIndex = -1;  // the chosen entry; -1 while none is chosen

  // The miniature box's scale and the frame drawn inside it. A standard layout puts the frame 40 units
  // inside the box; until then it stands where the window first put it.
  float ScaleWidth = kReferenceBoxWidth;
  float ScaleHeight = kReferenceBoxHeight;
  EditorRect Frame{40, 40, kReferenceBoxWidth - 80, kReferenceBoxHeight - 80};

  std::array<EditorCell, kCellsPerBox> Cells;
  EditorCell& Cell(int number) { return Cells.at(static_cast<size_t>(number - 1)); }
  const EditorCell& Cell(int number) const { return Cells.at(static_cast<size_t>(number - 1)); }

  // Rows and columns of the entry last shown; they keep describing it after a divider move removed a cell.
  int ShownRows = 0;
  int ShownColumns = 0;
  int ShownCellCount = 0;  // rows x columns: the cells that a capture and the divider tracking look at

  PartitionLayout CapturedLayout;  // the layout as last captured
  // Layouts to go back to, the newest last. The first is the layout that the chosen entry showed; each later
  // one is the layout just before one change.
  std::vector<PartitionLayout> LayoutUndo;
  bool UndoEnabled = false;  // the undo button

  // The divider, armed while the pointer rests in the gap between the first and second cell of a row.
  DividerHandle Arrow;
  bool ArrowArmed = false;
  int ArmedCell = 0;  // the second cell of the armed row; 0 for none
  int ArmedRow = 0;
  float ArmedTop = 0;
  float ArmedBottom = 0;
  float ArrowX = 0;  // the pointer's x when the divider was last armed
};

// Refills the pattern list from the document's registered patterns and the eight standard ones; no entry is
// chosen afterwards.
void FillPatternList(PartitionEditor& editor, const DocumentHeader& header);

// Chooses entry `listIndex` of the list: lays out its cells, captures them and restarts the undo stack with
// that one layout (the undo button is then disabled). A document without a reference box gets the standard
// one. False, changing nothing, for an index outside the list.
bool ApplyPattern(PartitionEditor& editor, DocumentHeader& header, const PatternRegistry& registry,
                  int listIndex);

// Whether the chosen entry has two columns, so that its rows have a divider to track.
bool ShowsTwoColumns(const PartitionEditor& editor);

// Lays out rows x columns equal cells inside the frame: cells 40 units apart in pitch, each 15 units smaller
// than its pitch, so that the last cell of a row or column ends 15 units inside the frame. Captions are
// emptied and tags untagged.
void LayoutStandardCells(PartitionEditor& editor, const DocumentHeader& header, int rows, int columns);

// Lays out the cells of registered pattern `pattern` with the tags its registration recorded. The frame
// stays where it is.
void LayoutRegisteredCells(PartitionEditor& editor, const DocumentHeader& header,
                           const PatternRegistry& registry, int pattern);

// The visible cells at least 100 units wide among the shown ones, renumbered without gaps. Consecutive cells
// whose tops agree as whole numbers (halves to even) form a row.
PartitionLayout CaptureCellLayout(const PartitionEditor& editor);

// Shows the layout's cells, with their captions and tags, as cells 1..CellCount; hides the others.
void RestoreCellLayout(PartitionEditor& editor, const PartitionLayout& layout);

// Keeps a copy of `layout` to go back to, and enables the undo button once there is a change to undo.
void PushLayoutUndo(PartitionEditor& editor, const PartitionLayout& layout);

// The undo button: shows the newest kept layout again and drops it. The layout that the chosen entry showed
// stays. False, changing nothing, while the button is disabled.
bool UndoLayoutChange(PartitionEditor& editor);

}  // namespace tovami

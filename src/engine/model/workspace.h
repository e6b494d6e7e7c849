// Everything that the windows share: the document, the name list, the undo ring and the run-time state
// around them. Windows hold a reference to the one Workspace, change the document only through Change(),
// and follow it through its signals.

#pragma once

#include <QObject>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/model/document.h"
#include "engine/model/name_list.h"
#include "engine/model/undo_ring.h"

namespace tovami {

// What the user last picked on the sheet. A cell is picked in its box: Index is then the box's number.
enum class SelectionKind { None, Box, Cell, Line, Comment, Picture, Frame, Group };

struct Selection {
  SelectionKind Kind = SelectionKind::None;
  int Index = 0;     // the record's number, 0 for none
  int Cell = 0;      // item 1 to 8 when a cell was picked
  float PressX = 0;  // the last press, in twips of the paper
  float PressY = 0;
  float GrabX = 0;  // the press less the picked object's reference corner
  float GrabY = 0;
  // The object last copied, or the box pressed with ALT for a swap of contents.
  SelectionKind CopyKind = SelectionKind::None;
  int CopyIndex = 0;

  // Kept by the workspace, which follows the two records through every change.
  RunId Id;
  RunId CopyId;
};

// One object of the group taken with the rubber band.
struct GroupMember {
  SelectionKind Kind = SelectionKind::None;  // Box, Line, Comment or Picture
  int Index = 0;
  float X = 0;  // Left and Top as collected; a line's first end
  float Y = 0;
  float OffsetX = 0;  // the group rectangle's corner less X and Y
  float OffsetY = 0;
  float Width = 0;  // a line's X2 - X1 and Y2 - Y1, which may be negative
  float Height = 0;
  RunId Id;
};

// What box and line insert and paste copy from, and the cell that the cell editor last copied.
struct InsertTemplates {
  BoxRecord Box;  // with its eight cells
  LineRecord Line;
  TextRecord CellClipboard;
};

// The remembered folders and files.
enum class RememberedPath { Document = 0, Picture = 1, CommentFile = 2, NameListExport = 3, Roster = 4 };

class Workspace : public QObject {
  Q_OBJECT

 public:
  // The undo slot files go into `temporaryFolder`. Without them the program still works, with no undo; the
  // reason is then in StartupProblem().
  explicit Workspace(const QString& temporaryFolder, QObject* parent = nullptr);
  ~Workspace() override;

  const Document& Current() const { return document_; }
  const NameList& Names() const { return names_; }
  bool Modified() const { return modified_; }

  // Takes the undo snapshot `label`, lets `change` change the document, removes what it deleted, gives each
  // comment the height that drawing it gives and announces the change. This is the one way in which a
  // command changes the document.
  void Change(const QString& label, const std::function<void(Document&)>& change);
  // The same without an undo step; the document still counts as modified.
  void ChangeWithoutUndo(const std::function<void(Document&)>& change);
  // Changes the name list, with an undo step `label`: the ring restores the list too.
  void ChangeNames(const QString& label, const std::function<void(NameList&)>& change);
  // A cell typed into the list: no undo step, and the document does not count as modified.
  void ChangeNamesWithoutUndo(const std::function<void(NameList&)>& change);
  // Changes the document and the name list in one undo step, as moving names into boxes does.
  void ChangeBoth(const QString& label, const std::function<void(Document&, NameList&)>& change);
  // The undo snapshot alone, for a command that is made of several steps.
  void TakeUndoSnapshot(const QString& label);

  bool CanUndo() const { return undo_ && undo_->Depth() > 0; }
  // The undo button's tooltip: the newest snapshot's label followed by "のやり直し".
  QString UndoTooltip() const;
  // Restores the newest level. Picture bitmaps are kept from the document in memory. A box template whose
  // pattern the restored document no longer registers is taken from its last box again.
  void Undo();

  // Generates the network from the document's settings (the caller takes the undo step of the settings
  // first), then fits the cell fonts as an undo step of its own, "最適化", and refreshes the insert
  // templates. The selection and the group are let go of, since every box and line moves. Returns false,
  // changing nothing else, when the settings leave no room for a box.
  bool GenerateNetwork();

  // Shows the sheet at `zoom` (1.0 = 100 %). The zoom is saved with the document but is no change of it.
  void SetZoom(float zoom);
  // The sheet is set up anew for the document's paper, zoom and margins, and the view starts again at the
  // paper's top-left corner: after a zoom, a generation, an open, an undo and new paper or margins.
  void SetUpSheet();

  // Lets go of the selection and the group, as the undo, an open, a save, a zoom change and printing do.
  void ForgetSelection();

  // A document read from `path` takes the place of the current one: the undo ring is emptied, the document
  // counts as unmodified and the insert templates come from its last box and line, or are empty without.
  void Open(Document document, const QString& path);
  // The current document was written to `path`.
  void MarkSaved(const QString& path);

  // Picks record `index` of `kind`, or nothing. The press point, the grab offset and the copy stay. The tool
  // windows beside the sheet follow; a box window reloads for a box only with `reloadToolWindows`, which a
  // press with ALT, the start of a swap, leaves out.
  void Select(SelectionKind kind, int index, int cell = 0, bool reloadToolWindows = true);
  // The same without SelectionChanged, for a selection that the tool windows beside the sheet are not to
  // follow: a gesture's own, or one that a window open already reloads for itself.
  void SelectQuietly(SelectionKind kind, int index, int cell = 0);
  void SetCopySource(SelectionKind kind, int index);
  void AddGroupMember(GroupMember member);
  // The number that record `id` of `kind` has now, 0 when it is gone.
  int NumberOf(SelectionKind kind, RunId id) const;
  RunId IdOf(SelectionKind kind, int index) const;

  // Every number held here names the record that the user chose, or none once that record is gone: the
  // workspace follows them through each change, and an undo or an open lets them go.
  Selection Selected;
  std::vector<GroupMember> Group;
  InsertTemplates Templates;
  std::array<QString, 5> Paths;
  QString& Path(RememberedPath which) { return Paths.at(static_cast<size_t>(which)); }
  // Where the roster import keeps its work database for this run; the main window removes the file at the
  // end. Empty when no temporary name could be made.
  QString WorkDatabasePath;
  int CurrentPattern = 0;
  int NameListColumns = 2;
  PatternTable<QString> PatternTags;

  const QString& StartupProblem() const { return startupProblem_; }
  QString UndoSlotPath(int slot) const { return undo_ ? undo_->SlotPath(slot) : QString(); }

  // Refreshes the insert templates from the last box and the last line.
  void RefreshTemplates();

 Q_SIGNALS:
  // The document changed: redraw the sheet.
  void DocumentChanged();
  // The name list changed. When the document changed with it, this comes first, so that the views of the
  // list know its rows before anything that follows the document asks them about their contents.
  void NamesChanged();
  void ModifiedChanged(bool modified);
  void UndoChanged();
  // The selection and the group were let go of: hide their marks.
  void SelectionForgotten();
  // Select() picked a record, the frame or nothing; the tool windows follow it or close.
  void SelectionChanged(bool reloadToolWindows);
  // SetUpSheet() ran, also with the zoom already shown: the view starts again at the paper's top-left
  // corner.
  void SheetSetUp();
  // Something went wrong that the user should hear of, in one short sentence.
  void Problem(const QString& message);

 private:
  void SetModified(bool modified);
  // After a change: compacts the document, measures its comments and follows the selected records.
  void SettleChange();
  // Gives each record that has none, or shares one with a copy, an identity of its own, then renumbers the
  // selection, the copy source and the group by identity.
  void FollowRecords();

  Document document_;
  NameList names_;
  std::unique_ptr<UndoRing> undo_;
  bool modified_ = false;
  std::uint32_t lastId_ = 0;
  QString startupProblem_;
};

}  // namespace tovami

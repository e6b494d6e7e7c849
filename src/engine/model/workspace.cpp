/*
 * Holds the open document and the name list, and takes document edits through a fixed sequence:
 * change, settle, signal, usually with an undo snapshot first. Settling removes deleted records
 * and so shifts numbers, which is why the selection, the copy source and the group members also
 * carry a record's identity, from which FollowRecords finds their numbers again. Undoing, opening
 * and generating replace much of the document at once, so they also drop the selection and have
 * the sheet set up before they announce the document.
 */
#include "engine/model/workspace.h"

#include <unordered_set>

#include "engine/layout/network_generation.h"
#include "engine/render/renderer.h"

namespace tovami {
namespace {

template <typename Record, typename Visit>
void ForEachRecord(Records<Record>& records, Visit visit) {
  for (Record& record : records) visit(record.Id);
}

template <typename Record>
int NumberIn(const Records<Record>& records, RunId id) {
  // Identity 0 means "not stamped yet" and would otherwise match the first unstamped record.
  if (id.Value == 0) return 0;
  for (int number = 1; number <= records.Count(); ++number)
    if (records(number).Id.Value == id.Value) return number;
  return 0;
}

}  // namespace

Workspace::Workspace(const QString& temporaryFolder, QObject* parent) : QObject(parent) {
  FollowRecords();
  // Without slot files the workspace still runs: undo_ stays null, edits go on without snapshots,
  // and the reason is kept in startupProblem_.
  auto ring = UndoRing::Create(temporaryFolder);
  if (ring)
    undo_ = std::move(*ring);
  else
    startupProblem_ = ring.Error().Reason;
}

Workspace::~Workspace() = default;

// Must run before the edit, since it stores the state to return to. A snapshot that fails is
// reported but does not stop the edit that follows.
void Workspace::TakeUndoSnapshot(const QString& label) {
  SetModified(true);
  if (!undo_) return;
  if (const auto taken = undo_->Take(label, document_, names_); !taken) Q_EMIT Problem(taken.Error().Reason);
  Q_EMIT UndoChanged();
}

void Workspace::Change(const QString& label, const std::function<void(Document&)>& change) {
  TakeUndoSnapshot(label);
  change(document_);
  SettleChange();
  Q_EMIT DocumentChanged();
}

void Workspace::ChangeWithoutUndo(const std::function<void(Document&)>& change) {
  change(document_);
  SettleChange();
  // Needed here because no snapshot is taken, which otherwise sets the flag.
  SetModified(true);
  Q_EMIT DocumentChanged();
}

void Workspace::ChangeNames(const QString& label, const std::function<void(NameList&)>& change) {
  TakeUndoSnapshot(label);
  change(names_);
  Q_EMIT NamesChanged();
}

void Workspace::ChangeNamesWithoutUndo(const std::function<void(NameList&)>& change) {
  change(names_);
  Q_EMIT NamesChanged();
}

void Workspace::ChangeBoth(const QString& label, const std::function<void(Document&, NameList&)>& change) {
  TakeUndoSnapshot(label);
  change(document_, names_);
  SettleChange();
  // Both signals wait until both parts are changed and settled, so no listener sees new names
  // beside an old document.
  Q_EMIT NamesChanged();
  Q_EMIT DocumentChanged();
}

QString Workspace::UndoTooltip() const {
  return undo_ && !undo_->LastLabel().isEmpty() ? undo_->LastLabel() + "のやり直し" : QString();
}

void Workspace::Undo() {
  if (!CanUndo()) return;
  auto snapshot = undo_->Pop();
  // Sent before the result is checked, because Pop uses up the level even when it cannot be read.
  Q_EMIT UndoChanged();
  if (!snapshot) {
    Q_EMIT Problem(snapshot.Error().Reason);
    return;
  }
  Document& restored = snapshot->Contents;
  // Snapshots hold no bitmaps, so these are taken from the current document before it is
  // overwritten. Matching by number works because pictures are never renumbered.
  for (int number = 1; number <= restored.Pictures.Count() && number <= document_.Pictures.Count(); ++number)
    restored.Pictures(number).Image = document_.Pictures(number).Image;
  document_ = std::move(restored);
  names_ = std::move(snapshot->Names);
  MeasureCommentHeights(document_);
  // The undo may take back the registration of the template box's pattern: a box inserted or pasted from
  // that template would name a pattern that the document lacks, and show no cells or stray ones.
  if (Templates.Box.Pattern > document_.Header.PatternCount) {
    Templates.Box = BoxRecord{};
    RefreshTemplates();
  }
  // Identities are never stored, so the restored records get new ones here, and a copy source
  // chosen before the undo is lost.
  FollowRecords();
  ForgetSelection();
  // What was saved is no longer what is shown.
  SetModified(true);
  Q_EMIT NamesChanged();
  SetUpSheet();
  Q_EMIT DocumentChanged();
}

bool Workspace::GenerateNetwork() {
  // Every box and line moves, so what was selected or grouped is let go of first; a cell being edited is
  // stored before the boxes are laid out anew.
  ForgetSelection();
  // A refusal takes no snapshot and leaves the modified flag alone, but the selection is already
  // gone.
  if (!tovami::GenerateNetwork(document_, CurrentPattern)) return false;
  SetModified(true);
  // The snapshot holds the network as generated, before its font sizes are fitted.
  TakeUndoSnapshot("最適化");
  FitAllCellFonts(document_);
  RefreshTemplates();
  FollowRecords();
  SetUpSheet();
  Q_EMIT DocumentChanged();
  return true;
}

void Workspace::Open(Document document, const QString& path) {
  document_ = std::move(document);
  MeasureCommentHeights(document_);
  FollowRecords();
  ForgetSelection();
  if (undo_) undo_->Clear();
  Path(RememberedPath::Document) = path;
  // A document without boxes or lines leaves nothing of the one before to insert.
  Templates.Box = BoxRecord{};
  Templates.Line = LineRecord{};
  RefreshTemplates();
  SetModified(false);
  Q_EMIT UndoChanged();
  SetUpSheet();
  Q_EMIT DocumentChanged();
}

void Workspace::MarkSaved(const QString& path) {
  Path(RememberedPath::Document) = path;
  SetModified(false);
}

// An empty list leaves its template as it was, so a box can still be inserted after the last one
// is deleted. Open blanks both templates first for the same reason.
void Workspace::RefreshTemplates() {
  if (!document_.Boxes.IsEmpty()) Templates.Box = document_.Boxes(document_.Boxes.Count());
  if (!document_.Lines.IsEmpty()) Templates.Line = document_.Lines(document_.Lines.Count());
}

void Workspace::SetZoom(float zoom) {
  document_.Header.Zoom = zoom;
  ForgetSelection();
  SetUpSheet();
  Q_EMIT DocumentChanged();
}

void Workspace::SetUpSheet() { Q_EMIT SheetSetUp(); }

// The copy source stays, so a copy outlasts a change of zoom.
void Workspace::ForgetSelection() {
  Selected.Kind = SelectionKind::None;
  Selected.Index = 0;
  Group.clear();
  Q_EMIT SelectionForgotten();
}

void Workspace::Select(SelectionKind kind, int index, int cell, bool reloadToolWindows) {
  SelectQuietly(kind, index, cell);
  Q_EMIT SelectionChanged(reloadToolWindows);
}

void Workspace::SelectQuietly(SelectionKind kind, int index, int cell) {
  Selected.Kind = kind;
  Selected.Index = index;
  Selected.Cell = cell;
  // Taken while the number is still right. A number outside the list gives identity 0, and the
  // next FollowRecords then clears a selection of a record kind.
  Selected.Id = IdOf(kind, index);
}

void Workspace::SetCopySource(SelectionKind kind, int index) {
  Selected.CopyKind = kind;
  Selected.CopyIndex = index;
  Selected.CopyId = IdOf(kind, index);
}

void Workspace::AddGroupMember(GroupMember member) {
  member.Id = IdOf(member.Kind, member.Index);
  Group.push_back(member);
}

// A cell is found through its box, so the result for a cell is the box's number.
int Workspace::NumberOf(SelectionKind kind, RunId id) const {
  switch (kind) {
    case SelectionKind::Box:
    case SelectionKind::Cell:
      return NumberIn(document_.Boxes, id);
    case SelectionKind::Line:
      return NumberIn(document_.Lines, id);
    case SelectionKind::Comment:
      return NumberIn(document_.Comments, id);
    case SelectionKind::Picture:
      return NumberIn(document_.Pictures, id);
    default:
      return 0;
  }
}

RunId Workspace::IdOf(SelectionKind kind, int index) const {
  const auto idIn = [index](const auto& records) {
    return records.Contains(index) ? records(index).Id : RunId{};
  };
  switch (kind) {
    case SelectionKind::Box:
    case SelectionKind::Cell:
      return idIn(document_.Boxes);
    case SelectionKind::Line:
      return idIn(document_.Lines);
    case SelectionKind::Comment:
      return idIn(document_.Comments);
    case SelectionKind::Picture:
      return idIn(document_.Pictures);
    default:
      return {};
  }
}

void Workspace::SettleChange() {
  // Compacting comes first: a deleted record still in the list would be found by its identity, and
  // the selection would stay on it.
  CompactDocument(document_);
  MeasureCommentHeights(document_);
  FollowRecords();
}

void Workspace::FollowRecords() {
  std::unordered_set<std::uint32_t> seen;
  const auto stamp = [&](RunId& id) {
    // A record copied within the document brings its original's identity along. The first holder
    // in list order keeps it and later ones get a fresh one, so a copy of box 2 appended as box 9
    // leaves a selection on box 2. One set serves all four lists, so an identity is unique across
    // kinds too.
    if (id.Value == 0 || !seen.insert(id.Value).second) {
      id.Value = ++lastId_;
      seen.insert(id.Value);
    }
  };
  ForEachRecord(document_.Boxes, stamp);
  ForEachRecord(document_.Lines, stamp);
  ForEachRecord(document_.Comments, stamp);
  ForEachRecord(document_.Pictures, stamp);

  // Kinds without records (the frame, a group, nothing) keep their selection as it is.
  const auto follows = [](SelectionKind kind) {
    return kind == SelectionKind::Box || kind == SelectionKind::Cell || kind == SelectionKind::Line ||
           kind == SelectionKind::Comment || kind == SelectionKind::Picture;
  };
  if (follows(Selected.Kind)) {
    // With box 5 selected and box 2 deleted, the index becomes 4; with box 5 itself deleted,
    // nothing is selected.
    Selected.Index = NumberOf(Selected.Kind, Selected.Id);
    if (Selected.Index == 0) Selected.Kind = SelectionKind::None;
  }
  if (follows(Selected.CopyKind)) {
    Selected.CopyIndex = NumberOf(Selected.CopyKind, Selected.CopyId);
    if (Selected.CopyIndex == 0) Selected.CopyKind = SelectionKind::None;
  }
  // The test also writes each member's new number. Unlike the selection, a member of a kind
  // without records is dropped, since NumberOf gives 0 for it.
  std::erase_if(Group, [this](GroupMember& member) {
    member.Index = NumberOf(member.Kind, member.Id);
    return member.Index == 0;
  });
}

void Workspace::SetModified(bool modified) {
  // Every edit may set the flag again, but listeners hear only of a real change.
  if (modified_ == modified) return;
  modified_ = modified;
  Q_EMIT ModifiedChanged(modified);
}

}  // namespace tovami

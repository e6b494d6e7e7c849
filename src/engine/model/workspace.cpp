#include "engine/model/workspace.h"

#include "engine/layout/network_generation.h"

namespace tovami {

Workspace::Workspace(const QString& temporaryFolder, QObject* parent) : QObject(parent) {
  auto ring = UndoRing::Create(temporaryFolder);
  if (ring)
    undo_ = std::move(*ring);
  else
    startupProblem_ = ring.Error().Reason;
}

Workspace::~Workspace() = default;

void Workspace::TakeUndoSnapshot(const QString& label) {
  SetModified(true);
  if (!undo_) return;
  if (const auto taken = undo_->Take(label, document_, names_); !taken) Q_EMIT Problem(taken.Error().Reason);
  Q_EMIT UndoChanged();
}

void Workspace::Change(const QString& label, const std::function<void(Document&)>& change) {
  TakeUndoSnapshot(label);
  change(document_);
  CompactDocument(document_);
  Q_EMIT DocumentChanged();
}

void Workspace::ChangeWithoutUndo(const std::function<void(Document&)>& change) {
  change(document_);
  CompactDocument(document_);
  SetModified(true);
  Q_EMIT DocumentChanged();
}

void Workspace::ChangeNames(const QString& label, const std::function<void(NameList&)>& change) {
  TakeUndoSnapshot(label);
  change(names_);
  Q_EMIT NamesChanged();
}

QString Workspace::UndoTooltip() const {
  return undo_ && !undo_->LastLabel().isEmpty() ? undo_->LastLabel() + "のやり直し" : QString();
}

void Workspace::Undo() {
  if (!CanUndo()) return;
  auto snapshot = undo_->Pop();
  Q_EMIT UndoChanged();
  if (!snapshot) {
    Q_EMIT Problem(snapshot.Error().Reason);
    return;
  }
  Document& restored = snapshot->Contents;
  for (int number = 1; number <= restored.Pictures.Count() && number <= document_.Pictures.Count(); ++number)
    restored.Pictures(number).Image = document_.Pictures(number).Image;
  document_ = std::move(restored);
  names_ = std::move(snapshot->Names);
  Selected = {};
  // What was saved is no longer what is shown.
  SetModified(true);
  Q_EMIT DocumentChanged();
  Q_EMIT NamesChanged();
}

bool Workspace::GenerateNetwork() {
  if (!tovami::GenerateNetwork(document_, CurrentPattern)) return false;
  SetModified(true);
  // The snapshot holds the network as generated, before its font sizes are fitted.
  TakeUndoSnapshot("最適化");
  FitAllCellFonts(document_);
  RefreshTemplates();
  Selected = {};
  Q_EMIT DocumentChanged();
  return true;
}

void Workspace::Open(Document document, const QString& path) {
  document_ = std::move(document);
  Selected = {};
  if (undo_) undo_->Clear();
  Path(RememberedPath::Document) = path;
  RefreshTemplates();
  SetModified(false);
  Q_EMIT UndoChanged();
  Q_EMIT DocumentChanged();
}

void Workspace::MarkSaved(const QString& path) {
  Path(RememberedPath::Document) = path;
  SetModified(false);
}

void Workspace::RefreshTemplates() {
  if (!document_.Boxes.IsEmpty()) Templates.Box = document_.Boxes(document_.Boxes.Count());
  if (!document_.Lines.IsEmpty()) Templates.Line = document_.Lines(document_.Lines.Count());
}

void Workspace::SetModified(bool modified) {
  if (modified_ == modified) return;
  modified_ = modified;
  Q_EMIT ModifiedChanged(modified);
}

}  // namespace tovami

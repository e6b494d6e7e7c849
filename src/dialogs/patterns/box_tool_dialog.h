// The common ground of the tool windows that work on the selected box or on all boxes: 仕切変更, 箱の形 and
// 箱の座標. Each is a modeless window that loads itself from the selection (Formset), reloads on every box
// pressed outside its cells, stays as it is when a cell is pressed, and closes when anything else is
// selected or when the box it shows is gone.

#pragma once

#include <QDialog>

#include "dialogs/patterns/box_target.h"
#include "ui/call_once_later.h"

namespace tovami {

class Prompts;

class BoxToolDialog : public QDialog {
  Q_OBJECT

 public:
  // Reloads the window from the current selection; unapplied edits are dropped.
  virtual void Formset() = 0;

  const BoxTarget& Target() const { return target_; }

 protected:
  BoxToolDialog(Workspace& workspace, Prompts& prompts, QWidget* parent);

  // Makes the selection the window's target; the first step of each Formset.
  void TakeTargetFromSelection() { target_ = BoxTarget::OfSelection(workspace_); }
  // False, after closing the window, when its box is gone: the window then writes nothing.
  bool TargetStillThere();

  Workspace& workspace_;
  Prompts& prompts_;
  BoxTarget target_;

 private:
  void FollowSelection();

  bool reload_ = true;  // the settled selection asks a window showing a box to reload
  CallOnceLater followSelection_{this, [this] { FollowSelection(); }};
};

}  // namespace tovami

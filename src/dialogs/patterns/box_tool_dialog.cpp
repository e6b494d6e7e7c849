#include "dialogs/patterns/box_tool_dialog.h"

#include "ui/keep_open_on_escape.h"

namespace tovami {

BoxToolDialog::BoxToolDialog(Workspace& workspace, Prompts& prompts, QWidget* parent)
    : QDialog(parent), workspace_(workspace), prompts_(prompts) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  KeepOpenOnEscape(*this);
  setModal(false);
  // A press on the sheet lets go of the old selection, takes the object under the pointer and, on an item
  // cell, then the cell: the window follows only the selection that the press settles on.
  connect(&workspace_, &Workspace::SelectionChanged, this, [this](bool reload) {
    reload_ = reload;
    followSelection_.Ask();
  });
  // An undo, an open or a delete elsewhere may take the shown box away.
  const auto closeWhenGone = [this] {
    if (isVisible() && target_.IsOneBox() && target_.Number(workspace_) == 0) close();
  };
  connect(&workspace_, &Workspace::DocumentChanged, this, closeWhenGone);
  connect(&workspace_, &Workspace::SelectionForgotten, this, closeWhenGone);
}

bool BoxToolDialog::TargetStillThere() {
  if (!target_.IsOneBox() || target_.Number(workspace_) != 0) return true;
  close();
  return false;
}

void BoxToolDialog::FollowSelection() {
  if (!isVisible()) return;
  switch (FitOfSelection(workspace_.Selected)) {
    case SelectionFit::Reload:
      if (reload_) Formset();
      break;
    case SelectionFit::Keep:
      break;
    case SelectionFit::Close:
      close();
      break;
  }
}

}  // namespace tovami

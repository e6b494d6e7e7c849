// The partition dialog 仕切変更 (FormA): picks a registered or standard partition pattern for the selected
// box, or for all boxes that share a pattern, lets the user slide the dividers of two-cell rows in the
// miniature box, and applies the result with "更新OK", registering it as a new pattern when no registered
// one equals it.
//
// Opened on a box, "更新OK" asks whether every box of that box's pattern changes (はい) or the box alone
// (いいえ); opened with nothing selected it changes, without asking, every box that has box 1's pattern.

#pragma once

#include "dialogs/patterns/box_tool_dialog.h"
#include "engine/boxes/partition_editor.h"

class QListWidget;
class QToolButton;

namespace tovami {

class MiniBox;

inline constexpr QStringView kApplyPartitionQuestion = u"この仕切りパターンのものは全て変更しますか?";

class PartitionDialog : public BoxToolDialog {
  Q_OBJECT

 public:
  PartitionDialog(Workspace& workspace, Prompts& prompts, QWidget* parent = nullptr);

  // Takes the pattern of the selected box (of box 1 with nothing selected) as the current pattern and shows
  // it in the miniature box, with a fresh undo stack.
  void Formset() override;

  const PartitionEditor& Editor() const { return editor_; }

 private:
  void ChooseEntry(int row);
  void UndoLayoutChange();
  void Confirm();
  void ShowUndoState();

  PartitionEditor editor_;
  QListWidget* list_;
  MiniBox* box_;
  QToolButton* undo_;
};

}  // namespace tovami

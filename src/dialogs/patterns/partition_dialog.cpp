/*
 * Lets the user pick a partition pattern, adjust it in a miniature box and apply it to boxes of
 * the document. The constructor wires the widgets and runs Formset, which settles the target and
 * its pattern, refills the list and selects a row. That selection, like a click, sends
 * currentRowChanged to ChooseEntry, which loads the pattern into editor_. The miniature box works
 * on the same editor_ through a pointer, and Confirm captures the layout from there. The pattern
 * found on opening travels to Confirm through workspace_.CurrentPattern.
 */
#include "dialogs/patterns/partition_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "dialogs/patterns/change_partition.h"
#include "ui/ask_apply_to_all.h"
#include "ui/icons.h"
#include "ui/mini_box.h"
#include "ui/prompts.h"

namespace tovami {

PartitionDialog::PartitionDialog(Workspace& workspace, Prompts& prompts, QWidget* parent)
    : BoxToolDialog(workspace, prompts, parent) {
  setObjectName(QStringLiteral("FormA"));
  setWindowTitle(QStringLiteral("仕切変更"));

  auto* hint = new QLabel(QStringLiteral("登録、定型の中から縦、横数を選択して下さい"));
  hint->setObjectName(QStringLiteral("Label1"));

  list_ = new QListWidget;
  list_->setObjectName(QStringLiteral("LPattern"));
  const QFontMetrics metrics = list_->fontMetrics();
  const QRect widest = metrics.boundingRect(QStringLiteral("登録10： 縦4横2"));
  // The list is still empty here, so its width is measured from a sample entry rather than from
  // its contents.
  list_->setFixedWidth(widest.width() + 2 * list_->frameWidth() + 24);

  box_ = new MiniBox;
  box_->SetEditor(&editor_);

  undo_ = new QToolButton;
  undo_->setObjectName(QStringLiteral("CmdCancel"));
  undo_->setToolTip(QStringLiteral("仕切り移動のやり直し"));
  undo_->setIcon(UndoIcon());
  undo_->setIconSize(QSize(20, 20));
  undo_->setEnabled(false);

  auto* boxColumn = new QVBoxLayout;
  boxColumn->addWidget(box_);
  auto* undoRow = new QHBoxLayout;
  undoRow->addStretch();
  undoRow->addWidget(undo_);
  boxColumn->addLayout(undoRow);
  boxColumn->addStretch();

  auto* editorFrame = new QGroupBox;
  auto* editorLayout = new QHBoxLayout(editorFrame);
  editorLayout->addWidget(list_);
  editorLayout->addLayout(boxColumn);
  // Needs both size hints, so it comes after the miniature box and the undo button have been set
  // up.
  list_->setFixedHeight(box_->sizeHint().height() + undo_->sizeHint().height() + 6);

  auto* slideHint =
      new QLabel(QStringLiteral("横2列の場合、縦の仕切り線をスライドさせて 表示幅を変更する事ができます"));
  slideHint->setObjectName(QStringLiteral("Label2"));
  slideHint->setWordWrap(true);

  auto* confirm = new QPushButton(QStringLiteral("更新OK"));
  confirm->setObjectName(QStringLiteral("Command1"));
  confirm->setAutoDefault(false);
  undo_->setAutoRaise(false);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(confirm);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(hint);
  layout->addWidget(editorFrame);
  layout->addWidget(slideHint);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Connected before Formset runs, because the first pattern reaches the miniature box through
  // this signal.
  connect(list_, &QListWidget::currentRowChanged, this, &PartitionDialog::ChooseEntry);
  connect(box_, &MiniBox::LayoutEdited, this, &PartitionDialog::ShowUndoState);
  connect(undo_, &QToolButton::clicked, this, &PartitionDialog::UndoLayoutChange);
  connect(confirm, &QPushButton::clicked, this, &PartitionDialog::Confirm);

  // Named in full: the constructor means this class's own load, not an override's.
  PartitionDialog::Formset();
}

void PartitionDialog::Formset() {
  TakeTargetFromSelection();
  const Document& document = workspace_.Current();
  // Pattern 1 stands when the document has no boxes or the target's box number comes back as 0.
  int pattern = 1;
  if (target_.IsAllBoxes() && document.Boxes.Count() > 0) {
    pattern = document.Boxes(1).Pattern;
  } else if (const int box = target_.Number(workspace_); box != 0) {
    pattern = document.Boxes(box).Pattern;
  }
  workspace_.CurrentPattern = pattern;

  FillPatternList(editor_, document.Header);
  {
    // Clearing and filling a list can move its current row. With the signals blocked, ChooseEntry
    // does not run for rows nobody chose.
    const QSignalBlocker quiet(list_);
    list_->clear();
    // Japanese glyphs may come from a fallback face taller than the list's own font.
    const int rowHeight = qMax(list_->fontMetrics().height(),
                               list_->fontMetrics().boundingRect(QStringLiteral("登録定型縦横")).height()) +
                          4;
    for (const PatternListEntry& entry : editor_.PatternList) {
      auto* item = new QListWidgetItem(entry.Text, list_);
      item->setSizeHint(QSize(0, rowHeight));
    }
    // Starting from no current row makes the selection below a real change, so ChooseEntry runs
    // even when the same row was current before.
    list_->setCurrentRow(-1);
  }
  // Patterns count from 1 and rows from 0: pattern 3 is row 2.
  int row = pattern - 1;
  // A box whose pattern is not among the registered ones shows two cells stacked, as a new document does.
  if (pattern < 1 || pattern > RegisteredPatternCount(document.Header)) {
    const auto entries = editor_.PatternList;
    const auto standard = std::find_if(entries.begin(), entries.end(), [](const PatternListEntry& entry) {
      return entry.Text.startsWith(u"定型3");
    });
    // The items were added in the order of PatternList, so the distance from its start is the row.
    row = static_cast<int>(standard - entries.begin());
  }
  list_->setCurrentRow(row);
}

void PartitionDialog::ChooseEntry(int row) {
  // The miniature box measures against the document's reference box, or the standard one while the
  // document has none yet; the document itself changes only when the pattern is applied.
  DocumentHeader shown = workspace_.Current().Header;
  // ApplyPattern is handed the local copy of the header, so anything it writes there is dropped
  // when this method returns.
  ApplyPattern(editor_, shown, RegistryOf(workspace_), row);
  box_->Refresh();
  ShowUndoState();
}

void PartitionDialog::ShowUndoState() { undo_->setEnabled(editor_.UndoEnabled); }

void PartitionDialog::UndoLayoutChange() {
  // The qualified name reaches the free function; unqualified, the name would find this method,
  // which takes no argument.
  tovami::UndoLayoutChange(editor_);
  box_->Refresh();
  ShowUndoState();
}

void PartitionDialog::Confirm() {
  if (!TargetStillThere()) return;
  const PartitionLayout layout = CaptureCellLayout(editor_);
  // Read before TryRegisterPattern, which is given the workspace, so that ChangePartition gets the
  // pattern that was current before the registration.
  const int startPattern = workspace_.CurrentPattern;
  if (const Result<int> trial = TryRegisterPattern(workspace_, layout); !trial) {
    prompts_.Tell(this, trial.Error().Reason);
  }
  PartitionScope scope = PartitionScope::SharingPattern;
  if (!target_.IsAllBoxes()) {
    switch (AskApplyToAll(prompts_, this, kApplyPartitionQuestion.toString())) {
      case Prompts::Answer::Yes:
        scope = PartitionScope::SharingPattern;
        break;
      case Prompts::Answer::No:
        // "No" narrows the change to the target's box, and to nothing when the target is not one
        // box.
        scope = target_.IsOneBox() ? PartitionScope::OneBox : PartitionScope::Nothing;
        break;
      case Prompts::Answer::Cancel:
        // Cancel does not return to the dialog: ChangePartition is called with the scope Nothing
        // and the window closes.
        scope = PartitionScope::Nothing;
        break;
    }
  }
  (void)ChangePartition(workspace_, layout, startPattern, scope, target_);
  close();
}

}  // namespace tovami

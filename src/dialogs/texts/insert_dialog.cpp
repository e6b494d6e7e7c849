/*
 * Builds the modal dialog and carries a template from the text box into the document. The
 * constructor reads the selected cell's text into base_; each edit of the template runs
 * InsertByTemplate on base_ and shows the outcome in result_. Confirm tests that preview but does
 * not write it: it applies the template again to the text of each cell that it changes.
 */
#include "dialogs/texts/insert_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/texts/dialog_look.h"
#include "dialogs/texts/selected_cell.h"
#include "engine/boxes/cell_addressing.h"
#include "engine/boxes/template_insertion.h"
#include "ui/ask_apply_to_all.h"
#include "ui/prompts.h"

namespace tovami {

using namespace text_dialogs;

InsertDialog::InsertDialog(Workspace& workspace, Prompts& prompts, QWidget* parent)
    : QDialog(parent), workspace_(workspace), prompts_(prompts) {
  setObjectName("FormC");
  setWindowTitle("文字の挿入");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  SetWindowColour(this, kGreyWindow);

  const auto label = [this](const char* name, const QString& text) {
    auto* created = new QLabel(text, this);
    created->setObjectName(name);
    return created;
  };
  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::StyledPanel);
  auto* instruction = label("Label1(0)", "既存の文字を");
  auto* placeholder = label("Label2", "X");
  QFont bold = placeholder->font();
  bold.setBold(true);
  bold.setPointSizeF(11.25);
  placeholder->setFont(bold);
  auto* instructionRest = new QLabel("で表し 必要な場所に\n文字を挿入してください。", this);
  auto* frameLayout = new QHBoxLayout(frame);
  frameLayout->addWidget(instruction, 0, Qt::AlignTop);
  frameLayout->addWidget(placeholder, 0, Qt::AlignTop);
  frameLayout->addWidget(instructionRest, 0, Qt::AlignTop);
  frameLayout->addStretch();

  auto* exampleTemplate = label("Label1(3)", "xx-");
  QFont example = exampleTemplate->font();
  example.setBold(true);
  example.setPointSizeF(12);
  exampleTemplate->setFont(example);
  auto* exampleRow = new QHBoxLayout;
  exampleRow->addWidget(label("Label1(1)", "　　例　:　334471"));
  exampleRow->addSpacing(8);
  exampleRow->addWidget(exampleTemplate);
  exampleRow->addWidget(label("Label1(4)", "と入力"));
  auto* arrow = ArrowLabel(this, "Image1");
  // A turn by -90 degrees makes the down arrow point right, from the typed template to its
  // outcome.
  arrow->setPixmap(arrow->pixmap().transformed(QTransform().rotate(-90)));
  exampleRow->addWidget(arrow);
  exampleRow->addWidget(label("Label1(2)", "33-4471"));
  exampleRow->addStretch();

  // Without a selected cell base_ stays empty, and Confirm returns before it touches the document.
  if (const ChosenCell cell = SelectedCell(workspace_); cell.Box != 0)
    base_ = workspace_.Current().Boxes(cell.Box).Cell(cell.Item).Text;
  auto* base = label("BaseTxt", base_);
  base->hide();  // lies under the template box in the window's design
  template_ = new QLineEdit(this);
  template_->setObjectName("INTxt");
  result_ = label("Result", base_);
  MakePreview(result_);

  auto* restore = new QPushButton("元に戻す", this);
  restore->setObjectName("CmdCancel");
  restore->setAutoDefault(false);
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("CmdOK");
  MakeOkButton(ok);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(restore);
  buttons->addWidget(ok);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addLayout(exampleRow);
  layout->addWidget(template_);
  layout->addWidget(result_);
  layout->addLayout(buttons);
  // The dialog keeps the size that its contents ask for, so it follows a long preview and cannot
  // be resized by hand.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  setTabOrder(template_, restore);
  setTabOrder(restore, ok);
  template_->setFocus();
  connect(template_, &QLineEdit::textChanged, this, &InsertDialog::Preview);
  connect(restore, &QPushButton::clicked, this, &InsertDialog::Restore);
  connect(ok, &QPushButton::clicked, this, &InsertDialog::Confirm);
}

// Starts from base_ each time, not from the last result, so that insertions do not pile up from
// one keystroke to the next.
void InsertDialog::Preview() { result_->setText(InsertByTemplate(base_, template_->text())); }

// Clearing a filled box emits textChanged, so Preview runs after the setText here and sets the
// label once more; an already empty box sends no signal, and the setText alone counts.
void InsertDialog::Restore() {
  result_->setText(base_);
  template_->clear();
}

void InsertDialog::Confirm() {
  const ChosenCell cell = SelectedCell(workspace_);
  if (cell.Box == 0) return;
  // An empty or unchanged preview ends here, ahead of the undo snapshot, and leaves the dialog
  // open.
  if (result_->text().isEmpty() || result_->text() == base_) return;

  const DocumentHeader& header = workspace_.Current().Header;
  const int pattern = workspace_.Current().Boxes(cell.Box).Pattern;
  const CellPosition position = PositionInPattern(header, pattern, cell.Item);
  // One snapshot ahead of the question serves both Yes and No, which change the document without
  // undo; Cancel leaves it taken too.
  workspace_.TakeUndoSnapshot("文字の挿入");
  const Prompts::Answer answer = AskApplyToAll(
      prompts_, this, "全ての " + CellName(header, pattern, cell.Item) + " の文字に挿入しますか?");
  const QString typedTemplate = template_->text();
  // Works on the record's own text: with "xx-" a cell 334471 becomes 33-4471 and a cell 120034
  // becomes 12-0034.
  const auto insert = [&typedTemplate](TextRecord& record) {
    record.Text = InsertByTemplate(record.Text, typedTemplate);
  };
  // Stays false after Cancel, and after Yes when the selected cell was empty and so skipped; no
  // signal is sent then, yet the dialog still closes.
  bool selectedChanged = false;
  if (answer == Prompts::Answer::Yes) {
    workspace_.ChangeWithoutUndo([&](Document& document) {
      // By row and column: other patterns number the same cell differently. Empty cells stay empty.
      for (const CellAddress& changed :
           ApplyToSameCellInAllBoxes(document, position.Row, position.Col, EmptyCells::Skip, insert))
        selectedChanged |= changed == CellAddress{cell.Box, cell.Item};
    });
  } else if (answer == Prompts::Answer::No) {
    workspace_.ChangeWithoutUndo(
        [&](Document& document) { insert(document.Boxes(cell.Box).Cell(cell.Item)); });
    selectedChanged = true;
  }
  if (selectedChanged) Q_EMIT CellTextChanged(cell.Box, cell.Item);
  accept();
}

}  // namespace tovami

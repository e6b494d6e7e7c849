/*
 * Previews and carries out a text replacement from a modeless dialog. The constructor copies the
 * selected cell's text into the label base_, and Preview works from that copy. Confirm instead
 * looks up the selection again and runs ReplacedText on the stored text of each cell concerned, so
 * the preview is not what gets written. Both go through ReplacedText and thus follow the same
 * matching rules.
 */
#include "dialogs/texts/replace_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/texts/dialog_look.h"
#include "dialogs/texts/selected_cell.h"
#include "engine/boxes/cell_addressing.h"
#include "ui/ask_apply_to_all.h"
#include "ui/keep_open_on_escape.h"
#include "ui/prompts.h"

namespace tovami {

using namespace text_dialogs;

QString ReplacedText(const QString& text, const QString& find, const QString& replacement) {
  // Qt finds an empty search text at every position, so without this test the replacement would be
  // put in around each character.
  if (find.isEmpty()) return text;
  // QString::replace changes the string in place, hence the copy. It goes from left to right and
  // does not search its own insertions: "aa" replaced by "b" in "aaa" gives "ba".
  return QString(text).replace(find, replacement, Qt::CaseSensitive);
}

ReplaceDialog::ReplaceDialog(Workspace& workspace, Prompts& prompts, QWidget* parent)
    : QDialog(parent), workspace_(workspace), prompts_(prompts) {
  setObjectName("FormG");
  setWindowTitle("文字の置換");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  KeepOpenOnEscape(*this);
  setModal(false);
  SetWindowColour(this, kGreyWindow);

  // Also the store from which Preview reads the original text; nothing updates it when the
  // selection changes later.
  base_ = new QLabel(this);
  base_->setObjectName("BaseTxt");
  base_->setAlignment(Qt::AlignCenter);
  base_->setTextFormat(Qt::PlainText);
  find_ = new QLineEdit(this);
  find_->setObjectName("INTxt");
  replacement_ = new QLineEdit(this);
  replacement_->setObjectName("RepTxt");
  auto* findLabel = new QLabel("置換したい文字", this);
  findLabel->setObjectName("Label1(2)");
  findLabel->setBuddy(find_);
  auto* replacementLabel = new QLabel("置換後文字", this);
  replacementLabel->setObjectName("Label1(1)");
  replacementLabel->setBuddy(replacement_);
  result_ = new QLabel(this);
  result_->setObjectName("Result");
  MakePreview(result_);
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("CmdOK");
  MakeOkButton(ok);

  auto* fields = new QGridLayout;
  fields->addWidget(findLabel, 0, 0);
  fields->addWidget(find_, 0, 1);
  fields->addWidget(ArrowLabel(this, "Image1"), 1, 1);
  fields->addWidget(replacementLabel, 2, 0);
  fields->addWidget(replacement_, 2, 1);
  // Room for about fourteen full-width characters in either box.
  fields->setColumnMinimumWidth(1, fontMetrics().horizontalAdvance(u'あ') * 14);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(base_);
  layout->addLayout(fields);
  layout->addWidget(result_);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  setTabOrder(find_, replacement_);
  setTabOrder(replacement_, ok);
  // The preview shows the cell's text as OK would leave it, after every edit of either text.
  connect(find_, &QLineEdit::textChanged, this, &ReplaceDialog::Preview);
  connect(replacement_, &QLineEdit::textChanged, this, &ReplaceDialog::Preview);
  connect(ok, &QPushButton::clicked, this, &ReplaceDialog::Confirm);

  // Setting this text does not run Preview, so the result label stays empty until the first edit.
  // Without a selected cell base_ stays empty too.
  if (const ChosenCell cell = SelectedCell(workspace_); cell.Box != 0)
    base_->setText(workspace_.Current().Boxes(cell.Box).Cell(cell.Item).Text);
}

void ReplaceDialog::Preview() {
  result_->setText(ReplacedText(base_->text(), find_->text(), replacement_->text()));
}

void ReplaceDialog::Confirm() {
  const ChosenCell cell = SelectedCell(workspace_);
  if (cell.Box == 0) return;
  // Taken before the question, because the change further down records no undo step itself.
  workspace_.TakeUndoSnapshot("文字置換");
  const DocumentHeader& header = workspace_.Current().Header;
  const QString name = CellName(header, workspace_.Current().Boxes(cell.Box).Pattern, cell.Item);
  const Prompts::Answer answer = AskApplyToAll(prompts_, this, "全ての " + name + " を置き換えますか?");
  if (answer == Prompts::Answer::Cancel) return;  // the undo step stays taken

  const QString find = find_->text();
  const QString replacement = replacement_->text();
  // SelectedCell has checked the item number against the cells of a box, so it can be used in
  // every box. Empty cells stay empty, as a search text that is not empty cannot occur in them.
  workspace_.ChangeWithoutUndo([&](Document& document) {
    const auto replace = [&](TextRecord& record) {
      record.Text = ReplacedText(record.Text, find, replacement);
    };
    // The same item number in every box, whatever its pattern shows.
    if (answer == Prompts::Answer::Yes)
      for (BoxRecord& box : document.Boxes) replace(box.Cell(cell.Item));
    else
      replace(document.Boxes(cell.Box).Cell(cell.Item));
  });
  // Names the chosen cell alone, even after a Yes that went through all boxes.
  Q_EMIT CellTextChanged(cell.Box, cell.Item);
  // The owner is brought to the front before the dialog closes, so that work goes on there; a
  // dialog made without a parent skips this.
  if (QWidget* owner = parentWidget()) {
    owner->raise();
    owner->activateWindow();
  }
  close();
}

}  // namespace tovami

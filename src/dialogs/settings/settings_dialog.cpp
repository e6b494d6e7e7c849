/*
 * Runs the settings window on draft_, a copy of the document's header. Formset loads it, each
 * field's handler changes it and redraws the preview, and Confirm writes it to the document,
 * either re-framing the existing drawing or generating a new network. opening_ keeps the settings
 * as loaded, previousCounts_ the counts to return to after a refusal, and shownMargins_ and
 * lastPaperIndex_ what the fields last showed. While busy_ is set, handlers that a message box or
 * a document change could trigger return at once.
 */
#include "dialogs/settings/settings_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "dialogs/settings/network_preview.h"
#include "dialogs/settings/user_paper_dialog.h"
#include "engine/boxes/box_content.h"
#include "engine/boxes/partition_patterns.h"
#include "engine/boxes/workspace_patterns.h"
#include "engine/layout/row_counts.h"
#include "engine/model/workspace.h"
#include "formats/numbers.h"
#include "ui/keep_open_on_escape.h"
#include "ui/prompts.h"

namespace tovami {
namespace {

constexpr std::array<Margin, 4> kMargins{kLeftMargin, kRightMargin, kTopMargin, kBottomMargin};

// Builds object names such as "Opt縦横(1)" from a name and an index.
QString Indexed(const QString& name, int index) { return QString("%1(%2)").arg(name).arg(index); }

// A number field that offers a list and takes typing. Completion is off: it would turn a typed "1" into "10".
QComboBox* NumberCombo(const QString& name, int first, int last) {
  auto* combo = new QComboBox;
  combo->setObjectName(name);
  combo->setEditable(true);
  // Typed text never joins the list, so BoxCountEdited can take a text found there as one the list
  // offers.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setCompleter(nullptr);
  combo->setMinimumContentsLength(3);
  combo->setMaxVisibleItems(15);
  for (int number = first; number <= last; ++number) combo->addItem(QString::number(number));
  return combo;
}

QRadioButton* Option(const QString& name, const QString& caption) {
  auto* option = new QRadioButton(caption);
  option->setObjectName(name);
  return option;
}

QPushButton* Button(const QString& name, const QString& caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  // Enter in a field applies that field; it never presses a button.
  button->setAutoDefault(false);
  return button;
}

// Shows `number` in the field, its list's current entry following it, so that leaving the field unchanged
// chooses nothing.
void ShowNumber(QComboBox* combo, int number) {
  const QString text = QString::number(number);
  // A number outside the list gives index -1, which leaves no current entry. The text is set
  // afterwards because changing the index also rewrites the edit text.
  combo->setCurrentIndex(combo->findText(text));
  combo->setEditText(text);
}

}  // namespace

SettingsDialog::SettingsDialog(Workspace& workspace, Prompts& prompts, ReframeFunction reframe,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      workspace_(workspace),
      prompts_(prompts),
      reframe_(std::move(reframe)),
      paperTable_(PaperTable()) {
  setObjectName("Form5");
  setWindowTitle("詳細設定");
  setModal(false);
  KeepOpenOnEscape(*this);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
  setPalette(grey);

  // Both Make methods create fields that Formset fills, so they must run before it does at the end
  // of the constructor.
  QWidget* network = MakeNetworkColumn();
  preview_ = new NetworkPreview;
  QWidget* paperBand = MakePaperBand();

  partition_ = Button("仕切り変更", "仕切り設定");
  partition_->setToolTip("箱 の仕切り設定");
  auto* putBack = Button("キャンセル", "元に戻す");
  auto* confirm = Button("CmdOK", "更新OK");
  connect(partition_, &QPushButton::clicked, this, &SettingsDialog::PartitionDialogRequested);
  connect(putBack, &QPushButton::clicked, this, &SettingsDialog::PutBackOpeningSettings);
  connect(confirm, &QPushButton::clicked, this, &SettingsDialog::Confirm);

  auto* top = new QHBoxLayout;
  top->addWidget(network);
  top->addWidget(preview_, 0, Qt::AlignTop);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(partition_);
  buttons->addStretch();
  buttons->addWidget(putBack);
  buttons->addWidget(confirm);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(paperBand);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(&workspace_, &Workspace::DocumentChanged, this, &SettingsDialog::FollowDocument);
  Formset();
}

QWidget* SettingsDialog::MakeNetworkColumn() {
  auto* direction = new QGroupBox("連絡網の向き");
  direction->setObjectName("連絡網の向き");
  vertical_ = Option(Indexed("Opt縦横", 1), "縦");
  horizontal_ = Option(Indexed("Opt縦横", 2), "横");
  auto* directionLayout = new QHBoxLayout(direction);
  directionLayout->addWidget(vertical_);
  directionLayout->addWidget(horizontal_);
  // clicked is sent for the user's clicks and not for setChecked, so ShowSettings can set the
  // options without running the handler.
  for (QRadioButton* option : {vertical_, horizontal_})
    connect(option, &QRadioButton::clicked, this, &SettingsDialog::ChooseDirection);

  boxCount_ = NumberCombo("CmbBox数", kMinPeople, kMaxPeople);
  connect(boxCount_, &QComboBox::activated, this,
          [this](int index) { ChooseBoxCount(boxCount_->itemText(index).toInt()); });
  // Typed numbers arrive here when the field is left or Enter is pressed. This can follow an
  // activated signal for the same number, which BoxCountEdited sorts out.
  connect(boxCount_->lineEdit(), &QLineEdit::editingFinished, this, &SettingsDialog::BoxCountEdited);
  auto* people = new QHBoxLayout;
  auto* peopleLabel = new QLabel("箱の数(人数)");
  peopleLabel->setBuddy(boxCount_);
  people->addWidget(peopleLabel);
  people->addWidget(boxCount_);
  people->addStretch();

  auto* counts = new QGroupBox("最大列数");
  counts->setObjectName("最大列数");
  auto* countsLayout = new QGridLayout(counts);
  const std::array<QString, 4> captions{"1行目", "2行目", "3行目", "4行目以降"};
  for (int row = 1; row <= 4; ++row) {
    QComboBox* combo = NumberCombo(Indexed("Cmb列数", row), row <= 2 ? 1 : 0, kMaxRowCount);
    // Rows are numbered 1 to 4 in names and handlers but stored at 0 to 3.
    rowCounts_.at(static_cast<size_t>(row - 1)) = combo;
    auto* label = new QLabel(captions.at(static_cast<size_t>(row - 1)));
    label->setBuddy(combo);
    countsLayout->addWidget(label, row - 1, 0);
    countsLayout->addWidget(combo, row - 1, 1);
    countsLayout->addWidget(new QLabel("列"), row - 1, 2);
    // A choice from the list adjusts the fields alone; the draft takes the row counts when the OK
    // button below is pressed.
    connect(combo, &QComboBox::activated, this, [this, row] { ChooseRowCount(row); });
  }
  auto* apply = Button("CmdUpdt", "OK");
  connect(apply, &QPushButton::clicked, this, &SettingsDialog::ApplyRowCountsShown);
  countsLayout->addWidget(apply, 4, 1, 1, 2);

  // This field stays hidden but still carries data: ShowCounts writes the draft's row count into
  // it, and ApplyRowCountsShown reads its text back.
  rows_ = new QComboBox;
  rows_->setObjectName("Cmb行数");
  rows_->setEditable(true);
  rows_->setVisible(false);

  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(direction);
  layout->addLayout(people);
  layout->addWidget(counts);
  layout->addWidget(rows_);
  layout->addStretch();
  return column;
}

QWidget* SettingsDialog::MakePaperBand() {
  auto* paperBox = new QGroupBox("用紙の設定");
  paperBox->setObjectName("用紙の設定");
  paper_ = new QComboBox;
  paper_->setObjectName("Cmb用紙");
  connect(paper_, &QComboBox::activated, this, &SettingsDialog::ChoosePaper);
  auto* paperLabel = new QLabel("用紙ｻｲｽﾞ");
  paperLabel->setBuddy(paper_);

  auto* orientation = new QGroupBox("用紙の向き");
  orientation->setObjectName("用紙の向き");
  portrait_ = Option(Indexed("Opt用紙向き", 1), "縦");
  landscape_ = Option(Indexed("Opt用紙向き", 2), "横");
  auto* orientationLayout = new QHBoxLayout(orientation);
  orientationLayout->addWidget(portrait_);
  orientationLayout->addWidget(landscape_);
  for (QRadioButton* option : {portrait_, landscape_})
    connect(option, &QRadioButton::clicked, this, &SettingsDialog::ChooseOrientation);

  auto* paperLayout = new QGridLayout(paperBox);
  paperLayout->addWidget(paperLabel, 0, 0);
  paperLayout->addWidget(paper_, 0, 1);
  paperLayout->addWidget(orientation, 1, 0, 1, 2);

  auto* frame = new QGroupBox("描画枠の設定");
  frame->setObjectName("描画枠の設定");
  auto* frameLayout = new QGridLayout(frame);
  const std::array<QString, 4> captions{"左余白 ", "右余白 ", "上余白 ", "下余白 "};
  for (const Margin margin : kMargins) {
    const auto k = static_cast<size_t>(margin);
    auto* box = new QLineEdit;
    box->setObjectName(Indexed("Txt余白", margin + 1));
    box->setAlignment(Qt::AlignRight);
    box->setMaxLength(8);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000.0")) + 16);
    margins_.at(k) = box;
    auto* label = new QLabel(captions.at(k));
    label->setBuddy(box);
    // Left and right on the first line, top and bottom on the second.
    const int line = margin / 2;
    const int place = (margin % 2) * 3;
    frameLayout->addWidget(label, line, place);
    frameLayout->addWidget(box, line, place + 1);
    frameLayout->addWidget(new QLabel("Cm"), line, place + 2);
    connect(box, &QLineEdit::editingFinished, this, [this, margin] { ApplyMargin(margin); });
  }

  auto* band = new QWidget;
  auto* layout = new QHBoxLayout(band);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(paperBox);
  layout->addWidget(frame);
  return band;
}

// A spontaneous show event comes from the window system, for instance when a minimised window is
// restored. The draft is then kept, so unfinished settings survive.
void SettingsDialog::showEvent(QShowEvent* event) {
  // A dialog shown anew starts from the document, whatever an earlier opening left in it.
  if (!event->spontaneous()) Formset();
  QDialog::showEvent(event);
}

// Drops the draft and reloads everything from the current document. The paper table is fetched
// again too, which discards a size that ChooseUserPaper wrote into it.
void SettingsDialog::Formset() {
  opening_ = workspace_.Current().Header;
  draft_ = opening_;
  previousCounts_ = draft_;
  paperTable_ = PaperTable();
  ShowSettings();
  Preview();
}

void SettingsDialog::FollowDocument() {
  // Confirm changes the document itself while busy_ is set; reloading at that point would replace
  // the draft in the middle of its work.
  if (busy_) return;
  partition_->setEnabled(workspace_.Current().Header.PatternCount <= kMaxPatterns);
  // The comparison is with opening_, not draft_. A document change that leaves these settings
  // alone therefore keeps what the user has entered so far.
  if (!SameNetworkSettings(workspace_.Current().Header, opening_)) Formset();
}

void SettingsDialog::ShowSettings() {
  paper_->clear();
  for (const PaperListItem& item : FillPaperList(draft_, paperTable_)) paper_->addItem(item.Name, item.Code);
  // findData gives -1 when the list has no entry for the code, and the combo box then shows no
  // choice. The index is remembered so that a refused paper can be put back.
  lastPaperIndex_ = paper_->findData(draft_.PaperCode);
  paper_->setCurrentIndex(lastPaperIndex_);
  portrait_->setChecked(draft_.Portrait);
  landscape_->setChecked(!draft_.Portrait);
  vertical_->setChecked(draft_.VerticalLayout);
  horizontal_->setChecked(!draft_.VerticalLayout);
  ShowCounts();
  for (const Margin margin : kMargins) {
    const auto k = static_cast<size_t>(margin);
    // The field shows one decimal while the draft may hold more. Remembering the shown text lets
    // ApplyMargin see that the user typed nothing, so a margin of 1.25 is not replaced by its
    // shortened form when the box is merely left.
    shownMargins_.at(k) = FormatOneDecimal(draft_.Margins.at(k));
    margins_.at(k)->setText(shownMargins_.at(k));
  }
  partition_->setEnabled(workspace_.Current().Header.PatternCount <= kMaxPatterns);
}

void SettingsDialog::ShowCounts() {
  ShowNumber(boxCount_, draft_.PeopleCount);
  for (size_t row = 0; row < rowCounts_.size(); ++row)
    ShowNumber(rowCounts_.at(row), draft_.RowColumns.at(row));
  ShowNumber(rows_, draft_.NetworkRows);
}

void SettingsDialog::Preview() { preview_->Show(draft_); }

// Puts back the count fields alone, so paper, margins and direction chosen in the meantime stay in
// the draft.
void SettingsDialog::RestoreCounts() {
  draft_.PeopleCount = previousCounts_.PeopleCount;
  draft_.NetworkRows = previousCounts_.NetworkRows;
  draft_.MaxColumns = previousCounts_.MaxColumns;
  draft_.RowColumns = previousCounts_.RowColumns;
  ShowCounts();
}

void SettingsDialog::BoxCountEdited() {
  // A count typed as the list shows it has been chosen from the list already. One in full-width digits, or
  // one beyond the list, is dealt with here; anything else shows the count again.
  const QString text = boxCount_->currentText();
  if (busy_ || boxCount_->findText(text) != -1) return;
  if (const std::optional<double> number = ParseNumber(text)) {
    const int people = RoundHalfEven(*number);
    // A count above the maximum is passed on so that ChooseBoxCount gives its message: 200 goes
    // that way. 150.2 rounds to 150, which is in the list, and is accepted. 2 is below the list's
    // first entry, so the field returns to the draft's count.
    if (people > kMaxPeople || boxCount_->findText(QString::number(people)) != -1) {
      ChooseBoxCount(people);
      return;
    }
  }
  ShowCounts();
}

void SettingsDialog::ChooseBoxCount(int people) {
  if (busy_) return;
  // Saved before either refusal below, since both end in RestoreCounts.
  SaveCounts();
  if (people > kMaxPeople) {
    // The message takes the focus from the field, which can send editingFinished again. busy_
    // makes BoxCountEdited ignore that, so the message does not appear twice.
    busy_ = true;
    prompts_.Tell(this, QString::number(kMaxPeople) + "までの数にして下さい");
    busy_ = false;
    RestoreCounts();
    return;
  }
  if (!ConfirmBoxReduction(people)) {
    RestoreCounts();
    return;
  }
  // The limit check above keeps the count at 150 or less, so it fits the narrower type.
  draft_.PeopleCount = static_cast<std::int16_t>(people);
  // Works on the draft itself, so all count fields are shown again afterwards, not just the number
  // of people.
  FitRowsToPeople(draft_);
  ShowCounts();
  Preview();
}

bool SettingsDialog::ConfirmBoxReduction(int people) {
  // A generation keeps the boxes up to the people count only, so any box beyond it that holds text would go:
  // those that lowering the count cuts off, and those inserted on the sheet beyond the count.
  const Document& document = workspace_.Current();
  const int last = std::max<int>(document.Boxes.Count(), opening_.PeopleCount);
  bool holdsText = false;
  // The search stops at the first box with text. With 20 people asked for, 32 boxes in the
  // document and 30 people on opening, it covers boxes 21 to 32.
  for (int box = people + 1; box <= last && !holdsText; ++box) holdsText = HasBoxText(document, box);
  if (!holdsText) return true;
  busy_ = true;
  const Prompts::Answer answer = prompts_.Ask(this, "ﾃﾞｰﾀが入っていますが、Box数を減らしますか?",
                                              Prompts::Choices::YesNo, Prompts::Answer::No);
  busy_ = false;
  return answer == Prompts::Answer::Yes;
}

std::array<QString, 4> SettingsDialog::ShownRowCounts() const {
  std::array<QString, 4> shown;
  for (size_t k = 0; k < shown.size(); ++k) shown.at(k) = rowCounts_.at(k)->currentText();
  return shown;
}

// Works on the fields and leaves draft_ alone. The row just chosen is passed along so that
// RaiseLaterCounts can adjust the others to it.
void SettingsDialog::ChooseRowCount(int row) {
  const std::array<QString, 4> shown = ShownRowCounts();
  const std::array<int, 4> raised = RaiseLaterCounts(row, shown);
  // Only a raised count is shown anew. A field without a number is never raised and keeps its text, so that
  // the per-row OK keeps that row's count rather than taking a 0 the field never held.
  for (size_t k = 0; k < raised.size(); ++k) {
    const std::optional<double> number = ParseNumber(shown.at(k));
    if (number && RoundHalfEven(*number) != raised.at(k)) ShowNumber(rowCounts_.at(k), raised.at(k));
  }
}

void SettingsDialog::ApplyRowCountsShown() {
  SaveCounts();
  const std::array<QString, 4> shown = ShownRowCounts();
  // The range check comes first, so a count out of range is refused before ApplyRowCounts is given
  // the draft. The texts of the hidden row field and the people field go in as well. A refusal of
  // either kind ends in RestoreCounts.
  if (RowCountsInListRanges(shown) &&
      ApplyRowCounts(draft_, shown, rows_->currentText(), boxCount_->currentText())) {
    ShowCounts();
    Preview();
    return;
  }
  busy_ = true;
  prompts_.Tell(this, "連絡網を作成できません\n列数を変更して下さい");
  busy_ = false;
  RestoreCounts();
}

void SettingsDialog::ChooseDirection() {
  // Clicking the option that is already chosen changes nothing, so the preview is not redrawn.
  if (vertical_->isChecked() == draft_.VerticalLayout) return;
  draft_.VerticalLayout = vertical_->isChecked();
  Preview();
}

void SettingsDialog::ChoosePaper(int index) {
  if (busy_) return;
  const auto code = static_cast<std::int16_t>(paper_->itemData(index).toInt());
  if (code == kUserPaperCode) {
    ChooseUserPaper();
    return;
  }
  const std::optional<SheetSize> sheet = SetSheetSizeFromPaper(code, draft_.Portrait, paperTable_);
  // The choice is tried on a copy, so a refused paper leaves the draft untouched. When no size is
  // found for the code, the copy keeps the present width and height.
  DocumentHeader trial = draft_;
  trial.PaperCode = code;
  if (sheet) {
    trial.PaperWidth = sheet->Width;
    trial.PaperHeight = sheet->Height;
  }
  if (!FrameHasArea(trial)) {
    busy_ = true;
    prompts_.Tell(this, "正しい値を入力してください");
    busy_ = false;
    // The combo box already shows the new entry when this handler runs, so the last accepted one
    // is put back. Setting the index in code sends no activated signal, so the handler does not
    // run again.
    paper_->setCurrentIndex(lastPaperIndex_);
    return;
  }
  draft_ = trial;
  lastPaperIndex_ = index;
  Preview();
}

void SettingsDialog::ChooseUserPaper() {
  UserPaperDialog dialog(paperTable_, {.Width = draft_.PaperWidth, .Height = draft_.PaperHeight},
                         portrait_->isChecked(), prompts_, this);
  // exec runs its own event loop, so signals from this dialog and the workspace can still arrive
  // while the paper dialog is open.
  busy_ = true;
  dialog.exec();
  busy_ = false;
  const std::optional<SheetSize> entered = dialog.Confirmed();
  DocumentHeader trial = draft_;
  if (entered) {
    trial.PaperCode = kUserPaperCode;
    trial.PaperWidth = entered->Width;
    trial.PaperHeight = entered->Height;
    // A square sheet counts as 横.
    trial.Portrait = entered->Height > entered->Width;
  }
  if (entered && !FrameHasArea(trial)) {
    busy_ = true;
    prompts_.Tell(this, "正しい値を入力してください");
    busy_ = false;
  } else if (entered) {
    draft_ = trial;
    // Turning the paper later starts from the size just entered.
    PaperEntry& user = paperTable_.back();
    // The table holds whole millimetres with the shorter side as the width, whatever the
    // orientation. A sheet 20 cm wide and 15 cm high is stored as 150 by 200.
    user.Width = static_cast<float>(
        RoundHalfEven(std::min(entered->Width, entered->Height) * 10 / kTwipsPerCentimetre));
    user.Height = static_cast<float>(
        RoundHalfEven(std::max(entered->Width, entered->Height) * 10 / kTwipsPerCentimetre));
    portrait_->setChecked(draft_.Portrait);
    landscape_->setChecked(!draft_.Portrait);
    // The user's own paper is the entry just picked, so it becomes the one to return to.
    lastPaperIndex_ = paper_->currentIndex();
  }
  // After a cancelled or refused size this takes the combo box back to the earlier paper; after an
  // accepted one the index is already right.
  paper_->setCurrentIndex(lastPaperIndex_);
  Preview();
}

void SettingsDialog::ChooseOrientation() {
  if (portrait_->isChecked() == draft_.Portrait) return;
  DocumentHeader trial = draft_;
  trial.Portrait = portrait_->isChecked();
  if (const std::optional<SheetSize> sheet =
          SetSheetSizeFromPaper(trial.PaperCode, trial.Portrait, paperTable_)) {
    trial.PaperWidth = sheet->Width;
    trial.PaperHeight = sheet->Height;
  } else {
    // A printer's paper that the table lacks is turned as it is.
    std::swap(trial.PaperWidth, trial.PaperHeight);
  }
  // Margins that fit one orientation may not fit the other. Top and bottom margins of 11 cm each
  // leave room on a 29.7 cm height but not on 21 cm.
  if (!FrameHasArea(trial)) {
    busy_ = true;
    prompts_.Tell(this, "正しい値を入力してください");
    busy_ = false;
    // The click has already switched the buttons, so they are set back to match the unchanged
    // draft.
    portrait_->setChecked(draft_.Portrait);
    landscape_->setChecked(!draft_.Portrait);
    return;
  }
  draft_ = trial;
  Preview();
}

// Returns false after a refusal; an unchanged text counts as success, which lets
// ApplyPendingMargins run over all four boxes.
bool SettingsDialog::ApplyMargin(Margin margin) {
  const auto k = static_cast<size_t>(margin);
  QLineEdit* box = margins_.at(k);
  // Leaving a box whose text did not change, or the focus moving to the message below, applies nothing.
  if (busy_ || box->text() == shownMargins_.at(k)) return true;
  const Result<float> value = ReadMargin(draft_, margin, box->text());
  if (!value) {
    busy_ = true;
    prompts_.Tell(this, value.Error().Reason);
    busy_ = false;
    // Goes back to the last accepted margin, with up to six significant digits instead of one
    // decimal. Remembering this text keeps the next focus change from reading it as new input.
    shownMargins_.at(k) = QString::number(double{draft_.Margins.at(k)});
    box->setText(shownMargins_.at(k));
    box->setFocus();
    return false;
  }
  draft_.Margins.at(k) = *value;
  // The text is kept as typed, not reformatted, so leaving the box again compares equal.
  shownMargins_.at(k) = box->text();
  Preview();
  return true;
}

bool SettingsDialog::ApplyPendingMargins() {
  // Stops at the first refused margin, so the user gets one message and the focus stays in that
  // box.
  return std::ranges::all_of(kMargins, [this](Margin margin) { return ApplyMargin(margin); });
}

// Returns to the settings as loaded, without reading the document again.
void SettingsDialog::PutBackOpeningSettings() {
  draft_ = opening_;
  previousCounts_ = draft_;
  paperTable_ = PaperTable();
  ShowSettings();
  Preview();
}

void SettingsDialog::Confirm() {
  if (busy_ || !ApplyPendingMargins()) return;
  // Unchanged margins pass ApplyPendingMargins unread, so a document that was opened with a frame
  // of no area is caught here.
  if (!FrameHasArea(draft_)) {
    prompts_.Tell(this, "正しい値を入力してください");
    return;
  }
  // Until a network has been generated or a document read, the empty sheet has nothing to undo or re-frame.
  const bool networkShown = !workspace_.Current().Boxes.IsEmpty();
  const DocumentHeader draft = draft_;
  // Set before the first document change, so that FollowDocument does not reload the dialog while
  // the steps below run.
  busy_ = true;
  if (networkShown && OnlyFrameChanged(workspace_.Current().Header, draft)) {
    workspace_.Change("詳細変更", [&](Document& document) {
      // The old frame must be taken before the settings are copied; afterwards the header would
      // give the new frame for both.
      const Frame from = DrawingFrame(document.Header);
      CopyNetworkSettings(draft, document.Header);
      // Calling an empty std::function throws, so a dialog created without a reframe function just
      // copies the settings.
      if (reframe_) reframe_(document, from, DrawingFrame(document.Header));
    });
    workspace_.SetUpSheet();
    busy_ = false;
    close();
    return;
  }

  bool registered = false;
  // Shared by the undoable and the plain change. The result of the registration is carried out
  // through registered, because SettleCurrentPattern needs it after the change has ended.
  const auto settle = [&](Document& document) {
    CopyNetworkSettings(draft, document.Header);
    registered = RegisterDefaultPattern(document.Header);
  };
  if (networkShown)
    workspace_.Change("詳細変更", settle);
  else
    workspace_.ChangeWithoutUndo(settle);
  // New boxes need a pattern that the document has.
  SettleCurrentPattern(workspace_, registered);
  const bool generated = workspace_.GenerateNetwork();
  busy_ = false;
  if (!generated) {
    prompts_.Tell(this, "連絡網を作成できません");
    // Notices of document changes were skipped while busy_ was set, so the dialog reloads what the
    // document now holds and stays open.
    Formset();
    return;
  }
  Q_EMIT Hint(GeneratedHint(workspace_.Current().Header));
  Q_EMIT NetworkGenerated();
  close();
}

}  // namespace tovami

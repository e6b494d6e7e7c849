/*
 * Takes a sheet size in millimetres, typed in or copied from a sample of the paper table, and
 * hands it on in twips. The two boxes start from the current sheet, and their opening texts are
 * kept: 戻す restores both, a refused entry restores its own box. OK checks the height, then the
 * width, and stops at the first refusal, so the result is set only when both are good.
 */
#include "dialogs/settings/user_paper_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "formats/numbers.h"
#include "ui/prompts.h"

namespace tovami {
namespace {

// The limits belong to height and width, not to the long and short side: 400 wide by 600 high
// passes, 600 wide by 400 high is refused.
constexpr int kHeightLimit = 1000;
constexpr int kWidthLimit = 500;

// Rounds to whole millimetres, so a size made by TwipsFromMillimetres shows the number once typed:
// 297 mm is about 16840 twips and comes back as 297.
QString MillimetresText(float twips) {
  return QString::number(RoundHalfEven(double{twips} * 10 / kTwipsPerCentimetre));
}

// Multiplies before dividing, which keeps the precision: 210 x 567 / 10 gives 11907 twips.
float TwipsFromMillimetres(int millimetres) {
  return static_cast<float>(millimetres * kTwipsPerCentimetre / 10);
}

QLineEdit* LengthBox(const QString& name) {
  auto* box = new QLineEdit;
  box->setObjectName(name);
  box->setAlignment(Qt::AlignRight);
  box->setMaxLength(8);
  box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
  return box;
}

}  // namespace

UserPaperDialog::UserPaperDialog(PaperEntries table, SheetSize current, bool portraitShown, Prompts& prompts,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      table_(std::move(table)),
      portraitShown_(portraitShown),
      prompts_(prompts),
      samples_(new QListWidget),
      height_(LengthBox("TxtLng(1)")),
      width_(LengthBox("TxtLng(2)")) {
  setObjectName("PszUser");
  setWindowTitle("用紙のユーザ定義");
  setModal(true);

  samples_->setObjectName("Cmb用紙");
  for (const PaperEntry& entry : table_) samples_->addItem(entry.Name);
  samples_->setFixedHeight(samples_->sizeHintForRow(0) * static_cast<int>(table_.size()) +
                           2 * samples_->frameWidth());
  // A click on the sample already selected changes no selection, so this signal is needed to fill
  // the boxes again after they were edited.
  connect(samples_, &QListWidget::itemClicked, this,
          [this](const QListWidgetItem* item) { ChooseSample(samples_->row(item)); });
  // Only a choice counts: the list's current row also moves when the list merely takes the focus.
  connect(samples_, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> chosen = samples_->selectedItems();
    if (!chosen.isEmpty()) ChooseSample(samples_->row(chosen.constFirst()));
  });

  auto* sizes = new QGridLayout;
  // Both limit texts repeat kWidthLimit and kHeightLimit and must change with them.
  auto* widthLimit = new QLabel("<=500mm");
  auto* heightLimit = new QLabel("<=1000mm");
  sizes->addWidget(widthLimit, 0, 1);
  sizes->addWidget(heightLimit, 0, 4);
  sizes->addWidget(new QLabel("横"), 1, 0);
  sizes->addWidget(width_, 1, 1);
  sizes->addWidget(new QLabel("mm"), 1, 2);
  sizes->addWidget(new QLabel("x"), 1, 3);
  sizes->addWidget(height_, 1, 4);
  sizes->addWidget(new QLabel("mm"), 1, 5);
  sizes->setColumnStretch(6, 1);

  auto* putBack = new QPushButton("戻す");
  putBack->setObjectName("CmdCancel");
  auto* ok = new QPushButton("OK");
  ok->setObjectName("CmdOK");
  // Otherwise Enter in a length box could press a button, and 戻す would discard the typing.
  for (QPushButton* button : {putBack, ok}) button->setAutoDefault(false);
  connect(putBack, &QPushButton::clicked, this, &UserPaperDialog::PutBackOpeningTexts);
  connect(ok, &QPushButton::clicked, this, &UserPaperDialog::Confirm);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(putBack);
  buttons->addWidget(ok);

  // The widgets above were made without a parent; this layout makes the dialog their owner.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("※サンプルに近いものがあればクリック"));
  layout->addWidget(new QLabel("サンプル"));
  layout->addWidget(samples_);
  layout->addWidget(new QLabel("サンプルにない場合は直接入力して下さい。"));
  layout->addLayout(sizes);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  setTabOrder(samples_, width_);
  setTabOrder(width_, height_);
  setTabOrder(height_, putBack);
  setTabOrder(putBack, ok);

  height_->setText(MillimetresText(current.Height));
  width_->setText(MillimetresText(current.Width));
  openingTexts_ = {height_->text(), width_->text()};
  width_->setFocus();
}

// The table's sides enter the millimetre boxes unconverted. An entry of 210 by 297 gives height
// 297 and width 210 in portrait, and the reverse in landscape, however the entry itself is turned.
void UserPaperDialog::ChooseSample(int row) {
  if (row < 0 || row >= static_cast<int>(table_.size())) return;
  const PaperEntry& entry = table_.at(static_cast<size_t>(row));
  const float longSide = std::max(entry.Width, entry.Height);
  const float shortSide = std::min(entry.Width, entry.Height);
  height_->setText(QString::number(portraitShown_ ? longSide : shortSide));
  width_->setText(QString::number(portraitShown_ ? shortSide : longSide));
}

void UserPaperDialog::PutBackOpeningTexts() {
  height_->setText(openingTexts_[0]);
  width_->setText(openingTexts_[1]);
}

std::optional<int> UserPaperDialog::ReadLength(QLineEdit* box, int limit, const QString& openingText) {
  const std::optional<double> number = ParseNumber(box->text());
  QString problem;
  std::optional<int> millimetres;
  if (!number) {
    problem = "数字を入力してください";
  } else if (const int whole = RoundHalfEven(*number); whole > limit) {
    problem = QString::number(limit) + "mm以下を入力してください";
  } else if (whole <= 0) {
    problem = "正しい値を入力してください";
  } else {
    millimetres = whole;
  }
  if (!millimetres) {
    prompts_.Tell(this, problem);
    box->setText(openingText);
    box->setFocus();
  }
  return millimetres;
}

void UserPaperDialog::Confirm() {
  const std::optional<int> height = ReadLength(height_, kHeightLimit, openingTexts_[0]);
  if (!height) return;
  const std::optional<int> width = ReadLength(width_, kWidthLimit, openingTexts_[1]);
  if (!width) return;
  // Stored before accept(), so whoever reacts to the acceptance already finds the size.
  confirmed_ = SheetSize{.Width = TwipsFromMillimetres(*width), .Height = TwipsFromMillimetres(*height)};
  accept();
}

}  // namespace tovami

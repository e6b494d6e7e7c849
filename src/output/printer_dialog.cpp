#include "output/printer_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

#include "formats/numbers.h"
#include "ui/prompts.h"

namespace tovami {
namespace {

constexpr auto kPaperHint = u"用紙サイズの設定・変更は「詳細設定」で行ってください";

// What the size list shows before any driver has said what it has.
struct PlainPaper {
  const char16_t* Name;
  std::int16_t Code;
};
constexpr std::array<PlainPaper, 7> kPlainPapers{{
    {u"A3:297.0x420.0mm", 8},
    {u"A4:210.0x297.0mm", 9},
    {u"A5:148.0x210.0mm", 11},
    {u"B4:250.0x354.0mm", 12},
    {u"B5:182,0x257.0mm", 13},
    {u"はがき:100.0x148.0mm", 43},
    {u"ユーザ定義", kCustomPaperCode},
}};

// A title and a close button, without minimising or maximising.
constexpr Qt::WindowFlags kDialogFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                         Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowCloseButtonHint;

QLabel* NamedLabel(const QString& name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

QComboBox* NamedCombo(const QString& name, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  return combo;
}

// Selects the item whose data is `data`, the last one when several have it, none when none has.
void SelectByData(QComboBox* combo, const QVariant& data) {
  int found = -1;
  for (int at = 0; at < combo->count(); ++at)
    if (combo->itemData(at) == data) found = at;
  combo->setCurrentIndex(found);
}

}  // namespace

PrinterDialog::PrinterDialog(CurrentPrinter& printer, int& copies, Prompts& prompts, QWidget* parent)
    : QDialog(parent),
      printer_(printer),
      copies_(copies),
      prompts_(prompts),
      saved_(printer.Settings()),
      savedCopies_(copies) {
  setObjectName("PrtDialog");
  setWindowTitle("プリンターの設定");
  setWindowFlags(kDialogFlags);
  setModal(true);

  hint_ = NamedLabel("Label5", QString::fromUtf16(kPaperHint), this);
  QFont hintFont = hint_->font();
  hintFont.setBold(false);
  hint_->setFont(hintFont);

  auto* printerFrame = new QGroupBox("プリンター", this);
  auto* printerLayout = new QGridLayout(printerFrame);
  printers_ = NamedCombo("PrtName", printerFrame);
  printers_->setMinimumContentsLength(24);
  printers_->addItems(printer_.Service().Printers());
  printers_->setCurrentText(printer_.Settings().Name);
  properties_ = new QPushButton("ﾌﾟﾛﾊﾟﾃｨ", printerFrame);
  properties_->setObjectName("CmdDetail");
  properties_->setAutoDefault(false);
  // The port is not shown: a print server's queue has none that would tell the user anything.
  auto* port = NamedLabel("PrtPort", QString(), printerFrame);
  port->hide();
  printerLayout->addWidget(NamedLabel("Label4", "ﾌﾟﾘﾝﾀｰ名", printerFrame), 0, 0);
  printerLayout->addWidget(printers_, 0, 1);
  printerLayout->addWidget(properties_, 0, 2);
  printerLayout->setColumnStretch(1, 1);

  auto* sizeFrame = new QGroupBox(this);
  auto* sizeLayout = new QGridLayout(sizeFrame);
  sizeLabel_ = NamedLabel("Label1", "サイズ", sizeFrame);
  sizes_ = NamedCombo("PrtSize", sizeFrame);
  sizes_->setMinimumContentsLength(18);
  for (const PlainPaper& paper : kPlainPapers) sizes_->addItem(QString::fromUtf16(paper.Name), paper.Code);
  sizes_->installEventFilter(this);
  trayLabel_ = NamedLabel("Label2", "給紙方法", sizeFrame);
  trays_ = NamedCombo("CmbKyusi", sizeFrame);
  sizeLayout->addWidget(sizeLabel_, 0, 0);
  sizeLayout->addWidget(sizes_, 0, 1);
  sizeLayout->addWidget(trayLabel_, 1, 0);
  sizeLayout->addWidget(trays_, 1, 1);
  sizeLayout->setColumnStretch(1, 1);

  auto* turnFrame = new QGroupBox("印刷の向き", this);
  auto* turnLayout = new QVBoxLayout(turnFrame);
  portrait_ = new QRadioButton("縦向き", turnFrame);
  portrait_->setObjectName("PrtOrientation(1)");
  landscape_ = new QRadioButton("横向き", turnFrame);
  landscape_->setObjectName("PrtOrientation(2)");
  turnLayout->addWidget(portrait_);
  turnLayout->addWidget(landscape_);

  auto* copiesFrame = new QGroupBox(this);
  auto* copiesLayout = new QHBoxLayout(copiesFrame);
  copyList_ = NamedCombo("CmbCopy", copiesFrame);
  copyList_->setEditable(true);
  copyList_->setInsertPolicy(QComboBox::NoInsert);
  for (int count = 1; count <= 100; ++count) copyList_->addItem(QString::number(count));
  copyList_->setCurrentText(QString::number(copies_));
  copyList_->setMinimumContentsLength(4);
  auto* copiesLabel = NamedLabel("Label3", "部数", copiesFrame);
  copiesLabel->setBuddy(copyList_);
  copiesLayout->addWidget(copiesLabel);
  copiesLayout->addWidget(copyList_);
  copiesLayout->addStretch();

  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("CmdOK");
  ok->setDefault(true);

  auto* layout = new QGridLayout(this);
  layout->addWidget(hint_, 0, 0, 1, 2);
  layout->addWidget(printerFrame, 1, 0, 1, 2);
  layout->addWidget(sizeFrame, 2, 0);
  layout->addWidget(turnFrame, 2, 1);
  layout->addWidget(copiesFrame, 3, 0);
  layout->addWidget(ok, 3, 1, Qt::AlignBottom);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  RefreshPaperAndTrayLists();
  ShowOrientation();

  connect(printers_, &QComboBox::activated, this, &PrinterDialog::ChoosePrinter);
  connect(sizes_, &QComboBox::activated, this, &PrinterDialog::ChoosePaper);
  connect(trays_, &QComboBox::activated, this, [this](int index) {
    printer_.SetTray(trays_->itemData(index).toString());
    Changed();
  });
  connect(portrait_, &QRadioButton::clicked, this, [this] { ChooseOrientation(Orientation::Portrait); });
  connect(landscape_, &QRadioButton::clicked, this, [this] { ChooseOrientation(Orientation::Landscape); });
  connect(copyList_, &QComboBox::activated, this, &PrinterDialog::ChooseCopies);
  connect(properties_, &QPushButton::clicked, this, &PrinterDialog::ShowProperties);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  const std::array<QWidget*, 8> order{printers_, properties_, sizes_,    trays_,
                                      portrait_, landscape_,  copyList_, ok};
  for (size_t at = 1; at < order.size(); ++at) setTabOrder(order[at - 1], order[at]);
}

void PrinterDialog::RefreshPaperAndTrayLists() {
  if (!printer_.Exists()) return;
  const PrinterCapabilities& capabilities = printer_.Capabilities();
  const PrinterSettings& settings = printer_.Settings();

  const bool hasPapers = !capabilities.Papers.empty();
  if (hasPapers) {
    sizes_->clear();
    for (const DriverPaper& paper : capabilities.Papers) sizes_->addItem(paper.Name, paper.Code);
    if (capabilities.CustomSizes) sizes_->addItem("ユーザ定義", kCustomPaperCode);
    SelectByData(sizes_, settings.PaperCode);
  }
  sizes_->setEnabled(hasPapers);
  sizeLabel_->setEnabled(hasPapers);

  const bool hasTrays = !capabilities.Trays.empty();
  if (hasTrays) {
    trays_->clear();
    for (const DriverTray& tray : capabilities.Trays) trays_->addItem(tray.Name, tray.Keyword);
    SelectByData(trays_, settings.Tray);
  }
  trays_->setEnabled(hasTrays);
  trayLabel_->setEnabled(hasTrays);
}

void PrinterDialog::ShowOrientation() {
  (printer_.Settings().Turn == Orientation::Landscape ? landscape_ : portrait_)->setChecked(true);
}

void PrinterDialog::ChoosePrinter() {
  setEnabled(false);
  QFont bold = hint_->font();
  bold.setBold(true);
  hint_->setFont(bold);
  hint_->setText("しばらくお待ちください");
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

  if (printer_.Select(printers_->currentText())) {
    RefreshPaperAndTrayLists();
    ShowOrientation();
    Changed();
  }

  setEnabled(true);
  hint_->clear();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void PrinterDialog::ChoosePaper(int index) {
  if (!printer_.SetPaperCode(static_cast<std::int16_t>(sizes_->itemData(index).toInt()))) return;
  Changed();
  Q_EMIT PrinterPageChanged(printer_.PageSize());
}

void PrinterDialog::ChooseOrientation(Orientation turn) {
  if (printer_.Settings().Turn == turn) return;
  printer_.SetOrientation(turn);
  Changed();
  Q_EMIT PrinterPageChanged(printer_.PageSize());
}

void PrinterDialog::ChooseCopies() {
  const std::optional<double> typed = ParseNumber(copyList_->currentText());
  if (!typed || *typed < 1 || *typed > 100 || *typed != std::floor(*typed)) {
    copyList_->setCurrentText(QString::number(copies_));
    return;
  }
  const int count = static_cast<int>(*typed);
  copyList_->setCurrentText(QString::number(count));
  if (count == copies_) return;
  copies_ = count;
  Changed();
}

void PrinterDialog::ShowProperties() {
  if (!printer_.Exists()) return;
  PrinterPropertiesDialog properties(printer_, this);
  properties.exec();
}

bool PrinterDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == sizes_ && event->type() == QEvent::MouseButtonDblClick &&
      printer_.Settings().PaperCode == kCustomPaperCode)
    prompts_.Tell(this, "ユーザ用紙サイズの設定は「詳細設定」で行ってください");
  return QDialog::eventFilter(watched, event);
}

void PrinterDialog::done(int result) {
  if (state_ == State::Changed) {
    if (result == QDialog::Accepted) {
      state_ = State::Accepted;
    } else {
      printer_.Restore(saved_);
      copies_ = savedCopies_;
      Q_EMIT PrinterPageChanged(printer_.PageSize());
    }
  }
  QDialog::done(result);
}

PrinterPropertiesDialog::PrinterPropertiesDialog(CurrentPrinter& printer, QWidget* parent)
    : QDialog(parent), printer_(printer) {
  setObjectName("PrtProperties");
  setWindowTitle(printer.Settings().Name + " のプロパティ");
  setWindowFlags(kDialogFlags);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  const auto& options = printer.Capabilities().Options;
  for (const DriverOption& option : options) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(option.Keyword);
    for (qsizetype at = 0; at < option.ChoiceKeywords.size(); ++at)
      combo->addItem(option.ChoiceNames.value(at, option.ChoiceKeywords[at]), option.ChoiceKeywords[at]);
    const auto current = printer.Settings().Options.find(option.Keyword);
    SelectByData(combo, current != printer.Settings().Options.end() ? current->second : option.Default);
    form->addRow(option.Name, combo);
    choices_.push_back(combo);
  }
  if (options.empty()) layout->addWidget(new QLabel("このプリンターに設定できる項目はありません。", this));

  // With nothing to choose there is nothing to cancel.
  auto* buttons = new QDialogButtonBox(
      options.empty() ? QDialogButtonBox::Ok : QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    for (QComboBox* combo : choices_)
      printer_.SetOption(combo->objectName(), combo->currentData().toString());
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace tovami

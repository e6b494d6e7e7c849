/*
 * Lets the user change the current printer, its paper, tray and orientation, and the number of
 * copies, applying each choice as soon as it is made. The constructor copies the printer's
 * settings and the copies before it builds the widgets; choices then go straight to the shared
 * CurrentPrinter and to the caller's copy count, and Changed() records that something differs.
 * Closing runs through done(), which either accepts a recorded change or puts the copies of the
 * old values back. The size list holds numeric paper codes until the driver has answered and
 * driver keywords afterwards, so code that reads an item must look at the type of its data. The
 * properties dialog works the other way round: its choices stay in the combo boxes until its OK
 * button writes them to the printer.
 */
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
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <array>

#include "formats/numbers.h"
#include "ui/prompts.h"

namespace tovami {
namespace {

// The standing text of the hint line. ShowState() overwrites the same label, so this text is gone
// once a message about the printer has been shown.
constexpr auto kPaperHint = u"用紙サイズの設定・変更は「詳細設定」で行ってください";
// Told from two places: when the user size is chosen, and on a double click on the size list while
// the user size is set.
constexpr auto kUserSizeNote = u"ユーザ用紙サイズの設定は「詳細設定」で行ってください";

// What the size list shows before any driver has said what it has.
struct PlainPaper {
  // Points at a zero-terminated UTF-16 literal, which lives as long as the program;
  // QString::fromUtf16 relies on the terminator.
  const char16_t* Name;
  std::int16_t Code;
};
// The code becomes the item data, so choosing A4 here sends 9 to SetPaperCode().
// RefreshPaperAndTrayLists() replaces the whole list once the driver reports papers.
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
constexpr Qt::WindowFlags kResizableFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
// The main dialog cannot be resized by hand. The properties dialog takes kResizableFlags alone,
// because its list of settings may be longer than the window.
constexpr Qt::WindowFlags kDialogFlags = kResizableFlags | Qt::MSWindowsFixedSizeDialogHint;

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
  // In Qt 6 numbers of different integer types compare by value, while a text never equals a
  // number. Keywords and the numeric custom code can therefore share one list without being
  // confused. If nothing matches, index -1 leaves the combo box without a selection.
  int found = -1;
  for (int at = 0; at < combo->count(); ++at)
    if (combo->itemData(at) == data) found = at;
  combo->setCurrentIndex(found);
}

}  // namespace

// The printer, the copies and the prompts are held by reference and must outlive the dialog. The
// initialisers take saved_ and savedCopies_ before the body touches the printer, so done() has the
// opening state to return to.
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
  // An empty optional means that the service gave no answer, which is not the same as an empty
  // list. Both fill the combo box with nothing, but only the first leads to the message about the
  // service below.
  const std::optional<QStringList> installed = printer_.Service().Printers();
  printers_->addItems(installed.value_or(QStringList()));
  // A printer removed meanwhile is not shown as another one: the user chooses.
  printers_->setCurrentIndex(printers_->findText(printer_.Settings().Name));
  properties_ = new QPushButton("ﾌﾟﾛﾊﾟﾃｨ", printerFrame);
  properties_->setObjectName("CmdDetail");
  // Push buttons in a dialog are auto-default, so this one would take over Enter when it has the
  // focus. Only OK should react to Enter as the default button.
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
  // Sends the list's events through eventFilter(), which looks for the double click.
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
  // Without this a number typed by hand could be added to the list as a new item.
  copyList_->setInsertPolicy(QComboBox::NoInsert);
  // The range 1 to 100 is also the one that ChooseCopies() accepts; change the two together. As
  // the box is editable, the current number of copies is shown even if it is not among the items.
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
  // The window keeps to its size hint, so it adapts when a longer message or a new list changes
  // the space needed.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // This runs before the checks below because it may show a message of its own. A silent service
  // or a printer that is gone is the more important news and replaces it.
  RefreshPaperAndTrayLists();
  ShowOrientation();
  if (!installed)
    ShowState("印刷サービスが応答しません。しばらくしてから開き直してください。");
  else if (printer_.Exists() && printers_->currentIndex() < 0)
    ShowState("プリンター「" + printer_.Settings().Name + "」が見つかりません。プリンターを選んでください。");

  // The combo boxes' activated and the radio buttons' clicked fire for the user's actions only.
  // Filling the lists or selecting an item from code therefore does not call these handlers or
  // mark the dialog as changed.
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
  // Each call links one neighbouring pair, so the eight widgets need seven calls, starting with
  // the printer list and the properties button.
  for (size_t at = 1; at < order.size(); ++at) setTabOrder(order[at - 1], order[at]);
}

void PrinterDialog::ShowState(const QString& text) {
  QFont bold = hint_->font();
  bold.setBold(true);
  hint_->setFont(bold);
  hint_->setText(text);
}

// Fills both lists from the driver's answer and selects what the printer is set to. Without a
// printer nothing changes, and while the driver has not answered the lists keep their entries but
// are disabled.
void PrinterDialog::RefreshPaperAndTrayLists() {
  if (!printer_.Exists()) return;
  if (!printer_.AskAgain()) {
    // The lists are not the printer's yet; it may still have every paper.
    ShowState("プリンターが応答中です。しばらくしてから開き直してください。");
    for (QWidget* widget : std::initializer_list<QWidget*>{sizes_, sizeLabel_, trays_, trayLabel_})
      widget->setEnabled(false);
    return;
  }
  const PrinterCapabilities& capabilities = printer_.Capabilities();

  const bool hasPapers = !capabilities.Papers.empty();
  // When the driver names no papers the old entries stay, only greyed out. Otherwise the items
  // carry keywords, apart from the user size, which keeps its numeric code because it has no
  // driver keyword here.
  if (hasPapers) {
    sizes_->clear();
    for (const DriverPaper& paper : capabilities.Papers) sizes_->addItem(paper.Name, paper.Keyword);
    if (capabilities.CustomSizes) sizes_->addItem("ユーザ定義", kCustomPaperCode);
    ShowPaper();
  }
  // Also switches the list on again after an earlier call disabled it while the driver was still
  // silent.
  sizes_->setEnabled(hasPapers);
  sizeLabel_->setEnabled(hasPapers);

  const bool hasTrays = !capabilities.Trays.empty();
  if (hasTrays) {
    trays_->clear();
    for (const DriverTray& tray : capabilities.Trays) trays_->addItem(tray.Name, tray.Keyword);
    const QString tray = printer_.Settings().Tray;
    // An empty tray setting means that none has been chosen, so the driver's default is shown. The
    // setting itself is not written.
    SelectByData(trays_, tray.isEmpty() ? capabilities.DefaultTray : tray);
  }
  trays_->setEnabled(hasTrays);
  trayLabel_->setEnabled(hasTrays);
}

void PrinterDialog::ShowPaper() {
  const PrinterSettings& settings = printer_.Settings();
  // The user size is tested first because its item has the same numeric code in both kinds of
  // list. For other papers the lookup must use what the items hold: the keyword once the driver
  // has answered, the code before.
  if (settings.PaperCode == kCustomPaperCode)
    SelectByData(sizes_, kCustomPaperCode);
  else if (printer_.Answered())
    SelectByData(sizes_, settings.Paper);
  else
    SelectByData(sizes_, settings.PaperCode);
}

void PrinterDialog::ShowOrientation() {
  (printer_.Settings().Turn == Orientation::Landscape ? landscape_ : portrait_)->setChecked(true);
}

// Selecting may take a while, so the dialog is disabled and its waiting message painted by hand
// before the blocking call. User input is left out of that event run, so no other choice can start
// in between.
void PrinterDialog::ChoosePrinter() {
  setEnabled(false);
  ShowState("しばらくお待ちください");
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

  const bool selected = printer_.Select(printers_->currentText());
  // Clears the waiting message before the lists are refreshed, because the refresh may put up a
  // message that has to stay.
  hint_->clear();
  if (selected) {
    RefreshPaperAndTrayLists();
    ShowOrientation();
    Changed();
  }

  setEnabled(true);
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void PrinterDialog::ChoosePaper(int index) {
  const QVariant chosen = sizes_->itemData(index);
  const bool userSize = chosen == QVariant(kCustomPaperCode);
  // A text is a driver keyword and goes to SetPaper(); a number is a paper code and goes to
  // SetPaperCode(). The user size takes the second way even in a list filled by the driver.
  const bool taken = chosen.typeId() == QMetaType::QString
                         ? printer_.SetPaper(chosen.toString())
                         : printer_.SetPaperCode(static_cast<std::int16_t>(chosen.toInt()));
  if (taken) {
    Changed();
    Q_EMIT PrinterPageChanged(printer_.PageSize());
  } else {
    // The list shows the paper that the printer keeps.
    ShowPaper();
  }
  // The list opens at the first click, so a double click never reaches the user size: its note comes when
  // it is chosen.
  if (userSize) prompts_.Tell(this, QString::fromUtf16(kUserSizeNote));
}

void PrinterDialog::ChooseOrientation(Orientation turn) {
  // A click on the button that is already checked also arrives here. Without this return it would
  // count as a change and announce a page that is the same.
  if (printer_.Settings().Turn == turn) return;
  printer_.SetOrientation(turn);
  Changed();
  Q_EMIT PrinterPageChanged(printer_.PageSize());
}

void PrinterDialog::ChooseCopies() {
  const std::optional<double> typed = ParseNumber(copyList_->currentText());
  // Only whole numbers from 1 to 100 pass: 2.5 fails because its floor is 2, and a NaN fails
  // because it is unequal to itself. Anything refused puts the current number back in the box.
  if (!typed || *typed < 1 || *typed > 100 || *typed != std::floor(*typed)) {
    copyList_->setCurrentText(QString::number(copies_));
    return;
  }
  const int count = static_cast<int>(*typed);
  copyList_->setCurrentText(QString::number(count));
  // Choosing the same number again must not mark the dialog as changed.
  if (count == copies_) return;
  copies_ = count;
  Changed();
}

void PrinterDialog::ShowProperties() {
  if (!printer_.Exists()) return;
  // Until the driver has answered it has no settings to show, which is not that it has none.
  const bool answered = printer_.Answered();
  if (!printer_.AskAgain()) return;
  // The driver has answered only now, so the paper and tray lists are still the provisional ones.
  // They are filled before the properties open, and the message that the printer was busy goes.
  if (!answered) {
    hint_->clear();
    RefreshPaperAndTrayLists();
  }
  PrinterPropertiesDialog properties(printer_, this);
  properties.exec();
}

bool PrinterDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == sizes_ && event->type() == QEvent::MouseButtonDblClick &&
      printer_.Settings().PaperCode == kCustomPaperCode)
    prompts_.Tell(this, QString::fromUtf16(kUserSizeNote));
  // The double click is only observed, not swallowed, so the list still handles it as usual.
  return QDialog::eventFilter(watched, event);
}

// OK, Escape and the close button all end here, which makes it the one place to keep or undo
// changes. The state is settled before QDialog::done(), because that emits the closing signals and
// a receiver may ask Cancelled().
void PrinterDialog::done(int result) {
  if (state_ == State::Changed) {
    if (result == QDialog::Accepted) {
      state_ = State::Accepted;
    } else {
      // The copies were taken when the dialog was built, so several changes are undone in one
      // step. The page is announced once more because receivers may have followed a paper or
      // orientation that no longer holds.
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
  setWindowFlags(kResizableFlags);
  auto* layout = new QVBoxLayout(this);
  const auto& options = printer.Capabilities().Options;
  // A driver may have a hundred settings: they scroll, and the buttons stay in sight below them.
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(scroll);
  auto* form = new QFormLayout(content);
  for (const DriverOption& option : options) {
    auto* combo = new QComboBox(content);
    // The object name carries the option's keyword, and the OK handler reads it from there.
    // Renaming the widget would write the choice to another option.
    combo->setObjectName(option.Keyword);
    // Names are matched to keywords by position. With three keywords and two names, the third
    // choice shows its keyword instead.
    for (qsizetype at = 0; at < option.ChoiceKeywords.size(); ++at)
      combo->addItem(option.ChoiceNames.value(at, option.ChoiceKeywords[at]), option.ChoiceKeywords[at]);
    const auto current = printer.Settings().Options.find(option.Keyword);
    SelectByData(combo, current != printer.Settings().Options.end() ? current->second : option.Default);
    form->addRow(option.Name, combo);
    choices_.push_back(combo);
  }
  if (options.empty()) form->addRow(new QLabel("このプリンターに設定できる項目はありません。", content));
  scroll->setWidget(content);
  layout->addWidget(scroll);

  // With nothing to choose there is nothing to cancel.
  auto* buttons = new QDialogButtonBox(
      options.empty() ? QDialogButtonBox::Ok : QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  // Writes every option, touched or not. Cancel only closes, as the printer has not been given
  // anything yet.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    for (QComboBox* combo : choices_)
      printer_.SetOption(combo->objectName(), combo->currentData().toString());
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // As large as the settings need, within the screen, leaving room for the title bar.
  const QSize wanted = content->sizeHint();
  const int scrollBar = scroll->verticalScrollBar()->sizeHint().width();
  // Horizontal scrolling is off, so the width has to hold the widest row plus the vertical scroll
  // bar, or the right edge would be cut off.
  scroll->setMinimumWidth(wanted.width() + scrollBar);
  const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect available = screen->availableGeometry();
  const QMargins margins = layout->contentsMargins();
  const int height =
      wanted.height() + buttons->sizeHint().height() + layout->spacing() + margins.top() + margins.bottom();
  // The height stops at nine tenths of the available screen: with 1000 pixels available, a form
  // that wants 1400 gets 900 and scrolls.
  resize(std::min(wanted.width() + scrollBar + margins.left() + margins.right(), available.width()),
         std::min(height, available.height() * 9 / 10));
}

}  // namespace tovami

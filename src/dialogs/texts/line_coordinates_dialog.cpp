/*
 * Moves the end points of the selected line between the document, which holds twips, and four text
 * boxes in millimetres. Formset loads the boxes when the dialog is activated; Confirm checks all
 * four and hands them to Write, which changes the record and emits LineMoved. The selection can
 * change while the dialog is open, so the line is looked up afresh at each step and never stored.
 * The texts of the first load are kept for Restore and for replacing a refused entry.
 */
#include "dialogs/texts/line_coordinates_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <limits>
#include <utility>

#include "engine/model/workspace.h"
#include "formats/numbers.h"
#include "ui/keep_open_on_escape.h"
#include "ui/prompts.h"

namespace tovami {
namespace {

// A centimetre counts as 567 twips, so 567 twips show as 10.0 mm. Write holds the inverse, 567 /
// 10, and the two must stay in step.
constexpr double kMillimetresPerTwip = 10.0 / 567;

// One decimal is coarser than the record: ends at 997 and 999 twips both show as 17.6, and OK
// writes both as 997.92. This is how confirming unchanged values straightens a slightly crooked
// line.
QString Shown(float twips) { return FormatOneDecimal(twips * kMillimetresPerTwip); }

}  // namespace

LineCoordinatesDialog::LineCoordinatesDialog(Workspace& workspace, Prompts& prompts, QWidget* parent)
    : QDialog(parent), workspace_(workspace), prompts_(prompts) {
  setObjectName("FormD");
  setWindowTitle("直線の座標");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  KeepOpenOnEscape(*this);
  setModal(false);
  setAutoFillBackground(true);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
  setPalette(grey);

  const std::array captions{"X1", "X2", "Y1", "Y2"};
  auto* grid = new QGridLayout;
  int staticLabel = 0;
  // Lays out the boxes `first` and `first` + 1 side by side, three grid columns each: addPair(2,
  // 2) puts Y1 at column 0 and Y2 at column 3. texts_ counts from 0 but the object names from 1,
  // so Y1 is texts_[2] and Text1(3).
  const auto addPair = [&](int row, int first) {
    for (int i = first; i < first + 2; ++i) {
      const int column = (i - first) * 3;
      auto* caption = new QLabel(captions[i], this);
      caption->setObjectName(QString("Label5(%1)").arg(staticLabel++));
      auto* text = new QLineEdit(this);
      text->setObjectName(QString("Text1(%1)").arg(i + 1));
      text->setAlignment(Qt::AlignRight);
      text->setMinimumWidth(fontMetrics().horizontalAdvance("00000.0") + 12);
      caption->setBuddy(text);
      auto* unit = new QLabel("mm", this);
      unit->setObjectName(QString("Label5(%1)").arg(staticLabel++));
      grid->addWidget(caption, row, column);
      grid->addWidget(text, row, column + 1);
      grid->addWidget(unit, row, column + 2);
      texts_.at(static_cast<size_t>(i)) = text;
    }
  };
  limitXLabel_ = new QLabel(this);
  limitXLabel_->setObjectName("Label2");
  limitYLabel_ = new QLabel(this);
  limitYLabel_->setObjectName("Label3");
  addPair(0, 0);
  grid->addWidget(limitXLabel_, 1, 0, 1, 6, Qt::AlignRight);
  addPair(2, 2);
  grid->addWidget(limitYLabel_, 3, 0, 1, 6, Qt::AlignRight);
  // The extra width after the first "mm" sets the two pairs apart.
  grid->setColumnMinimumWidth(2, fontMetrics().horizontalAdvance("mm") + 16);

  auto* hint = new QLabel("線がデコボコになってしまった時は、再度同じ値を入れて「OK」を押してくださ。", this);
  hint->setObjectName("Label1");
  hint->setWordWrap(true);

  auto* restore = new QPushButton("元に戻す", this);
  restore->setObjectName("キャンセル");
  auto* ok = new QPushButton("O K", this);
  ok->setObjectName("CmdOK");
  ok->setAutoFillBackground(true);
  QPalette blue = ok->palette();
  blue.setColor(QPalette::Button, QColor(0xC0, 0xC0, 0xFF));
  ok->setPalette(blue);
  // Enter in a box must not press either button.
  for (QPushButton* button : {restore, ok}) button->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(restore);
  buttons->addWidget(ok);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(hint);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The tab order follows the boxes as they stand: X1, X2, Y1, Y2, then the buttons.
  setTabOrder(texts_[0], texts_[1]);
  setTabOrder(texts_[1], texts_[2]);
  setTabOrder(texts_[2], texts_[3]);
  setTabOrder(texts_[3], restore);
  setTabOrder(restore, ok);

  connect(ok, &QPushButton::clicked, this, &LineCoordinatesDialog::Confirm);
  connect(restore, &QPushButton::clicked, this, &LineCoordinatesDialog::Restore);
  // A press on the sheet lets go of the old selection before it takes the line under the pointer: only the
  // selection that the press settles on counts.
  connect(&workspace_, &Workspace::SelectionChanged, this, [this] { closeUnlessLine_.Ask(); });
}

// Runs through closeUnlessLine_, not straight from the signal. An empty selection closes the
// dialog as well; another line does not.
void LineCoordinatesDialog::CloseUnlessLine() {
  if (workspace_.Selected.Kind != SelectionKind::Line) close();
}

void LineCoordinatesDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  if (!isActiveWindow()) {
    // Noted on leaving, while the window that took over can still be found; the return reads the
    // flag and clears it, so the next return from elsewhere reloads the boxes.
    awayInOwnWindow_ = OwnWindowActive();
    return;
  }
  // Coming back from a message of its own, the user has not been to another window: what was typed stays.
  if (!std::exchange(awayInOwnWindow_, false)) Formset();
}

bool LineCoordinatesDialog::OwnWindowActive() const {
  // A modal message counts from its showing, before the window manager has given it the focus.
  for (const QWidget* window : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
    // The dialog itself would pass the owner test below at once, but it is not a message of its
    // own.
    if (window == this) continue;
    for (const QWidget* owner = window; owner != nullptr; owner = owner->parentWidget())
      if (owner == this) return true;
  }
  return false;
}

// The number is found from the selection's identity at each call; callers take 0 as no line.
int LineCoordinatesDialog::SelectedLine() const {
  const Selection& selected = workspace_.Selected;
  if (selected.Kind != SelectionKind::Line) return 0;
  return workspace_.NumberOf(SelectionKind::Line, selected.Id);
}

void LineCoordinatesDialog::Formset() {
  const DocumentHeader& header = workspace_.Current().Header;
  // The limits are whole millimetres: a width of 11906 twips is 209.98 mm and gives 210. They are
  // set before the line is looked up, so they follow the paper even when no line is selected.
  limitX_ = RoundHalfEven(header.PaperWidth * kMillimetresPerTwip);
  limitY_ = RoundHalfEven(header.PaperHeight * kMillimetresPerTwip);
  limitXLabel_->setText("x <= " + FormatOneDecimal(limitX_) + "mm");
  limitYLabel_->setText("y <= " + FormatOneDecimal(limitY_) + "mm");

  const int number = SelectedLine();
  if (number == 0) return;
  const LineRecord& line = workspace_.Current().Lines(number);
  // The left end first; a vertical line shows its ends exchanged.
  const bool inOrder = line.X1 < line.X2;
  // X and Y are exchanged together, so that each end keeps its own pair: a line from (567, 0) to
  // (0, 1134) shows X 0.0 and 10.0, Y 20.0 and 0.0. OK writes the ends in the order shown.
  texts_[0]->setText(Shown(inOrder ? line.X1 : line.X2));
  texts_[1]->setText(Shown(inOrder ? line.X2 : line.X1));
  texts_[2]->setText(Shown(inOrder ? line.Y1 : line.Y2));
  texts_[3]->setText(Shown(inOrder ? line.Y2 : line.Y1));
  // Taken once, at the first load that finds a line; later loads, even of another line, leave them
  // alone.
  if (!startTextsTaken_) {
    for (size_t i = 0; i < texts_.size(); ++i) startTexts_.at(i) = texts_.at(i)->text();
    startTextsTaken_ = true;
  }
}

// `index` runs from 1 to 4 like the object names: 1 and 2 are X, 3 and 4 are Y. A refused box gets
// its text from the first load back, not the one it held before the typing.
bool LineCoordinatesDialog::CheckCoordinate(int index) {
  QLineEdit* text = texts_.at(static_cast<size_t>(index - 1));
  const auto value = ParseNumber(text->text());
  const bool isX = index <= 2;
  if (!value) {
    prompts_.Tell(this, "数字を入力してください");
  } else {
    // A number beyond single precision counts as above the limit.
    const double limit = isX ? limitX_ : limitY_;
    // Both bounds are allowed values, so a point may lie on the paper's edge.
    if (*value >= 0 && *value <= limit && *value <= std::numeric_limits<float>::max()) return true;
    prompts_.Tell(this, (isX ? limitXLabel_ : limitYLabel_)->text() + "より小さい数字を入力してください");
  }
  if (startTextsTaken_) text->setText(startTexts_.at(static_cast<size_t>(index - 1)));
  return false;
}

void LineCoordinatesDialog::Confirm() {
  if (SelectedLine() == 0) return;
  // Stops at the first refused box, so one message appears and nothing is written unless all four
  // pass.
  for (int index = 1; index <= 4; ++index) {
    if (!CheckCoordinate(index)) {
      texts_.at(static_cast<size_t>(index - 1))->setFocus();
      return;
    }
  }
  std::array<double, 4> values{};
  // Each text has just been parsed by CheckCoordinate and not changed since, so the result holds a
  // value.
  for (size_t i = 0; i < values.size(); ++i) values.at(i) = *ParseNumber(texts_.at(i)->text());
  Write(values, true);
}

// Writes the kept texts without the range check of Confirm. They carry one decimal, so an end that
// began at 999 twips comes back as 997.92.
void LineCoordinatesDialog::Restore() {
  if (!startTextsTaken_ || SelectedLine() == 0) return;
  std::array<double, 4> values{};
  for (size_t i = 0; i < values.size(); ++i) {
    texts_.at(i)->setText(startTexts_.at(i));
    values.at(i) = ParseNumber(startTexts_.at(i)).value_or(0);
  }
  Write(values, false);
}

// Both callers have made sure that a line is selected, so `number` is not 0 here.
void LineCoordinatesDialog::Write(const std::array<double, 4>& millimetres, bool withUndo) {
  const int number = SelectedLine();
  const auto twips = [](double value) { return static_cast<float>(value * 567 / 10); };
  const auto change = [&](Document& document) {
    LineRecord& line = document.Lines(number);
    line.X1 = twips(millimetres[0]);
    line.X2 = twips(millimetres[1]);
    line.Y1 = twips(millimetres[2]);
    line.Y2 = twips(millimetres[3]);
  };
  if (withUndo)
    workspace_.Change("ﾗｲﾝ座標変更", change);
  else
    workspace_.ChangeWithoutUndo(change);
  // Sent after the change, so that a receiver reads the new ends from the document.
  Q_EMIT LineMoved(number);
}

}  // namespace tovami

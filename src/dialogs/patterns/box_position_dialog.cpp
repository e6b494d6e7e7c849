/*
 * Shows the top-left corner of the target box in millimetres and, on confirmation, checks both
 * fields, converts them to twips and hands them to MoveBoxToCorner. Records hold twips and the
 * fields hold millimetres, so each value is converted once on the way in and once on the way out.
 * The texts of the first load are kept and serve both the put-back button and a rejected entry.
 */
#include "dialogs/patterns/box_position_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

#include "dialogs/patterns/move_box.h"
#include "formats/numbers.h"
#include "ui/prompts.h"

namespace tovami {
namespace {

// 567 twips count as 10 mm, so a corner at 1134 twips is shown as 20 mm.
QString Millimetres(float twips) { return FormatOneDecimal(static_cast<double>(twips) * 10 / 567); }

QLabel* StaticLabel(const QString& text, const QString& name) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  return label;
}

}  // namespace

BoxPositionDialog::BoxPositionDialog(Workspace& workspace, Prompts& prompts, QWidget* parent)
    : BoxToolDialog(workspace, prompts, parent) {
  setObjectName(QStringLiteral("FormE"));
  setWindowTitle(QStringLiteral("箱の座標"));
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
  setPalette(grey);
  setAutoFillBackground(true);

  const DocumentHeader& header = workspace_.Current().Header;
  // Kept as float because CheckCoordinate narrows the typed value to float before comparing. A
  // sheet 11907 twips wide gives a limit of 210 mm.
  limits_ = {static_cast<float>(static_cast<double>(header.PaperWidth) * 10 / 567),
             static_cast<float>(static_cast<double>(header.PaperHeight) * 10 / 567)};

  // Fields count from 1, as their object names do, while the arrays behind them count from 0.
  for (int i = 1; i <= 2; ++i) {
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("text1(%1)").arg(i));
    field->setAlignment(Qt::AlignRight);
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("00000.0")) + 16);
    fields_.at(static_cast<size_t>(i - 1)) = field;
  }

  auto* coordinates = new QHBoxLayout;
  coordinates->addWidget(StaticLabel(QStringLiteral("x"), QStringLiteral("Label5(1)")));
  coordinates->addWidget(Field(1));
  coordinates->addWidget(StaticLabel(QStringLiteral("mm"), QStringLiteral("Label5(3)")));
  coordinates->addSpacing(16);
  coordinates->addWidget(StaticLabel(QStringLiteral("ｙ"), QStringLiteral("Label5(4)")));
  coordinates->addWidget(Field(2));
  coordinates->addWidget(StaticLabel(QStringLiteral("mm"), QStringLiteral("Label5(5)")));

  auto* putBack = new QPushButton(QStringLiteral("元に戻す"));
  putBack->setObjectName(QStringLiteral("キャンセル"));
  // Buttons in a QDialog are auto-default, so without this Enter would press this button whenever
  // it had the focus.
  putBack->setAutoDefault(false);
  auto* confirm = new QPushButton(QStringLiteral("O K"));
  confirm->setObjectName(QStringLiteral("CmdOK"));
  QPalette buttonGrey = confirm->palette();
  buttonGrey.setColor(QPalette::Button, QColor(0xC0, 0xC0, 0xC0));
  confirm->setPalette(buttonGrey);
  // Enter applies the typed corner; an input method keeps the Enter that ends a conversion for itself.
  confirm->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(putBack);
  buttons->addWidget(confirm);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(StaticLabel(QStringLiteral("左上角の座標"), QStringLiteral("Label1")));
  layout->addLayout(coordinates);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(putBack, &QPushButton::clicked, this, &BoxPositionDialog::PutBack);
  connect(confirm, &QPushButton::clicked, this, &BoxPositionDialog::Confirm);

  // Named in full: the constructor means this class's own load, not an override's.
  BoxPositionDialog::Formset();
}

// With no single box as target the number is 0 and both fields are emptied.
void BoxPositionDialog::Formset() {
  TakeTargetFromSelection();
  const int box = target_.Number(workspace_);
  for (int i = 1; i <= 2; ++i) {
    QString text;
    if (box != 0) {
      const BoxRecord& record = workspace_.Current().Boxes(box);
      text = Millimetres(i == 1 ? record.Left : record.Top);
    }
    Field(i)->setText(text);
  }
  // True only on the first load, which the constructor makes, so the texts exist before a button
  // can be pressed. Later loads leave them alone.
  if (!startTextsTaken_) {
    startTexts_ = {Field(1)->text(), Field(2)->text()};
    startTextsTaken_ = true;
  }
}

bool BoxPositionDialog::CheckCoordinate(int index) {
  const auto slot = static_cast<size_t>(index - 1);
  // The range is tested in double first, since converting a double beyond float's range is
  // undefined. Zero and the limit itself pass: on a 210 mm wide sheet 210 is accepted and 210.1 is
  // refused.
  const std::optional<double> value = ParseNumber(Field(index)->text());
  if (!value) {
    prompts_.Tell(this, kNotANumberMessage.toString());
  } else if (*value >= 0 && *value <= std::numeric_limits<float>::max() &&
             static_cast<float>(*value) <= limits_.at(slot)) {
    return true;
  } else {
    // Negative, beyond the sheet, or too large to be a length at all.
    prompts_.Tell(this, kOutOfRangeMessage.toString());
  }
  // Only a refused value gets here; the other field keeps what was typed.
  Field(index)->setText(startTexts_.at(slot));
  return false;
}

// Changes the texts only; the box stays where it is until Confirm runs.
void BoxPositionDialog::PutBack() {
  for (int i = 1; i <= 2; ++i) Field(i)->setText(startTexts_.at(static_cast<size_t>(i - 1)));
}

// Both fields must pass before anything moves. The check stops at the first refused field, so the
// user gets one message at a time and the focus lands on the field concerned.
void BoxPositionDialog::Confirm() {
  // A window opened on no box has nothing to move.
  if (!target_.IsOneBox() || !TargetStillThere()) return;
  for (int i = 1; i <= 2; ++i) {
    if (!CheckCoordinate(i)) {
      Field(i)->setFocus();
      return;
    }
  }
  // Parsing again without a test is allowed only because CheckCoordinate has just accepted both
  // texts. 20 mm becomes 1134 twips.
  const auto twips = [this](int index) {
    return static_cast<float>(*ParseNumber(Field(index)->text()) * 567 / 10);
  };
  // An empty result means no box was moved, so no handles are requested.
  const std::optional<QRectF> moved = MoveBoxToCorner(workspace_, target_, twips(1), twips(2));
  if (moved) Q_EMIT BoxHandlesRequested(*moved);
}

}  // namespace tovami

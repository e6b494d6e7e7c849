#include "ui/font_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLayout>
#include <QPixmap>
#include <QPushButton>

namespace tovami {
namespace {

constexpr QSize kSwatchSize(24, 12);

// The group that holds the strikeout and underline boxes, where the colour belongs too.
QGroupBox* EffectsGroup(QFontDialog& dialog) {
  for (auto* group : dialog.findChildren<QGroupBox*>())
    if (!group->findChildren<QCheckBox*>().isEmpty() && group->layout() != nullptr) return group;
  return nullptr;
}

}  // namespace

FontAndColourDialog::FontAndColourDialog(const QFont& font, const QColor& colour, QWidget* parent)
    : QFontDialog(parent), colourButton_(new QPushButton(QStringLiteral("色(&C)..."))) {
  // Qt's own widgets are needed here: EffectsGroup searches the dialog's children for the place to
  // put the button.
  setOption(QFontDialog::DontUseNativeDialog);
  setOption(QFontDialog::ScalableFonts);
  givenFamily_ = font.family();
  QFont shown = font;
  const QString standIn = QFont::substitute(givenFamily_);
  if (!QFontDatabase::hasFamily(givenFamily_) && QFontDatabase::hasFamily(standIn)) shown.setFamily(standIn);
  setCurrentFont(shown);
  // Read back from the dialog, which may settle on another face than the one asked for.
  shownFamily_ = currentFont().family();
  colourButton_->setObjectName(QStringLiteral("色"));
  colourButton_->setAutoDefault(false);
  if (QGroupBox* effects = EffectsGroup(*this)) {
    effects->layout()->addWidget(colourButton_);
  } else if (layout() != nullptr) {
    layout()->addWidget(colourButton_);
  }
  connect(colourButton_, &QPushButton::clicked, this, &FontAndColourDialog::ChooseColour);
  SetColour(colour.isValid() ? colour : QColor(Qt::black));
}

void FontAndColourDialog::SetColour(const QColor& colour) {
  colour_ = colour;
  QPixmap swatch(kSwatchSize);
  swatch.fill(colour);
  colourButton_->setIcon(swatch);
  colourButton_->setIconSize(kSwatchSize);
}

QFont FontAndColourDialog::ChosenFont() const {
  QFont font = selectedFont();
  if (font.family() == shownFamily_) font.setFamily(givenFamily_);
  return font;
}

void FontAndColourDialog::ChooseColour() {
  // A cancelled colour dialog returns an invalid colour, and the old one stays.
  const QColor chosen = QColorDialog::getColor(colour_, this);
  if (chosen.isValid()) SetColour(chosen);
}

}  // namespace tovami

/*
 * Colours widgets by changing one role in a copy of their palette and setting that copy back, so
 * that their other colours stay. The background fill is switched on as well, since a child widget
 * does not fill its own background by default.
 */
#include "dialogs/texts/dialog_look.h"

#include <QLabel>
#include <QPushButton>

#include "ui/icons.h"

namespace tovami::text_dialogs {

void SetWindowColour(QWidget* window, const QColor& colour) {
  window->setAutoFillBackground(true);
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, colour);
  window->setPalette(palette);
}

void MakeOkButton(QPushButton* button) {
  QPalette palette = button->palette();
  palette.setColor(QPalette::Button, kBlueButton);
  button->setPalette(palette);
  button->setAutoFillBackground(true);
  // Enter in a text box commits nothing by itself.
  button->setAutoDefault(false);
}

void MakePreview(QLabel* label) {
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, kGreenPreview);
  label->setPalette(palette);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setAlignment(Qt::AlignCenter);
  // One text line plus 10 pixels, so that a preview without text keeps its height.
  label->setMinimumHeight(label->fontMetrics().height() + 10);
  // Text that looks like markup is shown as typed.
  label->setTextFormat(Qt::PlainText);
}

QLabel* ArrowLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setPixmap(DownArrowIcon().pixmap(QSize(28, 28), parent->devicePixelRatioF()));
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace tovami::text_dialogs

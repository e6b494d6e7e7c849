#include "dialogs/texts/dialog_look.h"

#include <QLabel>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>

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
  label->setMinimumHeight(label->fontMetrics().height() + 10);
  label->setTextFormat(Qt::PlainText);
}

QLabel* ArrowLabel(QWidget* parent, const char* name) {
  const qreal ratio = parent->devicePixelRatioF();
  QPixmap pixmap(QSize(28, 28) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x30, 0x60, 0xC0));
  painter.drawPolygon(QPolygonF({QPointF(10, 2), QPointF(18, 2), QPointF(18, 14), QPointF(25, 14),
                                 QPointF(14, 26), QPointF(3, 14), QPointF(10, 14)}));
  painter.end();
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setPixmap(pixmap);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace tovami::text_dialogs

// A name-list row dropped onto a widget as a drag from the name list ends: entering first, since a drop
// reaches only a widget that took the drag as it entered.

#pragma once

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include "ui/sheet_view.h"

namespace tovami {

inline void DropNameRow(QWidget* target, QPointF at, int row) {
  QMimeData data;
  data.setData(kNameRowMimeType, QByteArray::number(row));
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
}

}  // namespace tovami

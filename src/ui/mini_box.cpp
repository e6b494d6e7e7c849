/*
 * Shows the box of a PartitionEditor as child widgets, a frame, numbered cell labels and an arrow
 * handle, and turns mouse input into edits of it. The editor holds the state in its own units, and
 * Refresh copies that state into the widgets after a change. Pointer moves go through
 * TrackPointer, which lets the engine place the handle. A press on the armed handle starts a drag,
 * and its release goes to DropHandle, which picks an engine call by what lies under the pointer
 * and emits LayoutEdited if something moved. Without an editor the children are hidden and the
 * mouse changes nothing.
 */
#include "ui/mini_box.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "engine/boxes/partition_divider.h"
#include "engine/boxes/partition_editor.h"

namespace tovami {
namespace {

// The frame's fill, the light green of the design.
constexpr QColor kFrameColour(0xC0, 0xFF, 0xC0);
constexpr QSize kArrowSize(17, 11);

// A double-headed horizontal arrow: the handle, and the pointer while the handle is dragged.
QPixmap ArrowPicture(qreal devicePixelRatio) {
  // The pixmap is sized in device pixels, 34 x 22 at a ratio of 2. With the ratio set before
  // painting starts, the path below can stay in logical 17 x 11 coordinates.
  QPixmap picture(kArrowSize * devicePixelRatio);
  picture.setDevicePixelRatio(devicePixelRatio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal w = kArrowSize.width();
  const qreal h = kArrowSize.height();
  QPainterPath path;
  // The points keep half a pixel from the edges, so that the white outline, one pixel wide, is not
  // cut off. The shaft runs from x 5.5 to 11.5 and is 3 high, from y 4 to 7.
  path.moveTo(0.5, h / 2);
  path.lineTo(5.5, 0.5);
  path.lineTo(5.5, h / 2 - 1.5);
  path.lineTo(w - 5.5, h / 2 - 1.5);
  path.lineTo(w - 5.5, 0.5);
  path.lineTo(w - 0.5, h / 2);
  path.lineTo(w - 5.5, h - 0.5);
  path.lineTo(w - 5.5, h / 2 + 1.5);
  path.lineTo(5.5, h / 2 + 1.5);
  path.lineTo(5.5, h - 0.5);
  path.closeSubpath();
  painter.setPen(QPen(Qt::white, 1));
  painter.setBrush(Qt::black);
  painter.drawPath(path);
  return picture;
}

}  // namespace

MiniBox::MiniBox(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("箱"));
  // Without tracking, moves would arrive only while a button is held, and the handle could not
  // follow a hovering pointer.
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

  // The frame is only drawn: the pointer reaches the box through it, as the divider gaps lie over it.
  frame_ = new QFrame(this);
  frame_->setObjectName(QStringLiteral("枠"));
  frame_->setAttribute(Qt::WA_TransparentForMouseEvents);
  frame_->setAutoFillBackground(true);
  QPalette framePalette = frame_->palette();
  framePalette.setColor(QPalette::Window, kFrameColour);
  frame_->setPalette(framePalette);

  for (int i = 1; i <= kCellsPerBox; ++i) {
    auto* cell = new QLabel(this);
    cell->setObjectName(QStringLiteral("項目(%1)").arg(i));
    cell->setFrameShape(QFrame::Box);
    cell->setAlignment(Qt::AlignCenter);
    cell->setAutoFillBackground(true);
    cell->setMouseTracking(true);
    QPalette cellPalette = cell->palette();
    cellPalette.setColor(QPalette::Window, Qt::white);
    cellPalette.setColor(QPalette::WindowText, Qt::black);
    cell->setPalette(cellPalette);
    cell->hide();
    // The labels cover parts of the box, so moves over them are seen through this filter, which
    // hides the handle there.
    cell->installEventFilter(this);
    cells_.at(static_cast<size_t>(i - 1)) = cell;
  }

  arrow_ = new QLabel(this);
  arrow_->setObjectName(QStringLiteral("Arrow"));
  arrow_->setPixmap(ArrowPicture(devicePixelRatioF()));
  arrow_->setFixedSize(kArrowSize);
  arrow_->hide();
  arrow_->installEventFilter(this);
}

QSize MiniBox::sizeHint() const { return {276, 172}; }

void MiniBox::SetEditor(PartitionEditor* editor) {
  editor_ = editor;
  // A drag begun on the previous editor must not end as a drop on the new one.
  EndDrag();
  Refresh();
}

QLabel* MiniBox::CellLabel(int number) const { return cells_.at(static_cast<size_t>(number - 1)); }

// Scales a pixel of this widget to the editor's units: with a width of 276 and a ScaleWidth of
// 552, pixel 138 becomes 276. Without an editor or a size the point comes back unchanged, which
// also avoids a division by zero.
QPointF MiniBox::ToUnits(QPointF pixel) const {
  if (editor_ == nullptr || width() <= 0 || height() <= 0) return pixel;
  return {pixel.x() * editor_->ScaleWidth / width(), pixel.y() * editor_->ScaleHeight / height()};
}

// The inverse of ToUnits, for a whole rectangle; an empty one when the editor's scale is not
// positive.
QRectF MiniBox::ToPixels(float left, float top, float width, float height) const {
  if (editor_ == nullptr || editor_->ScaleWidth <= 0 || editor_->ScaleHeight <= 0) return {};
  const double sx = this->width() / static_cast<double>(editor_->ScaleWidth);
  const double sy = this->height() / static_cast<double>(editor_->ScaleHeight);
  return {left * sx, top * sy, width * sx, height * sy};
}

void MiniBox::Refresh() {
  if (editor_ == nullptr) {
    frame_->hide();
    for (QLabel* cell : cells_) cell->hide();
    arrow_->hide();
    return;
  }
  // The handle's size in units follows the picture, so that the editor can centre it on the pointer.
  const QPointF arrowUnits = ToUnits(QPointF(arrow_->width(), arrow_->height()));
  editor_->Arrow.Width = static_cast<float>(arrowUnits.x());
  editor_->Arrow.Height = static_cast<float>(arrowUnits.y());

  const EditorRect& frame = editor_->Frame;
  frame_->setGeometry(ToPixels(frame.Left, frame.Top, frame.Width, frame.Height).toRect());
  frame_->show();
  for (int i = 1; i <= kCellsPerBox; ++i) {
    const EditorCell& model = editor_->Cell(i);
    QLabel* cell = CellLabel(i);
    cell->setGeometry(ToPixels(model.Left, model.Top, model.Width, model.Height).toRect());
    cell->setText(model.Caption);
    cell->setEnabled(model.Enabled);
    cell->setVisible(model.Visible);
  }
  const DividerHandle& handle = editor_->Arrow;
  const QRectF handleRect = ToPixels(handle.Left, handle.Top, handle.Width, handle.Height);
  arrow_->move(handleRect.topLeft().toPoint());
  arrow_->setVisible(handle.Visible);
  // The handle lies over the gap and may overlap the cells beside it, so it has to be on top to be
  // seen and pressed.
  if (handle.Visible) arrow_->raise();
}

void MiniBox::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) TrackPointer(event->position());
  QWidget::mouseMoveEvent(event);
}

void MiniBox::TrackPointer(QPointF pixel) {
  // Only a row of two cells has a divider to arm.
  if (editor_ == nullptr || !ShowsTwoColumns(*editor_)) return;
  const QPointF units = ToUnits(pixel);
  TrackPartitionArrow(*editor_, static_cast<float>(units.x()), static_cast<float>(units.y()));
  Refresh();
}

void MiniBox::HideHandle() {
  if (editor_ == nullptr) return;
  editor_->Arrow.Visible = false;
  arrow_->hide();
}

// Returns the cell's number from 1, or 0 when the object is no cell label, null included.
int MiniBox::CellAt(QObject* object) const {
  for (int i = 1; i <= kCellsPerBox; ++i) {
    if (CellLabel(i) == object) return i;
  }
  return 0;
}

// Handles the mouse for the arrow and the cells. Returning true for the arrow's presses, releases
// and moves keeps them from reaching the label or the box.
bool MiniBox::eventFilter(QObject* watched, QEvent* event) {
  if (editor_ == nullptr) return QWidget::eventFilter(watched, event);
  const bool mouseEvent = event->type() == QEvent::MouseButtonPress ||
                          event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseMove;
  if (watched == arrow_ && mouseEvent) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        // The handle can be taken only while it stands armed over a divider.
        if (mouse->button() == Qt::LeftButton && editor_->ArrowArmed && arrow_->isVisible()) {
          // From this press to the release Qt sends the mouse events to the arrow, even when the
          // pointer is outside the box. The arrow itself stays where it is; only the cursor shows
          // the drag.
          dragging_ = true;
          arrow_->setCursor(QCursor(ArrowPicture(devicePixelRatioF())));
        }
        return true;
      case QEvent::MouseButtonRelease:
        if (dragging_ && mouse->button() == Qt::LeftButton) {
          // The drag ends before the drop is worked out, so that a receiver of LayoutEdited finds
          // the box idle again.
          EndDrag();
          DropHandle(mouse->globalPosition());
        }
        return true;
      case QEvent::MouseMove:
        // The pointer is the handle's while it is dragged; otherwise the box tracks it as usual.
        if (!dragging_) TrackPointer(arrow_->mapToParent(mouse->position()));
        return true;
      default:
        return QWidget::eventFilter(watched, event);
    }
  }
  if (event->type() == QEvent::MouseMove && CellAt(watched) != 0) {
    // The pointer has left the gaps between the cells.
    HideHandle();
    return false;
  }
  return QWidget::eventFilter(watched, event);
}

void MiniBox::EndDrag() {
  dragging_ = false;
  arrow_->unsetCursor();
}

// The release was delivered to the arrow, so the widget under the pointer is looked up afresh from
// the global position. childAt passes over the frame, which is transparent to the mouse, so a drop
// on it counts as one on the box.
void MiniBox::DropHandle(QPointF globalPosition) {
  const QPointF pixel = mapFromGlobal(globalPosition);
  const QPointF units = ToUnits(pixel);
  const auto x = static_cast<float>(units.x());
  const auto y = static_cast<float>(units.y());
  bool moved = false;
  QWidget* target = rect().contains(pixel.toPoint()) ? childAt(pixel.toPoint()) : nullptr;
  if (target == arrow_) {
    // Handle and cell drops take x from the target's own left edge: with the handle's Left at 100,
    // a drop at 104 passes 4. A drop on the box passes box coordinates.
    moved = DropHandleOnHandle(*editor_, x - editor_->Arrow.Left);
  } else if (const int cell = CellAt(target); cell != 0) {
    moved = DropHandleOnCell(*editor_, cell, x - editor_->Cell(cell).Left);
  } else if (rect().contains(pixel.toPoint())) {
    moved = DropHandleOnBox(*editor_, x, y);
  }
  // Every drop hides the handle, also one outside the box that moves nothing.
  editor_->Arrow.Visible = false;
  Refresh();
  // Emitted last, when the widgets already show the new layout.
  if (moved) Q_EMIT LayoutEdited();
}

void MiniBox::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(palette().color(QPalette::Mid));
  // A one-pixel outline reaches one pixel past its rectangle on the right and below; taking one
  // off each side keeps it inside the widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void MiniBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The children's places are computed from the widget's size, so a new size needs them all set
  // again.
  Refresh();
}

}  // namespace tovami

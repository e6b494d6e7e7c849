// The miniature box 箱 of a partition editor: the frame 枠, the item cells 項目(1..8) with their captions,
// and the divider handle Arrow, drawn from a PartitionEditor and turning pointer moves and the handle's drag
// into the editor's calls.
//
// The widget borrows the editor and never owns it; the window that shows it owns the editor and learns of
// each divider move from LayoutEdited(). Positions inside the box are in the editor's units (the reference
// box, 2535 x 1575), stretched to the widget's size.

#pragma once

#include <QPointF>
#include <QWidget>

#include <array>

class QLabel;
class QFrame;

namespace tovami {

struct PartitionEditor;

class MiniBox : public QWidget {
  Q_OBJECT

 public:
  explicit MiniBox(QWidget* parent = nullptr);

  // The editor to show and edit; nullptr shows an empty box.
  void SetEditor(PartitionEditor* editor);
  // Shows the editor's frame, cells and handle as they are now.
  void Refresh();

  // The label of item cell `number`, 1 to 8, for a window that adds drops of its own onto the cells.
  QLabel* CellLabel(int number) const;
  QLabel* Handle() const { return arrow_; }

  // Between pixels of this widget and the editor's units.
  QPointF ToUnits(QPointF pixel) const;
  QRectF ToPixels(float left, float top, float width, float height) const;

  QSize sizeHint() const override;

 Q_SIGNALS:
  // A drop of the handle moved the divider: the cells and the editor's undo stack changed.
  void LayoutEdited();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void TrackPointer(QPointF pixel);
  void HideHandle();
  // The end of the handle's drag at `globalPosition`: on the handle, a cell or the box's background.
  void DropHandle(QPointF globalPosition);
  void EndDrag();
  int CellAt(QObject* object) const;

  PartitionEditor* editor_ = nullptr;
  QFrame* frame_;
  std::array<QLabel*, 8> cells_{};
  QLabel* arrow_;
  bool dragging_ = false;
};

}  // namespace tovami

#include "ui/sheet_view.h"

#include <QPainter>

#include "engine/model/workspace.h"
#include "engine/render/renderer.h"

namespace tovami {

// The sheet itself: a widget of the paper's size at the zoom, showing the drawing kept since the last change.
class SheetView::Paper : public QWidget {
 public:
  using QWidget::QWidget;

  void Show(QImage drawing) {
    drawing_ = std::move(drawing);
    setFixedSize((QSizeF(drawing_.size()) / drawing_.devicePixelRatio()).toSize());
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), drawing_,
                      QRectF(QPointF(event->rect().topLeft()) * drawing_.devicePixelRatio(),
                             QSizeF(event->rect().size()) * drawing_.devicePixelRatio()));
  }

 private:
  QImage drawing_;
};

SheetView::SheetView(Workspace& workspace, QWidget* parent)
    : QScrollArea(parent), workspace_(workspace), paper_(new Paper) {
  setObjectName("画面");
  paper_->setObjectName("用紙");
  setBackgroundRole(QPalette::Dark);
  QPalette grey = palette();
  grey.setColor(QPalette::Dark, QColor(0xE0, 0xE0, 0xE0));
  setPalette(grey);
  setWidget(paper_);
  connect(&workspace_, &Workspace::DocumentChanged, this, &SheetView::Redraw);
  Redraw();
}

void SheetView::Redraw() {
  Document document = workspace_.Current();
  paper_->Show(RenderSheet(document, document.Header.Zoom, devicePixelRatioF()));
}

}  // namespace tovami

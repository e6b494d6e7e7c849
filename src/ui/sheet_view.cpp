#include "ui/sheet_view.h"

#include <QPaintEvent>
#include <QPainter>

#include "engine/model/workspace.h"
#include "engine/render/renderer.h"

namespace tovami {
namespace {

constexpr double kTwipsPerPixelAtFullSize = 15;  // 96 logical pixels to the inch

}  // namespace

QString PopupMenuName(PopupMenu menu) {
  switch (menu) {
    case PopupMenu::Comment:
      return "コメント編集";
    case PopupMenu::Box:
      return "Box編集";
    case PopupMenu::Group:
      return "グループ編集";
    case PopupMenu::Text:
      return "Text編集";
    case PopupMenu::Line:
      return "Line編集";
    case PopupMenu::Paper:
      return "用紙編集";
    case PopupMenu::Picture:
      return "画像編集";
  }
  return {};
}

// The sheet itself: a widget of the paper's size at the zoom, showing the drawing kept since the last change.
class SheetView::Sheet : public QWidget {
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
    const QRect area = event->rect();
    painter.drawImage(area.topLeft(), drawing_,
                      QRectF(QPointF(area.topLeft()) * drawing_.devicePixelRatio(),
                             QSizeF(area.size()) * drawing_.devicePixelRatio()));
  }

 private:
  QImage drawing_;
};

SheetView::SheetView(Workspace& workspace, QWidget* parent)
    : QScrollArea(parent), workspace_(workspace), sheet_(new Sheet) {
  setObjectName("画面");
  sheet_->setObjectName("用紙");
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
  setPalette(grey);
  setBackgroundRole(QPalette::Window);
  setWidget(sheet_);
  connect(&workspace_, &Workspace::DocumentChanged, this, &SheetView::Redraw);
  Redraw();
}

QWidget* SheetView::Paper() const { return sheet_; }

double SheetView::TwipsPerPixel() const {
  return kTwipsPerPixelAtFullSize / workspace_.Current().Header.Zoom;
}

QPointF SheetView::ToPaper(QPointF sheetPixel) const { return sheetPixel * TwipsPerPixel(); }

QPointF SheetView::FromPaper(QPointF twips) const { return twips / TwipsPerPixel(); }

QRectF SheetView::FromPaper(const QRectF& twips) const {
  return {FromPaper(twips.topLeft()), twips.size() / TwipsPerPixel()};
}

void SheetView::Redraw() {
  Document document = workspace_.Current();
  sheet_->Show(RenderSheet(document, document.Header.Zoom, devicePixelRatioF()));
}

}  // namespace tovami

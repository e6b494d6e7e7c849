#include "dialogs/settings/network_preview.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "engine/render/surface.h"

namespace tovami {
namespace {

// The viewport's size in twips of the screen, 15 to a logical pixel.
constexpr double kViewportWidth = 4335;
constexpr double kViewportHeight = 4095;
constexpr double kTwipsPerPixel = 15;
constexpr Rgb kFrameColour = 0xFF0000;  // blue, red in the lowest byte

}  // namespace

// The sheet keeps its drawing as a picture, made once for each change of the settings.
class NetworkPreview::Sheet : public QWidget {
 public:
  using QWidget::QWidget;

  void Show(const DocumentHeader& settings) {
    const double scale = FitScale(settings.PaperWidth, settings.PaperHeight);
    const auto pixels = [scale](double twips) {
      return std::max(1, static_cast<int>(std::lround(twips * scale / kTwipsPerPixel)));
    };
    const QSize size(pixels(settings.PaperWidth), pixels(settings.PaperHeight));
    setFixedSize(size);
    const qreal ratio = devicePixelRatioF();
    drawing_ = QImage(size * ratio, QImage::Format_RGB32);
    drawing_.setDevicePixelRatio(ratio);
    drawing_.fill(Qt::white);
    if (scale > 0) {
      QPainter painter(&drawing_);
      Surface surface = Surface::ForScreen(painter, scale);
      DrawNetwork(settings, surface);
    }
    update();
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), drawing_);
  }

 private:
  // The boxes as plain black outlines with one pen, whatever style new boxes would take, the connectors, and
  // the drawing frame dotted in blue.
  static void DrawNetwork(const DocumentHeader& settings, Surface& surface) {
    const Frame frame = DrawingFrame(settings);
    const NetworkLayout layout = LayoutNetwork(settings, frame);
    surface.SetPenWidth(1);
    surface.SetPenStyle(LineStyle::Solid);
    for (const PlacedBox& box : layout.Boxes) {
      surface.Box(box.Left, box.Top, double{box.Left} + box.Width, double{box.Top} + box.Height, kBlack);
    }
    for (const Connector& line : layout.Connectors) surface.Line(line.X1, line.Y1, line.X2, line.Y2, kBlack);
    surface.SetPenStyle(LineStyle::Dot);
    surface.Box(frame.Left, frame.Top, double{frame.Left} + frame.Width, double{frame.Top} + frame.Height,
                kFrameColour);
  }

  QImage drawing_;
};

NetworkPreview::NetworkPreview(QWidget* parent) : QFrame(parent), sheet_(new Sheet(this)) {
  setObjectName("画面");
  sheet_->setObjectName("用紙");
  setFixedSize(static_cast<int>(std::lround(kViewportWidth / kTwipsPerPixel)),
               static_cast<int>(std::lround(kViewportHeight / kTwipsPerPixel)));
  setAutoFillBackground(true);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  setPalette(grey);
  sheet_->move(0, 0);
}

void NetworkPreview::Show(const DocumentHeader& settings) { sheet_->Show(settings); }

double NetworkPreview::FitScale(double paperWidth, double paperHeight) {
  if (!(paperWidth > 0) || !(paperHeight > 0)) return 0;
  return std::min(kViewportHeight / paperHeight, kViewportWidth / paperWidth);
}

}  // namespace tovami

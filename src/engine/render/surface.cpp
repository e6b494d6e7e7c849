#include "engine/render/surface.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainterPath>

#include <cmath>
#include <numbers>

#include "engine/text/text_metrics.h"

namespace tovami {
namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kTwipsPerScreenPixel = 15;               // 96 logical pixels to the inch
constexpr double kTwipsPerPrinterPenPixel = 1440 / 300.;  // a printer pen pixel is 1/300 inch

// Dash lengths in pen widths, the classic 18-6, 3-3 and 9-6-3-6 of a one-pixel pen.
const QList<qreal>& DashPattern(Qt::PenStyle style) {
  static const QList<qreal> dash{18, 6};
  static const QList<qreal> dot{3, 3};
  static const QList<qreal> dashDot{9, 6, 3, 6};
  switch (style) {
    case Qt::DotLine:
      return dot;
    case Qt::DashDotLine:
      return dashDot;
    default:
      return dash;
  }
}

constexpr int kPrinterPenFactor = 4;
constexpr int kWidestRecordPen = 1000;

// A damaged document may hold numbers that place nothing anywhere; such a drawing is skipped.
template <typename... Values>
bool Finite(Values... values) {
  return (std::isfinite(values) && ...);
}

QColor ColourOf(Rgb rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

// Antialiasing for one drawing call, for the curves and slanting lines among the screen's straight edges.
class Antialiasing {
 public:
  explicit Antialiasing(QPainter& painter)
      : painter_(painter), was_(painter.testRenderHint(QPainter::Antialiasing)) {
    painter.setRenderHint(QPainter::Antialiasing);
  }
  ~Antialiasing() { painter_.setRenderHint(QPainter::Antialiasing, was_); }
  Antialiasing(const Antialiasing&) = delete;
  Antialiasing& operator=(const Antialiasing&) = delete;

 private:
  QPainter& painter_;
  bool was_;
};

}  // namespace

Surface Surface::ForScreen(QPainter& painter, double zoom) {
  const double scale = zoom / kTwipsPerScreenPixel;
  painter.setWorldTransform(QTransform::fromScale(scale, scale), true);
  // A pen pixel is a logical pixel whatever the zoom, so it spans more twips as the zoom shrinks.
  return Surface(painter, kTwipsPerScreenPixel / zoom, false);
}

Surface Surface::ForPrinter(QPainter& painter) {
  const QPaintDevice& page = *painter.device();
  painter.setWorldTransform(
      QTransform::fromScale(page.logicalDpiX() / kTwipsPerInch, page.logicalDpiY() / kTwipsPerInch), true);
  return Surface(painter, kTwipsPerPrinterPenPixel, true);
}

Surface::Surface(QPainter& painter, double twipsPerPenPixel, bool printer)
    : painter_(painter),
      printer_(printer),
      twipsPerPenPixel_(twipsPerPenPixel),
      toDevice_(painter.deviceTransform()),
      fromDevice_(toDevice_.inverted()) {
  // On the screen straight edges are placed on whole pixels and need no antialiasing; curves and slanting
  // lines turn it on for themselves.
  painter_.setRenderHint(QPainter::Antialiasing, printer_);
  painter_.setRenderHints(QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  SetFont(CellFontTemplate());
}

void Surface::Clear() {
  const QPaintDevice& device = *painter_.device();
  const double ratio = device.devicePixelRatioF();
  painter_.save();
  painter_.resetTransform();
  painter_.fillRect(QRectF(0, 0, device.width() / ratio, device.height() / ratio), Qt::white);
  painter_.restore();
}

void Surface::SetPenWidth(int pixels) { penWidth_ = pixels; }

int Surface::PenWidthFor(std::int32_t recordWidth) const {
  return qBound(0, recordWidth, kWidestRecordPen) * (printer_ ? kPrinterPenFactor : 1);
}

void Surface::SetPenStyle(LineStyle style) {
  switch (style) {
    case LineStyle::Dash:
      penStyle_ = Qt::DashLine;
      break;
    case LineStyle::Dot:
      penStyle_ = Qt::DotLine;
      break;
    case LineStyle::DashDot:
      penStyle_ = Qt::DashDotLine;
      break;
    default:
      penStyle_ = Qt::SolidLine;
  }
}

double Surface::PenDeviceWidth() const {
  const int pixels = qBound(1, penWidth_, kWidestRecordPen * kPrinterPenFactor);
  const double width = pixels * twipsPerPenPixel_ * toDevice_.m22();
  return printer_ ? width : qMax(1.0, std::round(width));
}

QPen Surface::Pen(Rgb colour) const {
  QPen pen(ColourOf(colour), PenDeviceWidth() / toDevice_.m22());
  pen.setJoinStyle(Qt::MiterJoin);
  if (penStyle_ != Qt::SolidLine) {
    pen.setDashPattern(DashPattern(penStyle_));
    pen.setCapStyle(Qt::FlatCap);
  }
  return pen;
}

// A coordinate falls in the device pixel below it. A pen covers that pixel, and for a width of several
// pixels as many on each side as it can, one more right of or below it for an even width.
Surface::Span Surface::PenSpan(double device) const {
  const int width = static_cast<int>(PenDeviceWidth());
  const int before = (width - 1) / 2;  // whole pixels
  const double start = std::floor(device) - before;
  return {start, start + width};
}

Surface::Span Surface::PenSpanX(double x) const { return PenSpan(toDevice_.m11() * x + toDevice_.dx()); }
Surface::Span Surface::PenSpanY(double y) const { return PenSpan(toDevice_.m22() * y + toDevice_.dy()); }

// A fill covers the pixels of both its corners, so that it reaches under its outline on every side and two
// fills that share an edge leave no gap.
Surface::Span Surface::FillSpanX(double x1, double x2) const {
  return {std::floor(toDevice_.m11() * qMin(x1, x2) + toDevice_.dx()),
          std::floor(toDevice_.m11() * qMax(x1, x2) + toDevice_.dx()) + 1};
}
Surface::Span Surface::FillSpanY(double y1, double y2) const {
  return {std::floor(toDevice_.m22() * qMin(y1, y2) + toDevice_.dy()),
          std::floor(toDevice_.m22() * qMax(y1, y2) + toDevice_.dy()) + 1};
}

void Surface::FillDevice(Span across, Span down, Rgb colour) {
  // Beyond the device nothing shows, and huge numbers would only burden the painter.
  const QPaintDevice& target = *painter_.device();
  across = {qMax(across.Start, -1.0), qMin(across.End, target.width() + 1.0)};
  down = {qMax(down.Start, -1.0), qMin(down.End, target.height() + 1.0)};
  if (!(across.End > across.Start) || !(down.End > down.Start)) return;
  const QRectF device(QPointF(across.Start, down.Start), QPointF(across.End, down.End));
  painter_.fillRect(fromDevice_.mapRect(device), ColourOf(colour));
}

// The circle's bounding square with each extreme on the middle of its pen, as a straight edge through it
// would lie, so that the arcs and edges of a rounded outline meet without a step.
QRectF Surface::CircleBounds(double centreX, double centreY, double radius) const {
  if (printer_) return QRectF(centreX - radius, centreY - radius, 2 * radius, 2 * radius);
  const auto middle = [](Span span) { return (span.Start + span.End) / 2; };
  const QRectF device(QPointF(middle(PenSpanX(centreX - radius)), middle(PenSpanY(centreY - radius))),
                      QPointF(middle(PenSpanX(centreX + radius)), middle(PenSpanY(centreY + radius))));
  return fromDevice_.mapRect(device);
}

void Surface::Line(double x1, double y1, double x2, double y2, Rgb colour) {
  if (!Finite(x1, y1, x2, y2)) return;
  const bool upright = x1 == x2;
  const bool level = y1 == y2;
  if (printer_ || !(upright || level)) {
    const Antialiasing antialiasing(painter_);
    painter_.setPen(Pen(colour));
    painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    return;
  }
  const Span across{PenSpanX(qMin(x1, x2)).Start, PenSpanX(qMax(x1, x2)).End};
  const Span down{PenSpanY(qMin(y1, y2)).Start, PenSpanY(qMax(y1, y2)).End};
  if (penStyle_ == Qt::SolidLine) {
    // Filling whole pixels is far faster than stroking, and the same.
    FillDevice(across, down, colour);
    return;
  }
  const QPointF middle((across.Start + across.End) / 2, (down.Start + down.End) / 2);
  const QPointF half =
      level ? QPointF((across.End - across.Start) / 2, 0) : QPointF(0, (down.End - down.Start) / 2);
  painter_.setPen(Pen(colour));
  painter_.drawLine(fromDevice_.map(middle - half), fromDevice_.map(middle + half));
}

void Surface::Box(double x1, double y1, double x2, double y2, std::optional<Rgb> colour) {
  if (!Finite(x1, y1, x2, y2)) return;
  const Rgb rgb = colour.value_or(foreColour_);
  if (printer_) {
    painter_.setPen(Pen(rgb));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
    return;
  }
  const Span left = PenSpanX(qMin(x1, x2));
  const Span right = PenSpanX(qMax(x1, x2));
  const Span top = PenSpanY(qMin(y1, y2));
  const Span bottom = PenSpanY(qMax(y1, y2));
  if (penStyle_ == Qt::SolidLine) {
    FillDevice({left.Start, right.End}, top, rgb);
    FillDevice({left.Start, right.End}, bottom, rgb);
    FillDevice(left, {top.End, bottom.Start}, rgb);
    FillDevice(right, {top.End, bottom.Start}, rgb);
    return;
  }
  const auto middle = [](Span span) { return (span.Start + span.End) / 2; };
  painter_.setPen(Pen(rgb));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(fromDevice_.mapRect(
      QRectF(QPointF(middle(left), middle(top)), QPointF(middle(right), middle(bottom)))));
}

void Surface::FilledBox(double x1, double y1, double x2, double y2, Rgb colour) {
  if (!Finite(x1, y1, x2, y2)) return;
  if (printer_) {
    painter_.fillRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(), ColourOf(colour));
    return;
  }
  FillDevice(FillSpanX(x1, x2), FillSpanY(y1, y2), colour);
}

void Surface::Circle(double centreX, double centreY, double radius, Rgb colour) {
  if (!Finite(centreX, centreY, radius)) return;
  const Antialiasing antialiasing(painter_);
  const QRectF bounds = CircleBounds(centreX, centreY, radius);
  if (fillStyle_ == FillStyle::Solid && fillColour_ == colour && penStyle_ == Qt::SolidLine) {
    // Outline and inside in one colour make one disc, which fills far faster than a stroke.
    const double half = Pen(colour).widthF() / 2;
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(ColourOf(colour));
    painter_.drawEllipse(bounds.adjusted(-half, -half, half, half));
    return;
  }
  painter_.setPen(Pen(colour));
  painter_.setBrush(fillStyle_ == FillStyle::Solid ? QBrush(ColourOf(fillColour_)) : QBrush(Qt::NoBrush));
  painter_.drawEllipse(bounds);
}

void Surface::Arc(double centreX, double centreY, double radius, Rgb colour, double start, double end) {
  if (!Finite(centreX, centreY, radius, start, end)) return;
  const Antialiasing antialiasing(painter_);
  const QRectF bounds = CircleBounds(centreX, centreY, radius);
  double span = end - start;
  if (span < 0) span += 2 * std::numbers::pi;
  const double toDegrees = 180 / std::numbers::pi;
  QPainterPath path;
  path.arcMoveTo(bounds, start * toDegrees);
  path.arcTo(bounds, start * toDegrees, span * toDegrees);
  painter_.setPen(Pen(colour));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawPath(path);
}

void Surface::SetFont(const TextRecord& record) {
  const FontState state{record.FontName, record.FontSize,  record.Bold,
                        record.Italic,   record.Underline, record.Strikethrough};
  if (fontState_ == state) return;
  fontState_ = state;
  const double points = DrawnPointSize(record);
  measuringFont_ = FontOf(record, points);
  // Text is drawn at the size that it takes on the device, without the transform from twips: glyphs
  // rasterised large and scaled down lose their synthesised bold, and their underline thins away. A point is
  // 20 twips of the paper, which the transform scales to the device, so the sheet shows the size times the
  // zoom and the printer the size itself.
  const double devicePixels = points * 20 * painter_.worldTransform().m22();
  drawingFont_ = FontOf(record, devicePixels * 72 / painter_.device()->logicalDpiY());
  drawingFontSet_ = false;
  const QFontMetricsF metrics(measuringFont_, &TwipDevice());
  ascent_ = metrics.ascent();
  lineHeight_ = MeasureText(measuringFont_, u"a").height();
}

void Surface::Print(double x, double y, QStringView text) {
  if (!Finite(x, y)) return;
  if (!drawingFontSet_) {
    // Setting a font costs the painter a lookup, so it is set only when it changes.
    painter_.setFont(drawingFont_);
    drawingFontSet_ = true;
  }
  painter_.setPen(ColourOf(foreColour_));
  const QTransform toPaper = painter_.worldTransform();
  painter_.setWorldTransform(QTransform());
  // Most texts are one line; they need no splitting.
  if (!text.contains(u'\n') && !text.contains(u'\r')) {
    painter_.drawText(toPaper.map(QPointF(x, y + ascent_)), text.toString());
  } else {
    double top = y;
    for (const QString& line : TextLines(text)) {
      if (!line.isEmpty()) painter_.drawText(toPaper.map(QPointF(x, top + ascent_)), line);
      top += lineHeight_;
    }
  }
  painter_.setWorldTransform(toPaper);
}

QSizeF Surface::TextSize(QStringView text) const { return MeasureText(measuringFont_, text); }

void Surface::PaintPicture(const QImage& picture, double left, double top, double width, double height) {
  if (!Finite(left, top, width, height)) return;
  painter_.drawImage(QRectF(left, top, width, height), picture);
}

}  // namespace tovami

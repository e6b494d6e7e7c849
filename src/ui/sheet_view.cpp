/*
 * Shows the workspace's current document as a scrollable sheet and turns mouse events into
 * positions in paper twips. A changed document runs through Redraw to Sheet::Invalidate, which has
 * the drawer render it on its thread; the sheet's next paint waits for that image and lays the
 * marks over it. Changes to marks_ alone only repaint, without a new drawing. The sheet passes its
 * mouse events to HandleMouse, which sets the cursor, scrolls and then calls input_, if there is
 * one. Every conversion between pixels and twips rests on the document header's zoom.
 */
#include "ui/sheet_view.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/model/workspace.h"
#include "engine/render/renderer.h"
#include "engine/sheet/box_geometry.h"
#include "ui/sheet/sheet_drawer.h"
#include "ui/sheet/sheet_input.h"

namespace tovami {
namespace {

constexpr double kTwipsPerPixelAtFullSize = 15;  // 96 logical pixels to the inch
// Moves this close to an edge of the viewport scroll it, in twips of the viewport (3 mm of the screen).
constexpr double kEdgeZoneTwips = 170.1;
constexpr double kEdgeStepTwips = 10;  // times the zoom, per move
constexpr double kPanStepTwips = 5;    // times the zoom, per move
// The wheel scrolls this far per line, as lists and text do; the bars' steps would make each turn a leap.
constexpr int kWheelLinePixels = 20;

const QColor kOutlineColour(0x80, 0x80, 0xFF);  // light blue
const QColor kBandColour(0x00, 0x00, 0xFF);
const QColor kFrameColour(0x80, 0x80, 0xFF);
const QColor kPrinterPageColour(0x00, 0x00, 0xFF);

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

// The sheet itself: a widget of the paper's size at the zoom, showing the drawing kept since the last change
// with the marks over it.
class SheetView::Sheet : public QWidget {
 public:
  explicit Sheet(SheetView& view) : view_(view) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before a paint, so paintEvent has to cover the exposed
    // area itself, which it does with the drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(true);
  }

  // The drawing is out of date: it is made again, in `pixels` of `ratio`. A sheet in view, or one not yet
  // painted, which is about to show, starts the new drawing at once and shows it at its next paint. A sheet
  // hidden after that starts it as it shows again.
  void Invalidate(QSize pixels, qreal ratio) {
    // Resetting asked_ even while an older drawing is under way makes the next Ask supersede it;
    // the drawer then hands out the newer one only.
    stale_ = true;
    asked_ = false;
    ratio_ = ratio;
    // `pixels` counts device pixels while widgets are sized in logical ones: 3000 pixels at a
    // ratio of 1.5 make a sheet 2000 wide.
    setFixedSize((QSizeF(pixels) / ratio).toSize());
    if (isVisible() || !painted_) Ask();
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (stale_) {
      if (!asked_) Ask();
      // Blocks the window's thread until the drawing last asked for is done. Without the Ask
      // before it, Take would return the previous drawing.
      drawing_ = drawer_.Take();
      stale_ = false;
      painted_ = true;
    }
    QPainter painter(this);
    const QRect area = event->rect();
    // The source rectangle is in the image's device pixels: at a ratio of 2, an exposed area of
    // 100 x 50 at (10, 20) is read as 200 x 100 at (20, 40).
    painter.drawImage(area.topLeft(), drawing_,
                      QRectF(QPointF(area.topLeft()) * drawing_.devicePixelRatio(),
                             QSizeF(area.size()) * drawing_.devicePixelRatio()));
    PaintMarks(painter);
  }

  void showEvent(QShowEvent* /*event*/) override {
    if (stale_ && !asked_) Ask();
  }

  void mousePressEvent(QMouseEvent* event) override {
    setFocus(Qt::MouseFocusReason);
    view_.HandleMouse(event);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    view_.HandleMouse(event);
    // Tested after HandleMouse has passed the double click on as a press, so that whatever
    // selection the press made is the one that counts.
    if (event->button() == Qt::LeftButton && view_.workspace_.Selected.Kind == SelectionKind::Comment)
      Q_EMIT view_.CommentDoubleClicked();
  }
  void mouseMoveEvent(QMouseEvent* event) override { view_.HandleMouse(event); }
  void mouseReleaseEvent(QMouseEvent* event) override { view_.HandleMouse(event); }
  void keyPressEvent(QKeyEvent* event) override { event->accept(); }
  void dragEnterEvent(QDragEnterEvent* event) override {
    if (event->mimeData()->hasFormat(QString::fromLatin1(kNameRowMimeType))) event->acceptProposedAction();
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    if (event->mimeData()->hasFormat(QString::fromLatin1(kNameRowMimeType))) event->acceptProposedAction();
  }
  void dropEvent(QDropEvent* event) override {
    bool number = false;
    const int row = event->mimeData()->data(QString::fromLatin1(kNameRowMimeType)).toInt(&number);
    // Data that is not a whole number is dropped without accepting the event.
    if (!number) return;
    event->acceptProposedAction();
    Q_EMIT view_.NameRowDropped(row, view_.ToPaper(event->position()));
  }

 private:
  // A rectangle of paper twips on whole pixels, so that a one-pixel pen stays sharp at any pixel ratio.
  QRectF Snapped(const Outline& outline) const {
    const QRectF pixels = view_.FromPaper(QRectF(outline.Left, outline.Top, outline.Width, outline.Height));
    // A one-pixel pen centred on a half covers exactly one pixel. At zoom 1 and ratio 1, a left
    // edge at 100 twips is pixel 6.67, drawn at 6.5, and so fills pixel 6.
    const QPointF topLeft(std::floor(pixels.left()) + 0.5, std::floor(pixels.top()) + 0.5);
    const QPointF bottomRight(std::floor(pixels.right()) + 0.5, std::floor(pixels.bottom()) + 0.5);
    return {topLeft, bottomRight};
  }

  void PaintOutline(QPainter& painter, const Outline& outline, const QColor& colour,
                    Qt::PenStyle style) const {
    painter.setPen(QPen(colour, 1, style));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(Snapped(outline));
  }

  void PaintHandle(QPainter& painter, const Outline& handle) const {
    // The handle keeps its screen size: 6 pixels at every zoom.
    const QPointF centre =
        view_.FromPaper(QPointF(handle.Left + handle.Width / 2, handle.Top + handle.Height / 2));
    const double side = kHandleTwips / kTwipsPerPixelAtFullSize;
    const QRectF square(std::floor(centre.x() - side / 2), std::floor(centre.y() - side / 2), side, side);
    painter.fillRect(square, Qt::black);
  }

  void PaintMarks(QPainter& painter) const {
    // Later marks cover earlier ones, so the handles come last and no outline runs across them.
    const SheetMarks& marks = view_.marks_;
    const Frame frame = DrawingFrame(view_.workspace_.Current().Header);
    PaintOutline(painter, {frame.Left, frame.Top, frame.Width, frame.Height}, kFrameColour, Qt::DotLine);
    if (marks.PrinterPage)
      PaintOutline(painter,
                   {0, 0, static_cast<float>(marks.PrinterPage->width()),
                    static_cast<float>(marks.PrinterPage->height())},
                   kPrinterPageColour, Qt::DotLine);
    for (const Outline& member : marks.Members) PaintOutline(painter, member, kOutlineColour, Qt::SolidLine);
    if (marks.Band) PaintOutline(painter, *marks.Band, kBandColour, Qt::SolidLine);
    if (marks.Shown) PaintOutline(painter, *marks.Shown, kOutlineColour, Qt::SolidLine);
    if (marks.Line && marks.EditLineShown) {
      // Only the edit line, which may slant, is smoothed; smoothing goes off again before the
      // handles are painted.
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 1));
      painter.drawLine(view_.FromPaper(QPointF(marks.Line->X1, marks.Line->Y1)),
                       view_.FromPaper(QPointF(marks.Line->X2, marks.Line->Y2)));
      painter.setRenderHint(QPainter::Antialiasing, false);
    }
    const float side = view_.HandleSide();
    if (marks.HandlesOn)
      for (const Outline& handle : BoxHandles(*marks.HandlesOn, side)) PaintHandle(painter, handle);
    if (marks.LineHandles && marks.Line)
      for (const Outline& handle : LineHandles(*marks.Line, side)) PaintHandle(painter, handle);
    if (marks.Carried) PaintHandle(painter, *marks.Carried);
  }

  void Ask() {
    // Draw takes the document by value, so it is copied here, on the window's thread, before the
    // drawer's thread gets it.
    const Document& document = view_.workspace_.Current();
    drawer_.Draw(document, document.Header.Zoom, ratio_);
    asked_ = true;
  }

  SheetView& view_;
  SheetDrawer drawer_;
  QImage drawing_;
  // Stale and not asked: nobody is making the drawing yet. Stale and asked: the next paint
  // collects it. Once stale_ is false, drawing_ is current and asked_ no longer matters until
  // Invalidate resets it.
  bool stale_ = true;
  bool asked_ = false;    // the drawer has the stale drawing's document
  bool painted_ = false;  // a drawing has been shown
  qreal ratio_ = 1;
};

SheetView::SheetView(Workspace& workspace, QWidget* parent)
    : QScrollArea(parent), workspace_(workspace), sheet_(new Sheet(*this)) {
  setObjectName("画面");
  sheet_->setObjectName("用紙");
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
  setPalette(grey);
  setBackgroundRole(QPalette::Window);
  // The scroll bars never take the focus from the sheet, whose keys must keep working.
  setFocusPolicy(Qt::NoFocus);
  horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
  verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
  for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
    connect(bar, &QScrollBar::actionTriggered, this,
            [this, bar](int action) { StepAlongTrack(*bar, action); });
  horizontalScrollBar()->setObjectName("HScroll1");
  verticalScrollBar()->setObjectName("VScroll1");
  setWidget(sheet_);
  SetScrollSteps();
  // As a child of the view, the sheet would inherit the grey set above; it gets the application's
  // palette back, from which the edit line also takes its highlight colour.
  sheet_->setPalette(QApplication::palette());
  connect(&workspace_, &Workspace::DocumentChanged, this, &SheetView::Redraw);
  connect(&workspace_, &Workspace::SelectionForgotten, this, &SheetView::HideSelectionMarks);
  connect(&workspace_, &Workspace::SheetSetUp, this, &SheetView::ScrollToCorner);
  // The first drawing does not wait for a change signal. The sheet has not been painted yet, so
  // Invalidate starts the drawer although nothing is visible.
  Redraw();
}

QWidget* SheetView::Paper() const { return sheet_; }

double SheetView::TwipsPerPixel() const {
  // At zoom 2 a pixel covers 15 / 2 = 7.5 twips, so twip 1500 of the paper lies at pixel 200 of
  // the sheet.
  return kTwipsPerPixelAtFullSize / workspace_.Current().Header.Zoom;
}

QPointF SheetView::ToPaper(QPointF sheetPixel) const { return sheetPixel * TwipsPerPixel(); }

QPointF SheetView::FromPaper(QPointF twips) const { return twips / TwipsPerPixel(); }

QRectF SheetView::FromPaper(const QRectF& twips) const {
  return {FromPaper(twips.topLeft()), twips.size() / TwipsPerPixel()};
}

float SheetView::HandleSide() const {
  // In twips the side shrinks as the zoom grows, which keeps it constant in pixels. HandleAt and
  // PaintMarks both use it, so the area that reacts matches the square that is drawn.
  return static_cast<float>(kHandleTwips / workspace_.Current().Header.Zoom);
}

void SheetView::UpdateMarks() { sheet_->update(); }

// Clears what belongs to a selection; Band and the printer's page keep their state.
void SheetView::HideSelectionMarks() {
  marks_.Shown.reset();
  marks_.Line.reset();
  marks_.EditLineShown = false;
  marks_.HandlesOn.reset();
  marks_.LineHandles = false;
  marks_.Members.clear();
  marks_.Carried.reset();
  UpdateMarks();
}

void SheetView::ShowBoxHandles(const Outline& outline) {
  marks_.Shown = outline;
  marks_.HandlesOn = outline;
  UpdateMarks();
}

// Places the two end handles only. The line between them is drawn when EditLineShown is set as
// well.
void SheetView::ShowLineHandles(const EditLine& line) {
  marks_.Line = line;
  marks_.LineHandles = true;
  UpdateMarks();
}

void SheetView::ShowPrinterPage(const QSizeF& twips) {
  marks_.PrinterPage = twips;
  // Kept for paintEvent, which goes on drawing the outline on the viewport at this zoom, while the
  // sheet's own outline follows the current one. Hence both widgets are updated below.
  marks_.PrinterPageZoom = workspace_.Current().Header.Zoom;
  UpdateMarks();
  viewport()->update();
}

void SheetView::paintEvent(QPaintEvent* /*event*/) {
  if (!marks_.PrinterPage) return;
  // The sheet covers the viewport's outline where it lies over it, and draws its own.
  const QSizeF pixels = *marks_.PrinterPage * marks_.PrinterPageZoom / kTwipsPerPixelAtFullSize;
  // A scroll area receives its viewport's paint events here, so the painter has to open on the
  // viewport and not on the view.
  QPainter painter(viewport());
  painter.setPen(QPen(kPrinterPageColour, 1, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(QPointF(0.5, 0.5),
                          QPointF(std::floor(pixels.width()) + 0.5, std::floor(pixels.height()) + 0.5)));
}

bool SheetView::event(QEvent* event) {
  // The base class goes first, here and in resizeEvent and eventFilter: it adjusts the ranges of
  // the scroll bars, from which SetScrollSteps then reckons.
  const bool handled = QScrollArea::event(event);
  if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::StyleChange) SetScrollSteps();
  return handled;
}

void SheetView::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  SetScrollSteps();
}

bool SheetView::eventFilter(QObject* watched, QEvent* event) {
  const bool handled = QScrollArea::eventFilter(watched, event);
  if (watched == sheet_ && event->type() == QEvent::Resize) SetScrollSteps();
  return handled;
}

// Halves go to the even number: an overhang of 4001 steps by 2000 and 800.
int SheetView::TrackStep(const QScrollBar& bar) {
  // With no overhang the step is still 1, never 0.
  return std::max(1, static_cast<int>(std::nearbyint((bar.maximum() - bar.minimum()) / 2.0)));
}

void SheetView::SetScrollSteps() {
  // The page step stays the viewport's, which sizes the thumb to the part of the sheet in view; a click on
  // the track steps by half the overhang instead (StepAlongTrack).
  for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
    bar->setSingleStep(
        std::max(1, static_cast<int>(std::nearbyint((bar->maximum() - bar->minimum()) / 5.0))));
}

// The bar takes its value from the slider position once this returns, so setting the position
// replaces the page step. With a range of 0 to 4001, a click forward at value 100 leads to 2100;
// one at 3000 is held at 4001 by the bar. Other actions pass unchanged.
void SheetView::StepAlongTrack(QScrollBar& bar, int action) {
  // Called as the bar has taken its own page step, before the value follows.
  if (action == QAbstractSlider::SliderPageStepAdd) bar.setSliderPosition(bar.value() + TrackStep(bar));
  if (action == QAbstractSlider::SliderPageStepSub) bar.setSliderPosition(bar.value() - TrackStep(bar));
}

void SheetView::wheelEvent(QWheelEvent* event) {
  QPoint pixels = event->pixelDelta();
  // Devices that report no pixels give angles, 120 to a usual wheel notch: at three lines a notch,
  // that is 120 * 3 * 20 / 120 = 60 pixels. A positive delta scrolls towards the top or left.
  if (pixels.isNull())
    pixels = event->angleDelta() * QApplication::wheelScrollLines() * kWheelLinePixels / 120;
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() - pixels.x());
  verticalScrollBar()->setValue(verticalScrollBar()->value() - pixels.y());
  event->accept();
}

// Edges count as inside. Where handles overlap, as on a very small box, a line end wins over a
// resize handle, and the lower number wins among its own kind.
std::optional<HandleHit> SheetView::HandleAt(QPointF twips) const {
  const auto holds = [&](const Outline& place) {
    return twips.x() >= place.Left && twips.x() <= place.Right() && twips.y() >= place.Top &&
           twips.y() <= place.Bottom();
  };
  const float side = HandleSide();
  if (marks_.LineHandles && marks_.Line) {
    const auto places = LineHandles(*marks_.Line, side);
    for (int number = 1; number <= 2; ++number)
      if (holds(places[number - 1])) return HandleHit{true, number, places[number - 1]};
  }
  if (marks_.HandlesOn) {
    const auto places = BoxHandles(*marks_.HandlesOn, side);
    for (int number = 1; number <= 8; ++number)
      if (holds(places[number - 1])) return HandleHit{false, number, places[number - 1]};
  }
  return std::nullopt;
}

// Keeps the arrow and page keys from reaching the scroll area's own handling, which would scroll
// the view.
void SheetView::keyPressEvent(QKeyEvent* event) { event->accept(); }

void SheetView::RedrawNow() {
  Redraw();
  // Unlike update(), this paints a visible sheet before returning, and that paint waits for the
  // drawer to finish.
  sheet_->repaint();
}

void SheetView::Redraw() {
  const DocumentHeader& header = workspace_.Current().Header;
  ++drawings_;
  const qreal ratio = devicePixelRatioF();
  sheet_->Invalidate(SheetPixelSize(header, header.Zoom, ratio), ratio);
}

void SheetView::ScrollToCorner() {
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
}

void SheetView::HandleMouse(QMouseEvent* event) {
  const QPointF pixel = event->position();
  const QPointF twips = ToPaper(pixel);
  // The sheet can reach beyond the viewport, so OnSheet needs both tests: the pointer lies on the
  // sheet, and at a place that is not scrolled out of view.
  const QPoint inViewport = sheet_->mapTo(viewport(), pixel.toPoint());
  SheetPointer pointer{
      .X = static_cast<float>(twips.x()),
      .Y = static_cast<float>(twips.y()),
      .Button = event->button(),
      .Buttons = event->buttons(),
      .Modifiers = event->modifiers(),
      .Global = event->globalPosition().toPoint(),
      .OnSheet = sheet_->rect().contains(pixel.toPoint()) && viewport()->rect().contains(inViewport)};
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    // The second press of a double click arrives as its own event type; passing it on as a press
    // gives each release its matching press.
    case QEvent::MouseButtonDblClick:
      if (input_) input_->Press(pointer);
      break;
    case QEvent::MouseMove:
      // With a button held the cursor stays as it was, so it does not flicker while a drag passes
      // over other handles.
      if (event->buttons() == Qt::NoButton) ShowHandleCursor(twips);
      // Scrolls before the move is handed on, so input_ already finds the view in its new place;
      // `pointer` keeps the position reckoned before the scrolling.
      ScrollAtEdges(*event);
      if (input_) input_->Move(pointer);
      break;
    case QEvent::MouseButtonRelease:
      if (input_) input_->Release(pointer);
      break;
    default:
      break;
  }
  event->accept();
}

void SheetView::ShowHandleCursor(QPointF twips) {
  const auto handle = HandleAt(twips);
  if (!handle) {
    sheet_->unsetCursor();
    return;
  }
  // Indexed by handle number less one, so the order has to match BoxHandles: 1 and 2 resize
  // vertically, 3 and 4 horizontally, 5 to 8 diagonally.
  static constexpr std::array kResizeCursors{Qt::SizeVerCursor,   Qt::SizeVerCursor,   Qt::SizeHorCursor,
                                             Qt::SizeHorCursor,   Qt::SizeBDiagCursor, Qt::SizeBDiagCursor,
                                             Qt::SizeFDiagCursor, Qt::SizeFDiagCursor};
  sheet_->setCursor(handle->LineEnd ? Qt::SizeAllCursor
                                    : kResizeCursors[static_cast<size_t>(handle->Number - 1)]);
}

// Scroll bars move by whole pixels, so the fraction is saved in `carried` for the next move. Steps
// of 5 twips are a third of a pixel each: two moves change nothing and the third scrolls by one
// pixel.
void SheetView::Step(QScrollBar& bar, double& carried, double twips) {
  carried += twips / kTwipsPerPixelAtFullSize;
  // The small allowance keeps steps of a third of a pixel from losing a pixel to rounding.
  const int whole = static_cast<int>(std::trunc(carried + (carried > 0 ? 1e-6 : -1e-6)));
  if (whole == 0) return;
  carried -= whole;
  const int value = bar.value() + whole;
  // A step that would pass either end is dropped whole, not cut short, and the saved fraction goes
  // with it.
  if (value < bar.minimum() || value > bar.maximum()) {
    carried = 0;
    return;
  }
  bar.setValue(value);
}

void SheetView::ScrollAtEdges(const QMouseEvent& event) {
  const double zoom = workspace_.Current().Header.Zoom;
  const QPointF twips = ToPaper(event.position());
  // Only the sheet's origin is mapped in whole pixels; adding the event's position afterwards
  // keeps its fraction.
  const QPointF inViewport = QPointF(sheet_->mapTo(viewport(), QPoint(0, 0))) + event.position();
  // 170.1 / 15 = 11.34 pixels, whatever the zoom.
  const double zone = kEdgeZoneTwips / kTwipsPerPixelAtFullSize;
  // True only while the middle button is held alone; with other buttons, or none, the edge zones
  // apply.
  const bool panning = event.buttons() == Qt::MiddleButton;
  const auto scroll = [&](QScrollBar& bar, double& carried, double position, double last, double pointer,
                          double extent) {
    if (!bar.isVisible()) return;
    if (panning) {
      // Only the direction since the last panning move counts, not the distance. Multiplying by
      // the zoom makes each step the same length of paper: 5 twips here and 10 at the edges.
      if (position > last) Step(bar, carried, kPanStepTwips * zoom);
      if (position < last) Step(bar, carried, -kPanStepTwips * zoom);
    } else if (zone > extent - pointer) {
      // A pointer beyond the edge, as in a drag that left the viewport, makes the difference
      // negative and so scrolls too. The far edge is tested first and wins where both zones
      // overlap.
      Step(bar, carried, kEdgeStepTwips * zoom);
    } else if (zone > pointer) {
      Step(bar, carried, -kEdgeStepTwips * zoom);
    }
  };
  const QSize room = viewport()->size();
  scroll(*verticalScrollBar(), carriedY_, twips.y(), lastPan_.y(), inViewport.y(), room.height());
  scroll(*horizontalScrollBar(), carriedX_, twips.x(), lastPan_.x(), inViewport.x(), room.width());
  // Set after both bars have compared against the old position.
  if (panning) lastPan_ = twips;
}

}  // namespace tovami

/*
 * Draws a box outline in one of four styles, all through the shared Surface. DrawBoxOutline picks
 * the style from the record's shape and passes the record's own rectangle; the style functions
 * take the rectangle separately from the record that supplies colours and border width. Each first
 * creates a BorderPen, so that every later stroke uses the box's solid pen, then paints from back
 * to front, because later calls cover earlier ones.
 */
#include "engine/render/box_styles.h"

#include <numbers>

#include "engine/render/surface.h"

namespace tovami {
namespace {

constexpr float kDoubleInset = 30;
constexpr float kShadowOffset = 20;

// Sets the box's solid pen for the lifetime of the style and puts the caller's width back after it.
class BorderPen {
 public:
  // The old width is read in the initialiser list, before the body replaces it. The pen style is
  // not saved, so it stays solid afterwards.
  BorderPen(Surface& surface, const BoxRecord& box) : surface_(surface), saved_(surface.PenWidth()) {
    surface.SetPenStyle(LineStyle::Solid);
    surface.SetPenWidth(surface.PenWidthFor(box.BorderWidth));
  }
  ~BorderPen() { surface_.SetPenWidth(saved_); }
  BorderPen(const BorderPen&) = delete;
  BorderPen& operator=(const BorderPen&) = delete;

 private:
  Surface& surface_;
  int saved_;
};

}  // namespace

void DrawBoxPlain(float x, float y, float w, float h, Surface& surface, const BoxRecord& box) {
  const BorderPen pen(surface, box);
  // The fill goes first: on the screen it covers the pixels of both its corners and would paint
  // over the border if drawn later.
  surface.FilledBox(x, y, x + w, y + h, box.FillColour);
  surface.Box(x, y, x + w, y + h, box.BorderColour);
}

void DrawBoxDouble(float x, float y, float w, float h, Surface& surface, const BoxRecord& box) {
  const BorderPen pen(surface, box);
  surface.FilledBox(x, y, x + w, y + h, box.FillColour);
  surface.Box(x, y, x + w, y + h, box.BorderColour);
  // Box takes corners in any order, so a width under 60 still gives a frame: at 40 the inner edges
  // lie at x + 30 and x + 10.
  surface.Box(x + kDoubleInset, y + kDoubleInset, x + w - kDoubleInset, y + h - kDoubleInset,
              box.BorderColour);
}

void DrawBoxShadow(float x, float y, float w, float h, Surface& surface, const BoxRecord& box) {
  const BorderPen pen(surface, box);
  // Drawn before the box, whose fill then hides all of the shadow but the strip at the right and
  // bottom.
  surface.FilledBox(x + kShadowOffset, y + kShadowOffset, x + w + kShadowOffset, y + h + kShadowOffset,
                    box.BorderColour);
  surface.FilledBox(x, y, x + w, y + h, box.FillColour);
  surface.Box(x, y, x + w, y + h, box.BorderColour);
}

void DrawBoxRound(float x, float y, float w, float h, Surface& surface, const BoxRecord& box) {
  const BorderPen pen(surface, box);
  // A height of 600 gives r = 60; with a pen width of 1, p is 0.5, and the top-left square runs
  // from x - 0.5 to x + 59.5.
  const auto r = static_cast<float>(0.1 * h);
  // Half the pen, its pixels taken as twips: the corner squares and the edges reach that far past the arcs.
  const float p = static_cast<float>(surface.PenWidth()) / 2;
  constexpr double pi = std::numbers::pi;

  surface.FilledBox(x, y, x + w, y + h, box.FillColour);

  // Clear the corners, then put back their rounded parts.
  surface.FilledBox(x - p, y - p, x + r - p, y + r - p, kWhite);
  surface.FilledBox(x - p, y + h - r + p, x + r - p, y + h + p, kWhite);
  surface.FilledBox(x + w - r + p, y + h - r + p, x + w + p, y + h + p, kWhite);
  surface.FilledBox(x + w - r + p, y - p, x + w + p, y + r - p, kWhite);

  // Circle fills its inside only under the Solid style; without it the corners would stay white
  // inside the arcs.
  surface.SetFillColour(box.FillColour);
  surface.SetFillStyle(FillStyle::Solid);
  surface.Circle(x + r, y + r, r, box.FillColour);
  surface.Circle(x + r, y + h - r, r, box.FillColour);
  surface.Circle(x + w - r, y + h - r, r, box.FillColour);
  surface.Circle(x + w - r, y + r, r, box.FillColour);

  surface.SetFillStyle(FillStyle::Transparent);
  // The arcs follow the discs, which are full circles in the fill colour and would cover the
  // border.
  surface.Arc(x + r, y + r, r, box.BorderColour, pi / 2, pi);
  surface.Arc(x + r, y + h - r, r, box.BorderColour, pi, 3 * pi / 2);
  // The end lies below the start, so Arc adds a full turn: 0 - 3pi/2 + 2pi leaves the quarter
  // pi/2.
  surface.Arc(x + w - r, y + h - r, r, box.BorderColour, 3 * pi / 2, 0);
  surface.Arc(x + w - r, y + r, r, box.BorderColour, 0, pi / 2);

  surface.Line(x + r - p, y, x + w - r + p, y, box.BorderColour);
  surface.Line(x + r - p, y + h, x + w - r + p, y + h, box.BorderColour);
  surface.Line(x, y + r - p, x, y + h - r + p, box.BorderColour);
  surface.Line(x + w, y + r - p, x + w, y + h - r + p, box.BorderColour);
}

void DrawBoxOutline(const BoxRecord& box, Surface& surface) {
  switch (box.Shape) {
    case BoxShape::Plain:
      return DrawBoxPlain(box.Left, box.Top, box.Width, box.Height, surface, box);
    case BoxShape::Rounded:
      return DrawBoxRound(box.Left, box.Top, box.Width, box.Height, surface, box);
    case BoxShape::Double:
      return DrawBoxDouble(box.Left, box.Top, box.Width, box.Height, surface, box);
    default:
      return DrawBoxShadow(box.Left, box.Top, box.Width, box.Height, surface, box);
  }
}

}  // namespace tovami

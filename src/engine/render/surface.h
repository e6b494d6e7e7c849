// The one drawing surface behind the sheet on screen, the settings preview, the style samples and the
// printer.
//
// A Surface draws through a QPainter whose user space is twips of the paper, so every caller passes the
// records' positions and sizes unchanged. Pen widths are whole "pixels": one logical (device-independent)
// pixel on the screen at any zoom, 1/300 inch on the printer. Font sizes are points at 100 %, 20 twips to the
// point of paper; as user space is paper twips, the transform makes text follow the zoom like every other
// length. Text is measured with MeasureText, so what is drawn takes exactly the room that was measured.
//
// On the screen the sheet stays sharp at every device pixel ratio: a coordinate falls in the device pixel
// at or right of and below it, a pen covers whole pixels around that one, and a fill covers the pixels of
// both its corners, so that it reaches under its outline. Only curves, slanting lines and text are
// antialiased. The printer gets the exact geometry.
//
// A Surface borrows its painter and must not outlive it; ending the page is the painter owner's business.

#pragma once

#include <QFont>
#include <QPainter>
#include <QStringView>

#include <optional>

#include "engine/model/document.h"

class QImage;

namespace tovami {

// How a circle's inside is painted.
enum class FillStyle { Solid = 0, Transparent = 1 };

class Surface {
 public:
  // The painter's current transform is kept and paper twips are mapped into it: at zoom 1 a logical pixel
  // is 15 twips (96 dots per inch). The device pixel ratio is taken from the painter's device.
  static Surface ForScreen(QPainter& painter, double zoom);
  // The painter's device is a page at its true size, its top-left corner the paper's: paper twips are mapped
  // to the device's resolution.
  static Surface ForPrinter(QPainter& painter);

  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  Surface(Surface&&) = default;

  bool IsPrinter() const { return printer_; }

  // Leaves only the white background on the whole device.
  void Clear();

  // Corners may come in any order.
  void Line(double x1, double y1, double x2, double y2, Rgb colour);
  // Outline of the rectangle; without a colour in the fore colour.
  void Box(double x1, double y1, double x2, double y2, std::optional<Rgb> colour = std::nullopt);
  void FilledBox(double x1, double y1, double x2, double y2, Rgb colour);
  // Outline in `colour`, the inside per the fill style and fill colour.
  void Circle(double centreX, double centreY, double radius, Rgb colour);
  // The outline from `start` to `end` counter-clockwise as seen, in radians: 0 is the positive x direction,
  // pi/2 straight up. An end below the start goes on through 0.
  void Arc(double centreX, double centreY, double radius, Rgb colour, double start, double end);

  int PenWidth() const { return penWidth_; }
  void SetPenWidth(int pixels);
  // The pen width that a record's width asks for here: as many pixels on the screen, four times as many on
  // the printer, so that a width of 1 prints about a point thick. An absurd width from a damaged document
  // is kept within what can be drawn.
  int PenWidthFor(std::int32_t recordWidth) const;
  // Any style that is not a dash style draws solid.
  void SetPenStyle(LineStyle style);
  void SetFillStyle(FillStyle style) { fillStyle_ = style; }
  void SetFillColour(Rgb colour) { fillColour_ = colour; }
  void SetForeColour(Rgb colour) { foreColour_ = colour; }

  // Face, size (points at 100 %), bold, italic, underline and strikethrough of the record; a record that
  // never had a font takes the cell font's face.
  void SetFont(const TextRecord& record);

  // Prints `text` in the current font and fore colour with its top-left at (x, y); each further line starts
  // at x one line lower. Lines end with CR LF, LF or CR.
  void Print(double x, double y, QStringView text);
  // The extent of `text` in the current font, in twips: the widest line, and all lines together.
  double TextWidth(QStringView text) const { return TextSize(text).width(); }
  double TextHeight(QStringView text) const { return TextSize(text).height(); }
  QSizeF TextSize(QStringView text) const;

  // The picture stretched into the rectangle.
  void PaintPicture(const QImage& picture, double left, double top, double width, double height);

 private:
  Surface(QPainter& painter, double twipsPerPenPixel, bool printer);

  // A run of device pixels, from Start up to End.
  struct Span {
    double Start;
    double End;
  };

  QPen Pen(Rgb colour) const;
  double PenDeviceWidth() const;
  Span PenSpan(double device) const;
  Span PenSpanX(double x) const;
  Span PenSpanY(double y) const;
  Span FillSpanX(double x1, double x2) const;
  Span FillSpanY(double y1, double y2) const;
  void FillDevice(Span across, Span down, Rgb colour);
  QRectF CircleBounds(double centreX, double centreY, double radius) const;

  QPainter& painter_;
  bool printer_;
  double twipsPerPenPixel_;
  QTransform toDevice_;
  QTransform fromDevice_;

  int penWidth_ = 1;
  Qt::PenStyle penStyle_ = Qt::SolidLine;
  FillStyle fillStyle_ = FillStyle::Transparent;
  Rgb fillColour_ = kBlack;
  Rgb foreColour_ = kBlack;

  // Fonts are set per cell, and most cells share one: the last font is kept until a record differs.
  struct FontState {
    std::optional<QString> Name;
    float Size = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    bool operator==(const FontState&) const = default;
  };
  std::optional<FontState> fontState_;
  QFont measuringFont_;
  QFont drawingFont_;
  bool drawingFontSet_ = false;  // on the painter
  double ascent_ = 0;
  double lineHeight_ = 0;
};

}  // namespace tovami

// A Word document (.docx) of one page of drawing objects: shapes, lines, text boxes and pictures, each
// anchored to the page at a position in twips, stacked in the order given.
//
// The objects are editable DrawingML shapes as Word makes them; an upright line is written as a level one
// turned a quarter about its middle, which LibreOffice places right wherever it lies. The page has the
// given size, orientation and margins and a single empty paragraph that carries the anchors; the document
// opens at the given zoom. Control characters in texts are left out, since XML cannot carry them.

#pragma once

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "formats/result.h"

namespace tovami {

enum class DocxGeometry { Line, Rectangle, RoundedRectangle, FoldedCorner };
enum class DocxDash { Solid, SquareDot, RoundDot, Dash, DashDot };

struct DocxShape {
  DocxGeometry Geometry = DocxGeometry::Rectangle;
  QRectF Rect;                    // twips; for a line the box from its first end to its second, so it may be
                                  // of negative width or height, which flips the line
  std::optional<QColor> Fill;     // none: not filled
  std::optional<QColor> Outline;  // none: no outline
  double OutlinePoints = 0.75;
  DocxDash Dash = DocxDash::Solid;
};

struct DocxFont {
  QString Name;
  int HalfPoints = 20;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strikethrough = false;
  QColor Colour = Qt::black;
};

// A text box without outline, fill or inner margins; its lines do not wrap.
struct DocxTextBox {
  QRectF Rect;  // twips
  QStringList Paragraphs;
  bool Centred = false;
  int LineTwips = 240;  // exact line spacing
  DocxFont Font;
};

struct DocxPicture {
  QRectF Rect;     // twips; the picture is stretched to fill it
  QByteArray Png;  // the picture's bytes
};

using DocxObject = std::variant<DocxShape, DocxTextBox, DocxPicture>;

struct DocxPage {
  QSizeF Size;            // twips, as the page lies
  int PaperCode = 0;      // the printer's paper code to record with the size; 0 for none
  int ZoomPercent = 100;  // the document's view zoom in Word
  struct {
    int Left = 0, Right = 0, Top = 0, Bottom = 0;  // twips
  } Margins;
};

// The largest page side that Word accepts, in twips (558.8 mm).
inline constexpr double kDocxLargestPageSide = 31680;

// The whole file. Fails only when the container cannot be made.
Result<QByteArray> BuildDocx(const DocxPage& page, const std::vector<DocxObject>& objects);

}  // namespace tovami

#include "engine/render/renderer.h"

#include <QPainter>

#include <cmath>

#include "engine/render/box_styles.h"
#include "engine/render/surface.h"
#include "engine/text/text_metrics.h"

namespace tovami {
namespace {

constexpr double kTwipsPerScreenPixel = 15;
constexpr double kLargestSheetSide = 16384;  // device pixels: A3 at 200 % and a ratio of 2 is under 5000

// Where a text of `extent` starts in a room of `room` from `start`: in the middle when it fits, else at the
// start.
double Centred(double start, double room, double extent) {
  const double margin = (room - extent) / 2;
  return margin > 0 ? start + margin : start;
}

void PrintCommentLine(const TextRecord& comment, const QString& line, float top, Surface& surface) {
  const double left =
      comment.Centred ? Centred(comment.Left, comment.Width, surface.TextWidth(line)) : comment.Left;
  surface.Print(left, top, line);
}

// The distance from one line of a comment to the next: the height of "a" plus LineSpacing percent.
float CommentPitch(const TextRecord& comment, float characterHeight) {
  return static_cast<float>(characterHeight * (1 + comment.LineSpacing / 100.0));
}

// The comment's lines times the pitch, added up in 32-bit floats.
float CommentHeight(const TextRecord& comment, float characterHeight) {
  const float pitch = CommentPitch(comment, characterHeight);
  float height = 0;
  for (int line = CountTextLines(comment); line > 0; --line) height += pitch;
  return height;
}

void DrawCells(const Document& document, const BoxRecord& box, Surface& surface) {
  const int shown = ShownCellCount(document.Header, box);
  for (int item = 1; item <= shown; ++item)
    if (box.Cell(item).InUse) DrawCellText(box.Cell(item), surface);
}

}  // namespace

void DrawSheet(Document& document, Surface& surface) {
  if (!surface.IsPrinter()) surface.Clear();

  for (const PictureRecord& picture : document.Pictures)
    if (picture.InUse && !picture.Image.isNull())
      surface.PaintPicture(picture.Image, picture.Left, picture.Top, picture.Width, picture.Height);

  for (const BoxRecord& box : document.Boxes)
    if (box.InUse) DrawBoxOutline(box, surface);

  // The cells go by their own flags: deleting a box clears its cells' flags too.
  for (const BoxRecord& box : document.Boxes) DrawCells(document, box, surface);

  for (const LineRecord& line : document.Lines) {
    if (!line.InUse) continue;
    surface.SetPenStyle(line.PenStyle);
    surface.SetPenWidth(surface.PenWidthFor(line.PenWidth));
    surface.Line(line.X1, line.Y1, line.X2, line.Y2, line.Colour);
  }

  for (TextRecord& comment : document.Comments)
    if (comment.InUse) DrawComment(comment, surface);
}

void DrawBox(const Document& document, int box, Surface& surface) {
  if (!document.Boxes.Contains(box)) return;
  DrawBoxOutline(document.Boxes(box), surface);
  DrawCells(document, document.Boxes(box), surface);
}

void DrawCellText(const TextRecord& cell, Surface& surface) {
  surface.SetForeColour(cell.TextColour);
  surface.SetFont(cell);
  if (cell.Text.isEmpty()) return;
  const QSizeF extent = surface.TextSize(cell.Text);
  const double left = cell.Centred ? Centred(cell.Left, cell.Width, extent.width()) : cell.Left;
  const double top = Centred(cell.Top, cell.Height, extent.height());
  surface.Print(left, top, cell.Text);
}

int CountTextLines(const TextRecord& comment) {
  const QStringView text = comment.Text;
  if (text.isEmpty()) return 0;
  return static_cast<int>(text.first(text.size() - 1).count(u'\n')) + 1;
}

void DrawComment(TextRecord& comment, Surface& surface) {
  surface.SetForeColour(comment.TextColour);
  surface.SetFont(comment);

  const auto characterHeight = static_cast<float>(surface.TextHeight(u"a"));
  const float pitch = CommentPitch(comment, characterHeight);
  comment.Height = CommentHeight(comment, characterHeight);

  const QString& text = comment.Text;
  float top = comment.Top;
  QString buffer;
  for (qsizetype at = 0; at < text.size(); ++at) {
    const QChar character = text[at];
    if (character == u'\n') {
      if (at == text.size() - 1) break;
      if (!buffer.isEmpty()) PrintCommentLine(comment, buffer, top, surface);
      buffer.clear();
      top += pitch;
    } else if (character.unicode() >= 32) {
      buffer += character;
    }
  }
  if (!buffer.isEmpty()) PrintCommentLine(comment, buffer, top, surface);
}

void MeasureCommentHeights(Document& document) {
  for (TextRecord& comment : document.Comments) {
    if (!comment.InUse) continue;
    // As a surface measures: the record's face and styles at its drawn size.
    const auto characterHeight =
        static_cast<float>(MeasureText(FontOf(comment, DrawnPointSize(comment)), u"a").height());
    comment.Height = CommentHeight(comment, characterHeight);
  }
}

QSize SheetPixelSize(const DocumentHeader& header, float zoom, qreal devicePixelRatio) {
  const double pixelsPerTwip = zoom * devicePixelRatio / kTwipsPerScreenPixel;
  // A damaged document may give the paper any size; the picture stays one that can be made.
  const auto pixels = [&](float twips) {
    const double size = std::ceil(twips * pixelsPerTwip);
    return std::isfinite(size) ? static_cast<int>(qBound(1.0, size, kLargestSheetSide)) : 1;
  };
  return {pixels(header.PaperWidth), pixels(header.PaperHeight)};
}

QImage RenderSheet(Document& document, float zoom, qreal devicePixelRatio) {
  QImage image(SheetPixelSize(document.Header, zoom, devicePixelRatio), QImage::Format_RGB32);
  if (image.isNull()) return image;
  image.setDevicePixelRatio(devicePixelRatio);
  QPainter painter(&image);
  Surface surface = Surface::ForScreen(painter, zoom);
  DrawSheet(document, surface);
  return image;
}

bool PrintSheet(Document& document, QPaintDevice& page) {
  QPainter painter;
  if (!painter.begin(&page)) return false;
  Surface surface = Surface::ForPrinter(painter);
  DrawSheet(document, surface);
  return painter.end();
}

}  // namespace tovami

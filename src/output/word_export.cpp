/*
 * Turns a document into the bytes of a Word file. WordDocument() combines the page from WordPage()
 * with the object list from WordObjects() and hands both to BuildDocx(). WordObjects() makes one
 * pass per kind of record, skips records not in use, and visits the boxes twice: for their
 * outlines before the pictures, and for their cell texts after them. The order of these passes
 * decides what covers what, so it must not be rearranged. Coordinates are passed on in the sheet's
 * own units, without scaling.
 */
#include "output/word_export.h"

#include <QBuffer>
#include <QImage>

#include <cmath>

#include "engine/text/text_metrics.h"
#include "formats/numbers.h"

namespace tovami {
namespace {

// A shadow box's shadow lies this far right of and below the box.
constexpr float kShadowOffset = 20;

// Red is in the lowest byte and blue in the third, the reverse of the usual web notation: 0x336699
// gives red 0x99, green 0x66 and blue 0x33.
QColor ColourOf(Rgb rgb) { return {rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF}; }

DocxDash DashOf(LineStyle style) {
  switch (style) {
    case LineStyle::Solid:
      return DocxDash::Solid;
    case LineStyle::Dash:
      return DocxDash::Dash;
    case LineStyle::Dot:
      return DocxDash::RoundDot;
    case LineStyle::DashDot:
      return DocxDash::DashDot;
    default:
      return DocxDash::SquareDot;
  }
}

// The paper size that Word records with each paper of the table.
int WordPaperCode(std::int16_t paperCode) {
  // Known codes pass unchanged, so 9 stays 9, and any other code gives 0. The page's real
  // measurements travel separately in its size.
  switch (paperCode) {
    case 8:
    case 9:
    case 11:
    case 12:
    case 13:
    case 43:
      return paperCode;
    default:
      return 0;
  }
}

// The offset moves the box without resizing it: a box at 100 with width 300 and offset 20 runs
// from 120 to 420.
DocxShape BoxShape(DocxGeometry geometry, const BoxRecord& box, float offset) {
  DocxShape shape;
  shape.Geometry = geometry;
  shape.Rect = QRectF(box.Left + offset, box.Top + offset, box.Width, box.Height);
  shape.Fill = ColourOf(box.FillColour);
  shape.Outline = ColourOf(box.BorderColour);
  return shape;
}

void AddBox(std::vector<DocxObject>& objects, const BoxRecord& box) {
  switch (box.Shape) {
    case BoxShape::Plain:
      objects.emplace_back(BoxShape(DocxGeometry::Rectangle, box, 0));
      break;
    case BoxShape::Rounded:
      objects.emplace_back(BoxShape(DocxGeometry::RoundedRectangle, box, 0));
      break;
    case BoxShape::Double:
      objects.emplace_back(BoxShape(DocxGeometry::FoldedCorner, box, 0));
      break;
    // Every shape without a case of its own is drawn with a shadow. The shadow is added first so
    // that the box lies over it, and it has the same fill and border colours.
    default:
      objects.emplace_back(BoxShape(DocxGeometry::Rectangle, box, kShadowOffset));
      objects.emplace_back(BoxShape(DocxGeometry::Rectangle, box, 0));
  }
}

QByteArray Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// One text box per record, its lines sharing its height evenly.
DocxTextBox TextBox(const TextRecord& record) {
  DocxTextBox box;
  box.Rect = QRectF(record.Left, record.Top, std::max(0.0F, record.Width), std::max(0.0F, record.Height));
  box.Paragraphs = TextLines(record.Text);
  // Keeps at least one paragraph, which the division by their number below depends on.
  if (box.Paragraphs.isEmpty()) box.Paragraphs << QString();
  box.Centred = record.Centred;
  // Rounded down so that the lines together never exceed the height: 1000 twips over three lines
  // give 333 each, 999 in all.
  box.LineTwips = static_cast<int>(std::floor(record.Height / static_cast<float>(box.Paragraphs.size())));
  box.Font.Name = record.FontName.value_or(QString::fromUtf16(kSheetFontName));
  // Sizes are counted in half points, so 10.5 points become 21 exactly, while 10.3 is rounded to
  // 21 as well.
  box.Font.HalfPoints = static_cast<int>(std::lround(record.FontSize * 2));
  box.Font.Bold = record.Bold;
  box.Font.Italic = record.Italic;
  box.Font.Underline = record.Underline;
  box.Font.Strikethrough = record.Strikethrough;
  box.Font.Colour = ColourOf(record.TextColour);
  return box;
}

}  // namespace

DocxPage WordPage(const DocumentHeader& header) {
  DocxPage page;
  // Keeps each side between 1 and the largest side allowed, so a zero or negative paper size still
  // gives a page.
  const auto side = [](float twips) { return std::clamp(double{twips}, 1.0, kDocxLargestPageSide); };
  page.Size = QSizeF(side(header.PaperWidth), side(header.PaperHeight));
  page.PaperCode = WordPaperCode(header.PaperCode);
  // Word opens the document at the sheet's zoom.
  page.ZoomPercent = RoundHalfEven(double{header.Zoom} * 100);
  // The margins are held in cm and go to Word as points a twentieth of that: nearly nothing, so that the
  // objects placed by their paper coordinates keep their places.
  const auto margin = [](float centimetres) {
    // Rounds to a whole number and lifts negatives to 0: 2.54 gives 3 and 0.4 gives 0.
    return std::max(0, static_cast<int>(std::lround(centimetres)));
  };
  page.Margins.Left = margin(header.Margins[kLeftMargin]);
  page.Margins.Right = margin(header.Margins[kRightMargin]);
  page.Margins.Top = margin(header.Margins[kTopMargin]);
  page.Margins.Bottom = margin(header.Margins[kBottomMargin]);
  return page;
}

std::vector<DocxObject> WordObjects(const Document& document) {
  std::vector<DocxObject> objects;
  for (const LineRecord& line : document.Lines) {
    if (!line.InUse) continue;
    DocxShape shape;
    shape.Geometry = DocxGeometry::Line;
    // The rectangle goes from the first point to the second and is not normalised. A line from
    // (100, 500) to (400, 200) has height -300, and that sign is what tells a rising line from a
    // falling one.
    shape.Rect = QRectF(QPointF(line.X1, line.Y1), QPointF(line.X2, line.Y2));
    shape.Outline = ColourOf(line.Colour);
    shape.OutlinePoints = std::max(0, line.PenWidth);
    shape.Dash = DashOf(line.PenStyle);
    objects.emplace_back(shape);
  }
  for (const BoxRecord& box : document.Boxes)
    if (box.InUse) AddBox(objects, box);
  for (const PictureRecord& picture : document.Pictures)
    if (picture.InUse && !picture.Image.isNull())
      objects.emplace_back(DocxPicture{
          QRectF(picture.Left, picture.Top, std::max(0.0F, picture.Width), std::max(0.0F, picture.Height)),
          Png(picture.Image)});
  for (const BoxRecord& box : document.Boxes) {
    if (!box.InUse) continue;
    const int shown = ShownCellCount(document.Header, box);
    // Cells are numbered from 1, and only as many as the sheet shows are exported.
    for (int item = 1; item <= shown; ++item)
      if (box.Cell(item).InUse) objects.emplace_back(TextBox(box.Cell(item)));
  }
  for (const TextRecord& comment : document.Comments)
    if (comment.InUse) objects.emplace_back(TextBox(comment));
  return objects;
}

Result<QByteArray> WordDocument(const Document& document) {
  return BuildDocx(WordPage(document.Header), WordObjects(document));
}

}  // namespace tovami

/*
 * Checks a document's values, checks that it survives being written and read back, and turns it
 * into bytes that can be compared. DocumentFaults passes one Faults collector through the header,
 * the boxes and then the remaining records, so its lines come in that order and one bad value does
 * not hide the next. RoundTripFaults encodes and decodes the document as a snapshot and then as a
 * file, and holds the file to a looser comparison. None of the three functions changes the
 * caller's document.
 */
#include "app/sound_document.h"

#include <cmath>

#include "engine/file/document_file.h"

namespace tovami {
namespace {

// Collects a line for each check that does not hold and carries on. The other helpers all end in
// Check, so a single rectangle can add several lines.
class Faults {
 public:
  QStringList List;

  void Check(bool holds, const QString& what) {
    if (!holds) List << what;
  }
  void Finite(float value, const QString& what) { Check(std::isfinite(value), what + " is not finite"); }
  void Extent(float width, float height, const QString& what) {
    Finite(width, what + " width");
    Finite(height, what + " height");
    // The test is written as "not below zero" because a NaN compares false with everything: a NaN
    // width passes here and is reported once, by Finite, where `width >= 0` would report it twice.
    // A width of minus infinity does get both lines. Zero is allowed.
    Check(!(width < 0) && !(height < 0),
          QStringLiteral("%1 has a negative extent %2 x %3").arg(what).arg(width).arg(height));
  }
  // Only the extent has a sign rule; a negative left or top is accepted as long as it is finite.
  void Rectangle(float left, float top, float width, float height, const QString& what) {
    Finite(left, what + " left");
    Finite(top, what + " top");
    Extent(width, height, what);
  }
};

void CheckHeader(const DocumentHeader& header, Faults& faults) {
  faults.Check(header.PatternCount >= 0 && header.PatternCount <= kMaxPatterns,
               QStringLiteral("pattern count %1").arg(header.PatternCount));
  // A count above kMaxPatterns has only been reported, not corrected, so the loop needs its own
  // limit to stay within the tables. Patterns are numbered from 1, and slot 0 is not looked at.
  for (int pattern = 1; pattern <= header.PatternCount && pattern <= kMaxPatterns; ++pattern) {
    const auto slot = static_cast<size_t>(pattern);
    const int cells = header.ItemCount[slot];
    faults.Check(cells >= 1 && cells <= kCellsPerBox,
                 QStringLiteral("pattern %1 has %2 cells").arg(pattern).arg(cells));
    // Rows and columns are each held to the cell count, but their product is not compared with it:
    // 6 cells in 3 rows and 2 columns pass, and so would 6 rows and 6 columns. With 0 cells no row
    // count can pass, so this line joins the one above.
    faults.Check(header.PatternRows[slot] >= 1 && header.PatternRows[slot] <= cells &&
                     header.PatternColumns[slot] >= 1 && header.PatternColumns[slot] <= cells,
                 QStringLiteral("pattern %1 has %2 rows and %3 columns for %4 cells")
                     .arg(pattern)
                     .arg(header.PatternRows[slot])
                     .arg(header.PatternColumns[slot])
                     .arg(cells));
    for (int cell = 1; cell <= cells; ++cell) {
      const auto at = static_cast<size_t>(cell);
      faults.Rectangle(header.ItemLeft[slot][at], header.ItemTop[slot][at], header.ItemWidth[slot][at],
                       header.ItemHeight[slot][at],
                       QStringLiteral("pattern %1 cell %2").arg(pattern).arg(cell));
    }
  }
  // Infinity is greater than zero, so the sign test alone would let it through.
  faults.Check(std::isfinite(header.Zoom) && header.Zoom > 0, QStringLiteral("zoom %1").arg(header.Zoom));
  faults.Check(std::isfinite(header.PaperWidth) && header.PaperWidth > 0 &&
                   std::isfinite(header.PaperHeight) && header.PaperHeight > 0,
               QStringLiteral("paper %1 x %2").arg(header.PaperWidth).arg(header.PaperHeight));
  // A frame moved past the paper's edge leaves a negative margin, which is kept as it is.
  for (const float margin : header.Margins) faults.Finite(margin, "margin");
  // Single margins may be negative, but the frame that results from the header must still not have
  // a negative extent.
  const Frame frame = DrawingFrame(header);
  faults.Extent(frame.Width, frame.Height, "drawing frame");
  faults.Finite(header.LastBoxAlong, "last box along");
  faults.Finite(header.LastBoxAcross, "last box across");
  faults.Extent(header.BaseBoxSize[0], header.BaseBoxSize[1], "reference box");
}

void CheckText(const TextRecord& text, const QString& what, Faults& faults) {
  faults.Rectangle(text.Left, text.Top, text.Width, text.Height, what);
  faults.Check(std::isfinite(text.FontSize) && text.FontSize >= 0,
               QStringLiteral("%1 font size %2").arg(what).arg(text.FontSize));
}

void CheckBoxes(const Document& document, Faults& faults) {
  for (int number = 1; number <= document.Boxes.Count(); ++number) {
    const BoxRecord& box = document.Boxes(number);
    const QString what = QStringLiteral("box %1").arg(number);
    faults.Check(box.Index == number && box.InUse && box.Kind == "B",
                 QStringLiteral("%1 is numbered %2, kind %3, in use %4")
                     .arg(what)
                     .arg(box.Index)
                     .arg(box.Kind)
                     .arg(box.InUse));
    // Pattern 0 is accepted although registered patterns start at 1. The upper limit is this
    // document's own count, not the table's size: with 3 patterns registered, 0 to 3 pass and 4 is
    // a fault.
    faults.Check(box.Pattern >= 0 && box.Pattern <= document.Header.PatternCount,
                 QStringLiteral("%1 has pattern %2 of %3")
                     .arg(what)
                     .arg(box.Pattern)
                     .arg(document.Header.PatternCount));
    faults.Rectangle(box.Left, box.Top, box.Width, box.Height, what);
    const int shown = ShownCellCount(document.Header, box);
    for (int item = 1; item <= kCellsPerBox; ++item) {
      const TextRecord& cell = box.Cell(item);
      const QString cellWhat = QStringLiteral("%1 cell %2").arg(what).arg(item);
      // The cells past the pattern's count keep what they held, to show again under a larger pattern; a
      // box that no generation laid out yet has no cells shown.
      if (item > shown) continue;
      faults.Check(cell.InUse, QStringLiteral("%1 is shown but not in use").arg(cellWhat));
      // Kind and ItemNo are kept as a file or an earlier layout left them; nothing reads them.
      faults.Check(cell.Index == number,
                   QStringLiteral("%1 belongs to box %2").arg(cellWhat).arg(cell.Index));
      CheckText(cell, cellWhat, faults);
    }
  }
}

void CheckOthers(const Document& document, Faults& faults) {
  for (int number = 1; number <= document.Lines.Count(); ++number) {
    const LineRecord& line = document.Lines(number);
    const QString what = QStringLiteral("line %1").arg(number);
    faults.Check(line.Index == number && line.InUse,
                 QStringLiteral("%1 is numbered %2").arg(what).arg(line.Index));
    // An end of a line is a point, so it goes in as a rectangle of no size and only its two
    // coordinates can fail.
    faults.Rectangle(line.X1, line.Y1, 0, 0, what + " first end");
    faults.Rectangle(line.X2, line.Y2, 0, 0, what + " second end");
    faults.Check(line.PenWidth >= 0, QStringLiteral("%1 pen %2").arg(what).arg(line.PenWidth));
  }
  for (int number = 1; number <= document.Comments.Count(); ++number) {
    const TextRecord& comment = document.Comments(number);
    const QString what = QStringLiteral("comment %1").arg(number);
    faults.Check(comment.Index == number && comment.InUse && comment.Kind == "C",
                 QStringLiteral("%1 is numbered %2, kind %3").arg(what).arg(comment.Index).arg(comment.Kind));
    CheckText(comment, what, faults);
  }
  for (int number = 1; number <= document.Pictures.Count(); ++number) {
    const PictureRecord& picture = document.Pictures(number);
    const QString what = QStringLiteral("picture %1").arg(number);
    // A picture's Index is kept as stored: a file leaves out the deleted pictures before it.
    faults.Rectangle(picture.Left, picture.Top, picture.Width, picture.Height, what);
    faults.Check(std::isfinite(picture.Scale) && picture.Scale > 0,
                 QStringLiteral("%1 scale %2").arg(what).arg(picture.Scale));
  }
}

// Works on its own copy, so the caller's pictures keep their images. The result is what a restored
// snapshot is expected to equal: every picture record present, each with a null image.
Document WithoutBitmaps(Document document) {
  for (PictureRecord& picture : document.Pictures) picture.Image = QImage();
  return document;
}

}  // namespace

QStringList DocumentFaults(const Document& document) {
  Faults faults;
  CheckHeader(document.Header, faults);
  CheckBoxes(document, faults);
  CheckOthers(document, faults);
  return faults.List;
}

QStringList RoundTripFaults(const Document& document) {
  QStringList faults;
  const auto snapshot = EncodeDocument(document, DocumentFileKind::Snapshot);
  // Without bytes there is nothing to decode, so this ends the whole check and the file is not
  // tried. A snapshot that decodes badly or differs only adds its line, and the file is still
  // checked.
  if (!snapshot) return {"no snapshot: " + snapshot.Error().Reason};
  const auto restored = DecodeDocument(*snapshot, DocumentFileKind::Snapshot);
  if (!restored)
    faults << "snapshot not read: " + restored.Error().Reason;
  else if (!(*restored == WithoutBitmaps(document)))
    faults << "snapshot read back differs";

  const auto file = EncodeDocument(document, DocumentFileKind::Document);
  if (!file) return faults << "no file: " + file.Error().Reason;
  const auto read = DecodeDocument(*file, DocumentFileKind::Document);
  if (!read) return faults << "file not read: " + read.Error().Reason;
  // The file keeps the pictures in use only, and Shift-JIS texts: the boxes, lines and comments come back
  // in their number and places.
  const auto places = [](const Document& of) {
    // Puts the coordinates in one flat list, four numbers to a record, boxes first, then lines,
    // then comments. A lost record shortens the list and a moved one changes a value, so comparing
    // two lists covers number and place together. Floats are compared exactly, with no tolerance.
    QList<float> numbers;
    for (const BoxRecord& box : of.Boxes) numbers << box.Left << box.Top << box.Width << box.Height;
    for (const LineRecord& line : of.Lines) numbers << line.X1 << line.Y1 << line.X2 << line.Y2;
    for (const TextRecord& comment : of.Comments)
      numbers << comment.Left << comment.Top << comment.Width << comment.Height;
    return numbers;
  };
  // The header must come back equal as a whole, while for the records only positions count; a
  // comment whose text changed on the way is not reported here.
  if (!(read->Header == document.Header) || places(*read) != places(document))
    faults << "file read back differs";
  return faults;
}

QByteArray StateBytes(Document document) {
  // The document was taken by value, so the caller's zoom stays. With one fixed zoom, states that
  // differ only in theirs, say 1 and 1.5, give the same bytes.
  document.Header.Zoom = 1;
  const auto snapshot = EncodeDocument(document, DocumentFileKind::Snapshot);
  // A failed encoding gives its reason as the bytes, so a comparison with a state that did encode
  // shows why they differ.
  return snapshot ? *snapshot : QByteArray("unencodable: ") + snapshot.Error().Reason.toUtf8();
}

}  // namespace tovami

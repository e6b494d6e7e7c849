/*
 * Builds a Word document in memory from a page and a list of lines, shapes, text boxes and
 * pictures placed on it. DocumentWriter streams the body XML, with every object as a drawing
 * anchored to one tiny paragraph and positioned from the page's corner. Archive then packs the
 * body, the fixed parts and the PNG files with libzip, whose functions are reached through a table
 * loaded at run time. Pictures are tied together by number alone: the body, the relationships and
 * the file names must count them in the same order. A failure at any step of packing ends in one
 * Failure from BuildDocx.
 */
#include "formats/docx.h"

#include <zip.h>

#include <QBuffer>
#include <QXmlStreamWriter>

#include <algorithm>
#include <array>
#include <cmath>
#include <list>
#include <optional>

#include "formats/loaded_library.h"

namespace tovami {
namespace {

// An inch is 914400 EMU: divided by 1440 twips that is 635, and by 72 points 12700.
constexpr double kEmuPerTwip = 635;
constexpr double kEmuPerPoint = 12700;

// Lines narrower than this (twips) are written upright; the ends move by at most half of it.
constexpr double kUprightLineWidth = 2;
// DrawingML gives angles in 60000ths of a degree, so a quarter turn is 5400000.
constexpr int kQuarterTurn = 90 * 60000;

constexpr auto kWordNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr auto kRelationshipNamespace = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr auto kDrawingNamespace = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
constexpr auto kMainDrawingNamespace = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr auto kPictureNamespace = "http://schemas.openxmlformats.org/drawingml/2006/picture";
constexpr auto kShapeNamespace = "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";

// EMU attributes take whole numbers: 1.5 twips are 952.5 EMU and go out as 953.
QString Emu(double twips) { return QString::number(std::llround(twips * kEmuPerTwip)); }

// QColor names a colour as #rrggbb; the XML wants RRGGBB without the sign.
QString Hex(const QColor& colour) { return colour.name().mid(1).toUpper(); }

// XML 1.0 cannot carry control characters.
QString Printable(const QString& text) {
  // Tabs and line breaks fall below 0x20 and are dropped as well, so paragraphs have to be split
  // before they come here. Surrogate pairs pass through unchanged.
  QString result;
  result.reserve(text.size());
  for (const QChar character : text)
    if (character.unicode() >= 0x20 && character.unicode() != 0xFFFE && character.unicode() != 0xFFFF)
      result += character;
  return result;
}

class DocumentWriter {
 public:
  // The buffer writes straight into the caller's array, which must outlive the writer and should
  // not be used until the writer is gone.
  explicit DocumentWriter(QByteArray& bytes) : buffer_(&bytes), xml_(&buffer_) {
    buffer_.open(QIODevice::WriteOnly);
  }

  void Write(const DocxPage& page, const std::vector<DocxObject>& objects) {
    xml_.writeStartDocument("1.0", true);
    xml_.writeStartElement("w:document");
    xml_.writeAttribute("xmlns:w", kWordNamespace);
    xml_.writeAttribute("xmlns:r", kRelationshipNamespace);
    xml_.writeAttribute("xmlns:wp", kDrawingNamespace);
    xml_.writeAttribute("xmlns:a", kMainDrawingNamespace);
    xml_.writeAttribute("xmlns:pic", kPictureNamespace);
    xml_.writeAttribute("xmlns:wps", kShapeNamespace);
    xml_.writeStartElement("w:body");

    // One small paragraph carries every anchor, so that it never needs a second page.
    xml_.writeStartElement("w:p");
    xml_.writeStartElement("w:pPr");
    // 20 twips are one point, and the size of 2 below is in half-points, so the paragraph is one
    // point high.
    WriteSpacing(20);
    xml_.writeStartElement("w:rPr");
    Attribute("w:sz", "w:val", "2");
    xml_.writeEndElement();
    xml_.writeEndElement();
    for (const DocxObject& object : objects) {
      xml_.writeStartElement("w:r");
      xml_.writeStartElement("w:drawing");
      // The variant's type picks the WriteObject overload. Each object gets a run and a drawing of
      // its own, and the overload has to close every element that it opens.
      std::visit([this](const auto& item) { WriteObject(item); }, object);
      xml_.writeEndElement();
      xml_.writeEndElement();
    }
    xml_.writeEndElement();  // w:p

    // The section properties must be the last child of the body.
    xml_.writeStartElement("w:sectPr");
    xml_.writeEmptyElement("w:pgSz");
    // Page size and margins are in twips, the unit that these attributes use, so they need no
    // conversion.
    xml_.writeAttribute("w:w", QString::number(std::lround(page.Size.width())));
    xml_.writeAttribute("w:h", QString::number(std::lround(page.Size.height())));
    // The orientation only states what the size shows already; width and height are not swapped
    // for it.
    if (page.Size.width() > page.Size.height()) xml_.writeAttribute("w:orient", "landscape");
    // A paper code of 0 stands for none, and the attribute is left out.
    if (page.PaperCode != 0) xml_.writeAttribute("w:code", QString::number(page.PaperCode));
    xml_.writeEmptyElement("w:pgMar");
    xml_.writeAttribute("w:top", QString::number(page.Margins.Top));
    xml_.writeAttribute("w:right", QString::number(page.Margins.Right));
    xml_.writeAttribute("w:bottom", QString::number(page.Margins.Bottom));
    xml_.writeAttribute("w:left", QString::number(page.Margins.Left));
    xml_.writeAttribute("w:header", "0");
    xml_.writeAttribute("w:footer", "0");
    xml_.writeAttribute("w:gutter", "0");
    xml_.writeEndElement();  // w:sectPr

    xml_.writeEndElement();  // w:body
    xml_.writeEndElement();  // w:document
    xml_.writeEndDocument();
  }

  // The relationship ids of the pictures, in order, from rId2 on (rId1 is not used by the body).
  int Pictures() const { return pictures_; }

 private:
  void Attribute(const QString& element, const QString& name, const QString& value) {
    // QXmlStreamWriter keeps an empty element's tag open until the next element or text, which is
    // why attributes may follow writeEmptyElement and no end call belongs to it.
    xml_.writeEmptyElement(element);
    xml_.writeAttribute(name, value);
  }

  void WriteSpacing(int lineTwips) {
    xml_.writeEmptyElement("w:spacing");
    xml_.writeAttribute("w:before", "0");
    xml_.writeAttribute("w:after", "0");
    // With the exact rule the line height is in twips and does not grow with the font.
    xml_.writeAttribute("w:line", QString::number(lineTwips));
    xml_.writeAttribute("w:lineRule", "exact");
  }

  // Opens wp:anchor up to a:graphicData.
  void StartAnchor(const QRectF& rect, const QString& name, const char* uri) {
    // Counted up before use, so the ids start at 1 and are unique in the document.
    ++objects_;
    xml_.writeStartElement("wp:anchor");
    for (const char* distance : {"distT", "distB", "distL", "distR"}) xml_.writeAttribute(distance, "0");
    xml_.writeAttribute("simplePos", "0");
    // Later objects lie above earlier ones: the first gets 2, the second 4. The order of the
    // caller's list is thus the stacking order.
    xml_.writeAttribute("relativeHeight", QString::number(objects_ * 2));
    xml_.writeAttribute("behindDoc", "0");
    xml_.writeAttribute("locked", "0");
    xml_.writeAttribute("layoutInCell", "1");
    xml_.writeAttribute("allowOverlap", "1");
    // The schema requires this element even though simplePos="0" above makes readers ignore it.
    xml_.writeEmptyElement("wp:simplePos");
    xml_.writeAttribute("x", "0");
    xml_.writeAttribute("y", "0");
    xml_.writeStartElement("wp:positionH");
    // Offsets count from the page's edge, so neither the margins nor the paragraph's place shifts
    // an object.
    xml_.writeAttribute("relativeFrom", "page");
    xml_.writeTextElement("wp:posOffset", Emu(rect.left()));
    xml_.writeEndElement();
    xml_.writeStartElement("wp:positionV");
    xml_.writeAttribute("relativeFrom", "page");
    xml_.writeTextElement("wp:posOffset", Emu(rect.top()));
    xml_.writeEndElement();
    xml_.writeEmptyElement("wp:extent");
    xml_.writeAttribute("cx", Emu(rect.width()));
    xml_.writeAttribute("cy", Emu(rect.height()));
    xml_.writeEmptyElement("wp:effectExtent");
    for (const char* side : {"l", "t", "r", "b"}) xml_.writeAttribute(side, "0");
    xml_.writeEmptyElement("wp:wrapNone");
    xml_.writeEmptyElement("wp:docPr");
    xml_.writeAttribute("id", QString::number(objects_));
    xml_.writeAttribute("name", name + " " + QString::number(objects_));
    xml_.writeEmptyElement("wp:cNvGraphicFramePr");
    xml_.writeStartElement("a:graphic");
    xml_.writeStartElement("a:graphicData");
    xml_.writeAttribute("uri", uri);
  }

  // Closes exactly the three elements that StartAnchor leaves open; whatever the caller opened in
  // between must be closed by then.
  void EndAnchor() {
    xml_.writeEndElement();  // a:graphicData
    xml_.writeEndElement();  // a:graphic
    xml_.writeEndElement();  // wp:anchor
  }

  // rotation: clockwise, in 60000ths of a degree, about the rectangle's centre.
  void WriteTransform(const QRectF& rect, bool flipH, bool flipV, int rotation = 0) {
    xml_.writeStartElement("a:xfrm");
    if (rotation != 0) xml_.writeAttribute("rot", QString::number(rotation));
    if (flipH) xml_.writeAttribute("flipH", "1");
    if (flipV) xml_.writeAttribute("flipV", "1");
    // The offset is zero because the anchor already places the object; only the extent is repeated
    // here.
    xml_.writeEmptyElement("a:off");
    xml_.writeAttribute("x", "0");
    xml_.writeAttribute("y", "0");
    xml_.writeEmptyElement("a:ext");
    xml_.writeAttribute("cx", Emu(rect.width()));
    xml_.writeAttribute("cy", Emu(rect.height()));
    xml_.writeEndElement();
  }

  void WriteGeometry(const char* preset) {
    xml_.writeStartElement("a:prstGeom");
    xml_.writeAttribute("prst", preset);
    xml_.writeEmptyElement("a:avLst");
    xml_.writeEndElement();
  }

  // No colour is written as an explicit "no fill" rather than by leaving the element out.
  void WriteFill(const std::optional<QColor>& colour) {
    if (!colour) {
      xml_.writeEmptyElement("a:noFill");
      return;
    }
    xml_.writeStartElement("a:solidFill");
    Attribute("a:srgbClr", "val", Hex(*colour));
    xml_.writeEndElement();
  }

  // Width and cap are attributes of a:ln and have to be written before WriteFill opens a child
  // element. A width of 0.75 points becomes 9525 EMU. Without a colour, width and dash are left
  // out and the outline is "no fill".
  void WriteOutline(const std::optional<QColor>& colour, double points, DocxDash dash) {
    xml_.writeStartElement("a:ln");
    if (colour) {
      xml_.writeAttribute("w", QString::number(std::llround(points * kEmuPerPoint)));
      if (dash == DocxDash::RoundDot) xml_.writeAttribute("cap", "rnd");
    }
    WriteFill(colour);
    if (colour) {
      // Indexed by the enumerator's value, so the names must stay in the order of DocxDash.
      static constexpr std::array kDashes{"solid", "sysDash", "sysDot", "dash", "dashDot"};
      Attribute("a:prstDash", "val", kDashes[static_cast<int>(dash)]);
    }
    xml_.writeEndElement();
  }

  void WriteObject(const DocxShape& shape) {
    // A line's rectangle may have negative width or height, which tells its direction. The frame
    // needs positive extents, so the signs are read from shape.Rect further down.
    QRectF bounds = shape.Rect.normalized();
    // An upright line goes as a level one turned a quarter about its middle: LibreOffice turns or drops
    // many lines whose frame is narrower than a twip or so, depending on where they lie, while level
    // and turned ones keep their places.
    const bool upright = shape.Geometry == DocxGeometry::Line && bounds.width() < kUprightLineWidth &&
                         bounds.height() > bounds.width();
    if (upright) {
      const QPointF middle = bounds.center();
      // A line from (100, 200) to (100, 500) has its middle at (100, 350). It becomes a level
      // frame from x -50 to 250 at y 350, and the quarter turn about that middle puts it back at x
      // 100 from 200 to 500.
      bounds = QRectF(middle.x() - bounds.height() / 2, middle.y(), bounds.height(), 0);
    }
    StartAnchor(bounds, shape.Geometry == DocxGeometry::Line ? "Line" : "Shape", kShapeNamespace);
    xml_.writeStartElement("wps:wsp");
    xml_.writeEmptyElement("wps:cNvSpPr");
    xml_.writeStartElement("wps:spPr");
    // Which way a line runs matters only when it slants: a rising one is a falling one flipped. A flip
    // of a line that has no extent across the flip turns it in LibreOffice.
    const bool rising = !upright && shape.Rect.width() * shape.Rect.height() < 0;
    WriteTransform(bounds, false, rising, upright ? kQuarterTurn : 0);
    // Indexed by the value of DocxGeometry, so the order must follow that enumeration.
    static constexpr std::array kGeometries{"line", "rect", "roundRect", "foldedCorner"};
    WriteGeometry(kGeometries[static_cast<int>(shape.Geometry)]);
    if (shape.Geometry != DocxGeometry::Line) WriteFill(shape.Fill);
    WriteOutline(shape.Outline, shape.OutlinePoints, shape.Dash);
    xml_.writeEndElement();  // wps:spPr
    xml_.writeEmptyElement("wps:bodyPr");
    xml_.writeEndElement();  // wps:wsp
    EndAnchor();
  }

  // Used for a run and for a paragraph mark alike. The schema fixes the order of these children,
  // and Word can reject a document in which they are out of order, so a new property has to go in
  // at its place.
  void WriteRunProperties(const DocxFont& font) {
    xml_.writeStartElement("w:rPr");
    xml_.writeEmptyElement("w:rFonts");
    // The same face for every script, or Word would pick another font for the Japanese or the
    // Latin part of a text.
    for (const char* script : {"w:ascii", "w:eastAsia", "w:hAnsi", "w:cs"})
      xml_.writeAttribute(script, font.Name);
    if (font.Bold) xml_.writeEmptyElement("w:b");
    if (font.Italic) xml_.writeEmptyElement("w:i");
    if (font.Strikethrough) xml_.writeEmptyElement("w:strike");
    Attribute("w:color", "w:val", Hex(font.Colour));
    // Sizes are in half-points, 21 for 10.5 points; 0 or less is raised to 1.
    const QString size = QString::number(std::max(1, font.HalfPoints));
    Attribute("w:sz", "w:val", size);
    Attribute("w:szCs", "w:val", size);
    if (font.Underline) Attribute("w:u", "w:val", "single");
    xml_.writeEmptyElement("w:lang");
    xml_.writeAttribute("w:eastAsia", "ja-JP");
    xml_.writeEndElement();
  }

  void WriteObject(const DocxTextBox& box) {
    StartAnchor(box.Rect, "Text Box", kShapeNamespace);
    xml_.writeStartElement("wps:wsp");
    Attribute("wps:cNvSpPr", "txBox", "1");
    xml_.writeStartElement("wps:spPr");
    WriteTransform(box.Rect, false, false);
    WriteGeometry("rect");
    WriteFill(std::nullopt);
    WriteOutline(std::nullopt, 0, DocxDash::Solid);
    xml_.writeEndElement();  // wps:spPr
    xml_.writeStartElement("wps:txbx");
    xml_.writeStartElement("w:txbxContent");
    // Text box content needs at least one paragraph, so a box without any gets an empty one.
    const QStringList paragraphs = box.Paragraphs.isEmpty() ? QStringList{QString()} : box.Paragraphs;
    for (const QString& paragraph : paragraphs) {
      xml_.writeStartElement("w:p");
      xml_.writeStartElement("w:pPr");
      WriteSpacing(std::max(1, box.LineTwips));
      Attribute("w:jc", "w:val", box.Centred ? "center" : "left");
      // Inside the paragraph properties this formats the paragraph mark, which gives an empty
      // paragraph its font too.
      WriteRunProperties(box.Font);
      xml_.writeEndElement();  // w:pPr
      const QString text = Printable(paragraph);
      // An empty paragraph has no run but still takes up its line, so blank lines in the middle of
      // a text keep the lines below in place.
      if (!text.isEmpty()) {
        xml_.writeStartElement("w:r");
        WriteRunProperties(box.Font);
        xml_.writeStartElement("w:t");
        // Without it, spaces at the beginning and end of the text would be lost.
        xml_.writeAttribute("xml:space", "preserve");
        xml_.writeCharacters(text);
        xml_.writeEndElement();
        xml_.writeEndElement();  // w:r
      }
      xml_.writeEndElement();  // w:p
    }
    xml_.writeEndElement();  // w:txbxContent
    xml_.writeEndElement();  // wps:txbx
    xml_.writeStartElement("wps:bodyPr");
    xml_.writeAttribute("rot", "0");
    xml_.writeAttribute("vert", "horz");
    // Lines break only where a paragraph ends, even when a line comes out wider than the box.
    xml_.writeAttribute("wrap", "none");
    // No insets: the text starts right at the rectangle's edge, not at Word's default distance
    // from it.
    for (const char* inset : {"lIns", "tIns", "rIns", "bIns"}) xml_.writeAttribute(inset, "0");
    xml_.writeAttribute("anchor", "t");
    xml_.writeAttribute("anchorCtr", "0");
    xml_.writeEmptyElement("a:noAutofit");
    xml_.writeEndElement();  // wps:bodyPr
    xml_.writeEndElement();  // wps:wsp
    EndAnchor();
  }

  void WriteObject(const DocxPicture& picture) {
    // Counted before use: the first picture is image1.png and rId2, the second image2.png and
    // rId3. DocumentRelationships and BuildDocx derive the same pairs on their own, so a change to
    // the numbering has to be made in all three.
    ++pictures_;
    StartAnchor(picture.Rect, "Picture", kPictureNamespace);
    xml_.writeStartElement("pic:pic");
    xml_.writeStartElement("pic:nvPicPr");
    xml_.writeEmptyElement("pic:cNvPr");
    xml_.writeAttribute("id", QString::number(objects_));
    xml_.writeAttribute("name", "image" + QString::number(pictures_) + ".png");
    xml_.writeEmptyElement("pic:cNvPicPr");
    xml_.writeEndElement();
    xml_.writeStartElement("pic:blipFill");
    Attribute("a:blip", "r:embed", "rId" + QString::number(pictures_ + 1));
    xml_.writeStartElement("a:stretch");
    xml_.writeEmptyElement("a:fillRect");
    xml_.writeEndElement();
    xml_.writeEndElement();  // pic:blipFill
    xml_.writeStartElement("pic:spPr");
    WriteTransform(picture.Rect, false, false);
    WriteGeometry("rect");
    xml_.writeEndElement();
    xml_.writeEndElement();  // pic:pic
    EndAnchor();
  }

  // Declared before xml_, which is constructed with its address.
  QBuffer buffer_;
  QXmlStreamWriter xml_;
  int objects_ = 0;
  int pictures_ = 0;
};

QByteArray ContentTypes() {
  // PNG files are declared by extension, so pictures need no entries of their own. A part of
  // another kind would need a Default or an Override here.
  return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Default Extension="png" ContentType="image/png"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/><Override PartName="/word/settings.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"/></Types>)";
}

QByteArray PackageRelationships() {
  return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)";
}

// The document's settings: its view zoom, within the percentages that Word offers.
QByteArray Settings(int zoomPercent) {
  // A zoom of 5 is written as 10, and one of 800 as 500.
  return QString(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:settings xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:zoom w:percent="%1"/></w:settings>)")
      .arg(std::clamp(zoomPercent, 10, 500))
      .toUtf8();
}

QByteArray DocumentRelationships(int pictures) {
  // The settings have an id that is not a number, so it cannot collide with the pictures' rId2,
  // rId3 and so on.
  QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rIdSettings" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings" Target="settings.xml"/>)";
  for (int picture = 1; picture <= pictures; ++picture)
    xml +=
        QString(
            R"(<Relationship Id="rId%1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="media/image%2.png"/>)")
            .arg(picture + 1)
            .arg(picture)
            .toUtf8();
  return xml + "</Relationships>";
}

// libzip's functions, loaded when a document is first built rather than when the program starts: with the
// cryptography library that it brings along it would be the costliest library of the start-up, and most
// runs never build a document.
#define TOVAMI_ZIP_FUNCTIONS(X) \
  X(zip_close)                  \
  X(zip_discard)                \
  X(zip_error_fini)             \
  X(zip_error_init)             \
  X(zip_file_add)               \
  X(zip_open_from_source)       \
  X(zip_source_buffer)          \
  X(zip_source_buffer_create)   \
  X(zip_source_close)           \
  X(zip_source_free)            \
  X(zip_source_keep)            \
  X(zip_source_open)            \
  X(zip_source_read)            \
  X(zip_source_seek)            \
  X(zip_source_tell)

// One list of names yields both the pointers and the visit to each of them, so a further libzip
// function needs only another line in that list. The pointer types come from the declarations in
// zip.h.
struct ZipLibrary {
  // A member's name, which takes no parentheses.
#define TOVAMI_ZIP_POINTER(name) decltype(&::name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
  TOVAMI_ZIP_FUNCTIONS(TOVAMI_ZIP_POINTER)
#undef TOVAMI_ZIP_POINTER

  template <typename Visit>
  void ForEachFunction(Visit visit) {
// Hands over the function's name as text together with the member itself, so that a visitor taking
// a reference can fill the pointer in.
#define TOVAMI_ZIP_VISIT(name) visit(#name, name);
    TOVAMI_ZIP_FUNCTIONS(TOVAMI_ZIP_VISIT)
#undef TOVAMI_ZIP_VISIT
  }
};

// The table, or nullptr when libzip.so.4 cannot be loaded or lacks one of the functions.
const ZipLibrary* Zip() {
  // Initialised once, so a library that failed to load is not tried again while the program runs.
  static const std::optional<ZipLibrary> table = LoadLibraryTable<ZipLibrary>("libzip.so.4");
  return table ? &*table : nullptr;
}

// A zip archive built in memory.
class Archive {
 public:
  // When the library, the buffer or the archive cannot be had, archive_ stays null; Add and Close
  // check for that, so the constructor reports nothing itself.
  Archive() {
    if (zip_ == nullptr) return;
    zip_error_t error;
    zip_->zip_error_init(&error);
    source_ = zip_->zip_source_buffer_create(nullptr, 0, 0, &error);
    if (source_ != nullptr) {
      // The opened archive takes over a reference to the source and gives it up when it closes.
      // This extra one keeps the buffer alive for Close to read the finished bytes; the destructor
      // releases it.
      zip_->zip_source_keep(source_);
      archive_ = zip_->zip_open_from_source(source_, ZIP_TRUNCATE, &error);
    }
    zip_->zip_error_fini(&error);
  }
  ~Archive() {
    // Only an archive that was not closed successfully is still set here; it is dropped without
    // being written. The bytes in kept_ outlive this, since members are destroyed after the
    // destructor's body.
    if (archive_ != nullptr) zip_->zip_discard(archive_);
    if (source_ != nullptr) zip_->zip_source_free(source_);
  }
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  bool Add(const char* name, QByteArray bytes) {
    if (archive_ == nullptr) return false;
    // The archive reads the bytes only when it is closed.
    const QByteArray& kept = kept_.emplace_back(std::move(bytes));
    zip_source_t* file =
        zip_->zip_source_buffer(archive_, kept.constData(), static_cast<zip_uint64_t>(kept.size()), 0);
    if (file == nullptr) return false;
    if (zip_->zip_file_add(archive_, name, file, ZIP_FL_ENC_UTF_8) < 0) {
      // libzip takes over the file's source only when adding it succeeds; after a failure it is
      // still ours to free.
      zip_->zip_source_free(file);
      return false;
    }
    return true;
  }

  // Gives the bytes once: after a success archive_ is null, and a second call returns nothing.
  std::optional<QByteArray> Close() {
    if (archive_ == nullptr) return std::nullopt;
    const int closed = zip_->zip_close(archive_);
    // A failed zip_close leaves the archive open, so archive_ stays set and the destructor
    // discards it.
    if (closed < 0) return std::nullopt;
    // zip_close has freed the archive, and the destructor must not discard it a second time.
    archive_ = nullptr;
    if (zip_->zip_source_open(source_) < 0) return std::nullopt;
    QByteArray bytes;
    // The source now holds the whole zip file. Its end gives the size, then it is read from the
    // start in one piece.
    if (zip_->zip_source_seek(source_, 0, SEEK_END) == 0) {
      const zip_int64_t size = zip_->zip_source_tell(source_);
      bytes.resize(static_cast<qsizetype>(size));
      zip_->zip_source_seek(source_, 0, SEEK_SET);
      if (zip_->zip_source_read(source_, bytes.data(), static_cast<zip_uint64_t>(size)) != size)
        bytes.clear();
    }
    zip_->zip_source_close(source_);
    // An empty array stands for a failed seek or a short read, since a finished archive is never
    // empty.
    if (bytes.isEmpty()) return std::nullopt;
    return bytes;
  }

 private:
  const ZipLibrary* zip_ = Zip();
  // Holds the zip file's bytes; this object owns one reference from zip_source_keep on.
  zip_source_t* source_ = nullptr;
  // Set while files can be added, null before that and after a successful Close.
  zip_t* archive_ = nullptr;
  std::list<QByteArray> kept_;
};

}  // namespace

Result<QByteArray> BuildDocx(const DocxPage& page, const std::vector<DocxObject>& objects) {
  QByteArray document;
  int pictures = 0;
  {
    // The block ends the writer's life before `document` is moved into the archive, as its buffer
    // still points to that array.
    DocumentWriter writer(document);
    writer.Write(page, objects);
    pictures = writer.Pictures();
  }

  Archive archive;
  // The chain stops at the first part that cannot be added, and then neither the pictures nor
  // Close are attempted.
  bool added = archive.Add("[Content_Types].xml", ContentTypes()) &&
               archive.Add("_rels/.rels", PackageRelationships()) &&
               archive.Add("word/document.xml", std::move(document)) &&
               archive.Add("word/settings.xml", Settings(page.ZoomPercent)) &&
               archive.Add("word/_rels/document.xml.rels", DocumentRelationships(pictures));
  // Counts pictures only, in the order of `objects`, as the writer did. With a shape, a picture, a
  // text box and a picture the files are image1.png and image2.png.
  int picture = 0;
  for (const DocxObject& object : objects)
    if (const auto* item = std::get_if<DocxPicture>(&object); item != nullptr && added)
      added = archive.Add(QString("word/media/image%1.png").arg(++picture).toUtf8().constData(), item->Png);
  // Without every part in place no archive is written, so the caller gets a complete document or a
  // Failure.
  std::optional<QByteArray> bytes = added ? archive.Close() : std::nullopt;
  if (!bytes) return Failure{"Word文書を作れませんでした。"};
  return *std::move(bytes);
}

}  // namespace tovami

#include <emf2svg.h>

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "formats/code_pages.h"
#include "reader/metafile.h"

namespace tovami {
namespace {

constexpr double kPixelsPerHundredthMillimetre = 96.0 / 2540.0;

// The frame of the header, in 0.01 mm, as pixels at 96 dots per inch.
QSize FrameSize(const QByteArray& bytes) {
  const char* frame = bytes.constData() + 24;
  const double width =
      static_cast<double>(qFromLittleEndian<qint32>(frame + 8)) - qFromLittleEndian<qint32>(frame);
  const double height =
      static_cast<double>(qFromLittleEndian<qint32>(frame + 12)) - qFromLittleEndian<qint32>(frame + 4);
  return {static_cast<int>(std::lround(std::abs(width) * kPixelsPerHundredthMillimetre)),
          static_cast<int>(std::lround(std::abs(height) * kPixelsPerHundredthMillimetre))};
}

QRgb MeanColour(const QImage& image) {
  qint64 red = 0;
  qint64 green = 0;
  qint64 blue = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      red += qRed(pixel);
      green += qGreen(pixel);
      blue += qBlue(pixel);
    }
  const qint64 count = qint64{image.width()} * image.height();
  return qRgb(static_cast<int>(red / count), static_cast<int>(green / count), static_cast<int>(blue / count));
}

// The colour that stands for a pattern brush's record: its bitmap's mean colour, light grey if unreadable.
QRgb PatternColour(const QByteArray& record) {
  constexpr QRgb kUnreadable = qRgb(0xC0, 0xC0, 0xC0);
  if (record.size() < 32) return kUnreadable;
  const char* fields = record.constData();
  const auto type = qFromLittleEndian<quint32>(fields);
  const auto usage = qFromLittleEndian<quint32>(fields + 12);
  const auto infoAt = qFromLittleEndian<quint32>(fields + 16);
  const auto infoSize = qFromLittleEndian<quint32>(fields + 20);
  const auto bitsAt = qFromLittleEndian<quint32>(fields + 24);
  const auto bitsSize = qFromLittleEndian<quint32>(fields + 28);
  const auto size = static_cast<quint64>(record.size());
  if (infoSize < 40 || quint64{infoAt} + infoSize > size || quint64{bitsAt} + bitsSize > size)
    return kUnreadable;
  QByteArray dib = record.mid(infoAt, infoSize);
  // A monochrome brush, or one whose colours are palette indices, is drawn in the text colour (black unless
  // set) on the background colour (white).
  if ((type == 93 || usage != 0) && qFromLittleEndian<quint16>(dib.constData() + 14) == 1 && dib.size() >= 48)
    dib.replace(40, 8, QByteArray::fromHex("00000000ffffff00"));
  const QImage image = DibImage(dib + record.mid(bitsAt, bitsSize));
  return image.isNull() ? kUnreadable : MeanColour(image);
}

QByteArray EmfRecord(quint32 type, std::initializer_list<quint32> values) {
  QByteArray record(static_cast<qsizetype>(8 + 4 * values.size()), '\0');
  qToLittleEndian<quint32>(type, record.data());
  qToLittleEndian<quint32>(static_cast<quint32>(record.size()), record.data() + 4);
  char* at = record.data() + 8;
  for (const quint32 value : values) {
    qToLittleEndian<quint32>(value, at);
    at += 4;
  }
  return record;
}

// The number of whole records in `records`.
qint64 RecordCount(const QByteArray& records) {
  qint64 count = 0;
  for (qsizetype at = 0; at + 8 <= records.size(); ++count)
    at += qMax<quint32>(8, qFromLittleEndian<quint32>(records.constData() + at + 4));
  return count;
}

// The fields of an EXTTEXTOUTW record that are rewritten here, as offsets into the record.
constexpr qsizetype kTextReferenceAt = 36;
constexpr qsizetype kTextCountAt = 44;
constexpr qsizetype kTextStringAt = 48;
constexpr qsizetype kTextOptionsAt = 52;
constexpr qsizetype kTextAdvancesAt = 72;
constexpr qsizetype kTextFieldsSize = 76;

// The text record with the Symbol font's characters, from U+F020 or at their bare codes, made Unicode.
QByteArray WithSymbolsAsUnicode(QByteArray record) {
  const auto count = qFromLittleEndian<quint32>(record.constData() + kTextCountAt);
  const auto offset = qFromLittleEndian<quint32>(record.constData() + kTextStringAt);
  if (offset > record.size() || count > (record.size() - offset) / 2) return record;
  for (quint32 i = 0; i < count; ++i) {
    char* unit = record.data() + offset + 2 * i;
    const auto code = qFromLittleEndian<quint16>(unit);
    if (code >= 0x100 && (code < 0xF020 || code > 0xF0FF)) continue;
    if (const char16_t character = SymbolCharacter(static_cast<unsigned char>(code & 0xFF)))
      qToLittleEndian<quint16>(character, unit);
  }
  return record;
}

// The text record as one record a character, each where the record's advances put it: the converter
// draws a text in its font's natural width and leaves out the advances, so that a condensed label runs into
// the lines beside it. Kept whole where the advances are missing or the text runs from a current position,
// right to left, or at an angle. `align` is the text alignment (TA_CENTER 6, TA_RIGHT 2, TA_UPDATECP 1).
QByteArray ByCharacter(const QByteArray& record, quint32 align, bool slanted) {
  constexpr quint32 kUpdatePosition = 1;
  constexpr quint32 kRight = 2;
  constexpr quint32 kCentre = 6;
  constexpr quint32 kOpaque = 0x2;
  constexpr quint32 kRightToLeft = 0x80;
  constexpr quint32 kPairs = 0x2000;  // advances in x and y
  const auto size = static_cast<quint64>(record.size());
  if (size < kTextFieldsSize || slanted || (align & kUpdatePosition) != 0) return record;
  const auto count = qFromLittleEndian<quint32>(record.constData() + kTextCountAt);
  const auto stringAt = qFromLittleEndian<quint32>(record.constData() + kTextStringAt);
  const auto options = qFromLittleEndian<quint32>(record.constData() + kTextOptionsAt);
  const auto advancesAt = qFromLittleEndian<quint32>(record.constData() + kTextAdvancesAt);
  if (count < 2 || advancesAt == 0 || (options & (kRightToLeft | kPairs)) != 0 ||
      quint64{stringAt} + 2ULL * count > size || quint64{advancesAt} + 4ULL * count > size)
    return record;
  const char* units = record.constData() + stringAt;
  const char* advances = record.constData() + advancesAt;
  qint64 total = 0;
  for (quint32 i = 0; i < count; ++i) total += qFromLittleEndian<qint32>(advances + 4 * i);
  if (total <= 0) return record;

  const auto x = qFromLittleEndian<qint32>(record.constData() + kTextReferenceAt);
  // Where the text starts.
  const quint32 horizontal = align & kCentre;
  const qint64 start = horizontal == kCentre ? x - total / 2 : horizontal == kRight ? x - total : x;
  QByteArray split;
  qint64 along = 0;
  for (quint32 i = 0; i < count;) {
    // A surrogate pair stays together.
    const quint32 units16 =
        i + 1 < count && QChar::isHighSurrogate(qFromLittleEndian<quint16>(units + 2 * i)) ? 2 : 1;
    qint64 advance = 0;
    for (quint32 k = 0; k < units16; ++k) advance += qFromLittleEndian<qint32>(advances + 4 * (i + k));
    const qint64 reference = start + along;
    QByteArray one = record.left(kTextFieldsSize);
    qToLittleEndian<quint32>(static_cast<quint32>(reference), one.data() + kTextReferenceAt);
    qToLittleEndian<quint32>(units16, one.data() + kTextCountAt);
    qToLittleEndian<quint32>(kTextFieldsSize, one.data() + kTextStringAt);
    if (i > 0) qToLittleEndian<quint32>(options & ~kOpaque, one.data() + kTextOptionsAt);
    qToLittleEndian<quint32>(kTextFieldsSize + 4, one.data() + kTextAdvancesAt);
    one.append(units + 2 * i, 2 * units16);
    one.append(QByteArray(4 - 2 * units16, '\0'));
    one.append(advances + 4 * i, 4 * units16);
    qToLittleEndian<quint32>(static_cast<quint32>(one.size()), one.data() + 4);
    split += one;
    along += advance;
    i += units16;
  }
  // The characters are placed from their left ends: the converter centres a text on its own measure.
  if (horizontal == 0) return split;
  constexpr quint32 kSetTextAlign = 22;
  return EmfRecord(kSetTextAlign, {align & ~kCentre}) + split + EmfRecord(kSetTextAlign, {align});
}

// The records of an EMF rewritten where the converter draws them otherwise than the system does:
// - It paints every pattern brush solid black, or inverts its monochrome tiles, and the SVG renderer has no
//   patterns anyway: each pattern brush becomes a solid brush of its pattern's mean colour, so that the light
//   grey boxes of a form stay light and their labels readable.
// - In the default mapping mode it leaves out the window's and the viewport's origins, which moves the
//   drawing out of its frame: that mode is played as the one-to-one anisotropic mode, which keeps them, and
//   the extents that the default mode ignores are dropped.
// - It leaves out the private-use characters in which the Symbol font's texts come: those of the Symbol
//   font become the Unicode characters that any font draws, so that an equation keeps its brackets, braces,
//   sums and Greek letters.
// - It leaves out a text's advances: each character is drawn on its own where they put it.
QByteArray ForConverter(const QByteArray& emf) {
  enum : quint32 {
    kEnd = 14,
    kSetWindowExtent = 9,
    kSetViewportExtent = 11,
    kSetMapMode = 17,
    kSetTextAlign = 22,
    kSaveDc = 33,
    kRestoreDc = 34,
    kSelectObject = 37,
    kSolidBrush = 39,
    kDeleteObject = 40,
    kCreateFont = 82,
    kTextOut = 84,
    kMonoBrush = 93,
    kDibPatternBrush = 94,
  };
  constexpr quint32 kTextMode = 1;
  constexpr quint32 kAnisotropicMode = 8;
  const QByteArray oneToOne = EmfRecord(kSetMapMode, {kAnisotropicMode}) +
                              EmfRecord(kSetWindowExtent, {1, 1}) + EmfRecord(kSetViewportExtent, {1, 1});
  constexpr qsizetype kHeaderSizeAt = 4;
  if (emf.size() < 88) return emf;
  const auto headerSize = qFromLittleEndian<quint32>(emf.constData() + kHeaderSizeAt);
  if (headerSize < 88 || headerSize % 4 != 0 || headerSize > emf.size()) return emf;

  QByteArray result = emf.left(headerSize) + oneToOne;
  qint64 records = 1 + RecordCount(oneToOne);
  // What matters here of each saved state, the current one last.
  struct Font {
    bool Symbol = false;
    bool Slanted = false;  // set at an angle
  };
  struct State {
    quint32 Mode = kTextMode;
    quint32 Align = 0;
    Font Current;
  };
  QList<State> states(1);
  QHash<quint32, Font> fonts;
  qsizetype at = headerSize;
  while (at + 8 <= emf.size()) {
    const auto type = qFromLittleEndian<quint32>(emf.constData() + at);
    const auto size = qFromLittleEndian<quint32>(emf.constData() + at + 4);
    if (size < 8 || size % 4 != 0 || size > emf.size() - at) break;
    const QByteArray record = emf.mid(at, size);
    const quint32 first = size >= 12 ? qFromLittleEndian<quint32>(record.constData() + 8) : 0;
    QByteArray written = record;
    if (type == kSetMapMode && size >= 12) {
      states.last().Mode = first;
      if (first == kTextMode) written = oneToOne;
    } else if ((type == kSetWindowExtent || type == kSetViewportExtent) && states.last().Mode == kTextMode) {
      written.clear();
    } else if (type == kSaveDc) {
      states.append(states.last());
    } else if (type == kRestoreDc && size >= 12) {
      // A negative count goes back that many saved states; the system takes no other here.
      const auto back = static_cast<qint32>(first);
      if (back < 0 && -qint64{back} < states.size()) states.resize(states.size() + back);
      // The converter does not bring back the saved extents.
      if (states.last().Mode == kTextMode) written += oneToOne;
    } else if (type == kSetTextAlign && size >= 12) {
      states.last().Align = first;
    } else if (type == kCreateFont && size >= 12 + 28 + 64) {
      constexpr int kSymbolCharset = 2;
      const QString face = QString::fromUtf16(reinterpret_cast<const char16_t*>(record.constData() + 40), 32);
      const Font font{.Symbol = static_cast<unsigned char>(record[35]) == kSymbolCharset &&
                                face.left(face.indexOf(QChar(0))).compare("Symbol", Qt::CaseInsensitive) == 0,
                      .Slanted = qFromLittleEndian<qint32>(record.constData() + 20) != 0};
      fonts.insert(first, font);
      if (font.Symbol) {
        QByteArray name(64, '\0');
        for (int i = 0; kSymbolFace[i] != '\0'; ++i) name[2 * i] = kSymbolFace[i];
        written.replace(40, 64, name);
      }
    } else if (type == kSelectObject && size >= 12 && fonts.contains(first)) {
      states.last().Current = fonts.value(first);
    } else if (type == kDeleteObject && size >= 12) {
      fonts.remove(first);
    } else if (type == kTextOut && size >= kTextFieldsSize) {
      const State& state = states.last();
      written = ByCharacter(state.Current.Symbol ? WithSymbolsAsUnicode(record) : record, state.Align,
                            state.Current.Slanted);
    } else if ((type == kMonoBrush || type == kDibPatternBrush) && size >= 32) {
      const QRgb colour = PatternColour(record);
      written = EmfRecord(
          kSolidBrush, {first, 0 /* BS_SOLID */,
                        static_cast<quint32>(qRed(colour) | qGreen(colour) << 8 | qBlue(colour) << 16), 0});
    }
    result += written;
    records += RecordCount(written);
    at += size;
    if (type == kEnd) break;
  }
  constexpr qsizetype kBytesAt = 48;
  constexpr qsizetype kRecordsAt = 52;
  qToLittleEndian<quint32>(static_cast<quint32>(result.size()), result.data() + kBytesAt);
  qToLittleEndian<quint32>(static_cast<quint32>(records), result.data() + kRecordsAt);
  return result;
}

}  // namespace

Result<QImage> DrawEmf(const QByteArray& bytes) {
  QByteArray contents = ForConverter(bytes);  // the converter takes a writable buffer
  generatorOptions options{};
  // No namespace prefix: with one, the converter closes a clip path's element without it, and the document
  // is not well-formed.
  options.nameSpace = nullptr;
  options.emfplus = true;
  options.svgDelimiter = true;
  char* svg = nullptr;
  size_t svgLength = 0;
  const int converted =
      emf2svg(contents.data(), static_cast<size_t>(contents.size()), &svg, &svgLength, &options);
  const QByteArray document =
      svg != nullptr ? QByteArray(svg, static_cast<qsizetype>(svgLength)) : QByteArray();
  std::free(svg);
  if (converted == 0 || document.isEmpty()) return Failure{"EMF ファイルが壊れています。"};

  QSvgRenderer renderer(document);
  if (!renderer.isValid()) return Failure{"EMF ファイルが壊れています。"};
  QSize size = FrameSize(bytes);
  if (size.isEmpty()) size = renderer.defaultSize();
  if (size.isEmpty()) return Failure{"EMF ファイルの大きさが分かりません。"};
  if (size.width() > kLargestMetafileSide || size.height() > kLargestMetafileSide)
    size = size.scaled(kLargestMetafileSide, kLargestMetafileSide, Qt::KeepAspectRatio);
  size = size.expandedTo({1, 1});

  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(QPointF(0, 0), size));
  return picture;
}

}  // namespace tovami

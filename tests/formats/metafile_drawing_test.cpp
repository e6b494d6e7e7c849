// Metafiles drawn as the system draws them: small files written here record by record, each showing one
// thing that real pictures from Office and other writers do.

#include <gtest/gtest.h>

#include <QtEndian>

#include <array>

#include "formats/picture_files.h"
#include "support/samples.h"

namespace tovami {
namespace {

void Append16(QByteArray& bytes, int value) {
  const auto word = static_cast<quint16>(value);
  bytes.append(char(word & 0xFF)).append(char(word >> 8));
}

void Append32(QByteArray& bytes, qint64 value) {
  const auto word = static_cast<quint32>(value);
  Append16(bytes, static_cast<int>(word & 0xFFFF));
  Append16(bytes, static_cast<int>(word >> 16));
}

// An EMF of `width` by `height` device pixels at 96 dots per inch: the header, then `records`, then the end.
class Emf {
 public:
  Emf(int width, int height) : Width(width), Height(height) {}

  Emf& Record(int type, const QList<qint64>& values, const QByteArray& tail = {}) {
    QByteArray record;
    Append32(record, type);
    Append32(record, 8 + 4 * values.size() + tail.size());
    for (const qint64 value : values) Append32(record, value);
    Records += record + tail;
    ++Count;
    return *this;
  }

  Emf& IntersectClip(int left, int top, int right, int bottom) {
    return Record(30, {left, top, right, bottom});
  }
  Emf& SelectStock(int object) { return Record(37, {0x80000000LL | object}); }
  Emf& Rectangle(int left, int top, int right, int bottom) { return Record(43, {left, top, right, bottom}); }
  Emf& WindowOrigin(int x, int y) { return Record(10, {x, y}); }
  Emf& Select(int object) { return Record(37, {object}); }
  Emf& MapMode(int mode) { return Record(17, {mode}); }
  Emf& WindowExtent(int x, int y) { return Record(9, {x, y}); }
  Emf& ViewportExtent(int x, int y) { return Record(11, {x, y}); }
  Emf& ViewportOrigin(int x, int y) { return Record(12, {x, y}); }
  Emf& Font(int handle, int height, int charset, const QString& face) {
    QByteArray font;
    for (const int value : {-height, 0, 0, 0, 400}) Append32(font, value);
    font += QByteArray(3, '\0') + char(charset) + QByteArray(4, '\0');
    QByteArray name(64, '\0');
    for (int i = 0; i < face.size(); ++i) qToLittleEndian<quint16>(face[i].unicode(), name.data() + 2 * i);
    return Record(82, {handle}, font + name);  // EXTCREATEFONTINDIRECTW
  }
  // EXTTEXTOUTW of `text` at (x, y), each character `advance` from the one before (0: none given).
  Emf& Text(int x, int y, const QString& text, int advance = 0) {
    QByteArray units;
    for (const QChar unit : text) Append16(units, unit.unicode());
    while (units.size() % 4 != 0) units += '\0';
    const auto count = static_cast<int>(text.size());
    constexpr int kStringAt = 8 + 16 + 12 + 40;
    QByteArray advances;
    for (int i = 0; i < count; ++i) Append32(advances, advance);
    return Record(84,
                  {0, 0, Width, Height, 1, 0x3F800000, 0x3F800000, x, y, count, kStringAt, 0, 0, 0, 0, 0,
                   kStringAt + units.size()},
                  units + advances);
  }
  Emf& TextAlign(int align) { return Record(22, {align}); }
  Emf& SaveDc() { return Record(33, {}); }
  Emf& RestoreDc() { return Record(34, {-1}); }

  // Brush `handle`: a monochrome 8 by 8 DIB in white with one black pixel a row, as forms shade their boxes.
  Emf& LightPatternBrush(int handle) {
    QByteArray dib;
    for (const int value : {40, 8, 8}) Append32(dib, value);
    Append16(dib, 1);
    Append16(dib, 1);
    for (int i = 0; i < 6; ++i) Append32(dib, 0);
    Append32(dib, 0xFFFFFF);  // 0: white
    Append32(dib, 0);         // 1: black
    QByteArray bits;
    for (int row = 0; row < 8; ++row) Append32(bits, 0x80 >> row);
    // CREATEDIBPATTERNBRUSHPT, DIB_RGB_COLORS, the bitmap's header and bits after the record's fields
    return Record(94, {handle, 0, 32, dib.size(), 32 + dib.size(), bits.size()}, dib + bits);
  }

  QByteArray Bytes() const {
    QByteArray end;
    Append32(end, 14);
    Append32(end, 20);
    Append32(end, 0);
    Append32(end, 16);
    Append32(end, 20);
    QByteArray header;
    Append32(header, 1);
    Append32(header, 88);
    for (const int value : {0, 0, Width - 1, Height - 1}) Append32(header, value);  // bounds, pixels
    for (const int value : {0, 0, Width * 2540 / 96, Height * 2540 / 96}) Append32(header, value);  // 0.01 mm
    Append32(header, 0x464D4520);                                                                   // " EMF"
    Append32(header, 0x10000);
    Append32(header, 88 + Records.size() + end.size());
    Append32(header, Count + 2);
    Append16(header, 1);
    Append16(header, 0);
    Append32(header, 0);
    Append32(header, 0);
    Append32(header, 0);
    // A device of 96 dots per inch: 1016 by 1016 pixels on 254 by 254 mm.
    for (const int value : {1016, 1016, 254, 254}) Append32(header, value);
    return header + Records + end;
  }

 private:
  int Width;
  int Height;
  QByteArray Records;
  int Count = 0;
};

// A placeable WMF whose window is `width` by `height` units, 96 units an inch: records in 16-bit words.
class Wmf {
 public:
  Wmf(int width, int height) : Width(width), Height(height) {
    Record(0x020B, {0, 0});           // SETWINDOWORG
    Record(0x020C, {height, width});  // SETWINDOWEXT
  }

  Wmf& Record(int function, const QList<int>& words, const QByteArray& tail = {}) {
    QByteArray record;
    QByteArray padded = tail;
    if (padded.size() % 2 != 0) padded += '\0';
    Append32(record, 3 + words.size() + padded.size() / 2);
    Append16(record, function);
    for (const int word : words) Append16(record, word);
    Records += record + padded;
    Largest = qMax<qsizetype>(Largest, record.size() / 2 + padded.size() / 2);
    return *this;
  }

  // A pattern brush of a 32-bit DIB of `side` by `side` pixels, all `colour`, as the next object.
  Wmf& DibPatternBrush(int side, QRgb colour) {
    QByteArray dib;
    for (const int value : {40, side, side}) Append32(dib, value);
    Append16(dib, 1);
    Append16(dib, 32);
    for (int i = 0; i < 6; ++i) Append32(dib, 0);
    for (int pixel = 0; pixel < side * side; ++pixel) Append32(dib, colour & 0xFFFFFF);
    ++Objects;
    return Record(0x0142, {5, 0}, dib);  // DIBCREATEPATTERNBRUSH, BS_DIBPATTERN, DIB_RGB_COLORS
  }
  Wmf& SolidBrush(QRgb colour) {
    ++Objects;
    return Record(0x02FC, {0, qRed(colour) | qGreen(colour) << 8, qBlue(colour), 0});  // CREATEBRUSHINDIRECT
  }
  // `emf` in comment records of at most `chunk` bytes each, as Office embeds the picture it was made from.
  Wmf& EmbeddedEmf(const QByteArray& emf, int chunk) {
    const auto count = static_cast<int>((emf.size() + chunk - 1) / chunk);
    for (int i = 0; i < count; ++i) {
      const QByteArray part = emf.mid(qsizetype{i} * chunk, chunk);
      QByteArray comment;
      for (const qint64 value : {0x43464D57LL, 1LL, 0x10000LL}) Append32(comment, value);
      Append16(comment, 0);  // checksum
      Append32(comment, 0);  // flags
      for (const qint64 value : {qint64{count}, qint64{part.size()},
                                 emf.size() - qsizetype{i} * chunk - part.size(), qint64{emf.size()}})
        Append32(comment, value);
      comment += part;
      Record(0x0626, {0x000F, static_cast<int>(comment.size())}, comment);  // ESCAPE, MFCOMMENT
    }
    return *this;
  }
  Wmf& Select(int object) { return Record(0x012D, {object}); }
  // The anisotropic mapping mode, with a window of `width` by `height` logical units.
  Wmf& Anisotropic(int width, int height) {
    Record(0x0103, {8});                     // SETMAPMODE
    return Record(0x020C, {height, width});  // SETWINDOWEXT
  }
  Wmf& TextAlign(int align) { return Record(0x012E, {align}); }
  Wmf& Font(int height, int charset, const QByteArray& face) {
    ++Objects;
    return Record(0x02FB, {-height, 0, 0, 0, 400, 0, charset << 8, 0, 0}, face + '\0');  // CREATEFONTINDIRECT
  }
  Wmf& Text(int x, int y, const QByteArray& bytes) {
    QByteArray tail = bytes;
    if (tail.size() % 2 != 0) tail += '\0';
    Append16(tail, y);
    Append16(tail, x);
    return Record(0x0521, {static_cast<int>(bytes.size())}, tail);  // TEXTOUT
  }
  Wmf& Rectangle(int left, int top, int right, int bottom) {
    return Record(0x041B, {bottom, right, top, left});
  }

  QByteArray Bytes() const {
    QByteArray placeable;
    Append32(placeable, 0x9AC6CDD7U);
    for (const int word : {0, 0, 0, Width, Height, 96, 0, 0}) Append16(placeable, word);
    quint16 sum = 0;
    for (int i = 0; i < 10; ++i) sum ^= qFromLittleEndian<quint16>(placeable.constData() + 2 * i);
    Append16(placeable, sum);
    const QByteArray end = QByteArray::fromHex("030000000000");
    QByteArray header;
    for (const int word : {1, 9, 0x0300}) Append16(header, word);
    Append32(header, 9 + (Records.size() + end.size()) / 2);
    Append16(header, Objects);
    Append32(header, Largest);
    Append16(header, 0);
    return placeable + header + Records + end;
  }

 private:
  int Width;
  int Height;
  QByteArray Records;
  int Objects = 0;
  qsizetype Largest = 3;
};

constexpr int kBlackBrush = 4;

bool IsDark(QRgb pixel) { return qGray(pixel) < 100; }

TEST(MetafileDrawing, AnEmfWithClippingIsDrawn) {
  // Office and GDI clip nearly everything they draw: a clip rectangle, then a black box inside it.
  const QByteArray emf =
      Emf(100, 60).IntersectClip(0, 0, 100, 60).SelectStock(kBlackBrush).Rectangle(20, 20, 80, 40).Bytes();
  const Result<QImage> picture = DrawMetafileBytes(emf);
  ASSERT_TRUE(picture) << picture.Error().Reason.toStdString();
  EXPECT_NEAR(picture->width(), 100, 1);
  EXPECT_NEAR(picture->height(), 60, 1);
  EXPECT_TRUE(IsDark(picture->pixel(50, 30)));
  EXPECT_FALSE(IsDark(picture->pixel(10, 10)));
}

TEST(MetafileDrawing, AnEmfIsDrawnWhereItsMappingPutsIt) {
  // Each draws a black box at (20, 20)-(80, 40) of its 100 by 60 pixels.
  constexpr int kText = 1;
  constexpr int kAnisotropic = 8;
  struct Case {
    const char* Name;
    Emf File;
  };
  const auto black = [](Emf emf) { return emf.SelectStock(kBlackBrush); };
  const std::array cases{
      Case{"window origin", black(Emf(100, 60).WindowOrigin(50, 30)).Rectangle(70, 50, 130, 70)},
      Case{"viewport origin", black(Emf(100, 60).ViewportOrigin(-10, -10)).Rectangle(30, 30, 90, 50)},
      // The default mode ignores extents, also those set before it came back with a saved state.
      Case{"ignored extents",
           black(Emf(100, 60).MapMode(kText).WindowOrigin(50, 30).WindowExtent(500, 500).ViewportExtent(7, 7))
               .Rectangle(70, 50, 130, 70)},
      Case{"restored mode", black(Emf(100, 60)
                                      .WindowOrigin(50, 30)
                                      .SaveDc()
                                      .MapMode(kAnisotropic)
                                      .WindowExtent(200, 120)
                                      .ViewportExtent(100, 60)
                                      .RestoreDc()
                                      .WindowExtent(500, 500))
                                .Rectangle(70, 50, 130, 70)},
      Case{"scaled", black(Emf(100, 60)
                               .MapMode(kAnisotropic)
                               .WindowOrigin(100, 60)
                               .WindowExtent(200, 120)
                               .ViewportExtent(100, 60))
                         .Rectangle(140, 100, 260, 140)},
  };
  for (const auto& [name, file] : cases) {
    SCOPED_TRACE(name);
    const Result<QImage> picture = DrawMetafileBytes(file.Bytes());
    ASSERT_TRUE(picture) << picture.Error().Reason.toStdString();
    EXPECT_FALSE(IsDark(picture->pixel(16, 16)));
    EXPECT_TRUE(IsDark(picture->pixel(24, 24)));
    EXPECT_TRUE(IsDark(picture->pixel(76, 36)));
    EXPECT_FALSE(IsDark(picture->pixel(84, 44)));
  }
}

TEST(MetafileDrawing, RealEmfWithAWindowOriginIsWhole) {
  const QString path = ExtraSamplePath("vector_image.emf");
  if (path.isEmpty()) GTEST_SKIP() << "TOVAMI_EXTRA_SAMPLES is not set";
  const Result<QImage> picture = DrawMetafileBytes(FileBytes(path));
  ASSERT_TRUE(picture) << picture.Error().Reason.toStdString();
  // Four circles touch the picture's edges: ink in every tenth at each side, where the right and bottom
  // ones were cut off and the left and top tenths stayed white.
  const auto inked = [&](const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (IsDark(picture->pixel(x, y))) return true;
    return false;
  };
  const int width = picture->width();
  const int height = picture->height();
  EXPECT_TRUE(inked({0, 0, width / 10, height}));
  EXPECT_TRUE(inked({0, 0, width, height / 10}));
  EXPECT_TRUE(inked({width - width / 10, 0, width / 10, height}));
  EXPECT_TRUE(inked({0, height - height / 10, width, height / 10}));
}

TEST(MetafileDrawing, RealEmfWithClippingIsDrawn) {
  const QString path = ExtraSamplePath("test-067.emf");
  if (path.isEmpty()) GTEST_SKIP() << "TOVAMI_EXTRA_SAMPLES is not set";
  const Result<QImage> picture = DrawMetafileBytes(FileBytes(path));
  ASSERT_TRUE(picture) << picture.Error().Reason.toStdString();
  // The frame: 165.1 by 123.83 mm.
  EXPECT_NEAR(picture->width(), 624, 2);
  EXPECT_NEAR(picture->height(), 468, 2);
}

TEST(MetafileDrawing, APatternBrushFillsWithItsBitmap) {
  // Forms fill their boxes with a light grey pattern brush; it was painted as a black block.
  const QByteArray wmf =
      Wmf(100, 60).DibPatternBrush(8, qRgb(0xC0, 0xC0, 0xC0)).Select(0).Rectangle(20, 20, 80, 40).Bytes();
  const Result<QImage> picture = DrawMetafileBytes(wmf);
  ASSERT_TRUE(picture) << picture.Error().Reason.toStdString();
  ASSERT_EQ(picture->size(), QSize(100, 60));
  EXPECT_EQ(picture->pixel(50, 30), qRgb(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(picture->pixel(10, 10), qRgb(0xFF, 0xFF, 0xFF));
}

TEST(MetafileDrawing, AWmfDrawsWhereItsFrameSays) {
  // The drawing starts a fifth into its frame; it was moved to the picture's corner.
  const QByteArray wmf =
      Wmf(100, 60).SolidBrush(qRgb(0, 0, 0xFF)).Select(0).Rectangle(20, 20, 80, 40).Bytes();
  const Result<QImage> picture = DrawMetafileBytes(wmf);
  ASSERT_TRUE(picture) << picture.Error().Reason.toStdString();
  ASSERT_EQ(picture->size(), QSize(100, 60));
  EXPECT_EQ(picture->pixel(16, 16), qRgb(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(picture->pixel(24, 24), qRgb(0, 0, 0xFF));
  EXPECT_EQ(picture->pixel(76, 36), qRgb(0, 0, 0xFF));
  EXPECT_EQ(picture->pixel(84, 44), qRgb(0xFF, 0xFF, 0xFF));
}

TEST(MetafileDrawing, AWmfCarryingAnEmfDrawsTheEmf) {
  // The WMF's own records paint a black block where the EMF beside them holds the picture.
  const QByteArray emf = FileBytes(SamplePath("pictures/japanese-text.emf"));
  const Result<QImage> expected = DrawMetafileBytes(emf);
  ASSERT_TRUE(expected) << expected.Error().Reason.toStdString();
  const QByteArray wmf =
      Wmf(192, 48).EmbeddedEmf(emf, 200).SolidBrush(qRgb(0, 0, 0)).Select(0).Rectangle(0, 0, 192, 48).Bytes();
  const Result<QImage> picture = DrawMetafileBytes(wmf);
  ASSERT_TRUE(picture) << picture.Error().Reason.toStdString();
  EXPECT_EQ(*picture, *expected);
}

TEST(MetafileDrawing, AnEmfPatternBrushIsDrawnLight) {
  const QByteArray emf = Emf(100, 60).LightPatternBrush(1).Select(1).Rectangle(20, 20, 80, 40).Bytes();
  const Result<QImage> picture = DrawMetafileBytes(emf);
  ASSERT_TRUE(picture) << picture.Error().Reason.toStdString();
  // Seven of eight pixels white: the pattern's mean grey, where it was a black block.
  EXPECT_NEAR(qGray(picture->pixel(50, 30)), 223, 4);
  EXPECT_EQ(picture->pixel(10, 10), qRgb(0xFF, 0xFF, 0xFF));
}

// The share of pixels that differ clearly between two pictures of one size.
double Differing(const QImage& one, const QImage& other) {
  qint64 differing = 0;
  for (int y = 0; y < one.height(); ++y)
    for (int x = 0; x < one.width(); ++x)
      if (std::abs(qGray(one.pixel(x, y)) - qGray(other.pixel(x, y))) > 64) ++differing;
  return double(differing) / (qint64{one.width()} * one.height());
}

TEST(MetafileDrawing, TextsAreReadInTheirFontsCharacterSet) {
  constexpr int kShiftJis = 128;
  struct Case {
    const char* Name;
    int Charset;
    QByteArray Face;
    QByteArray Bytes;
    QByteArray ShiftJis;  // the same characters in Shift-JIS
  };
  const auto cases = std::to_array<Case>({
      {"GB2312", 134, "SimSun", "\xD6\xD0\xCE\xC4\xCA\xFD\xD1\xA7",
       "\x92\x86\x95\xB6\x90\x94\x8A\x77"},                                              // 中文数学
      {"Big5", 136, "MingLiU", "\xA4\xA4\xA4\xE5", "\x92\x86\x95\xB6"},                  // 中文
      {"Hangul", 129, "Gulim", "\xA5\xC1\xA5\xC2\xA5\xC3", "\x83\x9F\x83\xA0\x83\xA1"},  // ΑΒΓ
      {"Cyrillic", 204, "Arial", "\xCC\xEE\xF1\xEA\xE2\xE0",
       "\x84\x4D\x84\x80\x84\x83\x84\x7B\x84\x72\x84\x70"},  // Москва
      // Equations set their Greek letters, sums and brackets in the Symbol font.
      {"Symbol", 2, "Symbol", "a\xE5(\x7B", "\x83\xBF\x87\x94(\x7B"},  // α∑({
  });
  for (const auto& [name, charset, face, bytes, shiftJis] : cases) {
    SCOPED_TRACE(name);
    // The Symbol font's characters, made Unicode, come in a serif face.
    const QByteArray reference = charset == 2 ? QByteArray("serif") : face;
    const Result<QImage> picture =
        DrawMetafileBytes(Wmf(300, 60).Font(30, charset, face).Select(0).Text(10, 10, bytes).Bytes());
    const Result<QImage> expected = DrawMetafileBytes(
        Wmf(300, 60).Font(30, kShiftJis, reference).Select(0).Text(10, 10, shiftJis).Bytes());
    ASSERT_TRUE(picture) << picture.Error().Reason.toStdString();
    ASSERT_TRUE(expected) << expected.Error().Reason.toStdString();
    ASSERT_EQ(picture->size(), expected->size());
    QImage blank(expected->size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_GT(Differing(*expected, blank), 0.02);
    EXPECT_LT(Differing(*picture, *expected), 0.01);
  }
}

TEST(MetafileDrawing, SymbolFontTextsOfAnEmfAreDrawn) {
  // Word's equations write the Symbol font's characters from U+F020, or as their bare codes.
  const QString symbol = QString(QChar(0xF061)) + QChar(0xF0E5) + QChar(0xF0EC) + "a" + QChar(0xE5) + "(";
  const QString unicode =
      QString(QChar(0x03B1)) + QChar(0x2211) + QChar(0x23A7) + QChar(0x03B1) + QChar(0x2211) + "(";
  const Result<QImage> picture =
      DrawMetafileBytes(Emf(300, 60).Font(1, 30, 2, "Symbol").Select(1).Text(10, 10, symbol).Bytes());
  const Result<QImage> expected =
      DrawMetafileBytes(Emf(300, 60).Font(1, 30, 0, "serif").Select(1).Text(10, 10, unicode).Bytes());
  ASSERT_TRUE(picture) << picture.Error().Reason.toStdString();
  ASSERT_TRUE(expected) << expected.Error().Reason.toStdString();
  ASSERT_EQ(picture->size(), expected->size());
  EXPECT_LT(Differing(*picture, *expected), 0.01);
}

// The leftmost and rightmost columns with ink, or (-1, -1).
std::pair<int, int> InkedColumns(const QImage& image) {
  int left = -1;
  int right = -1;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (IsDark(image.pixel(x, y))) {
        if (left < 0) left = x;
        right = x;
        break;
      }
  return {left, right};
}

TEST(MetafileDrawing, AnEmfTextKeepsToItsAdvances) {
  // A condensed label: five W of a 20-pixel font, 6 pixels apart, where the font's own W is wider.
  constexpr int kLeft = 0;
  constexpr int kRight = 2;
  constexpr int kCentre = 6;
  struct Case {
    const char* Name;
    int Align;
    int X;
  };
  for (const auto& [name, align, x] :
       {Case{"left", kLeft, 20}, Case{"centre", kCentre, 35}, Case{"right", kRight, 50}}) {
    SCOPED_TRACE(name);
    const QByteArray emf =
        Emf(200, 40).Font(1, 20, 0, "Arial").Select(1).TextAlign(align).Text(x, 10, "WWWWW", 6).Bytes();
    const Result<QImage> picture = DrawMetafileBytes(emf);
    ASSERT_TRUE(picture) << picture.Error().Reason.toStdString();
    const auto [left, right] = InkedColumns(*picture);
    // The advances run from 20 to 50 and the last W a glyph's width beyond its place, 44; in the font's own
    // widths the text would reach past 100.
    EXPECT_NEAR(left, 20, 3);
    EXPECT_GT(right, 50);
    EXPECT_LT(right, 70);
  }
}

TEST(MetafileDrawing, AnAnisotropicWmfKeepsItsFrameAndCentresItsTexts) {
  // A window of 400 by 100 units on a frame of as many pixels: a box in its middle, and a text centred on
  // the frame's middle. The box filled the whole picture, and the text started too far to the left.
  constexpr int kCentre = 6;
  const QByteArray wmf = Wmf(400, 100)
                             .Anisotropic(400, 100)
                             .SolidBrush(qRgb(0, 0, 0xFF))
                             .Select(0)
                             .Rectangle(100, 60, 300, 90)
                             .Font(30, 0, "Arial")
                             .Select(1)
                             .TextAlign(kCentre)
                             .Text(200, 10, "MMMM")
                             .Bytes();
  const Result<QImage> picture = DrawMetafileBytes(wmf);
  ASSERT_TRUE(picture) << picture.Error().Reason.toStdString();
  ASSERT_EQ(picture->size(), QSize(400, 100));
  EXPECT_EQ(picture->pixel(90, 75), qRgb(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(picture->pixel(110, 75), qRgb(0, 0, 0xFF));
  EXPECT_EQ(picture->pixel(290, 75), qRgb(0, 0, 0xFF));
  EXPECT_EQ(picture->pixel(310, 75), qRgb(0xFF, 0xFF, 0xFF));
  const auto [left, right] = InkedColumns(picture->copy(0, 0, 400, 50));
  ASSERT_GE(left, 0);
  EXPECT_NEAR((left + right) / 2.0, 200, 4);
}

TEST(MetafileDrawing, RealAnisotropicWmfKeepsItsMargins) {
  const QString path = ExtraSamplePath("fulltest.wmf");
  if (path.isEmpty()) GTEST_SKIP() << "TOVAMI_EXTRA_SAMPLES is not set";
  const Result<QImage> picture = DrawMetafileBytes(FileBytes(path));
  ASSERT_TRUE(picture) << picture.Error().Reason.toStdString();
  // Eleven by eight and a half inches, the chart inside its margins, where it was stretched to the edges.
  ASSERT_EQ(picture->size(), QSize(1056, 816));
  const auto [left, right] = InkedColumns(*picture);
  EXPECT_GT(left, 20);
  EXPECT_LT(right, 1056 - 20);
  EXPECT_FALSE(IsDark(picture->pixel(5, 40)));
}

TEST(MetafileDrawing, RealPatternBrushesAreNotBlack) {
  const QString path = ExtraSamplePath("60677.wmf");
  if (path.isEmpty()) GTEST_SKIP() << "TOVAMI_EXTRA_SAMPLES is not set";
  const Result<QImage> picture = DrawMetafileBytes(FileBytes(path));
  ASSERT_TRUE(picture) << picture.Error().Reason.toStdString();
  // The EMF that the WMF carries, at the size of its frame.
  ASSERT_EQ(picture->size(), QSize(1500, 1012));
  // The left end of the box プログラム製造 of phase II, beside its label: a light pattern.
  int light = 0;
  for (int y = 922; y < 930; ++y)
    for (int x = 682; x < 690; ++x) light += qGray(picture->pixel(x, y)) > 128 ? 1 : 0;
  EXPECT_GT(light, 32);
}

}  // namespace
}  // namespace tovami

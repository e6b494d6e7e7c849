// Metafiles drawn as the system draws them: small files written here record by record, each showing one
// thing that real pictures from Office and other writers do.

#include <gtest/gtest.h>

#include <QtEndian>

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

  Emf& Record(int type, const QList<qint64>& values) {
    QByteArray record;
    Append32(record, type);
    Append32(record, 8 + 4 * values.size());
    for (const qint64 value : values) Append32(record, value);
    Records += record;
    ++Count;
    return *this;
  }

  Emf& IntersectClip(int left, int top, int right, int bottom) {
    return Record(30, {left, top, right, bottom});
  }
  Emf& SelectStock(int object) { return Record(37, {0x80000000LL | object}); }
  Emf& Rectangle(int left, int top, int right, int bottom) { return Record(43, {left, top, right, bottom}); }
  Emf& WindowOrigin(int x, int y) { return Record(10, {x, y}); }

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

TEST(MetafileDrawing, RealEmfWithClippingIsDrawn) {
  const QString path = ExtraSamplePath("test-067.emf");
  if (path.isEmpty()) GTEST_SKIP() << "TOVAMI_EXTRA_SAMPLES is not set";
  const Result<QImage> picture = DrawMetafileBytes(FileBytes(path));
  ASSERT_TRUE(picture) << picture.Error().Reason.toStdString();
  // The frame: 165.1 by 123.83 mm.
  EXPECT_NEAR(picture->width(), 624, 2);
  EXPECT_NEAR(picture->height(), 468, 2);
}

}  // namespace
}  // namespace tovami

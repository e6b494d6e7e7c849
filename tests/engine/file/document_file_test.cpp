/*
 * Encodes and decodes documents as document files and as snapshots and checks that what is written
 * comes back. Samples are read, written again and compared byte for byte, and Planted overwrites
 * single numbers at the offsets below to make damaged files and files with appended records. A
 * snapshot keeps each character and the deleted pictures but drops the bitmaps; a document file
 * keeps the bitmaps but leaves out deleted pictures and characters that Shift-JIS lacks. Decoded
 * and Encoded are for input that must succeed; tests that expect a refusal call DecodeDocument or
 * EncodeDocument themselves.
 */
#include "engine/file/document_file.h"

#include <gmock/gmock.h>

#include <QRandomGenerator>
#include <QtEndian>

#include <array>
#include <limits>
#include <variant>

#include "support/printers.h"
#include "support/samples.h"

namespace tovami {
namespace {

using Kind = DocumentFileKind;
using testing::ElementsAre;

QByteArray SampleBytes(const QString& name) { return FileBytes(SamplePath("documents/" + name)); }

Document Decoded(QByteArrayView bytes, Kind kind = Kind::Document) {
  const auto document = DecodeDocument(bytes, kind);
  // The message is evaluated only when the check fails, so Error() is not asked of a good result.
  // The test then goes on with an empty document.
  EXPECT_TRUE(document) << document.Error().Reason.toStdString();
  return document ? *document : Document{};
}

QByteArray Encoded(const Document& document, Kind kind = Kind::Document) {
  const auto bytes = EncodeDocument(document, kind);
  EXPECT_TRUE(bytes) << bytes.Error().Reason.toStdString();
  return bytes ? *bytes : QByteArray();
}

// What a snapshot gives back: everything but the bitmaps.
Document WithoutBitmaps(Document document) {
  for (PictureRecord& picture : document.Pictures) picture.Image = QImage();
  return document;
}

QImage Pixels(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  // Red follows the column and green the row, so swapped axes, shifted rows or exchanged colours
  // change the picture. qRgb keeps the low 8 bits of each value, so the products may pass 255.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 7, y * 13, (x + y) % 256));
  return image;
}

PictureRecord Picture(QImage image) {
  PictureRecord picture{.Kind = "P", .InUse = true, .Index = 1, .Width = 900, .Height = 600};
  // The size has to be read before the image is moved away. A width of 32768 does not fit the
  // 16-bit field and becomes -32768.
  picture.PixelWidth = static_cast<std::int16_t>(image.width());
  picture.PixelHeight = static_cast<std::int16_t>(image.height());
  picture.Image = std::move(image);
  return picture;
}

// Offsets in class-25.kvz, whose 99 item names are empty.
constexpr qsizetype kZoom = 2;
constexpr qsizetype kPaperHeight = 10;
constexpr qsizetype kPaperWidth = 14;
constexpr qsizetype kLeftMargin = 20;
constexpr qsizetype kPatternCount = 52;
constexpr qsizetype kItemCountOfPattern1 = 56;
constexpr qsizetype kRowsOfPattern1 = 78;
// The sum is 1934. Seven 16-bit counts follow in the order named, so each constant below adds 2
// bytes for every count before its own; the lines, third in the row, are at + 4.
constexpr qsizetype kCounts =
    326 + 1608;  // pictures, reserved, lines, boxes, comments, appended boxes and lines
constexpr qsizetype kPictureCount = kCounts;
constexpr qsizetype kLineCount = kCounts + 4;
constexpr qsizetype kBoxCount = kCounts + 6;
constexpr qsizetype kExtraBoxCount = kCounts + 10;
constexpr qsizetype kExtraLineCount = kCounts + 12;
constexpr qsizetype kFirstBox = 1996;
// A box record begins with its Kind as text, a 16-bit length and the single byte "B". These are
// the 3 bytes skipped here before the fixed fields.
constexpr qsizetype kFirstBoxShape = kFirstBox + 3 + 4;
constexpr qsizetype kFirstBoxLeft = kFirstBox + 3 + 24;
constexpr qsizetype kFirstBoxPattern = kFirstBox + 3 + 40;
constexpr qsizetype kFirstCellFontCode = kFirstBox + qsizetype{25} * 51 + 3 + 24;  // after 25 boxes
constexpr qsizetype kFirstCellFontSize = kFirstCellFontCode + 2 + 2 + 15;
constexpr qsizetype kLastLinePenWidth = 19482 - 47 + 3 + 12;
constexpr qsizetype kLastLinePenStyle = kLastLinePenWidth + 4;
// In every-record.kvz, whose header is 4 bytes longer, and whose one picture of 80 x 48 pixels ends the file.
constexpr qsizetype kOnePictureCount = kPictureCount + 4;
// Counted back from the end of the file at 35024: the pixels take 80 x 48 x 4 = 15360 bytes and
// the width stands 10 bytes before them, which gives 19654.
constexpr qsizetype kPictureWidth = 35024 - qsizetype{80} * 48 * 4 - 10;

using Value = std::variant<std::int16_t, std::int32_t, float>;

// The type held by the variant decides how many bytes are overwritten, 2 or 4, so a value must be
// given in the exact type of its field. The array is taken by value, so the caller's bytes stay as
// they are. The offset is not checked against the size.
QByteArray Planted(QByteArray bytes, qsizetype offset, Value value) {
  std::visit([&](auto number) { qToLittleEndian(number, bytes.data() + offset); }, value);
  return bytes;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST(DocumentFile, SamplesAreWrittenBackToTheirOwnBytes) {
  for (const auto* name : {"class-25.kvz", "every-record.kvz", "school-150.kvz"}) {
    SCOPED_TRACE(name);
    const QByteArray bytes = SampleBytes(name);
    ASSERT_FALSE(bytes.isEmpty());
    const Document document = Decoded(bytes);
    // Comparing bytes is stricter than comparing documents: a field that the reader drops or
    // rounds shows up here.
    EXPECT_EQ(Encoded(document), bytes);

    const QByteArray snapshot = Encoded(document, Kind::Snapshot);
    EXPECT_EQ(Decoded(snapshot, Kind::Snapshot), WithoutBitmaps(document));
  }

  const Document school = Decoded(SampleBytes("school-150.kvz"));
  EXPECT_EQ(school.Boxes.Count(), 150);
  EXPECT_EQ(school.Lines.Count(), 169);
  EXPECT_EQ(school.Boxes(150).Cell(1).Text, "木村樹");
  EXPECT_FALSE(school.Header.Portrait);

  const Document every = Decoded(SampleBytes("every-record.kvz"));
  EXPECT_EQ(every.Header.ItemNames[2][2], "学年");
  EXPECT_EQ(every.Comments(1).Text, "三年二組 連絡網\r\n不在のときは次の人へ");
  EXPECT_EQ(every.Comments(1).LineSpacing, 50);
  ASSERT_EQ(every.Pictures.Count(), 1);
  EXPECT_EQ(every.Pictures(1).Image.size(), QSize(80, 48));
  EXPECT_EQ(every.Pictures(1).Image.format(), QImage::Format_RGB32);
  EXPECT_EQ(every.Boxes(1).BorderWidth, 2);
  EXPECT_EQ(every.Lines(4).PenStyle, LineStyle::Double);

  // With no records the file is the header alone.
  EXPECT_EQ(Encoded(Document{}).size(), 1996);
}

TEST(DocumentFile, AppendedBoxesAndLinesOfTheEarlierLayoutAreFoldedIn) {
  // The earlier layout stores boxes 24 and 25 and lines 30 to 32 as appended records; written again they
  // are ordinary ones, and the lines remember their appended numbers.
  const Document earlier = Decoded(SampleBytes("earlier-layout.kvz"));
  Document expected = Decoded(SampleBytes("class-25.kvz"));
  for (int number = 30; number <= 32; ++number)
    expected.Lines(number).ExtraIndex = static_cast<std::int16_t>(number);
  EXPECT_EQ(earlier, expected);
  EXPECT_EQ(Encoded(earlier), Encoded(expected));

  // Appended boxes and lines get their numbers and kinds; the cells of an appended box their box number,
  // unless they were never laid out.
  Document document;
  for (int number = 1; number <= 5; ++number) {
    BoxRecord box{.Kind = number > 3 ? "X" : "B", .InUse = true, .Index = 0};
    // 9 is the number of none of these boxes, so it shows whether folding has replaced it.
    box.Cell(1).BoxNo = 9;
    document.Boxes.Add(box);
  }
  for (int number = 1; number <= 3; ++number) document.Lines.Add({.Kind = "X", .Index = 7});
  QByteArray bytes = Encoded(document);
  // The records of a kind lie one after another, so splitting the counts, 5 boxes into 3 + 2 and 3
  // lines into 1 + 2, turns the last ones into appended records without moving a byte.
  bytes = Planted(bytes, kBoxCount, std::int16_t{3});
  bytes = Planted(bytes, kExtraBoxCount, std::int16_t{2});
  bytes = Planted(bytes, kLineCount, std::int16_t{1});
  bytes = Planted(bytes, kExtraLineCount, std::int16_t{2});

  const Document folded = Decoded(bytes);
  ASSERT_EQ(folded.Boxes.Count(), 5);
  ASSERT_EQ(folded.Lines.Count(), 3);
  for (int number = 1; number <= 5; ++number) {
    SCOPED_TRACE(number);
    const BoxRecord& box = folded.Boxes(number);
    EXPECT_EQ(box.Kind, "B");
    EXPECT_EQ(box.Index, number > 3 ? number : 0);
    EXPECT_EQ(box.Cell(1).BoxNo, number > 3 ? number : 9);
    EXPECT_EQ(box.Cell(2).BoxNo, 0);
  }
  EXPECT_EQ(folded.Lines(1).Kind, "X");
  EXPECT_EQ(folded.Lines(1).ExtraIndex, 0);
  EXPECT_EQ(folded.Lines(3).Kind, "L");
  EXPECT_EQ(folded.Lines(3).ExtraIndex, 3);
  // A folded line keeps its stored Index and notes its place in ExtraIndex, whereas a folded box
  // has its Index overwritten.
  EXPECT_EQ(folded.Lines(3).Index, 7);

  // Written again, nothing is appended.
  const QByteArray again = Encoded(folded);
  EXPECT_EQ(qFromLittleEndian<std::int16_t>(again.data() + kBoxCount), 5);
  EXPECT_EQ(qFromLittleEndian<std::int16_t>(again.data() + kExtraBoxCount), 0);
  EXPECT_EQ(qFromLittleEndian<std::int16_t>(again.data() + kExtraLineCount), 0);
}

TEST(DocumentFile, SnapshotKeepsEveryCharacterAndDeletedPictures) {
  Document document = Decoded(SampleBytes("every-record.kvz"));
  document.Boxes(1).Cell(1).Text = "𠮷田";
  document.Comments(1).FontName = "Noto Sans CJK 𠮷";
  document.Pictures(1).InUse = false;
  document.Pictures.Add(Picture(Pixels(5, 3)));

  const Document restored = Decoded(Encoded(document, Kind::Snapshot), Kind::Snapshot);
  EXPECT_EQ(restored, WithoutBitmaps(document));
  ASSERT_EQ(restored.Pictures.Count(), 2);
  EXPECT_FALSE(restored.Pictures(1).InUse);

  // A document file leaves the deleted picture out and puts "?" for what Shift-JIS lacks.
  EXPECT_EQ(CharactersLackingInDocument(document), QStringList({"𠮷"}));
  const Document reopened = Decoded(Encoded(document));
  // The lacking character takes two UTF-16 units but must give one "?", not two.
  EXPECT_EQ(reopened.Boxes(1).Cell(1).Text, "?田");
  EXPECT_EQ(reopened.Comments(1).FontName, "Noto Sans CJK ?");
  ASSERT_EQ(reopened.Pictures.Count(), 1);
  // Picture() gave the added picture Index 1, so it compares equal in its new first place.
  EXPECT_EQ(reopened.Pictures(1), document.Pictures(2));
}

TEST(DocumentFile, PixelsAreRedFirstAndComeBackOpaque) {
  QImage image(3, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, qRgba(0x11, 0x22, 0x33, 0xFF));
  image.setPixel(1, 0, qRgba(0xAA, 0xBB, 0xCC, 0xFF));
  image.setPixel(2, 0, qRgba(0, 0, 0, 0));
  Document document;
  document.Pictures.Add(Picture(image));
  document.Pictures(1).PixelWidth = 999;  // the bitmap's own size is stored

  QByteArray bytes = Encoded(document);
  // A pixel is red, green, blue and a zero byte, and the transparent pixel has become white. The
  // explicit length is needed because the literal contains zero bytes, where QByteArray would
  // otherwise stop.
  EXPECT_EQ(bytes.right(12), QByteArray("\x11\x22\x33\0\xAA\xBB\xCC\0\xFF\xFF\xFF\0", 12));
  EXPECT_EQ(qFromLittleEndian<std::int16_t>(bytes.data() + bytes.size() - 12 - 10), 3);

  // The pixels are the last 12 bytes, so this is the fourth byte of the first pixel. Were it read
  // as alpha, the colours checked below could change.
  bytes[bytes.size() - 9] = '\x7F';  // a top byte is not alpha
  const QImage read = Decoded(bytes).Pictures(1).Image;
  EXPECT_EQ(read.format(), QImage::Format_RGB32);
  EXPECT_THAT(std::vector({read.pixel(0, 0), read.pixel(1, 0), read.pixel(2, 0)}),
              ElementsAre(qRgb(0x11, 0x22, 0x33), qRgb(0xAA, 0xBB, 0xCC), qRgb(0xFF, 0xFF, 0xFF)));

  const QImage large = Pixels(1000, 37);
  document.Pictures(1) = Picture(large);
  EXPECT_EQ(Decoded(Encoded(document)).Pictures(1).Image, large);
}

TEST(DocumentFile, WriterRefusesWhatTheFormatCannotHold) {
  const auto withText = [](const QString& text) {
    Document document;
    document.Boxes.Add({.Kind = "B", .InUse = true, .Index = 1});
    document.Boxes(1).Cell(3).Text = text;
    return document;
  };
  // 16383 x 2 + 1 = 32767 is the most a signed 16-bit length can hold. One more character is too
  // many for a document file, while a snapshot still takes it.
  const QString longest = QString(16383, u'あ') + 'a';  // 32767 bytes in Shift-JIS
  EXPECT_TRUE(EncodeDocument(withText(longest), Kind::Document));
  EXPECT_TRUE(EncodeDocument(withText(longest + 'a'), Kind::Snapshot));

  Document wide;
  wide.Pictures.Add(Picture(QImage(32768, 1, QImage::Format_RGB32)));
  // The same width passes when the picture is not written at all, as a deleted one, or when its
  // bitmap is left out, as in a snapshot.
  Document deletedWide = wide;
  deletedWide.Pictures(1).InUse = false;
  EXPECT_TRUE(EncodeDocument(deletedWide, Kind::Document));
  EXPECT_TRUE(EncodeDocument(wide, Kind::Snapshot));

  Document crowded;
  // One more line than a signed 16-bit count can hold.
  crowded.Lines.Resize(32768);

  struct Refused {
    const char* what;
    Document document;
  };
  const auto refused = std::to_array<Refused>({
      {"text of 32768 bytes", withText(longest + 'a')},
      {"picture of 32768 pixels across", wide},
      {"32768 lines", crowded},
  });
  for (const auto& [what, document] : refused) {
    SCOPED_TRACE(what);
    const auto bytes = EncodeDocument(document, Kind::Document);
    ASSERT_FALSE(bytes);
    EXPECT_FALSE(bytes.Error().Reason.isEmpty());
  }
}

TEST(DocumentFile, DamagedFilesAreRefused) {
  const QByteArray good = SampleBytes("class-25.kvz");
  const QByteArray withPicture = SampleBytes("every-record.kvz");
  const QString damaged = "ファイルが壊れています。";
  const QString cutShort = "ファイルが途中で切れています。";
  const QString badPaper = "用紙の大きさが正しくありません。";
  const QString badZoom = "表示倍率が正しくありません。";

  // bytes and reason refer to the variables above. A temporary in their place would be gone before
  // the loop reads it.
  struct Fault {
    const char* what;
    const QByteArray& bytes;
    qsizetype offset;
    Value value;
    const QString& reason;
  };
  // A possible count that outruns the data is reported as cut short, an impossible one as damage.
  // Zoom and paper have reasons of their own, though extreme values still count as damage: zoom 11
  // is a bad zoom, 1e30 is damage. The file has 25 boxes, so 32767 - 24 = 32743 appended ones make
  // 32768, one past the limit.
  const auto faults = std::to_array<Fault>({
      {"negative box count", good, kBoxCount, std::int16_t{-1}, damaged},
      {"huge box count", good, kBoxCount, std::int16_t{32767}, cutShort},
      {"folded boxes past 32767", good, kExtraBoxCount, std::int16_t{32767 - 24}, damaged},
      {"negative appended lines", good, kExtraLineCount, std::int16_t{-3}, damaged},
      {"huge picture count", good, kPictureCount, std::int16_t{20000}, cutShort},
      {"11 patterns", good, kPatternCount, std::int16_t{11}, damaged},
      {"9 cells in a pattern", good, kItemCountOfPattern1, std::int16_t{9}, damaged},
      {"negative rows of a pattern", good, kRowsOfPattern1, std::int16_t{-1}, damaged},
      {"margin not a number", good, kLeftMargin, kNaN, damaged},
      {"infinite paper", good, kPaperHeight, kInfinity, damaged},
      {"paper without width", good, kPaperWidth, 0.0F, badPaper},
      {"paper of 4 m", good, kPaperHeight, 4000 * 56.7F, badPaper},
      {"zoom 1e30", good, kZoom, 1e30F, damaged},
      {"zoom 0", good, kZoom, 0.0F, badZoom},
      {"zoom -1", good, kZoom, -1.0F, badZoom},
      {"zoom 11", good, kZoom, 11.0F, badZoom},
      {"box of pattern 11", good, kFirstBoxPattern, std::int16_t{11}, damaged},
      {"box of pattern -1", good, kFirstBoxPattern, std::int16_t{-1}, damaged},
      {"box far off the paper", good, kFirstBoxLeft, 2e6F, damaged},
      {"negative text length", good, kFirstBox, std::int16_t{-1}, damaged},
      {"text longer than the file", good, kFirstBox, std::int16_t{30000}, cutShort},
      {"font name of an unknown type", good, kFirstCellFontCode, std::int16_t{3}, damaged},
      {"negative font size", good, kFirstCellFontSize, -9.0F, damaged},
      {"negative pen", good, kLastLinePenWidth, std::int32_t{-2}, damaged},
      {"pen of a million pixels", good, kLastLinePenWidth, std::int32_t{1'000'000}, damaged},
      {"pixel block longer than the file", withPicture, kPictureWidth, std::int16_t{32767}, cutShort},
      {"negative picture width", withPicture, kPictureWidth, std::int16_t{-80}, damaged},
      {"picture count past the records", withPicture, kOnePictureCount, std::int16_t{2}, cutShort},
  });
  for (const auto& [what, bytes, offset, value, reason] : faults) {
    SCOPED_TRACE(what);
    const auto document = DecodeDocument(Planted(bytes, offset, value), Kind::Document);
    ASSERT_FALSE(document);
    // Comparing the reason, and not just the refusal, shows that the planted value was caught by
    // the check meant for it.
    EXPECT_EQ(document.Error().Reason, reason);
  }

  // Values that the program does not know but can keep are kept, to the byte.
  struct Kept {
    const char* what;
    qsizetype offset;
    Value value;
  };
  const auto kept = std::to_array<Kept>({
      {"unlisted zoom", kZoom, 0.8F},
      {"unlisted paper code", 6, std::int16_t{77}},
      {"unknown box shape", kFirstBoxShape, std::int16_t{9}},
      {"unknown pen style", kLastLinePenStyle, std::int16_t{7}},
  });
  for (const auto& [what, offset, value] : kept) {
    SCOPED_TRACE(what);
    const QByteArray bytes = Planted(good, offset, value);
    EXPECT_EQ(Encoded(Decoded(bytes)), bytes);
  }
  // Bytes after the last record are ignored, not refused.
  EXPECT_EQ(Decoded(good + QByteArray(100, 'x')), Decoded(good));
}

TEST(DocumentFile, EveryShortenedOrScrambledFileIsRefusedOrReadWhole) {
  const QByteArray document = SampleBytes("every-record.kvz");
  const QByteArray snapshot = Encoded(Decoded(document), Kind::Snapshot);
  for (const auto& [bytes, kind] :
       {std::pair{document, Kind::Document}, std::pair{snapshot, Kind::Snapshot}}) {
    // Every cut through the header and the first records, and a sample of the rest, the last records too.
    for (qsizetype size = 0; size < bytes.size(); size += size < 4096 || size > bytes.size() - 200 ? 1 : 29) {
      // The size stays below the full length, so even one missing byte must be reported as a cut
      // and not as damage. The assertions end the test at the first failure, which spares
      // thousands of repeated messages.
      const auto shortened = DecodeDocument(QByteArrayView(bytes).first(size), kind);
      ASSERT_FALSE(shortened) << "kept " << size << " bytes";
      ASSERT_EQ(shortened.Error().Reason, "ファイルが途中で切れています。") << "kept " << size << " bytes";
    }
  }

  // Whatever a few changed bytes do, the reader either refuses the file or gives a document that can be
  // written again.
  QRandomGenerator random(20240613);
  // The seed is fixed, so a failing round can be repeated. Each round changes 1 to 4 bytes, as the
  // upper bound of bounded() is exclusive. A byte may be hit twice or receive its old value, so
  // some files stay readable.
  for (int round = 0; round < 1000; ++round) {
    QByteArray scrambled = round % 2 ? document : snapshot;
    for (int change = random.bounded(1, 5); change > 0; --change)
      scrambled[random.bounded(scrambled.size())] = static_cast<char>(random.bounded(256));
    // The kind must follow the same parity as the choice of bytes above, or the reader would be
    // given the wrong layout.
    const Kind kind = round % 2 ? Kind::Document : Kind::Snapshot;
    // A refusal ends the round. An accepted file must encode again, so the reader may not let
    // through a value that the writer refuses.
    if (const auto read = DecodeDocument(scrambled, kind)) {
      ASSERT_TRUE(EncodeDocument(*read, kind));
    }
  }
}

}  // namespace
}  // namespace tovami

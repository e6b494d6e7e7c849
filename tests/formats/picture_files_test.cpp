/*
 * Checks that picture files, metafile bytes and clipboard data come out as images, or as a failure
 * with a reason to show. The inputs are sample files or are built here byte by byte: icons by Icon
 * and IconFrame, metafiles by WmfWithTexts. The metafile tests hold no reference pictures; they
 * measure ink with InkedShare or compare two drawings made in the same run. Metafiles are drawn by
 * a separate reader program under a time and a memory limit, and shell scripts take its place to
 * test both limits.
 */
#include "formats/picture_files.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtEndian>

#include <array>

#include "support/printers.h"
#include "support/samples.h"

namespace tovami {
namespace {

// The share of pixels that are clearly not white.
double InkedShare(const QImage& image) {
  // Light colours count as blank too: pure yellow has a grey of 215, above the 160 that ink must
  // stay under.
  qint64 inked = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 160) ++inked;
  // The product is taken in 64 bits so that a large image cannot overflow int. An image without
  // pixels gives 0/0, which is not a number; every comparison with it is false, so expectations on
  // the share fail instead of passing.
  return double(inked) / (qint64{image.width()} * image.height());
}

// A failed assertion leaves only this helper, not the test that called it. The assertion macros
// return without a value, so the helper has to be void.
void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The destructor flushes and closes the file on return. The readers open the path afterwards,
  // and a script still open for writing could not be run.
  file.write(bytes);
}

// One frame of an icon in the classic layout: a 32-bit bitmap of twice its height, the lower half the
// colours bottom-up, then an empty AND mask.
QByteArray IconFrame(int side, QRgb colour) {
  QByteArray frame(40, '\0');
  // The header begins with its own length. Fields not set here stay zero, among them the
  // compression, where zero means plain pixels.
  qToLittleEndian<quint32>(40, frame.data());
  qToLittleEndian<qint32>(side, frame.data() + 4);
  qToLittleEndian<qint32>(side * 2, frame.data() + 8);
  qToLittleEndian<quint16>(1, frame.data() + 12);
  qToLittleEndian<quint16>(32, frame.data() + 14);
  for (int pixel = 0; pixel < side * side; ++pixel) {
    // The alpha byte is 0xFF, so the frame is opaque without help from the mask.
    const std::array bgra{char(qBlue(colour)), char(qGreen(colour)), char(qRed(colour)), char(0xFF)};
    frame.append(bgra.data(), bgra.size());
  }
  // The mask has one bit a pixel, and its rows are padded to 32 bits: a side of 48 takes 2 * 4 = 8
  // bytes a row, 384 in all.
  frame.append(QByteArray(qsizetype{(side + 31) / 32} * 4 * side, '\0'));
  return frame;
}

// Lays out a six-byte header, one 16-byte entry for each frame, then the frames in the same order.
// A side is stored in one byte, so it has to stay below 256.
QByteArray Icon(const QList<std::pair<int, QRgb>>& frames) {
  QByteArray icon(6, '\0');
  qToLittleEndian<quint16>(1, icon.data() + 2);
  qToLittleEndian<quint16>(static_cast<quint16>(frames.size()), icon.data() + 4);
  QByteArray payload;
  // Frame data starts after all the entries: with three frames, at 6 + 16 * 3 = 54.
  const int directory = 6 + 16 * static_cast<int>(frames.size());
  for (const auto& [side, colour] : frames) {
    const QByteArray frame = IconFrame(side, colour);
    QByteArray entry(16, '\0');
    entry[0] = char(side);
    entry[1] = char(side);
    qToLittleEndian<quint16>(1, entry.data() + 4);
    qToLittleEndian<quint16>(32, entry.data() + 6);
    qToLittleEndian<quint32>(static_cast<quint32>(frame.size()), entry.data() + 8);
    // The offset counts from the start of the file and is taken before this frame joins the
    // payload. After a first frame of side 16, which has 40 + 1024 + 64 = 1128 bytes, the second
    // of three starts at 54 + 1128 = 1182.
    qToLittleEndian<quint32>(static_cast<quint32>(directory + payload.size()), entry.data() + 12);
    icon += entry;
    payload += frame;
  }
  return icon + payload;
}

TEST(PictureFiles, JapaneseMetafilesComeOutWithTheirText) {
  for (const char* name : {"pictures/japanese-text.wmf", "pictures/japanese-text.emf"}) {
    SCOPED_TRACE(name);
    const Result<QImage> picture = ReadPictureFile(SamplePath(name));
    ASSERT_TRUE(picture) << picture.Error().Reason.toStdString();
    // Two inches by half an inch at 96 dots per inch, give or take the frame's rounding.
    EXPECT_NEAR(picture->width(), 192, 4);
    EXPECT_NEAR(picture->height(), 48, 2);
    // InkedShare ignores alpha, so a transparent black background would count as ink; the shares
    // below mean something only for an opaque picture.
    EXPECT_FALSE(picture->hasAlphaChannel());
    EXPECT_GT(InkedShare(*picture), 0.03);
    // The upper bound catches a picture filled with a dark colour, which the lower one would let
    // through.
    EXPECT_LT(InkedShare(*picture), 0.6);
  }
}

// The Japanese sample with its text replaced by TextOut records of `texts` (CP932 bytes at x, on y = 100).
QByteArray WmfWithTexts(const QList<std::pair<QByteArray, int>>& texts) {
  // The cut has to fall where a record starts, so the offset holds for this sample alone.
  QByteArray wmf = FileBytes(SamplePath("pictures/japanese-text.wmf")).left(0x7C);  // up to its TextOut
  for (const auto& [bytes, x] : texts) {
    QByteArray string = bytes;
    // Records are counted in 16-bit words, so an odd string gets a filler byte.
    if (string.size() % 2 != 0) string += '\0';
    QByteArray record(8, '\0');
    // The length in words covers the size and function (3), the character count (1), the string
    // and the two coordinates (2). Six bytes of text give 3 + 1 + 3 + 2 = 9 words, the 18 bytes
    // appended below.
    qToLittleEndian<quint32>(static_cast<quint32>(3 + 1 + string.size() / 2 + 2), record.data());
    qToLittleEndian<quint16>(0x0521, record.data() + 4);
    // The count leaves the filler byte out; otherwise it would be drawn as a character.
    qToLittleEndian<quint16>(static_cast<quint16>(bytes.size()), record.data() + 6);
    record += string;
    QByteArray place(4, '\0');
    // TextOut stores y before x.
    qToLittleEndian<qint16>(100, place.data());
    qToLittleEndian<qint16>(static_cast<qint16>(x), place.data() + 2);
    wmf += record + place;
  }
  // The closing record: a length of three words and function 0.
  wmf += QByteArray::fromHex("030000000000");
  // The header gives the file's length in words without the 22-byte placeable header before it, so
  // this has to come after the last append.
  qToLittleEndian<quint32>(static_cast<quint32>((wmf.size() - 22) / 2), wmf.data() + 28);
  return wmf;
}

TEST(PictureFiles, ACharacterSentByteByByteIsDrawnWhole) {
  // 連絡網 in CP932, in one record, and one byte a record with each lead byte where its character starts.
  const QByteArray text = QByteArray::fromHex("9841978d96d4");
  QList<std::pair<QByteArray, int>> bytes;
  // The lead bytes fall at x = 100, 400 and 700. Drawn alone, the second byte, 0x41, would show as
  // the letter A.
  for (int i = 0; i < text.size(); ++i) bytes.append({text.mid(i, 1), 100 + i * 150});
  const Result<QImage> whole = DrawMetafileBytes(WmfWithTexts({{text, 100}}));
  const Result<QImage> split = DrawMetafileBytes(WmfWithTexts(bytes));
  ASSERT_TRUE(whole) << whole.Error().Reason.toStdString();
  ASSERT_TRUE(split) << split.Error().Reason.toStdString();
  // Two blank pictures would also agree, so the whole drawing must have ink first.
  ASSERT_GT(InkedShare(*whole), 0.03);
  // The loop below reads both pictures at the same coordinates, so their sizes must match.
  ASSERT_EQ(whole->size(), split->size());
  qint64 differing = 0;
  for (int y = 0; y < whole->height(); ++y)
    for (int x = 0; x < whole->width(); ++x)
      if (std::abs(qGray(whole->pixel(x, y)) - qGray(split->pixel(x, y))) > 64) ++differing;
  // Whole characters at their lead bytes' places; the advances differ by a fraction of a pixel.
  EXPECT_LT(double(differing) / (qint64{whole->width()} * whole->height()), 0.03);
}

TEST(PictureFiles, DamagedOrUnknownFilesGiveAReason) {
  QTemporaryDir folder;
  const QByteArray wmf = FileBytes(SamplePath("pictures/japanese-text.wmf"));
  const QByteArray emf = FileBytes(SamplePath("pictures/japanese-text.emf"));
  struct Case {
    const char* Name;
    QByteArray Bytes;
  };
  // Covers files cut short, noise under a metafile ending, a true signature followed by noise, no
  // bytes at all, and an ending that is not a picture's.
  const auto cases = std::to_array<Case>({
      {"cut.wmf", wmf.left(30)},
      {"cut.emf", emf.left(100)},
      {"noise.emf", QByteArray(2000, '\x5A')},
      {"noise.gif", QByteArray("GIF89a") + QByteArray(50, '\x01')},
      {"empty.jpg", QByteArray()},
      {"letter.txt", QByteArray("連絡網")},
  });
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    const QString path = folder.filePath(name);
    Write(path, bytes);
    const Result<QImage> picture = ReadPictureFile(path);
    ASSERT_FALSE(picture);
    EXPECT_FALSE(picture.Error().Reason.isEmpty());
  }
  // This name was never written to the folder, so the failure is about the file and not its
  // contents.
  const Result<QImage> missing = ReadPictureFile(folder.filePath("none.bmp"));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.Error().Reason, "ファイルがありません。");
}

TEST(PictureFiles, TheLibrariesWarningsStayOutOfTheMessage) {
  // A broken font configuration makes fontconfig complain on standard error while the reader works.
  QTemporaryDir folder;
  const QString configuration = folder.filePath("fonts.conf");
  Write(configuration, "<fontconfig><unclosed");
  // qgetenv gives an empty array both for an unset variable and for an empty one, so whether it
  // was set is kept separately.
  const QByteArray kept = qgetenv("FONTCONFIG_FILE");
  const bool wasSet = qEnvironmentVariableIsSet("FONTCONFIG_FILE");
  qputenv("FONTCONFIG_FILE", configuration.toUtf8());
  const QByteArray emf = FileBytes(SamplePath("pictures/japanese-text.emf"));
  const Result<QImage> damaged = DrawMetafileBytes(emf.left(100));
  const Result<QImage> drawn = DrawMetafileBytes(emf);
  // The variable belongs to the whole test process. It is put back before the assertions, because
  // a failed one returns at once and would leave the broken configuration to later tests.
  if (wasSet)
    qputenv("FONTCONFIG_FILE", kept);
  else
    qunsetenv("FONTCONFIG_FILE");
  ASSERT_FALSE(damaged);
  EXPECT_EQ(damaged.Error().Reason, "EMF ファイルが壊れています。");
  EXPECT_TRUE(drawn);
}

TEST(PictureFiles, AReaderThatTakesTooLongIsStopped) {
  QTemporaryDir folder;
  const QString slow = folder.filePath("slow-reader");
  // With exec, sleep replaces the shell, so stopping the started process stops the sleep as well
  // and leaves no child behind.
  Write(slow, "#!/bin/sh\nexec sleep 30\n");
  // The shell has to read a script as well as being allowed to start it, so both permissions are
  // needed.
  QFile::setPermissions(slow, QFile::ReadOwner | QFile::ExeOwner);
  QElapsedTimer clock;
  clock.start();
  const Result<QImage> picture = DrawMetafileBytes(FileBytes(SamplePath("pictures/japanese-text.wmf")),
                                                   {.Program = slow, .TimeLimitMs = 300});
  ASSERT_FALSE(picture);
  EXPECT_EQ(picture.Error().Reason, "画像の読み込みに時間がかかりすぎました。");
  // Far above the 300 ms limit, to allow for a slow machine, yet far below the 30 seconds of the
  // sleep.
  EXPECT_LT(clock.elapsed(), 5000);
}

TEST(PictureFiles, TheReaderRunsInLimitedMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer needs more address space than the limit allows";
#endif
  QTemporaryDir folder;
  const QString telling = folder.filePath("telling-reader");
  // The script prints its own address space limit and fails, so the limit comes back as the
  // failure's reason.
  Write(telling, "#!/bin/sh\nulimit -v\nexit 1\n");
  QFile::setPermissions(telling, QFile::ReadOwner | QFile::ExeOwner);
  const Result<QImage> picture = DrawMetafileBytes("x", {.Program = telling, .MemoryLimitBytes = 512 << 20});
  ASSERT_FALSE(picture);
  // 512 << 20 is 536,870,912 bytes, and ulimit counts in units of 1024: 524,288.
  EXPECT_EQ(picture.Error().Reason, "524288");  // KiB
}

TEST(PictureFiles, AnIconGivesItsLargestFrame) {
  QTemporaryDir folder;
  const QString path = folder.filePath("Logo.ICO");  // endings match in any letter case
  // The largest frame stands in the middle, so taking the first or the last would fail. Each frame
  // has its own colour, which shows whose pixels were read.
  Write(path, Icon({{16, qRgb(255, 0, 0)}, {48, qRgb(0, 0, 255)}, {32, qRgb(0, 255, 0)}}));
  const Result<QImage> picture = ReadPictureFile(path);
  ASSERT_TRUE(picture) << picture.Error().Reason.toStdString();
  EXPECT_EQ(picture->size(), QSize(48, 48));
  EXPECT_EQ(picture->pixel(5, 5), qRgb(0, 0, 255));
}

TEST(PictureFiles, BitmapsAndPhotographsInAnyLetterCase) {
  QTemporaryDir folder;
  QImage source(30, 20, QImage::Format_RGB32);
  source.fill(qRgb(200, 30, 30));
  for (const auto& [name, format] :
       {std::pair{"MAP.BMP", "bmp"}, {"photo.Jpeg", "jpeg"}, {"photo.JPG", "jpeg"}}) {
    SCOPED_TRACE(name);
    const QString path = folder.filePath(name);
    ASSERT_TRUE(source.save(path, format));
    const Result<QImage> picture = ReadPictureFile(path);
    ASSERT_TRUE(picture) << picture.Error().Reason.toStdString();
    // Only the size is compared, since JPEG does not keep colours exactly.
    EXPECT_EQ(picture->size(), source.size());
  }
  // A photograph taken on its side comes out upright.
  const QString turned = folder.filePath("turned.jpg");
  QImageWriter writer(turned, "jpeg");
  // The writer stores the turn as a note beside the unturned 30 by 20 pixels, so the reader has to
  // apply it to get 20 by 30.
  writer.setTransformation(QImageIOHandler::TransformationRotate90);
  ASSERT_TRUE(writer.write(source));
  const Result<QImage> upright = ReadPictureFile(turned);
  ASSERT_TRUE(upright);
  EXPECT_EQ(upright->size(), QSize(20, 30));

  EXPECT_TRUE(IsPictureFileName("a.EmF"));
  EXPECT_FALSE(IsPictureFileName("a.png"));
}

TEST(PictureFiles, APhotographOfManyMillionPixelsIsReadAndOnlyOneTooLargeIsRefusedSayingSo) {
  QTemporaryDir folder;
  QImage photograph(8000, 6000, QImage::Format_RGB32);  // 48 million pixels, as phone cameras take them
  photograph.fill(qRgb(90, 140, 200));
  ASSERT_TRUE(photograph.save(folder.filePath("camera.jpg"), "jpeg", 50));
  const Result<QImage> read = ReadPictureFile(folder.filePath("camera.jpg"));
  ASSERT_TRUE(read) << read.Error().Reason.toStdString();
  EXPECT_EQ(read->size(), photograph.size());

  // At 320,000 pixels it is far smaller than the photograph above, so it is the width that gets it
  // refused.
  QImage strip(40000, 8, QImage::Format_RGB32);  // wider than the document file holds
  strip.fill(Qt::white);
  ASSERT_TRUE(strip.save(folder.filePath("strip.jpg"), "jpeg"));
  EXPECT_EQ(ReadPictureFile(folder.filePath("strip.jpg")).Error().Reason, "画像が大きすぎます。");
}

TEST(PictureFiles, TheClipboardGivesAnImageOrAMetafile) {
  QMimeData empty;
  EXPECT_FALSE(HasPicture(empty));
  EXPECT_FALSE(PictureFromMimeData(empty));

  QImage clear(8, 8, QImage::Format_ARGB32);
  clear.fill(Qt::transparent);
  QMimeData image;
  image.setImageData(clear);
  EXPECT_TRUE(HasPicture(image));
  const Result<QImage> flat = PictureFromMimeData(image);
  ASSERT_TRUE(flat);
  EXPECT_FALSE(flat->hasAlphaChannel());
  // Transparent pixels hold black underneath, so dropping the alpha alone would give black; white
  // shows that the picture was laid on a white ground.
  EXPECT_EQ(flat->pixel(3, 3), qRgb(255, 255, 255));

  // A picture offered that cannot be decoded is not "no picture".
  QMimeData undecodable;
  // A null image still registers an image format in the mime data, so a picture is on offer
  // although there are no pixels to read.
  undecodable.setImageData(QImage());
  ASSERT_TRUE(HasPicture(undecodable));
  EXPECT_EQ(PictureFromMimeData(undecodable).Error().Reason, "クリップボードの画像を読めませんでした。");

  QMimeData metafile;
  metafile.setData("image/x-emf", FileBytes(SamplePath("pictures/japanese-text.emf")));
  EXPECT_TRUE(HasPicture(metafile));
  const Result<QImage> drawn = PictureFromMimeData(metafile);
  ASSERT_TRUE(drawn) << drawn.Error().Reason.toStdString();
  EXPECT_GT(InkedShare(*drawn), 0.03);
}

TEST(PictureFiles, RealMetafilesDrawSomething) {
  // An empty path means that the extra samples are not there, and the test is skipped, not failed.
  if (ExtraSamplePath("").isEmpty()) GTEST_SKIP() << "TOVAMI_EXTRA_SAMPLES is not set";
  for (const char* name : {"2doorvan.wmf", "fulltest.wmf", "santa.wmf", "vector_image.emf", "wrench.emf"}) {
    SCOPED_TRACE(name);
    const Result<QImage> picture = ReadPictureFile(ExtraSamplePath(name));
    ASSERT_TRUE(picture) << picture.Error().Reason.toStdString();
    EXPECT_GT(picture->width(), 50);
    EXPECT_GT(picture->height(), 50);
    EXPECT_GT(InkedShare(*picture), 0.02);
  }
}

}  // namespace
}  // namespace tovami

/*
 * Checks what gets settled at start-up: the paper of a new document, how long the printer may hold
 * things up, the name of the work database and the path given on the command line. The paper tests
 * turn millimetres into a PrinterPaper and follow it into the document header, from which the
 * start hint is written. No real printer takes part: sizes are plain numbers, and
 * PrinterPaperQuestion is handed a function to ask.
 */
#include "mainwindow/window/start_up.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <array>
#include <thread>

#include "mainwindow/window/printer_paper.h"
#include "support/printers.h"

namespace tovami {
namespace {

TEST(PrinterPaperTest, MapsThePrintersMediumToThePaperTable) {
  struct Case {
    double Width, Length;
    bool Landscape;
    std::int16_t Code;
    float SheetWidth, SheetHeight;
  };
  // The sheet sizes are millimetres times 56.7, so 210 gives 11907. A recognised size takes the
  // table's numbers, not the measured ones: B4 comes in as 257 x 364 but leaves as 14175 x
  // 20071.8, which is 250 x 354. Measured sizes are rounded to whole numbers: 215.9 gives 12241.5,
  // hence 12242. In landscape the longer side becomes the width.
  const auto cases = std::to_array<Case>({
      {210, 297, false, 9, 11907, 16839.9F},      // A4 as the table has it
      {297, 210, true, 9, 16839.9F, 11907},       // turned, whichever side the printer names first
      {209.9, 297.1, false, 9, 11907, 16839.9F},  // rounded by the printer
      {257, 364, false, 12, 14175, 20071.8F},     // JIS B4 is the table's B4
      {100, 148, false, 43, 5670, 8391.6F},       // postcard
      {215.9, 279.4, false, 1, 12242, 15842},     // Letter keeps its measured size
      {123, 456, true, 256, 25855, 6974},         // so does any other size
  });
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << test.Width << " x " << test.Length);
    const PrinterPaper paper = PaperFromMedium(test.Width, test.Length, test.Landscape);
    EXPECT_EQ(paper.Code, test.Code);
    EXPECT_EQ(paper.Portrait, !test.Landscape);
    EXPECT_FLOAT_EQ(paper.Width, test.SheetWidth);
    EXPECT_FLOAT_EQ(paper.Height, test.SheetHeight);
  }
}

TEST(PrinterPaperTest, WithoutAPrinterTheDocumentStartsOnA4Upright) {
  DocumentHeader header;
  // These values differ from the expected ones, so the checks pass only if the missing printer
  // overwrites them.
  header.PaperCode = 8;
  header.PaperWidth = 1;
  header.Portrait = false;
  ApplyPrinterPaper(header, std::nullopt);
  EXPECT_EQ(header.PaperCode, 9);
  EXPECT_FLOAT_EQ(header.PaperWidth, 11907);
  EXPECT_FLOAT_EQ(header.PaperHeight, 16839.9F);
  EXPECT_TRUE(header.Portrait);

  const Document landscape = StartDocument(PaperFromMedium(297, 420, true));
  EXPECT_EQ(landscape.Header.PaperCode, 8);
  EXPECT_FALSE(landscape.Header.Portrait);
  EXPECT_FLOAT_EQ(landscape.Header.Zoom, 1.0F);
  EXPECT_EQ(landscape.Header.PeopleCount, 25);
  EXPECT_TRUE(landscape.Boxes.IsEmpty());
  // The hint names the short side first even though this sheet lies on its side. Letter, below,
  // gets neither name nor size.
  EXPECT_EQ(StartHint(landscape.Header), "まずは「詳細設定」から。　　用紙サイズ：A3、297 x 420mm");
  EXPECT_EQ(StartHint(StartDocument(PaperFromMedium(215.9, 279.4, false)).Header),
            "まずは「詳細設定」から。　　用紙サイズ：");
}

TEST(PrinterPaperTest, APrintServiceThatDoesNotAnswerDelaysTheStartOneSecondAtMost) {
  const auto slow = [] {
    std::this_thread::sleep_for(std::chrono::seconds(3));
    return std::optional<PrinterPaper>(PrinterPaper{});
  };
  QElapsedTimer clock;
  clock.start();
  // The question takes three seconds and the patience is 200 ms, so the answer must come back
  // empty long before the function returns.
  PrinterPaperQuestion silent(slow, std::chrono::milliseconds(200));
  EXPECT_FALSE(silent.Answer());
  EXPECT_LT(clock.elapsed(), 1000);

  // The patience runs from the question: the rest of the start-up has used it up before the answer is
  // wanted, which then comes at once.
  PrinterPaperQuestion early(slow, std::chrono::milliseconds(200));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  clock.restart();
  EXPECT_FALSE(early.Answer());
  EXPECT_LT(clock.elapsed(), 100);

  // The patience is an upper limit, not a fixed wait: a quick reply is handed over as it is, here
  // 148 x 210 with code 11.
  PrinterPaperQuestion prompt([] { return std::optional(PaperFromMedium(148, 210, false)); },
                              std::chrono::seconds(5));
  const auto answer = prompt.Answer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->Code, 11);
}

TEST(StartUpTest, TheWorkDatabaseIsAFreshQmxNameWithNoFile) {
  QTemporaryDir folder;
  const QString first = NewWorkDatabasePath(folder.path());
  const QString second = NewWorkDatabasePath(folder.path());
  // No file is made under the first name, so looking for existing files alone would not keep the
  // two names apart.
  EXPECT_NE(first, second);
  const QFileInfo info(first);
  EXPECT_EQ(info.absolutePath(), QDir(folder.path()).absolutePath());
  EXPECT_TRUE(info.fileName().startsWith("qmx"));
  EXPECT_TRUE(info.fileName().endsWith(".mdb"));
  EXPECT_FALSE(info.fileName().contains(".tmp", Qt::CaseInsensitive));
  EXPECT_FALSE(info.exists());
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST(StartUpTest, TheCommandLineLosesItsQuotesAndKeepsItsBlanks) {
  EXPECT_EQ(CommandLinePath({}), "");
  EXPECT_EQ(CommandLinePath({"\"/home/先生/三年 二組.kvz\""}), "/home/先生/三年 二組.kvz");
  // Arguments are joined with one blank, which restores a path that was split at its blank.
  EXPECT_EQ(CommandLinePath({"/home/a", "b.kvz"}), "/home/a b.kvz");
  EXPECT_EQ(CommandLinePath({"\"a.kvz\"", "\"b.kvz\""}), "a.kvz b.kvz");
}

}  // namespace
}  // namespace tovami

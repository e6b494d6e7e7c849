#include <gtest/gtest.h>

#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "engine/render/canvas.h"
#include "engine/render/renderer.h"
#include "engine/render/sample_network.h"
#include "engine/text/text_metrics.h"

namespace tovami {
namespace {

constexpr double kTwipsPerDot = 1440 / 300.;  // at 300 dots per inch a printer pen pixel is one dot

// Where the dark pixels of a stretch of one row or column begin, and how many there are.
struct DarkPixels {
  int Start = -1;
  int Length = 0;
};

DarkPixels DarkRun(const QImage& page, bool down, int at, int from, int to) {
  DarkPixels run;
  for (int i = from; i < to; ++i) {
    if (qGray(down ? page.pixel(at, i) : page.pixel(i, at)) >= 128) continue;
    if (run.Start < 0) run.Start = i;
    ++run.Length;
  }
  return run;
}

LineRecord Line(float x1, float y1, float x2, float y2) {
  LineRecord line;
  line.InUse = true;
  line.X1 = x1;
  line.Y1 = y1;
  line.X2 = x2;
  line.Y2 = y2;
  return line;
}

TEST(PrintSheet, DrawsOnAPdfPageAtTrueSizeWithPenPixelsOf300PerInch) {
  const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
  if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";

  Document document = EmptySheet();
  document.Lines.Add(Line(1440, 1440, 4320, 1440));  // one inch down, from one inch to three across
  document.Lines.Add(Line(7200, 1440, 7200, 2880));
  document.Boxes.Add(TwoCellBox(2880, 4320, 2880, 1440, "", ""));
  TextRecord comment = CellFontTemplate();
  comment.InUse = true;
  comment.Left = 1440;
  comment.Top = 8640;
  comment.Width = 5000;
  comment.FontSize = 20;
  comment.Text = "山田";
  document.Comments.Add(comment);

  const QTemporaryDir folder;
  const QString pdf = folder.filePath("sheet.pdf");
  {
    QPdfWriter writer(pdf);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(1200);
    ASSERT_TRUE(PrintSheet(document, writer));
  }
  // The printer measures like the screen, so the comment's height is its one line.
  EXPECT_FLOAT_EQ(document.Comments(1).Height,
                  static_cast<float>(MeasureText(FontOf(comment, 20), u"a").height()));

  const QString png = folder.filePath("sheet");
  ASSERT_EQ(QProcess::execute(pdftoppm, {"-r", "300", "-gray", "-png", "-singlefile", pdf, png}), 0);
  const QImage page(png + ".png");
  // A4 at 300 dots per inch.
  ASSERT_NEAR(page.width(), 2480, 1);
  ASSERT_NEAR(page.height(), 3508, 1);

  // A line of width 1 is four printer pen pixels, 4/300 inch or about a point, centred on its place.
  const DarkPixels level = DarkRun(page, true, 500, 250, 350);
  EXPECT_NEAR(level.Length, 4, 1);
  EXPECT_NEAR(level.Start + level.Length / 2.0, 300, 1);
  const DarkPixels upright = DarkRun(page, false, 450, 1450, 1550);
  EXPECT_NEAR(upright.Length, 4, 1);
  EXPECT_NEAR(upright.Start + upright.Length / 2.0, 1500, 1);
  EXPECT_EQ(DarkRun(page, true, 500, 350, 1000).Length, 0);  // and nothing below it

  // The box's left side at 2880 twips, dot 600; its top at dot 900.
  const DarkPixels side = DarkRun(page, false, 1050, 550, 650);
  EXPECT_NEAR(side.Length, 4, 1);
  EXPECT_NEAR(side.Start + side.Length / 2.0, 600, 1);
  const DarkPixels top = DarkRun(page, true, 900, 850, 950);
  EXPECT_NEAR(top.Start + top.Length / 2.0, 900, 1);

  // The comment's text at its place and at its size in points.
  const QRectF measured(comment.Left / kTwipsPerDot, comment.Top / kTwipsPerDot,
                        MeasureText(FontOf(comment, 20), comment.Text).width() / kTwipsPerDot,
                        MeasureText(FontOf(comment, 20), comment.Text).height() / kTwipsPerDot);
  const QRect ink = Ink(page.copy(measured.toAlignedRect().adjusted(-40, -40, 40, 40)))
                        .translated(measured.toAlignedRect().topLeft() - QPoint(40, 40));
  EXPECT_TRUE(measured.adjusted(-2, -2, 2, 2).contains(ink));
  EXPECT_GT(ink.height(), 0.7 * 20 * 300 / 72);  // most of the em of 20 points
}

}  // namespace
}  // namespace tovami

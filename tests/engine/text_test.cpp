#include <gtest/gtest.h>

#include <QFontInfo>

#include "engine/text/text_metrics.h"

namespace tovami {
namespace {

TextRecord Cell(const QString& text, float width, float height) {
  TextRecord cell = CellFontTemplate();
  cell.Text = text;
  cell.Width = width;
  cell.Height = height;
  return cell;
}

TEST(TextMetrics, TheSheetFontStandsInAndSetsALineOfOneEm) {
  const QFont font = FontOf(CellFontTemplate(), 10);
  EXPECT_TRUE(QFontInfo(font).family().startsWith("Ume P Gothic")) << QFontInfo(font).family().toStdString();
  // 10 pt is 200 twips; digits are half an em.
  EXPECT_NEAR(MeasureText(font, u"0123456789").width(), 1000, 1);
  EXPECT_NEAR(MeasureText(font, u"山田\r\n太郎").height(), 400, 1);
}

TEST(TextMetrics, FitFontSizeTakesTheLargestSizeThatFitsBothWays) {
  // Ten digits at s points are 100 s twips wide and 20 s high.
  EXPECT_EQ(FitFontSize(Cell("0123456789", 1250, 1000)), 12);
  EXPECT_EQ(FitFontSize(Cell("0123456789", 5000, 130)), 6);
  EXPECT_EQ(FitFontSize(Cell("0123456789", 50, 1000)), 15);  // too wide at 1 point
  EXPECT_EQ(FitFontSize(Cell("0123456789", 5000, 10)), 15);  // too high at every size
  EXPECT_EQ(FitFontSize(Cell("", 100, 100)), 5);             // an empty text still takes one line
}

TEST(TextMetrics, FitFontSizeMeasuresInTheCellsOwnStyle) {
  TextRecord plain = Cell("山田 太郎", 1000, 1000);
  TextRecord bold = plain;
  bold.Bold = true;
  TextRecord unset = plain;
  unset.FontName.reset();
  EXPECT_EQ(FitFontSize(unset), FitFontSize(plain));
  EXPECT_LE(FitFontSize(bold), FitFontSize(plain));
  const QSizeF boldSize = MeasureText(FontOf(bold, FitFontSize(bold)), bold.Text);
  EXPECT_LE(boldSize.width(), bold.Width);
}

}  // namespace
}  // namespace tovami

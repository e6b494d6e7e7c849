/*
 * Checks the rules behind the network settings without opening the settings dialog: the default
 * pattern, the limits on margins and row counts, the test for a change of the frame alone, and the
 * preview. Most of the functions get a header or plain values and their result is compared
 * directly. The last test draws the preview widget and reads its pixels. Tables of cases run in
 * one loop, where SCOPED_TRACE names the case that fails.
 */
#include "dialogs/settings/network_settings.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <string>

#include "dialogs/settings/network_preview.h"
#include "engine/boxes/partition_patterns.h"

namespace tovami {
namespace {

TEST(NetworkSettings, DefaultPatternStacksTwoCellsInTheReferenceBox) {
  DocumentHeader header;
  RegisterDefaultPattern(header);
  EXPECT_EQ(header.PatternCount, 1);
  EXPECT_EQ(header.ItemCount[1], 2);
  EXPECT_EQ(header.PatternRows[1], 2);
  EXPECT_EQ(header.PatternColumns[1], 1);
  // The cells leave 40 units free around and between them: the width is 2535 - 2 x 40 = 2455, the
  // height (1575 - 3 x 40) / 2 = 727.5, and the second cell starts at 40 + 727.5 + 40 = 807.5.
  EXPECT_EQ(header.BaseBoxSize, (std::array<float, 2>{2535, 1575}));
  EXPECT_EQ(header.ItemTop[1][1], 40);
  EXPECT_EQ(header.ItemTop[1][2], 807.5F);
  for (size_t cell : {1U, 2U}) {
    EXPECT_EQ(header.ItemLeft[1][cell], 40);
    EXPECT_EQ(header.ItemWidth[1][cell], 2455);
    EXPECT_EQ(header.ItemHeight[1][cell], 727.5F);
  }

  // A document that has patterns keeps them.
  header.ItemWidth[1][1] = 1000;
  RegisterDefaultPattern(header);
  EXPECT_EQ(header.ItemWidth[1][1], 1000);
}

TEST(NetworkSettings, MarginsMustLeaveTheFrameAnArea) {
  struct Case {
    Margin margin;
    const char16_t* text;
    const char* refusal;  // nullptr when accepted
    double value = 0;     // the float read, held exactly
  };
  // A4 upright: 21 cm wide and 29.7 cm high, the other margins 1.5 cm.
  const auto cases = std::to_array<Case>({
      {kLeftMargin, u"10.5", nullptr, 10.5F},
      {kLeftMargin, u"10.6", "正しい値を入力してください"},
      {kTopMargin, u"14.8", nullptr, 14.8F},
      {kTopMargin, u"14.9", "正しい値を入力してください"},
      {kRightMargin, u"-0.1", "正しい値を入力してください"},
      {kBottomMargin, u"0", nullptr, 0},
      {kRightMargin, u"abc", "数字を入力してください"},
      {kRightMargin, u"", "数字を入力してください"},
      {kLeftMargin, u"２．５", nullptr, 2.5F},
  });
  // One margin may take up to half of the paper's side: 21 / 2 = 10.5 is accepted and 10.6 is not;
  // 29.7 / 2 = 14.85 lets 14.8 through and stops 14.9. Zero is allowed, a negative value is not,
  // and text that is no number gets a message of its own. Full-width digits are read like plain
  // ones.
  const DocumentHeader header;
  for (const Case& test : cases) {
    const QString text = QString::fromUtf16(test.text);
    SCOPED_TRACE(text.toStdString());
    const Result<float> margin = ReadMargin(header, test.margin, text);
    if (test.refusal == nullptr) {
      ASSERT_TRUE(margin);
      EXPECT_EQ(*margin, test.value);
    } else {
      ASSERT_FALSE(margin);
      EXPECT_EQ(margin.Error().Reason, QString(test.refusal));
    }
  }

  // Half the paper on both sides leaves no frame at all.
  DocumentHeader halved;
  halved.Margins[kRightMargin] = 10.5F;
  // 10.5 + 10.5 uses up all 21 cm although each margin is within its half; 10.4 leaves a frame 0.1
  // cm wide.
  EXPECT_FALSE(ReadMargin(halved, kLeftMargin, u"10.5"));
  EXPECT_TRUE(ReadMargin(halved, kLeftMargin, u"10.4"));
}

TEST(NetworkSettings, OnlyPaperOrientationAndMarginsMoveTheFrame) {
  struct Case {
    const char* change;
    std::function<void(DocumentHeader&)> apply;
    bool onlyFrame;
  };
  const auto cases = std::to_array<Case>({
      {"nothing", [](DocumentHeader&) {}, false},
      {"a margin", [](DocumentHeader& h) { h.Margins[kTopMargin] = 2; }, true},
      {"the paper", [](DocumentHeader& h) { h.PaperCode = 8; }, true},
      {"the orientation", [](DocumentHeader& h) { h.Portrait = false; }, true},
      {"the size alone, as of the user's own paper",
       [](DocumentHeader& h) {
         h.PaperWidth = 10000;
         h.PaperHeight = 20000;
       },
       false},
      {"the user's own paper for another",
       [](DocumentHeader& h) {
         h.PaperCode = 256;
         h.PaperWidth = 10000;
         h.PaperHeight = 20000;
       },
       true},
      {"a margin and the people",
       [](DocumentHeader& h) {
         h.Margins[kTopMargin] = 2;
         h.PeopleCount = 30;
       },
       false},
      {"the direction", [](DocumentHeader& h) { h.VerticalLayout = false; }, false},
      {"a per-row count", [](DocumentHeader& h) { h.RowColumns[3] = 5; }, false},
  });
  // Each draft is a fresh copy of this header, so a case differs by its own change alone. A new
  // size counts only along with a new paper code, and a margin no longer counts as a mere frame
  // change once the people change with it.
  const DocumentHeader current;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.change);
    DocumentHeader draft = current;
    test.apply(draft);
    EXPECT_EQ(OnlyFrameChanged(current, draft), test.onlyFrame);
  }
}

TEST(NetworkSettings, TypedRowCountsStayInTheirListsRanges) {
  struct Case {
    std::array<QString, 4> shown;
    bool inRange;
  };
  const auto cases = std::to_array<Case>({
      {{"1", "3", "6", "6"}, true},
      {{"20", "20", "0", "0"}, true},
      {{"1", "３", "6", "6"}, true},
      {{"0", "3", "6", "6"}, false},
      {{"1", "0", "6", "6"}, false},
      {{"1", "3", "21", "6"}, false},
      {{"1", "3", "6", "-1"}, false},
      {{"1", "3", "6", "x"}, true},  // no number: the row keeps its count
  });
  // The first two rows accept 1 to 20, the last two 0 to 20, so a 0 passes in the third place and
  // fails in the first.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.shown[0].toStdString() + " " + test.shown[1].toStdString() + " " +
                 test.shown[2].toStdString() + " " + test.shown[3].toStdString());
    EXPECT_EQ(RowCountsInListRanges(test.shown), test.inRange);
  }
}

TEST(NetworkSettings, ThePreviewFitsThePaperIntoItsViewport) {
  // The smaller ratio wins, so the whole sheet fits: upright, 4095 / 16839.9 is about 0.243 and
  // 4335 / 11907 about 0.364. A paper without width gives scale 0.
  EXPECT_NEAR(NetworkPreview::FitScale(11907, 16839.9), 4095 / 16839.9, 1e-9);  // bound by the height
  EXPECT_NEAR(NetworkPreview::FitScale(16839.9, 11907), 4335 / 16839.9, 1e-9);  // bound by the width
  EXPECT_EQ(NetworkPreview::FitScale(0, 11907), 0);
}

TEST(NetworkSettings, ThePreviewOutlinesTheBoxesWhateverStyleNewBoxesTake) {
  DocumentHeader settings;
  settings.DefaultBoxShape = BoxShape::Shadow;
  settings.DefaultBorderColour = 0x00FF00;  // green, red in the lowest byte
  settings.DefaultFillColour = 0x0000FF;    // red
  NetworkPreview preview;
  preview.Show(settings);
  const QImage drawn =
      preview.findChild<QWidget*>("用紙")->grab().toImage().convertToFormat(QImage::Format_RGB32);
  int black = 0;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      const QRgb pixel = drawn.pixel(x, y);
      // White and grey pixels pass both checks, as their channels are equal. Strong red without
      // blue would be the default fill, strong green alone the default border.
      ASSERT_FALSE(qRed(pixel) > 128 && qBlue(pixel) < 128) << "a fill at " << x << ", " << y;
      ASSERT_FALSE(qGreen(pixel) > 128 && qRed(pixel) < 128 && qBlue(pixel) < 128)
          << "a border at " << x << ", " << y;
      if (qGray(pixel) < 64) ++black;
    }
  }
  // Without this count an empty sheet would pass the colour checks as well.
  EXPECT_GT(black, 0);
}

}  // namespace
}  // namespace tovami

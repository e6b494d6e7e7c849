/*
 * Checks how a document's objects and margins follow when its drawing frame changes from one
 * rectangle to another. The first test shifts the frame, the second stretches it, and the third
 * covers an empty source frame and a target off the paper. Expected values are in twips, margins
 * in centimetres.
 */
#include "engine/sheet/reframe.h"

#include <gtest/gtest.h>

#include "engine/sheet/sheet_fixture.h"

namespace tovami {
namespace {

TEST(Reframe, MovesEveryObjectWithAMovedFrameAndRewritesTheMargins) {
  Document document = PatternDocument();
  AddBox(document, 2000, 2000, 1000, 600);
  AddLine(document, 1000, 2000, 2000, 1000);  // rises to the right
  AddComment(document, 3000, 3000, 500, 200);
  AddPicture(document, 4000, 4000, 300, 300);
  document.Pictures(1).InUse = false;  // deleted pictures keep their records and are mapped too
  const Frame from = DrawingFrame(document.Header);
  Frame to = from;
  // 567 twips are 1 cm. The width stays, so the left margin grows from 1.5 to 2.5 and the right
  // one shrinks to 0.5.
  to.Left += 567;
  ReframeDocument(document, from, to);

  EXPECT_FLOAT_EQ(document.Header.Margins[kLeftMargin], 2.5F);
  EXPECT_FLOAT_EQ(document.Header.Margins[kRightMargin], 0.5F);
  EXPECT_FLOAT_EQ(document.Header.Margins[kTopMargin], 1.5F);
  const BoxRecord& box = document.Boxes(1);
  EXPECT_FLOAT_EQ(box.Left, 2567);
  EXPECT_FLOAT_EQ(box.Width, 1000);
  EXPECT_FLOAT_EQ(box.Cell(1).Left, 2577);
  const LineRecord& line = document.Lines(1);
  EXPECT_FLOAT_EQ(line.X1, 1567);  // still from (x, 2000) up to (x + 1000, 1000)
  EXPECT_FLOAT_EQ(line.Y1, 2000);
  EXPECT_FLOAT_EQ(line.X2, 2567);
  EXPECT_FLOAT_EQ(line.Y2, 1000);
  EXPECT_FLOAT_EQ(document.Comments(1).Left, 3567);
  EXPECT_FLOAT_EQ(document.Pictures(1).Left, 4567);
}

TEST(Reframe, ScalesBoxesAboutTheFrameAndPicturesAboutThePaper) {
  Document document = PatternDocument();
  const Frame from{850.5F, 850.5F, 10000, 15000};
  // Doubles the width and keeps the height, so the factors are 2 across and 1 down.
  const Frame to{850.5F, 850.5F, 20000, 15000};
  AddBox(document, 850.5F, 2000, 1000, 600);   // at the frame's left edge
  AddBox(document, 9850.5F, 3000, 1000, 600);  // its right edge on the frame's
  AddPicture(document, 1000, 5000, 300, 300);
  AddComment(document, 5850.5F, 4000, 500, 200);
  ReframeDocument(document, from, to);

  EXPECT_FLOAT_EQ(document.Boxes(1).Left, 850.5F);
  EXPECT_FLOAT_EQ(document.Boxes(1).Width, 2000);
  // The right edge was 10000 from the frame's left side and is now 20000 from it.
  EXPECT_FLOAT_EQ(document.Boxes(2).Left + document.Boxes(2).Width, 20850.5F);
  // Measured from the paper's edge, 1000 doubles to 2000; measured from the frame it would be
  // 1149.5. The picture keeps its size.
  EXPECT_FLOAT_EQ(document.Pictures(1).Left, 2000);
  EXPECT_FLOAT_EQ(document.Pictures(1).Width, 300);
  EXPECT_FLOAT_EQ(document.Comments(1).Left, 10850.5F);
  EXPECT_FLOAT_EQ(document.Comments(1).Width, 500);
}

TEST(Reframe, GivesNegativeMarginsOffThePaperAndChangesNothingFromAnEmptyFrame) {
  Document document = PatternDocument();
  AddBox(document, 2000, 2000, 1000, 600);
  const Document before = document;
  // A frame of no size gives no factor to scale by, so even the margins stay as they were.
  ReframeDocument(document, Frame{}, DrawingFrame(document.Header));
  EXPECT_EQ(document, before);

  Frame to = DrawingFrame(document.Header);
  to.Left = -100;
  ReframeDocument(document, DrawingFrame(document.Header), to);
  // -100 / 567 is about -0.176 cm; the margin is not held at 0.
  EXPECT_NEAR(document.Header.Margins[kLeftMargin], -0.176, 0.001);
}

}  // namespace
}  // namespace tovami

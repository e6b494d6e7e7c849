#include "ui/sheet_view.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <functional>

#include "engine/model/workspace.h"
#include "engine/sheet/sheet_fixture.h"
#include "support/patterns.h"

namespace tovami {
namespace {

constexpr QRgb kPageBlue = qRgb(0x00, 0x00, 0xFF);

// An A4 sheet at 100 % is 794 x 1123 pixels; the view shows less of it both ways.
class SheetViewTest : public testing::Test {
 protected:
  SheetViewTest() {
    Document document = PatternDocument();
    SetTwoStackedCells(document.Header);
    document.Header.PatternRows[1] = 2;
    document.Header.PatternColumns[1] = 1;
    AddBox(document, 1500, 1500, 1500, 900);
    workspace.Open(document, {});
    workspace.CurrentPattern = 1;
    view.resize(600, 500);
    view.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::processEvents();  // the scroll area lays itself out
  }

  QScrollBar& Across() { return *view.horizontalScrollBar(); }
  QScrollBar& Down() { return *view.verticalScrollBar(); }
  void ScrollToFarCorner() {
    Across().setValue(Across().maximum());
    Down().setValue(Down().maximum());
  }
  // How many pixels of column `x` (or of row `y`) of the viewport, between `from` and `to`, are the printer
  // page's blue.
  int BlueInColumn(const QImage& image, int x, int from, int to) const {
    int blue = 0;
    for (int y = from; y < to; ++y) blue += image.pixel(x, y) == kPageBlue;
    return blue;
  }
  int BlueInRow(const QImage& image, int y, int from, int to) const {
    int blue = 0;
    for (int x = from; x < to; ++x) blue += image.pixel(x, y) == kPageBlue;
    return blue;
  }
  QImage Shown() { return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  QTemporaryDir folder;
  Workspace workspace{folder.path()};
  SheetView view{workspace};
};

TEST_F(SheetViewTest, ATrackClickStepsHalfTheOverhangAndAnArrowAFifth) {
  for (const float zoom : {1.0F, 2.0F}) {
    workspace.SetZoom(zoom);
    QCoreApplication::processEvents();
    for (QScrollBar* bar : {&Across(), &Down()}) {
      ASSERT_TRUE(bar->isVisible()) << zoom;
      const int overhang = bar->maximum();
      // A click at the far end of the track, past the thumb.
      const QPoint farEnd = bar->orientation() == Qt::Vertical ? QPoint(bar->width() / 2, bar->height() - 20)
                                                               : QPoint(bar->width() - 20, bar->height() / 2);
      QTest::mouseClick(bar, Qt::LeftButton, {}, farEnd);
      EXPECT_EQ(bar->value(), static_cast<int>(std::nearbyint(overhang / 2.0))) << zoom << ' ' << overhang;
      bar->setValue(0);
      bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      EXPECT_EQ(bar->value(), static_cast<int>(std::nearbyint(overhang / 5.0))) << zoom << ' ' << overhang;
    }
  }
  // The wheel keeps a list's pace, three lines of 20 pixels a notch, rather than leaping by those steps.
  Down().setValue(0);
  QWheelEvent notch(QPointF(100, 100), view.viewport()->mapToGlobal(QPointF(100, 100)), {}, QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(view.viewport(), &notch);
  EXPECT_EQ(Down().value(), 3 * 20);
  // A larger window leaves a smaller overhang, and the steps follow it.
  view.resize(700, 700);
  QCoreApplication::processEvents();
  Down().setValue(0);
  QTest::mouseClick(&Down(), Qt::LeftButton, {}, QPoint(Down().width() / 2, Down().height() - 20));
  EXPECT_EQ(Down().value(), static_cast<int>(std::nearbyint(Down().maximum() / 2.0)));
  EXPECT_EQ(Down().singleStep(), static_cast<int>(std::nearbyint(Down().maximum() / 5.0)));
  // The thumb shows how much of the sheet is in view, whatever the steps.
  EXPECT_EQ(Down().pageStep(), view.viewport()->height());
}

TEST_F(SheetViewTest, TheViewStartsAtThePapersCornerWheneverTheSheetIsSetUpAnew) {
  const std::vector<std::pair<const char*, std::function<void()>>> setUps{
      {"an open", [&] { workspace.Open(workspace.Current(), {}); }},
      {"a generation", [&] { ASSERT_TRUE(workspace.GenerateNetwork()); }},
      {"an undo",
       [&] {
         workspace.Change("箱移動", [](Document& document) { document.Boxes(1).Left += 15; });
         workspace.Undo();
       }},
      {"the zoom shown, chosen again", [&] { workspace.SetZoom(workspace.Current().Header.Zoom); }},
  };
  for (const auto& [name, setUp] : setUps) {
    ScrollToFarCorner();
    ASSERT_GT(Down().value(), 0);
    setUp();
    EXPECT_EQ(Across().value(), 0) << name;
    EXPECT_EQ(Down().value(), 0) << name;
  }
  // Other changes leave the view where the user put it.
  ScrollToFarCorner();
  const int down = Down().value();
  workspace.Change("箱移動", [](Document& document) { document.Boxes(1).Left += 15; });
  EXPECT_EQ(Down().value(), down);
}

TEST_F(SheetViewTest, APrinterPageLargerThanThePaperIsOutlinedWholeOverTheGrey) {
  // A postcard (100 x 148 mm) on an A4 printer: the sheet is 378 x 560 pixels, the page 794 x 1123.
  workspace.ChangeWithoutUndo([](Document& document) {
    document.Header.PaperWidth = 5669;
    document.Header.PaperHeight = 8391;
  });
  view.resize(1000, 800);
  QCoreApplication::processEvents();
  view.ShowPrinterPage(QSizeF(11907, 16839));
  const QImage shown = Shown();
  ASSERT_GE(shown.width(), 900);
  ASSERT_GE(shown.height(), 700);
  const int right = 793;  // 11907 twips at 15 a pixel
  EXPECT_GT(BlueInColumn(shown, right, 50, 550), 100) << "the page's right edge beside the sheet";
  EXPECT_GT(BlueInColumn(shown, right, 600, 700), 20) << "the right edge below the sheet";
  EXPECT_GT(BlueInRow(shown, 0, 400, 780), 100) << "the page's top edge beside the sheet";
  EXPECT_GT(BlueInColumn(shown, 0, 600, 700), 20) << "the page's left edge below the sheet";
  // The sheet's own outline, on the paper, where the two meet.
  EXPECT_GT(BlueInRow(shown, 0, 10, 370), 100);

  // The outline over the grey stays where it was drawn, at the zoom it was drawn at, as the view scrolls
  // and zooms; the part on the sheet follows the paper.
  workspace.SetZoom(0.5);
  QCoreApplication::processEvents();
  const QImage zoomedOut = Shown();
  EXPECT_GT(BlueInColumn(zoomedOut, right, 50, 700), 200);
  EXPECT_GT(BlueInRow(zoomedOut, 0, 400, 780), 100);
}

}  // namespace
}  // namespace tovami

/*
 * Adds, pastes, deletes and scales pictures and checks their size, number, selection and undo
 * steps. A pixel counts as 15 twips, so 40 x 20 pixels become 600 x 300. The press point gives a
 * new picture its top left corner and is set before each picture comes in; deleting and scaling
 * work on the selected picture.
 */
#include "commands_fixture.h"
#include "engine/commands/delete.h"
#include "engine/commands/insert.h"
#include "engine/commands/paste.h"
#include "engine/commands/scale_picture.h"

namespace tovami {
namespace {

using PictureCommands = CommandsTest;

QImage Filled(int width, int height, QColor colour, QImage::Format format = QImage::Format_RGB32) {
  QImage image(width, height, format);
  // A QImage of a given size starts with uninitialised pixels, so it has to be filled before use.
  image.fill(colour);
  return image;
}

TEST_F(PictureCommands, APictureComesInAtItsNativeSizeWhateverTheZoom) {
  for (const float zoom : {1.0F, 2.0F}) {
    workspace.SetZoom(zoom);
    PressAt(1000, 2000);
    ASSERT_TRUE(AddPicture(workspace, Filled(40, 20, Qt::blue), "画像挿入"));
    const PictureRecord& picture = Current().Pictures(Current().Pictures.Count());
    EXPECT_EQ(picture.Kind, "P");
    EXPECT_TRUE(picture.InUse);
    EXPECT_EQ(picture.Left, 1000);
    EXPECT_EQ(picture.Width, 600);
    EXPECT_EQ(picture.Height, 300);
    EXPECT_EQ(picture.Scale, 1);
  }
  EXPECT_EQ(workspace.UndoTooltip(), "画像挿入のやり直し");
  EXPECT_FALSE(AddPicture(workspace, QImage(), "画像挿入"));
}

TEST_F(PictureCommands, TheOlderPictureUnderThePressPointIsSelected) {
  PressAt(1000, 1000);
  ASSERT_TRUE(PastePicture(workspace, Filled(100, 100, Qt::red)));
  EXPECT_EQ(workspace.Selected.Kind, SelectionKind::Picture);
  EXPECT_EQ(workspace.Selected.Index, 1);
  // The first picture is 100 pixels or 1500 twips wide and covers 1000 to 2500 both ways. This
  // point lies inside it, so number 1 stays selected and not the new number 2.
  PressAt(1500, 1500);
  ASSERT_TRUE(PastePicture(workspace, Filled(10, 10, Qt::red)));
  EXPECT_EQ(workspace.UndoTooltip(), "画像貼付のやり直し");
  EXPECT_EQ(workspace.Selected.Index, 1);
  // Neither earlier picture reaches this point, so the new one is selected.
  PressAt(9000, 9000);
  ASSERT_TRUE(PastePicture(workspace, Filled(10, 10, Qt::red)));
  EXPECT_EQ(workspace.Selected.Index, 3);
}

TEST_F(PictureCommands, TransparencyIsFlattenedOntoWhite) {
  PressAt(0, 0);
  ASSERT_TRUE(AddPicture(workspace, Filled(4, 4, Qt::transparent, QImage::Format_ARGB32), "画像挿入"));
  const QImage& image = Current().Pictures(1).Image;
  EXPECT_FALSE(image.hasAlphaChannel());
  EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white));
}

TEST_F(PictureCommands, DeleteKeepsTheNumbers) {
  PressAt(0, 0);
  ASSERT_TRUE(AddPicture(workspace, Filled(4, 4, Qt::red), "画像挿入"));
  workspace.Select(SelectionKind::Picture, 1);
  ASSERT_TRUE(DeleteSelectedPicture(workspace));
  EXPECT_EQ(workspace.UndoTooltip(), "画像削除のやり直し");
  // The record stays with InUse cleared, which is why the next picture becomes number 2 and does
  // not reuse number 1.
  ASSERT_EQ(Current().Pictures.Count(), 1);
  EXPECT_FALSE(Current().Pictures(1).InUse);
  ASSERT_TRUE(AddPicture(workspace, Filled(4, 4, Qt::red), "画像挿入"));
  EXPECT_EQ(Current().Pictures(2).Index, 2);
}

TEST_F(PictureCommands, ShrinkingStopsBelowTenTwipsWithAnUndoStepAllTheSame) {
  PressAt(100, 100);
  ASSERT_TRUE(AddPicture(workspace, Filled(13, 26, Qt::red), "画像挿入"));  // 195 x 390 twips
  workspace.Select(SelectionKind::Picture, 1);
  // The loop ends at the first refusal; the limit of 100 stops it should no refusal come.
  // ScalePicture takes the scale to reach, not a factor, hence the product with the present scale.
  int steps = 0;
  while (steps < 100 && ScalePicture(workspace, Current().Pictures(1).Scale * kPictureShrinkStep)) ++steps;
  // 195 x 0.9^28 is 10.2 twips; one step more would be 9.2.
  EXPECT_EQ(steps, 28);
  EXPECT_NEAR(Current().Pictures(1).Width, 10.2, 0.05);
  EXPECT_NEAR(Current().Pictures(1).Height, 20.4, 0.1);
  const Document before = Current();
  workspace.Undo();  // the refused step's own snapshot
  EXPECT_EQ(Current(), before);
  EXPECT_EQ(Current().Pictures(1).Left, 100);
  EXPECT_EQ(Current().Pictures(1).Top, 100);
}

TEST_F(PictureCommands, APictureAsWideAsTheFrameCannotGrow) {
  const Frame frame = DrawingFrame(Current().Header);
  PressAt(0, 0);
  // Dividing by 15 turns twips into pixels. The cast drops the fraction, so the picture may be up
  // to one pixel narrower than the frame, and the enlarging step still goes past it.
  ASSERT_TRUE(AddPicture(workspace, Filled(static_cast<int>(frame.Width / 15), 10, Qt::red), "画像挿入"));
  workspace.Select(SelectionKind::Picture, 1);
  EXPECT_FALSE(ScalePicture(workspace, kPictureEnlargeStep));
  EXPECT_EQ(Current().Pictures(1).Scale, 1);
  EXPECT_TRUE(ScalePicture(workspace, kPictureShrinkStep));
}

}  // namespace
}  // namespace tovami

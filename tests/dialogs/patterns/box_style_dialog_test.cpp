/*
 * Drives the window that sets a box's shape, colours and border width. Clicks change only the
 * working style, which the tests read through Working(); OK carries it to the document, and
 * CmdCancel returns it to the loaded one. Opened with a box selected, the window asks on OK
 * whether all boxes should change; opened without a selection, it applies to all of them at once.
 * Replies to prompts must be queued before the click that raises the prompt.
 */
#include "dialogs/patterns/box_style_dialog.h"

#include <QPushButton>
#include <QRadioButton>

#include "dialog_fixture.h"
#include "ui/ask_apply_to_all.h"

namespace tovami {
namespace {

class BoxStyleDialogTest : public BoxWindowTest {
 protected:
  BoxStyleDialog& Open() {
    dialog = std::make_unique<BoxStyleDialog>(workspace, prompts);
    ShowWindow(*dialog);
    return *dialog;
  }

  void Click(const QString& name) {
    // Looked up by the common base class, so that one helper serves radio buttons and push buttons
    // alike.
    QTest::mouseClick(Child<QAbstractButton>(*dialog, name), Qt::LeftButton);
  }
  bool Enabled(const QString& name) { return Child<QWidget>(*dialog, name)->isEnabled(); }
  bool Checked(const QString& name) { return Child<QRadioButton>(*dialog, name)->isChecked(); }

  // Dark pixels across the left edge of sample `number`, halfway down: its border's width.
  int LeftBorderWidth(int number) {
    const QImage picture = Child<QWidget>(*dialog, QString("PicBox(%1)").arg(number))->grab().toImage();
    int dark = 0;
    // A grey below 100 counts as dark. The sample must be at least 30 pixels wide, since pixel()
    // needs a position inside the image.
    for (int x = 0; x < 30; ++x) dark += qGray(picture.pixel(x, picture.height() / 2)) < 100 ? 1 : 0;
    return dark;
  }

  // Built on the base fixture's workspace and prompts; as a member of the derived class it is
  // destroyed before them.
  std::unique_ptr<BoxStyleDialog> dialog;
};

TEST_F(BoxStyleDialogTest, ShapesSetTheWidthToOneAndDisableWhatTheyCannotShow) {
  Open();
  EXPECT_TRUE(Checked("OptBox(1)"));
  EXPECT_TRUE(Checked("枠線幅(1)"));
  Click("枠線幅(2)");
  EXPECT_EQ(dialog->Working().BorderWidth, 2);
  EXPECT_EQ(LeftBorderWidth(1), 2);
  EXPECT_EQ(LeftBorderWidth(4), 1) << "the other samples keep a thin border";

  struct Case {
    int Shape;
    bool BorderColour;
  };
  for (const Case& c : {Case{2, true}, Case{3, true}, Case{4, false}}) {
    // Set to 2 again for each shape, so that the fall back to 1 is the shape's doing.
    Click("枠線幅(2)");
    Click(QString("OptBox(%1)").arg(c.Shape));
    // The number in a shape button's name equals the value of its BoxShape.
    EXPECT_EQ(dialog->Working().Shape, static_cast<BoxShape>(c.Shape));
    EXPECT_EQ(dialog->Working().BorderWidth, 1) << c.Shape;
    EXPECT_TRUE(Checked("枠線幅(1)"));
    EXPECT_FALSE(Enabled("枠線幅(1)") || Enabled("枠線幅(2)"));
    EXPECT_EQ(Enabled("枠線色"), c.BorderColour);
    EXPECT_TRUE(Enabled("箱の塗色"));
    // The plain shape enables the width buttons again, which the next round has to click.
    Click("OptBox(1)");
  }
}

TEST_F(BoxStyleDialogTest, PutsBackTheLoadedStyleAndLeavesTheDocumentAloneWithoutAChange) {
  workspace.Change("準備", [](tovami::Document& document) {
    document.Boxes(3).Shape = BoxShape::Double;
    document.Boxes(3).FillColour = 0x00FFFF;
  });
  SelectBox(3);
  Open();
  // The order is shape, border colour, fill colour, border width.
  const BoxStyle loaded{BoxShape::Double, kBlack, 0x00FFFF, 1};
  EXPECT_EQ(dialog->Working(), loaded);
  EXPECT_TRUE(Checked("OptBox(3)"));

  // Red 0x11 stays in the low byte, green 0x22 moves up 8 bits and blue 0x33 up 16, which gives
  // 0x332211.
  prompts.Replies.emplace_back(std::optional<QColor>(QColor(0x11, 0x22, 0x33)));
  Click("枠線色");
  EXPECT_EQ(dialog->Working().BorderColour, 0x332211) << "red in the lowest byte";
  // An empty optional stands for a colour prompt that was cancelled; it still uses up one reply.
  prompts.Replies.emplace_back(std::optional<QColor>());
  Click("箱の塗色");
  EXPECT_EQ(dialog->Working().FillColour, 0x00FFFF) << "a cancelled colour changes nothing";
  Click("OptBox(1)");
  Click("枠線幅(2)");

  Click("CmdCancel");
  EXPECT_EQ(dialog->Working(), loaded);
  EXPECT_TRUE(Checked("OptBox(3)"));
  EXPECT_TRUE(dialog->isVisible());

  // The preparation above has already recorded a step, so the test compares the history before and
  // after OK and does not expect it to be empty.
  const bool couldUndo = workspace.CanUndo();
  const QString undoLabel = workspace.UndoTooltip();
  Click("CmdOK");
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(prompts.Shown, QStringList({"colour", "colour"})) << "no question";
  EXPECT_EQ(workspace.CanUndo(), couldUndo);
  EXPECT_EQ(workspace.UndoTooltip(), undoLabel);
}

TEST_F(BoxStyleDialogTest, OkOnABoxAsksWhetherAllBoxesAndTheDefaultsChange) {
  for (const Prompts::Answer answer : {Prompts::Answer::Cancel, Prompts::Answer::Yes, Prompts::Answer::No}) {
    // Loads the sample afresh, so that no answer starts from boxes changed by the one before.
    SetUp();
    prompts.Shown.clear();
    SelectBox(5);
    Open();
    Click("OptBox(4)");
    prompts.Replies.emplace_back(answer);
    Click("CmdOK");
    EXPECT_EQ(prompts.Shown, QStringList{ApplyToAllQuestion("全ての 箱 を変更しますか?")});

    const DocumentHeader& header = Current().Header;
    // Counts over all 25 boxes, none of them shadowed at the start: Cancel leaves 0, No changes
    // only box 5, Yes changes 25.
    const int shadowed = static_cast<int>(std::ranges::count_if(
        Current().Boxes, [](const BoxRecord& box) { return box.Shape == BoxShape::Shadow; }));
    switch (answer) {
      case Prompts::Answer::Cancel:
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->Working().Shape, BoxShape::Shadow) << "the edit stays";
        EXPECT_EQ(shadowed, 0);
        break;
      case Prompts::Answer::Yes:
        EXPECT_EQ(shadowed, 25);
        EXPECT_EQ(header.DefaultBoxShape, BoxShape::Shadow);
        break;
      case Prompts::Answer::No:
        EXPECT_EQ(shadowed, 1);
        EXPECT_EQ(Box(5).Shape, BoxShape::Shadow);
        // A change to one box leaves the shape for new defaults alone.
        EXPECT_EQ(header.DefaultBoxShape, BoxShape::Plain);
        break;
    }
    if (answer != Prompts::Answer::Cancel) {
      EXPECT_FALSE(dialog->isVisible());
      EXPECT_EQ(workspace.UndoTooltip(), "箱の形のやり直し");
      // One undo is enough for either answer, even when every box was changed.
      workspace.Undo();
      EXPECT_EQ(Box(5).Shape, BoxShape::Plain);
    }
  }
}

TEST_F(BoxStyleDialogTest, OpenedForAllBoxesShowsTheDefaultsAndAppliesWithoutAsking) {
  workspace.Change("準備", [](tovami::Document& document) {
    // With nothing selected the shape comes from the header, but the colours come from box 25. Its
    // width of 2 does not survive, because the rounded shape forces 1.
    document.Header.DefaultBoxShape = BoxShape::Rounded;
    document.Boxes(25).BorderColour = 0x0000FF;
    document.Boxes(25).BorderWidth = 2;  // a rounded outline is one wide, as the samples show it
  });
  Open();
  EXPECT_EQ(dialog->Working(), (BoxStyle{BoxShape::Rounded, 0x0000FF, kWhite, 1}))
      << "the last box's colours";
  EXPECT_TRUE(Checked("枠線幅(1)"));
  Click("OptBox(3)");
  Click("CmdOK");
  EXPECT_TRUE(prompts.Shown.isEmpty());
  EXPECT_EQ(Box(1).Shape, BoxShape::Double);
  EXPECT_EQ(Box(1).BorderWidth, 1);
  // OK for all boxes also stores the border colour taken from box 25 as the document's default.
  EXPECT_EQ(Current().Header.DefaultBorderColour, 0x0000FF);

  // Without boxes: black on white, one wide.
  workspace.Open(tovami::Document{}, "");
  Open();
  EXPECT_EQ(dialog->Working(), (BoxStyle{BoxShape::Plain, kBlack, kWhite, 1}));
}

TEST_F(BoxStyleDialogTest, FollowsTheBoxesPressedAndWritesNothingForABoxThatIsGone) {
  workspace.Change("準備", [](tovami::Document& document) { document.Boxes(8).Shape = BoxShape::Rounded; });
  SelectBox(2);
  Open();
  Click("OptBox(4)");
  // Box 8 is rounded, so its shape shows both that the window moved on and that the shadow clicked
  // for box 2 was dropped.
  PressBox(8);
  EXPECT_EQ(dialog->Working().Shape, BoxShape::Rounded) << "unapplied edits are dropped";
  Select(SelectionKind::Line, 1);
  EXPECT_FALSE(dialog->isVisible());

  SelectBox(8);
  Open();
  // The target must be read while box 8 is in use; the delete below then leaves it pointing at
  // nothing.
  const BoxTarget target = dialog->Target();
  workspace.Change("箱削除", [](tovami::Document& document) { document.Boxes(8).InUse = false; });
  EXPECT_FALSE(dialog->isVisible());
  // Read after the delete, so that only a step recorded by RestyleBox could alter it.
  const QString undoLabel = workspace.UndoTooltip();
  // The style differs from box 8's in shape, so the refusal cannot come from there being nothing
  // to change.
  EXPECT_FALSE(RestyleBox(workspace, target, BoxStyle{BoxShape::Shadow, kBlack, kBlack, 2}));
  EXPECT_EQ(workspace.UndoTooltip(), undoLabel);
}

}  // namespace
}  // namespace tovami

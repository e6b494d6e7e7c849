#include "dialogs/patterns/partition_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "dialog_fixture.h"
#include "dialogs/patterns/change_partition.h"
#include "engine/boxes/partition_patterns.h"
#include "engine/text/text_metrics.h"
#include "ui/ask_apply_to_all.h"
#include "ui/mini_box.h"

namespace tovami {
namespace {

// The list rows of the standard entries, after `registered` registered ones.
int StandardRow(int registered, int rows, int columns) { return registered + (rows - 1) * 2 + (columns - 1); }

class PartitionDialogTest : public BoxWindowTest {
 protected:
  // Opens the window on the current selection and shows it.
  PartitionDialog& Open() {
    dialog = std::make_unique<PartitionDialog>(workspace, prompts);
    ShowWindow(*dialog);
    return *dialog;
  }

  QListWidget& List() { return *Child<QListWidget>(*dialog, "LPattern"); }
  MiniBox& Mini() { return *Child<MiniBox>(*dialog, "箱"); }
  QToolButton& UndoButton() { return *Child<QToolButton>(*dialog, "CmdCancel"); }
  QPushButton& Confirm() { return *Child<QPushButton>(*dialog, "Command1"); }

  QPoint Pixel(float x, float y) { return Mini().ToPixels(x, y, 0, 0).topLeft().toPoint(); }

  // Rests the pointer in the divider gap of the row at height `y`, takes the handle and drops it at
  // (toX, toY) of the miniature box, all in the box's units.
  void DragDivider(float fromX, float y, float toX, float toY) {
    // From outside the gap, so that the pointer moves even when it rests where the last drop left it.
    QTest::mouseMove(&Mini(), Pixel(100, y));
    QTest::mouseMove(&Mini(), Pixel(fromX, y));
    QLabel* handle = Mini().Handle();
    ASSERT_TRUE(handle->isVisible());
    QTest::mousePress(handle, Qt::LeftButton, {}, handle->rect().center());
    QTest::mouseRelease(&Mini(), Qt::LeftButton, {}, Pixel(toX, toY));
  }

  // Gives boxes `boxes` a newly registered standard pattern of `rows` x `columns`, as an earlier use of the
  // window would have.
  bool RegisterStandardFor(std::initializer_list<int> boxes, int rows, int columns) {
    const int before = Current().Header.PatternCount;
    DocumentHeader header = Current().Header;
    PartitionEditor editor;
    FillPatternList(editor, header);
    ApplyPattern(editor, header, RegistryOf(workspace), StandardRow(before, rows, columns));
    const PartitionLayout layout = CaptureCellLayout(editor);
    for (int box : boxes) {
      SelectBox(box);
      (void)ChangePartition(workspace, layout, Box(box).Pattern, PartitionScope::OneBox,
                            BoxTarget::OfSelection(workspace));
    }
    return Current().Header.PatternCount == before + 1;
  }

  std::unique_ptr<PartitionDialog> dialog;
};

// Half a pixel of the miniature box, in its units: what a pointer position can be off by.
constexpr float kPixelUnits = 2535.0F / 276 / 2 + 0.5F;

TEST_F(PartitionDialogTest, RegistersTheMovedDividerForEveryBoxOfBoxOnesPatternWithoutAsking) {
  Open();
  EXPECT_EQ(List().count(), 1 + 8);
  EXPECT_EQ(List().item(0)->text(), "登録1： 縦2横1");
  EXPECT_EQ(List().currentRow(), 0) << "box 1's pattern";
  EXPECT_EQ(UndoButton().toolTip(), "仕切り移動のやり直し");

  List().setCurrentRow(StandardRow(1, 1, 2));
  EXPECT_FALSE(UndoButton().isEnabled());
  // Dropped above the row nothing moves, and the handle is gone.
  DragDivider(1260, 500, 1560, 10);
  EXPECT_FALSE(Mini().Handle()->isVisible());
  EXPECT_FALSE(UndoButton().isEnabled());
  EXPECT_FLOAT_EQ(dialog->Editor().Cell(1).Width, 1192.5F);

  DragDivider(1260, 500, 1560, 500);
  EXPECT_FALSE(Mini().Handle()->isVisible());
  EXPECT_TRUE(UndoButton().isEnabled());
  const float moved = dialog->Editor().Cell(1).Width - 1192.5F;
  EXPECT_NEAR(moved, 300, 2 * kPixelUnits);
  EXPECT_NEAR(Mini().CellLabel(1)->width(), Mini().ToPixels(0, 0, 1192.5F + moved, 0).width(), 1);

  // A box pressed on a cell keeps the window on all boxes.
  Select(SelectionKind::Cell, 4, 1);
  ASSERT_TRUE(dialog->isVisible());
  workspace.Change("準備", [](tovami::Document& document) { document.Boxes(7).Pattern = 0; });
  QTest::mouseClick(&Confirm(), Qt::LeftButton);

  EXPECT_TRUE(prompts.Shown.isEmpty()) << prompts.Shown.join("|").toStdString();
  EXPECT_FALSE(dialog->isVisible());
  ASSERT_EQ(Current().Header.PatternCount, 2);
  EXPECT_EQ(workspace.CurrentPattern, 2);
  EXPECT_NEAR(Current().Header.ItemWidth[2][1], 1192.5F + moved, 0.01);
  for (int box = 1; box <= 25; ++box) EXPECT_EQ(Box(box).Pattern, box == 7 ? 0 : 2) << box;
  const BoxRecord& head = Box(1);
  const float sx = head.Width / 2535;
  EXPECT_FLOAT_EQ(head.Cell(1).Width, sx * Current().Header.ItemWidth[2][1]);
  EXPECT_FLOAT_EQ(head.Cell(2).Left, head.Left + sx * Current().Header.ItemLeft[2][2]);
  EXPECT_EQ(head.Cell(1).FontSize, FitFontSize(head.Cell(1)));

  EXPECT_EQ(workspace.UndoTooltip(), "仕切り変更のやり直し");
  workspace.Undo();
  EXPECT_EQ(Current().Header.PatternCount, 1);
  EXPECT_EQ(Box(1).Pattern, 1);
}

TEST_F(PartitionDialogTest, UndoButtonTakesBackEachMoveAndAVanishedCell) {
  Open();
  List().setCurrentRow(StandardRow(1, 1, 2));
  DragDivider(1260, 500, 1400, 500);
  // Squeezed below 100 units, the right cell goes and the left one spans the frame.
  DragDivider(1400, 500, 2500, 500);
  EXPECT_FALSE(Mini().CellLabel(2)->isVisible());
  EXPECT_FLOAT_EQ(dialog->Editor().Cell(1).Width, dialog->Editor().Frame.Width);

  QTest::mouseClick(&UndoButton(), Qt::LeftButton);
  EXPECT_TRUE(Mini().CellLabel(2)->isVisible());
  EXPECT_TRUE(UndoButton().isEnabled());
  QTest::mouseClick(&UndoButton(), Qt::LeftButton);
  EXPECT_FLOAT_EQ(dialog->Editor().Cell(1).Width, 1192.5F);
  EXPECT_FALSE(UndoButton().isEnabled());

  // One column has no divider to show.
  List().setCurrentRow(StandardRow(1, 2, 1));
  QTest::mouseMove(&Mini(), Pixel(1260, 500));
  EXPECT_FALSE(Mini().Handle()->isVisible());
}

TEST_F(PartitionDialogTest, AnOpenedBoxAsksWhetherEveryBoxOfItsPatternChanges) {
  struct Case {
    Prompts::Answer Answer;
    std::vector<int> Changed;  // boxes that end with the new pattern
  };
  for (const Case& c : {Case{Prompts::Answer::Yes, {3, 4, 5}}, Case{Prompts::Answer::No, {4}},
                        Case{Prompts::Answer::Cancel, {}}}) {
    SetUp();
    // Boxes 3 to 5 share a second pattern.
    ASSERT_TRUE(RegisterStandardFor({3, 4, 5}, 3, 1));
    prompts.Shown.clear();
    SelectBox(4);
    Open();
    EXPECT_EQ(List().currentRow(), 1) << "box 4's pattern";
    List().setCurrentRow(StandardRow(2, 2, 2));
    prompts.Replies.emplace_back(c.Answer);
    QTest::mouseClick(&Confirm(), Qt::LeftButton);

    EXPECT_EQ(prompts.Shown, QStringList{ApplyToAllQuestion("この仕切りパターンのものは全て変更しますか?")});
    EXPECT_FALSE(dialog->isVisible());
    // The standard entry is registered whatever the answer, after an undo step.
    EXPECT_EQ(Current().Header.PatternCount, 3);
    EXPECT_EQ(workspace.UndoTooltip(), "仕切り変更のやり直し");
    for (int box = 1; box <= 25; ++box) {
      const bool changed = std::ranges::find(c.Changed, box) != c.Changed.end();
      const int was = box >= 3 && box <= 5 ? 2 : 1;
      EXPECT_EQ(Box(box).Pattern, changed ? 3 : was) << box;
    }
  }
}

TEST_F(PartitionDialogTest, KeepsTextsAndFontsAndTheTextsOfCellsThatAPatternNoLongerShows) {
  ASSERT_TRUE(RegisterStandardFor({2}, 3, 1));
  workspace.Change("準備", [](tovami::Document& document) {
    document.Boxes(2).Cell(1).Bold = true;
    document.Boxes(2).Cell(3).Text = "3行目";
  });
  // Back to the two stacked cells of pattern 1, then to the three cells again.
  SelectBox(2);
  Open();
  List().setCurrentRow(0);
  prompts.Replies.emplace_back(Prompts::Answer::No);
  QTest::mouseClick(&Confirm(), Qt::LeftButton);
  ASSERT_EQ(Box(2).Pattern, 1);
  EXPECT_TRUE(Box(2).Cell(1).Bold);
  EXPECT_EQ(Box(2).Cell(3).Text, "3行目");

  SelectBox(2);
  Open();
  List().setCurrentRow(1);
  prompts.Replies.emplace_back(Prompts::Answer::No);
  QTest::mouseClick(&Confirm(), Qt::LeftButton);
  ASSERT_EQ(Box(2).Pattern, 2);
  EXPECT_EQ(Box(2).Cell(3).Text, "3行目");
  EXPECT_FLOAT_EQ(Box(2).Cell(3).Top, Box(2).Top + Box(2).Height / 1575 * Current().Header.ItemTop[2][3]);
}

TEST_F(PartitionDialogTest, FollowsTheBoxesPressedAndClosesOnAnythingElse) {
  ASSERT_TRUE(RegisterStandardFor({6}, 3, 1));
  SelectBox(2);
  Open();
  EXPECT_EQ(List().currentRow(), 0);
  // A press lets go of the old selection before it takes the box: the window stays and shows the box.
  PressBox(6);
  ASSERT_TRUE(dialog->isVisible());
  EXPECT_EQ(List().currentRow(), 1);
  EXPECT_EQ(workspace.CurrentPattern, 2);
  EXPECT_TRUE(dialog->Target().IsOneBox());

  // A press on one of its cells leaves a divider just moved where it is.
  List().setCurrentRow(StandardRow(2, 1, 2));
  DragDivider(1260, 500, 1560, 500);
  const float width = dialog->Editor().Cell(1).Width;
  ASSERT_GT(width, 1192.5F);
  workspace.Select(SelectionKind::None, 0);
  workspace.Select(SelectionKind::Box, 6);
  Select(SelectionKind::Cell, 6, 1);
  EXPECT_EQ(List().currentRow(), StandardRow(2, 1, 2));
  EXPECT_EQ(dialog->Editor().Cell(1).Width, width);

  for (SelectionKind kind : {SelectionKind::Line, SelectionKind::Comment, SelectionKind::Picture,
                             SelectionKind::Frame, SelectionKind::None}) {
    SelectBox(2);
    ShowWindow(*dialog);
    Select(kind, kind == SelectionKind::None || kind == SelectionKind::Frame ? 0 : 1);
    EXPECT_FALSE(dialog->isVisible()) << static_cast<int>(kind);
  }
}

TEST_F(PartitionDialogTest, WritesOnlyIntoTheBoxItWasOpenedOn) {
  SelectBox(5);
  Open();
  List().setCurrentRow(StandardRow(1, 1, 1));
  // A delete before it renumbers the box; the window follows it.
  workspace.Change("箱削除", [](tovami::Document& document) { document.Boxes(1).InUse = false; });
  ASSERT_TRUE(dialog->isVisible());
  prompts.Replies.emplace_back(Prompts::Answer::No);
  QTest::mouseClick(&Confirm(), Qt::LeftButton);
  for (int box = 1; box <= 24; ++box) EXPECT_EQ(Box(box).Pattern, box == 4 ? 2 : 1) << box;

  // Once its box is gone the window closes, and a change for it writes nothing.
  SelectBox(3);
  Open();
  const BoxTarget target = dialog->Target();
  workspace.Change("箱削除", [](tovami::Document& document) { document.Boxes(3).InUse = false; });
  EXPECT_FALSE(dialog->isVisible());
  const tovami::Document before = Current();
  (void)ChangePartition(workspace, CaptureCellLayout(dialog->Editor()), 1, PartitionScope::OneBox, target);
  EXPECT_EQ(Current().Boxes, before.Boxes);
}

TEST_F(PartitionDialogTest, TenRegisteredPatternsLayTheBoxesOutAgainWithTheirOwn) {
  workspace.Change("準備", [](tovami::Document& document) {
    DocumentHeader& header = document.Header;
    for (int p = 2; p <= 10; ++p) {
      header.ItemCount[p] = 1;
      header.PatternRows[p] = 1;
      header.PatternColumns[p] = 1;
      header.ItemLeft[p][1] = 40;
      header.ItemTop[p][1] = 40;
      header.ItemWidth[p][1] = static_cast<float>(100 * p);
      header.ItemHeight[p][1] = 1480;
    }
    header.PatternCount = 10;
    for (TextRecord& cell : document.Boxes(1).Cells) cell.Centred = false;
  });
  Open();
  List().setCurrentRow(StandardRow(10, 4, 2));
  QTest::mouseClick(&Confirm(), Qt::LeftButton);
  EXPECT_EQ(prompts.Shown, QStringList{kPatternLimitMessage.toString()});
  EXPECT_EQ(Current().Header.PatternCount, 10);
  EXPECT_EQ(Box(1).Pattern, 1);
  // Laid out again: the alignment goes back to the default.
  EXPECT_TRUE(Box(1).Cell(1).Centred);
}

}  // namespace
}  // namespace tovami

/*
 * Drives a Workspace through changes, undos, saves and openings, and checks the document, the name
 * list and the record numbers held by the selection, copy source and group. Change and ChangeNames
 * each put a snapshot of the state before them into a ring of slot files, and Undo reads back the
 * newest; ChangeWithoutUndo takes no level. Most tests tell states apart by the people count,
 * which is 25 in a fresh document. The last test calls CompactDocument directly, without a
 * workspace.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "engine/model/workspace.h"
#include "engine/sheet/hit_test.h"
#include "engine/text/text_metrics.h"
#include "support/patterns.h"
#include "support/printers.h"

namespace tovami {
namespace {

class UndoTest : public testing::Test {
 protected:
  // A change that leaves `step` in the people count, so that each state can be told apart.
  void Step(int step) {
    workspace.Change(QString("手順%1").arg(step),
                     [step](Document& document) { document.Header.PeopleCount = static_cast<qint16>(step); });
  }
  int People() const { return workspace.Current().Header.PeopleCount; }

  // Declared before the workspace, which gets its path when it is constructed. Members are
  // destroyed in reverse order, so the folder also outlives the workspace and its slot files.
  QTemporaryDir folder;
  Workspace workspace{folder.path()};
};

TEST_F(UndoTest, KeepsFiveLevelsAndReusesTheSlotJustRestored) {
  ASSERT_TRUE(workspace.StartupProblem().isEmpty());
  Step(1);
  for (int step = 2; step <= 6; ++step) Step(step);
  // Six changes: the state before the first is lost.
  for (int expected : {5, 4, 3, 2, 1}) {
    ASSERT_TRUE(workspace.CanUndo());
    workspace.Undo();
    EXPECT_EQ(People(), expected);
  }
  EXPECT_FALSE(workspace.CanUndo());
  // Undoing does not change the label: it still names the last change made, not the one just taken
  // back.
  EXPECT_EQ(workspace.UndoTooltip(), "手順6のやり直し");

  // Five changes, one undo, one new change, then five undos.
  for (int step = 10; step <= 14; ++step) Step(step);
  workspace.Undo();
  Step(20);
  // Steps 10 to 14 stored the states 1, 10, 11, 12 and 13. The undo gave back 13, and step 20
  // stored 13 again in the slot that this freed. Had it moved on to the next slot instead, state 1
  // would have been overwritten and the fifth undo would have nothing to return.
  for (int expected : {13, 12, 11, 10, 1}) {
    workspace.Undo();
    EXPECT_EQ(People(), expected);
  }
  EXPECT_FALSE(workspace.CanUndo());
}

TEST_F(UndoTest, RestoresTheNameListAndEveryCharacterAndKeepsBitmaps) {
  PictureRecord picture;
  picture.Kind = "P";
  picture.InUse = true;
  picture.Image = QImage(3, 2, QImage::Format_RGB32);
  picture.Image.fill(Qt::red);
  workspace.ChangeWithoutUndo([&](Document& document) { document.Pictures.Add(picture); });
  // The first character of the name lies outside the Basic Multilingual Plane and takes two UTF-16
  // units in a QString, so a snapshot that handled single units carelessly would lose it.
  workspace.ChangeNames("名簿", [](NameList& names) { names.Rows.append(NameRow{"1", "𠮷田 花子"}); });

  workspace.Change("箱追加", [](Document& document) {
    BoxRecord box;
    box.Kind = "B";
    box.InUse = true;
    box.Cell(1).Text = "𠮷田";
    document.Boxes.Add(box);
    document.Pictures(1).InUse = false;
  });
  workspace.ChangeNames("箱へ転送", [](NameList& names) { names.Rows.clear(); });
  workspace.Change("名前変更", [](Document& document) { document.Boxes(1).Cell(1).Text = "髙橋"; });

  workspace.Undo();
  EXPECT_EQ(workspace.Current().Boxes(1).Cell(1).Text, "𠮷田");
  // Document and name list share one sequence of levels. This undo took back only the renaming, so
  // the list is still as the transfer left it; the next undo brings its row back.
  EXPECT_TRUE(workspace.Names().Rows.isEmpty());
  workspace.Undo();
  ASSERT_EQ(workspace.Names().Count(), 1);
  EXPECT_EQ(workspace.Names().Row(1)[1], "𠮷田 花子");
  workspace.Undo();
  // The picture was added without a level and put out of use by the change that has just been
  // undone. It must return with its image, because QImage's comparison covers the pixels.
  ASSERT_EQ(workspace.Current().Pictures.Count(), 1);
  EXPECT_TRUE(workspace.Current().Pictures(1).InUse);
  EXPECT_EQ(workspace.Current().Pictures(1).Image, picture.Image);
}

TEST_F(UndoTest, AnUndoAfterASaveCountsAsAChangeAndOpeningEmptiesTheRing) {
  Step(1);
  workspace.MarkSaved("/tmp/a.kvz");
  EXPECT_FALSE(workspace.Modified());
  workspace.Undo();
  // The undo returned to the state before step 1, which is not what was saved, so the document
  // differs from its file again.
  EXPECT_TRUE(workspace.Modified());

  Step(2);
  workspace.Open(Document{}, "/tmp/b.kvz");
  EXPECT_FALSE(workspace.CanUndo());
  EXPECT_FALSE(workspace.Modified());
}

TEST_F(UndoTest, SlotFilesAreTheOwnersAlone) {
  Step(1);
  // After a single change all five slot files already have to exist with these permissions. Qt
  // reports the rights of the owner and of the current user as separate flags, and the exact
  // comparison rules out any for group or others.
  for (int slot = 1; slot <= UndoRing::kLevels; ++slot)
    EXPECT_EQ(QFile::permissions(workspace.UndoSlotPath(slot)),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

TEST_F(UndoTest, ASlotThatCannotBeWrittenOrReadLeavesTheDocumentAlone) {
  QSignalSpy problems(&workspace, &Workspace::Problem);
  Step(1);
  Step(2);
  // The next snapshot goes into slot 3; make it a folder, which no file can be written over.
  const QString third = workspace.UndoSlotPath(3);
  // The file has to go first, since mkdir fails while something of that name exists.
  ASSERT_TRUE(QFile::remove(third));
  ASSERT_TRUE(QDir().mkdir(third));
  Step(3);
  // A failed snapshot costs the undo level but not the change itself; the user hears of it through
  // one Problem signal.
  EXPECT_EQ(People(), 3);
  EXPECT_EQ(problems.count(), 1);

  // Damage the newest level that did get written.
  QFile second(workspace.UndoSlotPath(2));
  ASSERT_TRUE(second.open(QIODevice::WriteOnly | QIODevice::Truncate));
  second.write("damaged");
  second.close();
  // Slot 2 held the state before step 2. Its level is used up although it cannot be read, which is
  // why the next undo reaches slot 1 and the 25 people from before step 1.
  workspace.Undo();
  EXPECT_EQ(People(), 3);
  EXPECT_EQ(problems.count(), 2);
  // The level below is still whole.
  workspace.Undo();
  EXPECT_EQ(People(), 25);
  QDir().rmdir(third);
}

TEST_F(UndoTest, ASnapshotThatCannotBeEncodedCostsNoLevel) {
  QSignalSpy problems(&workspace, &Workspace::Problem);
  for (int step = 1; step <= UndoRing::kLevels; ++step) Step(step);
  // More comments than the format counts.
  workspace.ChangeWithoutUndo([](Document& document) {
    document.Comments.Vector().resize(32768, TextRecord{.Kind = "C", .InUse = true});
  });
  Step(6);
  EXPECT_EQ(problems.count(), 1);
  // The ring was full, so the snapshot for step 6 was due to replace the oldest level. Because
  // encoding fails before any slot is given up, the five undos still run through 4, 3, 2, 1 and
  // 25.
  for (int undo = 0; undo < UndoRing::kLevels; ++undo) workspace.Undo();
  EXPECT_EQ(People(), 25);  // the state before the first step is still there
  EXPECT_FALSE(workspace.CanUndo());
}

TEST_F(UndoTest, ACommentIsAsHighAsItIsDrawnSoThatItsLastLineCanBePicked) {
  // Lines two character heights apart, and the height of one line as an editor would measure it.
  TextRecord comment = CellFontTemplate();
  comment.Kind = "C";
  comment.InUse = true;
  comment.Left = 1000;
  comment.Top = 1000;
  comment.Width = 1500;
  comment.Text = "上の行\r\n下の行";
  comment.LineSpacing = 100;
  const auto line = static_cast<float>(MeasureText(FontOf(comment, comment.FontSize), u"a").height());
  // Deliberately too small: two lines set two heights apart take four, and the workspace has to
  // correct the value both on a change and on opening.
  comment.Height = 2 * line;
  workspace.Change("ｺﾒﾝﾄ変更", [&](Document& document) { document.Comments.Add(comment); });
  EXPECT_FLOAT_EQ(workspace.Current().Comments(1).Height, 4 * line);
  // The point lies 3.5 line heights down, in the second line as drawn but below the height of two
  // lines that was passed in.
  EXPECT_TRUE(HitTestComment(workspace.Current(), 1, 1500, 1000 + 3.5F * line));

  // So does a comment read from a file.
  Document opened;
  opened.Comments.Add(comment);
  workspace.Open(opened, {});
  EXPECT_FLOAT_EQ(workspace.Current().Comments(1).Height, 4 * line);
}

TEST_F(UndoTest, AGenerationFitsTheFontsAsAStepOfItsOwn) {
  workspace.CurrentPattern = 1;
  workspace.Change("詳細変更", [](Document& document) {
    DocumentHeader& header = document.Header;
    header.PatternCount = 1;
    header.PatternRows[1] = 2;
    header.PatternColumns[1] = 1;
    SetTwoStackedCells(header);
  });
  // One call leaves two levels, the new network and the fitting of its fonts, and the tooltip
  // names the second. Undoing the fitting alone keeps the 25 boxes with the template's font size;
  // one more undo removes the boxes.
  ASSERT_TRUE(workspace.GenerateNetwork());
  const Document& generated = workspace.Current();
  ASSERT_EQ(generated.Boxes.Count(), 25);
  EXPECT_EQ(generated.Lines.Count(), 32);
  EXPECT_EQ(workspace.UndoTooltip(), "最適化のやり直し");
  EXPECT_EQ(workspace.Templates.Box, generated.Boxes(25));
  EXPECT_NE(generated.Boxes(1).Cell(1).FontSize, CellFontTemplate().FontSize);

  // Generating again moves every box, so the selection and the group let go of theirs.
  workspace.Select(SelectionKind::Box, 25);
  workspace.AddGroupMember({.Kind = SelectionKind::Box, .Index = 1});
  QSignalSpy forgotten(&workspace, &Workspace::SelectionForgotten);
  workspace.Change("詳細変更", [](Document& document) { document.Header.VerticalLayout = false; });
  ASSERT_TRUE(workspace.GenerateNetwork());
  // Selection and group are dropped together, with a single signal for both.
  EXPECT_EQ(forgotten.count(), 1);
  EXPECT_EQ(workspace.Selected.Kind, SelectionKind::None);
  EXPECT_TRUE(workspace.Group.empty());
  workspace.Undo();
  workspace.Undo();

  workspace.Undo();  // back to the network before its fonts were fitted
  EXPECT_EQ(workspace.Current().Boxes.Count(), 25);
  EXPECT_EQ(workspace.Current().Boxes(1).Cell(1).FontSize, CellFontTemplate().FontSize);
  workspace.Undo();
  EXPECT_EQ(workspace.Current().Boxes.Count(), 0);
}

TEST_F(UndoTest, HeldNumbersFollowTheirRecordsOrLetGoOfThem) {
  workspace.Change("箱の挿入", [](Document& document) {
    for (int number = 1; number <= 3; ++number) {
      BoxRecord box{.Kind = "B", .InUse = true};
      box.Cell(1).Text = QString::number(number);
      document.Boxes.Add(box);
      document.Comments.Add(TextRecord{.Kind = "C", .InUse = true, .Text = QString::number(number)});
    }
  });
  workspace.Select(SelectionKind::Box, 3);
  workspace.SetCopySource(SelectionKind::Comment, 2);
  workspace.AddGroupMember({.Kind = SelectionKind::Box, .Index = 1});
  workspace.AddGroupMember({.Kind = SelectionKind::Comment, .Index = 3});

  // Closing the gaps moves later records down by one: the selected box 3 becomes 2, the copy
  // source comment 2 becomes 1, and comment 3 in the group becomes 2. Box 1 itself was deleted, so
  // it leaves the group.
  workspace.Change("箱の削除", [](Document& document) {
    document.Boxes(1).InUse = false;
    document.Comments(1).InUse = false;
  });
  EXPECT_EQ(workspace.Selected.Index, 2);
  EXPECT_EQ(workspace.Current().Boxes(workspace.Selected.Index).Cell(1).Text, "3");
  EXPECT_EQ(workspace.Selected.CopyIndex, 1);
  ASSERT_EQ(workspace.Group.size(), 1U);
  EXPECT_EQ(workspace.Group[0].Index, 2);

  // A pasted copy is a record of its own.
  workspace.Change("箱の貼付", [](Document& document) { document.Boxes.Add(document.Boxes(2)); });
  workspace.Change("箱の削除", [](Document& document) { document.Boxes(3).InUse = false; });
  EXPECT_EQ(workspace.Selected.Index, 2);

  // Comment 1 is the copy source by now, so deleting it clears the source rather than passing the
  // number on to the next comment.
  workspace.Change("ｺﾒﾝﾄ削除", [](Document& document) { document.Comments(1).InUse = false; });
  EXPECT_EQ(workspace.Selected.CopyKind, SelectionKind::None);
  workspace.Undo();
  // An undo does not carry held numbers over to the restored document; selection and group are
  // emptied.
  EXPECT_EQ(workspace.Selected.Kind, SelectionKind::None);
  EXPECT_TRUE(workspace.Group.empty());
}

TEST(CompactDocument, ClosesTheGapsAndRenumbersBoxesWithTheirCells) {
  Document document;
  for (int number = 1; number <= 3; ++number) {
    BoxRecord box;
    box.InUse = true;
    box.Index = static_cast<qint16>(number);
    box.Cell(1).Text = QString::number(number);
    document.Boxes.Add(box);
    document.Lines.Add(LineRecord{.InUse = number != 3, .Index = static_cast<qint16>(number)});
  }
  PictureRecord deletedPicture;
  document.Pictures.Add(deletedPicture);
  document.Boxes(2).InUse = false;

  CompactDocument(document);
  ASSERT_EQ(document.Boxes.Count(), 2);
  EXPECT_EQ(document.Boxes(2).Cell(1).Text, "3");
  EXPECT_EQ(document.Boxes(2).Index, 2);
  // The cells carry the number of their box too, so they have to be renumbered along with it.
  for (const TextRecord& cell : document.Boxes(2).Cells) EXPECT_EQ(cell.Index, 2);
  EXPECT_EQ(document.Lines.Count(), 2);
  // Pictures are not compacted: the record that was never put in use keeps its place, and with it
  // the numbers of any others.
  EXPECT_EQ(document.Pictures.Count(), 1);
}

}  // namespace
}  // namespace tovami

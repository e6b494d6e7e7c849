/*
 * Drives the roster import dialog through its widgets, as a user would: a file is chosen, preview
 * columns are dragged onto the cells of a small box, and the records go into the workspace,
 * directly or through the extraction dialog. The roster reader is replaced by two functions, so
 * the records come from ClassTable whatever the file holds. Questions are answered from
 * prompts.Replies and messages collect in prompts.Shown, so a reply has to be set before the
 * action that asks for it. Widgets are looked up by object name. The last test checks the placing
 * of the dialog by numbers alone.
 */
#include "namelist/import/import_dialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "engine/boxes/partition_patterns.h"
#include "engine/model/workspace.h"
#include "namelist/extract/extraction_dialog.h"
#include "namelist/import/column_mapping.h"
#include "support/scripted_prompts.h"
#include "ui/mini_box.h"

namespace tovami {
namespace {

// The tests address columns by their position here, counted from 0: 性別 is 2, 学年 is 3 and 住所 is 5.
// Adding or moving a column changes the drags and the expected tags.
RosterTable ClassTable() {
  RosterTable table;
  table.Columns = {
      {"氏 名"}, {"電話"}, {"性別"}, {"学年", RosterColumnKind::Number}, {"年齢", RosterColumnKind::Number},
      {"住所"}};
  table.Rows = {{"青木 一郎", "03-1111", "男", "5", "11", "世田谷区"},
                {"伊藤 花子", "03-2222", "女", "4", "10", "杉並区"},
                {"上野 次郎", "03-3333", "男", "6", "12", "渋谷区"},
                {"江藤 三郎", "03-4444", "男", "4", "9", "目黒区"}};
  return table;
}

class ImportDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    // The work database lies in the temporary folder, so it goes with the folder, and a test can
    // delete it to make a statement fail.
    workspace.WorkDatabasePath = folder.filePath("qmx0001.mdb");
    // An empty file is enough: it has to be there for the dialog to choose, but its content is not
    // what gets previewed.
    QFile file(folder.filePath("class.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    RosterReader reader;
    reader.ListTables = [](const QString&) -> Result<QStringList> { return QStringList{"class.csv"}; };
    // Looks at `readable` on each call, so a test can switch between a good and a broken roster
    // while the dialog is open.
    reader.ReadTable = [this](const QString&, const QString&) -> Result<RosterTable> {
      if (!readable) return Failure{"この名簿は壊れています。"};
      return ClassTable();
    };
    dialog = std::make_unique<ImportDialog>(workspace, prompts, reader);
    dialog->show();
    // The drags below translate positions between widgets, which needs a window that has been laid
    // out and shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->ShowFolder(folder.path());
  }

  // A missing widget is reported by name and comes back as null. ASSERT cannot be used here,
  // because it returns without a value.
  template <typename T>
  T* Child(const char* name) {
    T* child = dialog->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  const EditorCell& Cell(int number) { return dialog->Editor().Cell(number); }
  MiniBox& Mini() { return *Child<MiniBox>("箱"); }

  // Selects the first pattern whose text starts with `text`, so the rest of the entry need not be
  // spelled out. At least one must match.
  void ChoosePattern(const char* text) {
    auto* list = Child<QListWidget>("LPattern");
    list->setCurrentItem(list->findItems(QString::fromUtf8(text), Qt::MatchStartsWith).first());
  }

  // Presses on `column` of the preview and lets go over item cell `cell`.
  void DragColumn(int column, int cell) {
    auto* grid = Child<QTableWidget>("MSFlexGrid1");
    QWidget* viewport = grid->viewport();
    // Row 0 holds the field names, so the press lands in the first record, just below its upper
    // edge.
    const QPoint from(grid->columnViewportPosition(column) + grid->columnWidth(column) / 2,
                      grid->rowViewportPosition(1) + 3);
    QLabel* target = Mini().CellLabel(cell);
    const QPoint to = viewport->mapFromGlobal(target->mapToGlobal(target->rect().center()));
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // The release goes to the viewport, not to the label under the pointer: Qt sends it to the
    // widget that took the press. The target is therefore given in the viewport's coordinates and
    // may lie outside it.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
  }

  // Moves a mapping from one item cell to another. This takes the right button, while a preview
  // column is dragged with the left. The release again goes to the widget that was pressed.
  void DragCell(int source, int target) {
    QLabel* from = Mini().CellLabel(source);
    QLabel* to = Mini().CellLabel(target);
    QTest::mousePress(from, Qt::RightButton, {}, from->rect().center());
    QTest::mouseRelease(from, Qt::RightButton, {}, from->mapFromGlobal(to->mapToGlobal(to->rect().center())));
  }

  QTemporaryDir folder;
  Workspace workspace{folder.path()};
  ScriptedPrompts prompts;
  bool readable = true;
  // Declared last, so it is destroyed first, while the workspace, the prompts and the folder it
  // works with still exist.
  std::unique_ptr<ImportDialog> dialog;
};

TEST_F(ImportDialogTest, TheShownFolderStaysInViewWhileItsSiblingsAreRead) {
  // Folders are read in the background: the last of many must still be in view once all have arrived.
  QTemporaryDir parent;
  // The numbers are padded to two digits so that folder40 sorts last by name, at row 39.
  for (int i = 1; i <= 40; ++i)
    ASSERT_TRUE(QDir(parent.path()).mkdir(QString("folder%1").arg(i, 2, 10, QChar('0'))));
  const QString last = parent.filePath("folder40");
  dialog->ShowFolder(last);

  auto* folders = Child<QTreeView>("Dir1");
  const auto inView = [folders] {
    const QModelIndex current = folders->currentIndex();
    // The row reaches 39 only when the 39 siblings are in the model, so a view that was right for
    // a half-read folder does not pass.
    return current.row() == 39 && folders->viewport()->rect().contains(folders->visualRect(current));
  };
  EXPECT_TRUE(QTest::qWaitFor(inView, 5000));
}

TEST_F(ImportDialogTest, AShownFolderThatGoesAndComesBackStaysShownRatherThanItsNeighbour) {
  // As when its parent is read again while the folder is being made: the model drops its row, then has it.
  QTemporaryDir parent;
  for (const char* name : {"a", "b", "c"}) {
    ASSERT_TRUE(QDir(parent.path()).mkdir(name));
    // Opening creates the file, and the unnamed QFile closes it at the end of the statement. Each
    // folder has a differently named file, so the file list tells which folder is shown.
    QFile(parent.filePath(QString("%1/%1.csv").arg(name))).open(QIODevice::WriteOnly);
  }
  const QString shown = parent.filePath("b");
  dialog->ShowFolder(shown);
  auto* folders = Child<QTreeView>("Dir1");
  auto* model = qobject_cast<QFileSystemModel*>(folders->model());
  // The neighbours must be in the model before the folder goes, or there would be no row for the
  // selection to slip to.
  ASSERT_TRUE(QTest::qWaitFor([&] { return model->index(parent.filePath("c")).isValid(); }, 5000));

  ASSERT_TRUE(QDir(shown).removeRecursively());
  // The model has to notice the loss before the folder is made again. Otherwise it might never
  // drop the row, and the case would not arise.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !model->index(shown).isValid(); }, 5000));
  ASSERT_TRUE(QDir(parent.path()).mkdir("b"));
  QFile(parent.filePath("b/b.csv")).open(QIODevice::WriteOnly);
  ASSERT_TRUE(QTest::qWaitFor([&] { return model->index(shown).isValid(); }, 5000));
  // Gives late notices from the model time to arrive, as they could still move the selection.
  QTest::qWait(50);

  EXPECT_EQ(model->filePath(folders->currentIndex()), shown);
  const auto* files = Child<QListWidget>("File1");
  ASSERT_EQ(files->count(), 1);
  EXPECT_EQ(files->item(0)->text(), "b.csv");
}

TEST_F(ImportDialogTest, AFileIsPreviewedWithNameAndTelephoneMapped) {
  EXPECT_FALSE(Child<QPushButton>("DBOK")->isEnabled());
  ASSERT_TRUE(dialog->ChooseFile("class.csv"));
  EXPECT_EQ(Cell(1).Caption, "氏 名");
  // The tag is the column's position in the roster counted from 0, kept as text because a cell can
  // hold several columns.
  EXPECT_EQ(Cell(1).Tag, "0");
  EXPECT_EQ(Cell(2).Caption, "電話");
  EXPECT_EQ(Cell(2).Tag, "1");
  EXPECT_EQ(dialog->StatusText(), kMappingReady);
  EXPECT_TRUE(Child<QPushButton>("DBOK")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>("CmdSelect")->isEnabled());
  EXPECT_FALSE(Child<QListWidget>("List1")->isEnabled());
  EXPECT_EQ(Child<QLineEdit>("NoImp")->text(), "1");
  EXPECT_TRUE(Child<QFrame>("Frame4")->isVisible());
  // The box of lines to skip shows its lines whole, in whatever font the desktop gives.
  for (const char* name : {"Label1", "Label4", "Label2", "Label7"})
    EXPECT_GE(Child<QLabel>(name)->width(), Child<QLabel>(name)->sizeHint().width()) << name;
  auto* grid = Child<QTableWidget>("MSFlexGrid1");
  EXPECT_EQ(grid->rowCount(), 4);  // the field names and three records
  EXPECT_EQ(grid->item(0, 5)->text(), "住所");
  EXPECT_EQ(grid->item(3, 0)->text(), "上野 次郎");

  // Another folder lets the table go.
  dialog->ShowFolder(folder.path());
  EXPECT_FALSE(Child<QPushButton>("DBOK")->isEnabled());
  EXPECT_EQ(Cell(1).Caption, "");
}

TEST_F(ImportDialogTest, ColumnsDraggedOntoACellAppendOrReplaceAndEachStepUndoes) {
  ASSERT_TRUE(dialog->ChooseFile("class.csv"));
  ChoosePattern("定型5");  // three cells stacked
  // Changing the pattern keeps the mapping of the first cell and is not itself a step to undo.
  EXPECT_EQ(Cell(1).Caption, "氏 名");
  auto* undo = Child<QToolButton>("CmdCancel");
  EXPECT_FALSE(undo->isEnabled());

  DragColumn(5, 3);  // 住所 onto the empty third cell: no question
  EXPECT_EQ(Cell(3).Caption, "住所");
  // The cell is filled now, so the drop asks: Yes appends the column to those already there, No
  // puts it in their place.
  prompts.Replies = {Prompts::Answer::Yes};
  DragColumn(3, 3);
  EXPECT_EQ(Cell(3).Caption, "住所+学年");
  // Columns are kept in the order they were dropped, joined by a plus sign in both tag and
  // caption.
  EXPECT_EQ(Cell(3).Tag, "5+3");
  ASSERT_EQ(prompts.Shown.size(), 1);
  EXPECT_TRUE(prompts.Shown.first().startsWith(kAppendColumnQuestion));
  prompts.Replies = {Prompts::Answer::No};
  DragColumn(2, 3);
  EXPECT_EQ(Cell(3).Caption, "性別");
  EXPECT_EQ(Cell(3).Tag, "2");

  // Takes back the replacement, then the append, one step for each click.
  QTest::mouseClick(undo, Qt::LeftButton);
  EXPECT_EQ(Cell(3).Caption, "住所+学年");
  QTest::mouseClick(undo, Qt::LeftButton);
  EXPECT_EQ(Cell(3).Caption, "住所");

  // A mapped cell moves onto an empty one and swaps with a filled one; onto itself nothing happens.
  DragCell(3, 3);
  EXPECT_EQ(Cell(3).Caption, "住所");
  // Both cells are filled, so their contents change places and neither is lost.
  DragCell(3, 1);
  EXPECT_EQ(Cell(1).Caption, "住所");
  EXPECT_EQ(Cell(3).Caption, "氏 名");

  QTest::mouseClick(Child<QToolButton>("CmdDelete"), Qt::LeftButton);
  EXPECT_EQ(Cell(1).Caption, "");
  QTest::mouseClick(undo, Qt::LeftButton);
  EXPECT_EQ(Cell(1).Caption, "住所");
}

TEST_F(ImportDialogTest, ImportsTheRecordsNotSkippedUnderTheRegisteredPattern) {
  ASSERT_TRUE(dialog->ChooseFile("class.csv"));
  ChoosePattern("定型5");
  DragColumn(5, 3);
  prompts.Replies = {Prompts::Answer::Yes};
  DragColumn(3, 3);
  Child<QLineEdit>("NoImp")->setText("1,3");
  int requests = 0;
  QObject::connect(dialog.get(), &ImportDialog::NameListRequested, [&requests] { ++requests; });
  // Read before the import, which registers the pattern in use and so raises the count by one.
  const int patterns = workspace.Current().Header.PatternCount;

  QTest::mouseClick(Child<QPushButton>("DBOK"), Qt::LeftButton);
  const NameList& names = workspace.Names();
  ASSERT_EQ(names.Count(), 3);  // lines 2, 4 and 5
  EXPECT_EQ(names.Row(1)[1], "青木 一郎");
  EXPECT_EQ(names.Row(2)[1], "上野 次郎");
  // A cell with two columns joins their values in the order of the tag, with nothing between: 目黒区
  // and 4.
  EXPECT_EQ(names.Row(3)[3], "目黒区4");
  EXPECT_EQ(names.Headings[3], "住所+学年");
  EXPECT_EQ(workspace.Current().Header.PatternCount, patterns + 1);
  // Each imported row carries the number of its pattern in column 9, here the one just registered.
  EXPECT_EQ(names.Row(1)[9], QString::number(patterns + 1));
  EXPECT_EQ(workspace.CurrentPattern, patterns + 1);
  EXPECT_EQ(requests, 1);
  EXPECT_FALSE(dialog->isVisible());

  // One undo takes back the rows and the registration.
  EXPECT_EQ(workspace.UndoTooltip(), kImportLabel.toString() + "のやり直し");
  workspace.Undo();
  EXPECT_EQ(workspace.Names().Count(), 0);
  EXPECT_EQ(workspace.Current().Header.PatternCount, patterns);
}

TEST_F(ImportDialogTest, ExtractsWithTheExampleConditionsAndAddsThoseRecords) {
  ASSERT_TRUE(dialog->ChooseFile("class.csv"));
  QTest::mouseClick(Child<QPushButton>("CmdSelect"), Qt::LeftButton);
  ExtractionDialog* extraction = dialog->Extraction();
  ASSERT_NE(extraction, nullptr);
  // Searched for within the extraction dialog, because the import dialog has a Label1 of its own.
  auto* count = extraction->findChild<QLabel*>("Label1");
  EXPECT_EQ(count->text(), "");
  EXPECT_EQ(extraction->findChild<QTableWidget*>("MSFlexGrid2")->rowCount(), 6);
  EXPECT_EQ(extraction->findChild<QTableWidget*>("MSFlexGrid1")->rowCount(), 4);

  // Column 2 takes the AND text and column 3 the OR text. 青木 (11) and 上野 (12) meet the age; 上野 and
  // 江藤 are boys outside 世田谷 and not in year 5. 伊藤, a girl of 10, meets neither, which leaves
  // three.
  extraction->SetCondition("性別", 2, "男");
  extraction->SetCondition("学年", 2, "<>5");
  extraction->SetCondition("年齢", 3, ">=11");
  extraction->SetCondition("住所", 2, "<>世田谷");
  QTest::mouseClick(extraction->findChild<QPushButton*>("Cmd抽出開始"), Qt::LeftButton);
  EXPECT_EQ(count->text(), "ﾚｺｰﾄﾞ数=3");  // 11 or more, or a boy outside 世田谷 not in year 5
  EXPECT_TRUE(extraction->findChild<QPushButton*>("Cmd復元")->isEnabled());

  // A statement that cannot run is said to be so, and the shown records stay.
  QFile::remove(workspace.WorkDatabasePath);
  QTest::mouseClick(extraction->findChild<QPushButton*>("Cmd抽出開始"), Qt::LeftButton);
  ASSERT_EQ(prompts.Shown.size(), 1);
  EXPECT_EQ(count->text(), "ﾚｺｰﾄﾞ数=3");
  prompts.Shown.clear();
  ASSERT_TRUE(dialog->ChooseFile("class.csv"));
  // Fetched again after each change of table, as the earlier pointer belongs to a dialog that is
  // no longer the current one.
  extraction = dialog->Extraction();
  EXPECT_EQ(extraction, nullptr);  // a new table closes the conditions of the old one

  QTest::mouseClick(Child<QPushButton>("CmdSelect"), Qt::LeftButton);
  extraction = dialog->Extraction();
  ASSERT_NE(extraction, nullptr);
  // With the age alone, 青木 and 上野 remain, and these two go into the list of names.
  extraction->SetCondition("年齢", 2, ">=11");
  QTest::mouseClick(extraction->findChild<QPushButton*>("Cmd抽出開始"), Qt::LeftButton);
  QTest::mouseClick(extraction->findChild<QPushButton*>("Cmd名前一覧"), Qt::LeftButton);
  ASSERT_EQ(workspace.Names().Count(), 2);
  EXPECT_EQ(workspace.Names().Row(2)[1], "上野 次郎");
  EXPECT_TRUE(extraction->isVisible());
}

TEST_F(ImportDialogTest, AnUnreadableRosterOrStatementIsSaidAndTheListStays) {
  readable = false;
  // Choosing the file succeeds even though its table cannot be read. The failure shows in the
  // message and the disabled button instead.
  ASSERT_TRUE(dialog->ChooseFile("class.csv"));
  EXPECT_EQ(prompts.Shown, QStringList{"この名簿は壊れています。"});
  EXPECT_FALSE(Child<QPushButton>("DBOK")->isEnabled());

  readable = true;
  ASSERT_TRUE(dialog->ChooseFile("class.csv"));
  prompts.Shown.clear();
  // Two statements in one text are refused as a whole: one message, no names added, no step to
  // undo, and the dialog stays open.
  dialog->ImportRecords("SELECT * FROM SepkamiTbl; DELETE FROM SepkamiTbl");
  EXPECT_EQ(prompts.Shown.size(), 1);
  EXPECT_EQ(workspace.Names().Count(), 0);
  EXPECT_FALSE(workspace.CanUndo());
  EXPECT_TRUE(dialog->isVisible());

  // A table that cannot be read, chosen after one that was previewed, leaves nothing of the other shown.
  auto* preview = Child<QTableWidget>("MSFlexGrid1");
  // Makes sure a preview is there first, since finding no columns later would otherwise prove
  // nothing.
  ASSERT_GT(preview->columnCount(), 0);
  readable = false;
  prompts.Shown.clear();
  dialog->ChooseTable("class.csv");
  EXPECT_EQ(prompts.Shown, QStringList{"この名簿は壊れています。"});
  EXPECT_EQ(preview->columnCount(), 0);
  EXPECT_FALSE(Child<QPushButton>("DBOK")->isEnabled());
}

TEST(ImportDialogPlace, OpensBesideTheWindowOnItsRightOrElseOnItsLeft) {
  struct Case {
    QRect Beside;
    int ScreenRight;
    QPoint Expected;
  };
  // On the right, the dialog starts at the window's left plus its width and fits if 400 more does
  // not pass the screen's right edge: 1200 + 400 is exactly 1600. From 1300 it would reach 1700,
  // so it goes to 1100 - 400 = 700. The top is that of the window in each case.
  const QSize dialog(400, 500);
  for (const Case& c : {Case{{100, 50, 200, 440}, 1600, {300, 50}},
                        Case{{1000, 80, 200, 440}, 1600, {1200, 80}},   // exactly up to the edge
                        Case{{1100, 80, 200, 440}, 1600, {700, 80}},    // would run past it
                        Case{{1700, 20, 200, 440}, 3200, {1900, 20}}})  // on a second screen
    EXPECT_EQ(PositionBeside(c.Beside, dialog, c.ScreenRight), c.Expected) << c.Beside.left();
}

}  // namespace
}  // namespace tovami

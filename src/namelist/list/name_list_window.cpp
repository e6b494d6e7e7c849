/*
 * Runs the name list window: it shows the workspace's names in a grid and carries out the toolbar
 * and menu commands on them. A command that changes the list first writes open editors back, then
 * edits the names inside one of the workspace's Change calls; NamesChanged then brings the model,
 * the columns and the count up to date. workspace_.NameListColumns holds how many item columns to
 * show, so a command that alters it does so before ShowColumns reads it. Row commands take their
 * target from the current cell or the model's marks.
 */
#include "namelist/list/name_list_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

#include "engine/model/workspace.h"
#include "engine/names/name_csv.h"
#include "engine/names/name_rows.h"
#include "engine/names/names_into_boxes.h"
#include "formats/files.h"
#include "formats/shift_jis.h"
#include "namelist/list/name_grid.h"
#include "namelist/list/name_list_model.h"
#include "ui/icons.h"
#include "ui/prompts.h"

namespace tovami {
namespace {

constexpr int kItemWidth = 64;  // about 1000 twips
// Where the window opens: (165, 750) twips from the screen's corner, below the main window's menu bar.
constexpr QPoint kPlace(11, 50);
// The sheet shows the boxes being filled at this pace at most; drawing after every one of 150 boxes
// would make the user wait for the drawings rather than for the names.
constexpr int kFillFrameMilliseconds = 16;

enum class Picture { Roster, Down, Right, Return };

QIcon ButtonIcon(Picture picture) {
  switch (picture) {
    case Picture::Roster:
      return RosterIcon();
    case Picture::Down:
      return DownArrowIcon();
    case Picture::Right:
      return RightArrowIcon();
    case Picture::Return:
      return ReturnIcon();
  }
  return {};
}

// The endings match in any letter case, so "list.XLS" becomes "list.csv". An empty path stays
// empty, which tells ExportCsv to try its next source.
QString CsvNameFrom(QString path, const QStringList& endings) {
  for (const QString& ending : endings)
    path.replace(
        QRegularExpression(QRegularExpression::escape(ending), QRegularExpression::CaseInsensitiveOption),
        QStringLiteral(".csv"));
  return path;
}

}  // namespace

NameListWindow::NameListWindow(Workspace& workspace, Prompts& prompts, QWidget* parent)
    : QMainWindow(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint),
      workspace_(workspace),
      prompts_(prompts) {
  setObjectName(QStringLiteral("Form7"));
  setWindowTitle(QStringLiteral("名前一覧"));
  model_ = new NameListModel(workspace_, this);
  grid_ = new NameGrid(workspace_, *model_, this);
  setCentralWidget(grid_);
  status_ = new QLabel(this);
  statusBar()->setObjectName(QStringLiteral("StatusBar1"));
  statusBar()->addWidget(status_, 1);
  BuildActions();

  workspace_.NameListColumns = MaxItemCount(workspace_.Current().Header);
  ShowColumns(true);
  ShowDropPictures();
  ShowStatus();
  // NameCount() is the table index of the entry row, so the window opens ready for the next name
  // to be typed.
  grid_->setCurrentIndex(model_->index(model_->NameCount(), 1));

  // The model connected to this signal in its own constructor, so its reset runs before this slot
  // and the columns are measured on the new rows.
  connect(&workspace_, &Workspace::NamesChanged, this, [this] {
    ShowColumns(false);
    ShowStatus();
  });
  connect(model_, &QAbstractItemModel::rowsInserted, this, &NameListWindow::ShowStatus);
  connect(&workspace_, &Workspace::DocumentChanged, this, [this] {
    ShowDropPictures();
    // A document with larger patterns shows their item columns too.
    workspace_.NameListColumns =
        std::max(workspace_.NameListColumns, MaxItemCount(workspace_.Current().Header));
    ShowColumns(false);
  });
  connect(grid_, &NameGrid::Hint, this, &NameListWindow::Hint);
  connect(grid_, &NameGrid::Status, status_, &QLabel::setText);
  connect(grid_, &NameGrid::CountRequested, this, &NameListWindow::ShowStatus);
  // The number is not needed: the grid has already made the pressed row current and marked it, and
  // the row commands read that.
  connect(grid_, &NameGrid::RowMenuRequested, this, [this](int, QPoint at) { rowMenu_->popup(at); });
  connect(grid_, &NameGrid::HeadingMenuRequested, this, [this](int column, QPoint at) {
    // Kept for Convert, which runs only once an entry of the menu is picked. Sorting and
    // forgetting need at least one chosen key; the conversions work without any.
    headingColumn_ = column;
    const bool keys = !model_->SortKeys().empty();
    ascending_->setEnabled(keys);
    descending_->setEnabled(keys);
    forgetKeys_->setEnabled(keys);
    headingMenu_->popup(at);
  });
  resize(260, 460);
  move(screen()->geometry().topLeft() + kPlace);
}

void NameListWindow::BuildActions() {
  const auto action = [this](const char* name, const QString& text, auto slot) {
    auto* made = new QAction(text, this);
    made->setObjectName(QString::fromUtf8(name));
    connect(made, &QAction::triggered, this, slot);
    return made;
  };

  QToolBar* buttons = addToolBar(QStringLiteral("buttons"));
  buttons->setMovable(false);
  buttons->setIconSize(QSize(24, 24));
  const auto button = [&](const char* name, const QString& tip, Picture picture, auto slot) {
    QAction* made = action(name, QString(), slot);
    made->setIcon(ButtonIcon(picture));
    made->setToolTip(tip);
    buttons->addAction(made);
    // The toolbar creates the button's widget in addAction, so it can be named only afterwards.
    buttons->widgetForAction(made)->setObjectName(QString::fromUtf8(name));
    return made;
  };
  button("CmdImport", QStringLiteral("名簿を開く"), Picture::Roster, [this] {
    StoreEditors();
    Q_EMIT SelectionMarksHideRequested();
    Q_EMIT ImportRequested();
  });
  // The arrows given to the two drop buttons are only a start; ShowDropPictures sets them by the
  // document's layout.
  dropRows_ =
      button("CmdGyo", QStringLiteral("行の並びにﾄﾞﾛｯﾌﾟﾀﾞｳﾝ"), Picture::Right, [this] { DropInRowOrder(); });
  dropColumns_ = button("CmdRetu", QStringLiteral("列の並びにﾄﾞﾛｯﾌﾟﾀﾞｳﾝ"), Picture::Down,
                        [this] { DropInColumnOrder(); });
  button("Auto返却", QStringLiteral("全て一覧に戻します。"), Picture::Return, [this] { ReturnAllBoxes(); });

  QMenu* file = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
  file->setObjectName(QStringLiteral("ファイル"));
  file->addAction(action("DataSave", QStringLiteral("ｴｸｽﾎﾟｰﾄ(&S) "), [this] { ExportCsv(); }));
  file->addAction(action("削除", QStringLiteral("削除(&D)"), [this] { DeleteAll(); }));

  rowMenu_ = new QMenu(this);
  rowMenu_->setObjectName(QStringLiteral("行編集"));
  rowMenu_->addAction(action("GyoInsD", QStringLiteral("下に行挿入(&I)"), [this] { InsertRowBelow(); }));
  rowMenu_->addSeparator();
  rowMenu_->addAction(action("選択確定", QStringLiteral("範囲選択(&E)"), [this] { MarkRange(); }));
  rowMenu_->addAction(action("GyoRerease", QStringLiteral("選択解除(&R)"), [this] { ClearMarks(); }));
  rowMenu_->addSeparator();
  rowMenu_->addAction(action("GyoCopy", QStringLiteral("コピー(&C)"), [this] { CopyRows(); }));
  paste_ = action("GyoPaste", QStringLiteral("貼　付(&P)"), [this] { PasteRows(); });
  paste_->setEnabled(false);
  rowMenu_->addAction(paste_);
  rowMenu_->addAction(action("GyoDelete", QStringLiteral("削　除(&D)"), [this] { DeleteRows(); }));

  headingMenu_ = new QMenu(this);
  headingMenu_->setObjectName(QStringLiteral("見出し"));
  ascending_ = action("昇順ソート", QStringLiteral("昇順ソート"), [this] { Sort(SortOrder::Ascending); });
  descending_ = action("降順ソート", QStringLiteral("降順ソート"), [this] { Sort(SortOrder::Descending); });
  forgetKeys_ = action("選択解除", QStringLiteral("選択解除"), [this] { ForgetSortKeys(); });
  headingMenu_->addAction(ascending_);
  headingMenu_->addAction(descending_);
  headingMenu_->addSeparator();
  headingMenu_->addAction(forgetKeys_);
  headingMenu_->addSeparator();
  headingMenu_->addAction(
      action("全角変換", QStringLiteral("全角変換"), [this] { Convert(TextConversion::FullWidth); }));
  headingMenu_->addAction(
      action("半角変換", QStringLiteral("半角変換"), [this] { Convert(TextConversion::HalfWidth); }));
  headingMenu_->addAction(
      action("大文字変換", QStringLiteral("大文字変換"), [this] { Convert(TextConversion::UpperCase); }));
  headingMenu_->addAction(
      action("小文字変換", QStringLiteral("小文字変換"), [this] { Convert(TextConversion::LowerCase); }));
}

void NameListWindow::Store() { grid_->CommitEditor(); }

// For commands that also concern the sheet: its editor lies outside this window, so a signal asks
// for its text to be stored as well.
void NameListWindow::StoreEditors() {
  Store();
  Q_EMIT SheetEditorStoreRequested();
}

void NameListWindow::ShowStatus() { status_->setText(QStringLiteral("入力数=%1").arg(model_->NameCount())); }

// Shows item columns 1 to NameListColumns and hides the rest; at least one stays, and the ID
// column is not touched. With `setWidths` the columns go back to kItemWidth before they grow to
// their contents.
void NameListWindow::ShowColumns(bool setWidths) {
  const int shown = std::clamp(workspace_.NameListColumns, 1, kCellsPerBox);
  for (int column = 1; column < kNameColumns; ++column) {
    grid_->setColumnHidden(column, column > shown);
    if (setWidths) grid_->setColumnWidth(column, kItemWidth);
    // A column grows to show its longest text, so that no telephone number is cut; it never shrinks.
    if (column > shown) continue;
    // Fitting to the contents may also narrow a column, so the earlier width is put back then:
    // from 64, a text needing 40 ends at 64 and one needing 90 ends at 90.
    const int width = grid_->columnWidth(column);
    grid_->resizeColumnToContents(column);
    if (grid_->columnWidth(column) < width) grid_->setColumnWidth(column, width);
  }
}

void NameListWindow::ShowDropPictures() {
  // In 縦 the network's rows run across the sheet, so the row order points right.
  const bool vertical = workspace_.Current().Header.VerticalLayout;
  dropRows_->setIcon(ButtonIcon(vertical ? Picture::Right : Picture::Down));
  dropColumns_->setIcon(ButtonIcon(vertical ? Picture::Down : Picture::Right));
}

// The current row counted from 1, or 0 without a current cell. On the entry row it is NameCount()
// + 1, so callers that use it as an insert position limit it to NameCount().
int NameListWindow::CurrentNumber() const {
  const QModelIndex current = grid_->currentIndex();
  return current.isValid() ? current.row() + 1 : 0;
}

void NameListWindow::FillBoxes(const QString& label, bool rowOrder) {
  StoreEditors();
  Q_EMIT SelectionMarksHideRequested();
  QElapsedTimer frame;
  frame.start();
  // The qualified name is the callback type; plain BoxFilled would mean this class's signal.
  const tovami::BoxFilled filled = [this, &frame](int box) {
    // Boxes filled before the frame time is up are not announced: at 5 ms a box, the fourth, at 20
    // ms, is the first to be shown.
    if (frame.elapsed() < kFillFrameMilliseconds) return;
    Q_EMIT BoxFilled(box);
    // The sheet paints now; a key or a click meanwhile waits until the drop is over.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Restarted after the painting, so that the time it took does not count towards the next
    // frame.
    frame.restart();
  };
  workspace_.ChangeBoth(label, [&](Document& document, NameList& names) {
    if (rowOrder)
      DropNamesInRowOrder(document, names, filled);
    else
      DropNamesInColumnOrder(document, names, filled);
    RenumberNames(names);
  });
}

void NameListWindow::DropInRowOrder() { FillBoxes(QStringLiteral("行の並びにﾄﾞﾛｯﾌﾟﾀﾞｳﾝ"), true); }

void NameListWindow::DropInColumnOrder() { FillBoxes(QStringLiteral("列の並びにﾄﾞﾛｯﾌﾟﾀﾞｳﾝ"), false); }

void NameListWindow::ReturnAllBoxes() {
  StoreEditors();
  // Set before the change, because NamesChanged runs ShowColumns. This also takes back the extra
  // column that CopyRows, PasteRows or ForgetSortKeys may have added.
  workspace_.NameListColumns = MaxItemCount(workspace_.Current().Header);
  workspace_.ChangeBoth(QStringLiteral("全て名前一覧に戻す"), [](Document& document, NameList& names) {
    ReturnAllBoxesToList(document, names);
    RenumberNames(names);
  });
  ShowColumns(true);
}

void NameListWindow::ExportCsv() {
  StoreEditors();
  // The proposed name comes from the last export, else from the roster's path, else from the
  // document's.
  QString start = workspace_.Path(RememberedPath::NameListExport);
  if (start.isEmpty())
    start = CsvNameFrom(workspace_.Path(RememberedPath::Roster),
                        {QStringLiteral(".mdb"), QStringLiteral(".xls")});
  if (start.isEmpty())
    start = CsvNameFrom(workspace_.Path(RememberedPath::Document), {QStringLiteral(".kvz")});
  const auto chosen = prompts_.SaveFileName(this, start, QStringLiteral("csv (*.csv)"));
  if (!chosen || chosen->isEmpty()) return;
  const QString& path = *chosen;
  // Remembered before the question and the writing, so the next export proposes this path even if
  // this one is declined or fails.
  workspace_.Path(RememberedPath::NameListExport) = path;

  const QString text = NameListCsv(workspace_.Names(), workspace_.Current().Header);
  if (const QStringList lacking = CharactersLackingInShiftJis(text); !lacking.isEmpty()) {
    // No is preselected: a user who presses Enter keeps every character by not writing.
    const QString question = QStringLiteral(
                                 "次の文字はファイルに保存できないため「?」に置き換わります。\n%1\n"
                                 "このまま保存しますか?")
                                 .arg(lacking.join(QStringLiteral("　")));
    if (prompts_.Ask(this, question, Prompts::Choices::YesNo, Prompts::Answer::No) != Prompts::Answer::Yes)
      return;
  }
  if (const auto written = WriteFileAtomically(path, EncodeShiftJis(text)); !written)
    prompts_.Tell(this, QStringLiteral("%1\n%2").arg(path, written.Error().Reason));
}

void NameListWindow::DeleteAll() {
  StoreEditors();
  if (prompts_.Ask(this, QStringLiteral("一覧の全データを削除します"), Prompts::Choices::YesNo,
                   Prompts::Answer::No) != Prompts::Answer::Yes)
    return;
  // Only the headings of the item columns in use are cleared; the ID heading in column 0 and those
  // further right keep their text.
  const int headings = std::clamp(workspace_.NameListColumns, 0, kCellsPerBox);
  workspace_.ChangeNames(QStringLiteral("一覧削除"), [headings](NameList& names) {
    names.Rows.clear();
    for (int column = 1; column <= headings; ++column) names.Headings[static_cast<size_t>(column)].clear();
  });
}

void NameListWindow::InsertRowBelow() {
  // Must come before the position is worked out: text still open in the entry row becomes a name
  // row here and raises NameCount(). With 5 names and such a text, the new row goes in at index 6,
  // below the name just typed.
  Store();
  // Below the blank entry row is still above it: the entry row stays last.
  const int at = std::min(CurrentNumber(), model_->NameCount());
  // A row's number counted from 1 is also the index just below it counted from 0: with row 2
  // current, the blank row goes in at index 2 and becomes row 3. Without a current cell it goes to
  // the top.
  workspace_.ChangeNames(QStringLiteral("行挿入"), [at](NameList& names) {
    names.Rows.insert(at, NameRow{});
    RenumberNames(names);
  });
  // The model's reset made the view lose its current cell, so it is set again, on the new row.
  grid_->setCurrentIndex(model_->index(at, 1));
}

// Extends the marks from the nearest marked row above the current one down to it. With marks on 2
// and 5 and row 8 current, rows 5 to 8 are marked and 3 and 4 stay as they were. The search starts
// one row up because the right press has already marked the current row. Without a mark above
// nothing happens, and SetMarked ignores the entry row's number.
void NameListWindow::MarkRange() {
  const int last = CurrentNumber();
  for (int first = last - 1; first >= 1; --first) {
    if (!model_->IsMarked(first)) continue;
    for (int number = first; number <= last; ++number) model_->SetMarked(number, true);
    return;
  }
}

void NameListWindow::ClearMarks() { model_->ClearMarks(); }

void NameListWindow::CopyRows() {
  Store();
  copied_.clear();
  for (const int number : model_->MarkedRows()) copied_.append(workspace_.Names().Row(number));
  paste_->setEnabled(true);
  workspace_.NameListColumns = MaxItemCount(workspace_.Current().Header) + 1;
  // No name changes here, so no NamesChanged would show the added column.
  ShowColumns(false);
}

void NameListWindow::PasteRows() {
  Store();
  const int at = std::min(CurrentNumber(), model_->NameCount());
  const QList<NameRow> rows = copied_;
  workspace_.NameListColumns = MaxItemCount(workspace_.Current().Header) + 1;
  workspace_.ChangeNames(QStringLiteral("行貼付け"), [at, &rows](NameList& names) {
    // Adding i keeps the copied order: three rows pasted at index 2 land on 2, 3 and 4.
    for (qsizetype i = 0; i < rows.size(); ++i) names.Rows.insert(at + i, rows[i]);
    RenumberNames(names);
  });
}

void NameListWindow::DeleteRows() {
  Store();
  // Taken as a list of its own because the reset after the change clears the marks.
  const std::vector<int> marked = model_->MarkedRows();
  workspace_.ChangeNames(QStringLiteral("行削除"), [&marked](NameList& names) {
    // From the last marked row up, so that each removal leaves the rows still to remove where they were.
    std::for_each(marked.rbegin(), marked.rend(), [&names](int number) {
      if (number <= names.Count()) names.Rows.removeAt(number - 1);
    });
    RenumberNames(names);
  });
}

void NameListWindow::Sort(SortOrder order) {
  Store();
  if (model_->SortKeys().empty()) return;
  // The keys go to the sort in the order the headings were pressed. They are forgotten afterwards,
  // so the next sort starts from a fresh choice.
  const std::vector<int> keys = model_->SortKeys();
  workspace_.ChangeNamesWithoutUndo([&keys, order](NameList& names) { SortNames(names, keys, order); });
  model_->ClearSortKeys();
}

void NameListWindow::ForgetSortKeys() {
  workspace_.NameListColumns = MaxItemCount(workspace_.Current().Header) + 1;
  model_->ClearSortKeys();
  // Clearing the keys repaints the headings only; the added column needs this call.
  ShowColumns(false);
}

void NameListWindow::Convert(TextConversion conversion) {
  Store();
  const int column = headingColumn_;
  workspace_.ChangeNamesWithoutUndo(
      [column, conversion](NameList& names) { ConvertColumn(names, column, conversion); });
}

void NameListWindow::closeEvent(QCloseEvent* event) {
  // Text still being typed is kept when the window closes; this comes before the hint and the
  // selection marks are cleared.
  Store();
  Q_EMIT Hint(QString());
  Q_EMIT SelectionMarksHideRequested();
  workspace_.Group.clear();
  if (parentWidget() != nullptr) {
    parentWidget()->raise();
    parentWidget()->activateWindow();
  }
  event->accept();
}

void NameListWindow::mousePressEvent(QMouseEvent* event) {
  // This text stays until the next ShowStatus, for instance when the pointer moves over the grid's
  // ID cells.
  status_->setText(QStringLiteral("名前の落込みは「ID」をDrag & Drop"));
  QMainWindow::mousePressEvent(event);
}

}  // namespace tovami

/*
 * Leads the user from a roster file to new rows in the name list. Choosing a folder, a file and a
 * table ends in ReadTable, which links the table into the work database; ShowPreview reads it back
 * and maps the columns it recognises. The user then drags columns onto the cells of the miniature
 * box, and ImportRecords queries the work database again and appends the records. The mapping
 * lives in editor_ as column numbers into headings_, so a new table resets both, and a change to
 * editor_ has to be followed by a refresh of the box.
 */
#include "namelist/import/import_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStorageInfo>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

#include "engine/boxes/partition_patterns.h"
#include "engine/boxes/workspace_patterns.h"
#include "engine/model/workspace.h"
#include "engine/names/roster_rows.h"
#include "namelist/extract/extraction_dialog.h"
#include "namelist/extract/extraction_query.h"
#include "namelist/import/column_mapping.h"
#include "namelist/import/work_database.h"
#include "ui/icons.h"
#include "ui/keep_open_on_escape.h"
#include "ui/mini_box.h"
#include "ui/prompts.h"

namespace tovami {
namespace {

constexpr QColor kBackground(0xE0, 0xE0, 0xE0);
constexpr QColor kBlue(0x00, 0x00, 0xFF);
// Kept with semicolons because it serves twice: ChooseFolder splits it into name filters, and
// ChooseFileFromDialog replaces the semicolons by blanks for the file dialog's filter.
const QString kFilePatterns = QStringLiteral("*.mdb;*.mde;*.xls;*.txt;*.csv");

QLabel* Caption(const QString& name, const QString& text, QColor colour = Qt::black, bool bold = false) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  if (colour != Qt::black) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
  }
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  return label;
}

QPushButton* Button(const QString& name, const QString& text, const QString& tip = {}) {
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  button->setToolTip(tip);
  // Push buttons in a QDialog are auto-default by themselves, so Enter typed in the field for
  // skipped rows would otherwise press one of them.
  button->setAutoDefault(false);
  return button;
}

// The root, the home folder and the mounted volumes that hold the user's files.
QStringList Drives() {
  QStringList drives{QDir::rootPath(), QDir::homePath()};
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    const QString root = volume.rootPath();
    if (!volume.isValid() || !volume.isReady() || drives.contains(root)) continue;
    if (root.startsWith(u"/media/") || root.startsWith(u"/mnt/") || root.startsWith(u"/run/media/"))
      drives << root;
  }
  return drives;
}

}  // namespace

// All in screen pixels; left plus width is used because QRect::right() is one less. A window at
// 100, 500 wide, with a dialog of 400 on a screen ending at 1280 gives 600, as 1000 still fits.
// With the window at 800 the dialog would end at 1700, so it goes to the left, at 400.
QPoint PositionBeside(const QRect& beside, const QSize& dialog, int screenRight) {
  const int right = beside.left() + beside.width();
  const int left = right + dialog.width() > screenRight ? beside.left() - dialog.width() : right;
  return {left, beside.top()};
}

// Both Make functions have to run before ShowFolder, because that ends in ForgetPreview, which
// touches the preview, the table list, the box and the buttons. It also sets previewed_ to false,
// so ChooseStartPattern after it writes no status text, and the request to choose a file is set
// last.
ImportDialog::ImportDialog(Workspace& workspace, Prompts& prompts, RosterReader reader, QWidget* parent)
    : QDialog(parent), workspace_(workspace), prompts_(prompts), reader_(std::move(reader)) {
  setObjectName(QStringLiteral("FormR"));
  setWindowTitle(QStringLiteral("インポート:mdb,mde,txt,csv,xls　　　　　　　　　　　　　　　"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  KeepOpenOnEscape(*this);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kBackground);
  setPalette(palette);

  auto* frame2 = new QWidget;
  frame2->setObjectName(QStringLiteral("Frame2"));
  preview_ = new QTableWidget;
  preview_->setObjectName(QStringLiteral("MSFlexGrid1"));
  preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  preview_->setSelectionMode(QAbstractItemView::NoSelection);
  preview_->horizontalHeader()->hide();
  preview_->verticalHeader()->setDefaultSectionSize(preview_->fontMetrics().height() + 6);
  // Room for the four lines ShowPreview fills at most, the headings and three records. The scroll
  // bar's height is counted in and the bar is always on, so it does not cover the last line when a
  // wide table needs it.
  preview_->setFixedHeight(4 * (preview_->fontMetrics().height() + 6) + 2 * preview_->frameWidth() +
                           preview_->horizontalScrollBar()->sizeHint().height());
  preview_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  preview_->viewport()->installEventFilter(this);
  preview_->setToolTip(QStringLiteral("列をつかんで下の箱の項目へﾄﾞﾗｯｸﾞして下さい"));

  auto* buttons = new QHBoxLayout;
  auto* close = Button(QStringLiteral("CmdClose"), QStringLiteral("閉じる"));
  select_ = Button(QStringLiteral("CmdSelect"), QStringLiteral("抽出"),
                   QStringLiteral("データを抽出後に名前一覧へインポートを開始します"));
  import_ = Button(QStringLiteral("DBOK"), QStringLiteral("インポート開始"),
                   QStringLiteral("データのインポートを開始します"));
  buttons->addStretch();
  buttons->addWidget(close);
  buttons->addWidget(select_);
  buttons->addWidget(import_);
  buttons->addStretch();

  auto* frame2Layout = new QVBoxLayout(frame2);
  frame2Layout->setContentsMargins(0, 0, 0, 0);
  frame2Layout->addWidget(preview_);
  frame2Layout->addWidget(MakeMappingArea());
  frame2Layout->addLayout(buttons);

  auto* statusBar = new QStatusBar;
  statusBar->setObjectName(QStringLiteral("StatusBar1"));
  statusBar->setSizeGripEnabled(false);
  status_ = new QLabel;
  status_->setObjectName(QStringLiteral("Panel1"));
  statusBar->addWidget(status_, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeSourceChoice());
  layout->addWidget(frame2);
  layout->addWidget(statusBar);
  // The dialog keeps to its size hint, so it grows and shrinks by itself when
  // EnablePreviewControls shows or hides the box and its labels.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Hiding sends no close event, so the remembered roster path stays as it is here, while
  // closeEvent replaces it with the folder.
  connect(close, &QPushButton::clicked, this, &QWidget::hide);
  connect(select_, &QPushButton::clicked, this, &ImportDialog::OpenExtraction);
  // The plain import takes every record; the extraction dialog sends its own statement to the same
  // ImportRecords.
  connect(import_, &QPushButton::clicked, this, [this] { ImportRecords(WholeTableQuery()); });

  EnablePreviewControls(false);
  import_->setEnabled(false);
  select_->setEnabled(false);
  clear_->setEnabled(false);

  // The lists start where the last roster was, else in the program's current folder.
  QString start = QDir::currentPath();
  if (const QString& remembered = workspace_.Path(RememberedPath::Roster); !remembered.isEmpty()) {
    // The remembered path is a file after a file was chosen and a folder after closeEvent, so both
    // are accepted. If the folder is gone, the current folder stands.
    const QFileInfo info(remembered);
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (QFileInfo(folder).isDir()) start = folder;
  }
  ShowFolder(start);
  ChooseStartPattern();
  SetStatus(QStringLiteral("ｲﾝﾎﾟｰﾄﾌｧｲﾙを選択して下さい"));
}

ImportDialog::~ImportDialog() = default;

QWidget* ImportDialog::MakeSourceChoice() {
  auto* frame1 = new QWidget;
  frame1->setObjectName(QStringLiteral("Frame1"));

  drives_ = new QComboBox;
  drives_->setObjectName(QStringLiteral("Drive1"));
  drives_->addItems(Drives());
  auto* network =
      Button(QStringLiteral("CmdSystem"), QStringLiteral("ﾈｯﾄﾜｰｸ"), QStringLiteral("ﾈｯﾄﾜｰｸﾄﾞﾗｲﾌﾞの選択"));

  folderModel_ = new QFileSystemModel(this);
  folderModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  // While the model reads a folder again, a row it had may go and come back, and the list's current row
  // then moves to a neighbour: that is no choice of the user's, so the shown folder stays and is made
  // current again once it is back. Connected before the list, whose current row follows these first.
  connect(folderModel_, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { ++rowsGoing_; });
  connect(folderModel_, &QAbstractItemModel::rowsRemoved, this, [this] {
    // Lowered before the call, because KeepShownFolderCurrent does nothing while the count is
    // above 0.
    --rowsGoing_;
    KeepShownFolderCurrent();
  });
  connect(folderModel_, &QAbstractItemModel::rowsInserted, this, &ImportDialog::KeepShownFolderCurrent);
  folders_ = new QTreeView;
  folders_->setObjectName(QStringLiteral("Dir1"));
  folders_->setModel(folderModel_);
  // The model also has columns for size, type and date; only column 0, the name, stays.
  for (int column = 1; column < folderModel_->columnCount(); ++column) folders_->hideColumn(column);
  folders_->header()->hide();
  folders_->setFixedHeight(190);

  files_ = new QListWidget;
  files_->setObjectName(QStringLiteral("File1"));
  files_->setMinimumWidth(230);
  tables_ = new QListWidget;
  tables_->setObjectName(QStringLiteral("List1"));
  tables_->setEnabled(false);
  files_->setFixedHeight(100);
  tables_->setFixedHeight(110);

  auto* driveRow = new QHBoxLayout;
  driveRow->addWidget(drives_, 1);
  driveRow->addWidget(network);
  auto* left = new QVBoxLayout;
  left->addLayout(driveRow);
  left->addWidget(folders_);
  auto* right = new QVBoxLayout;
  right->addWidget(files_);
  right->addWidget(tables_);
  auto* layout = new QHBoxLayout(frame1);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(left, 4);
  layout->addLayout(right, 5);

  // The model reads and then sorts folders in the background, so the shown folder moves as its parent's
  // other folders arrive: it is kept in view until the user moves the list.
  const auto keepShownFolderInView = [this] {
    if (followShownFolder_) ScrollToShownFolder();
  };
  connect(folders_->verticalScrollBar(), &QScrollBar::rangeChanged, this, keepShownFolderInView);
  connect(folderModel_, &QAbstractItemModel::layoutChanged, this, keepShownFolderInView);
  folders_->viewport()->installEventFilter(this);  // a press, a wheel turn or a key stops that
  folders_->installEventFilter(this);
  // actionTriggered comes from the user's handling of the bar and not from scrollTo, so the
  // dialog's own scrolling does not switch the following off.
  connect(folders_->verticalScrollBar(), &QScrollBar::actionTriggered, this,
          [this] { followShownFolder_ = false; });
  // activated also comes when the drive already shown is picked again, which brings the list back
  // to the top folder of that drive.
  connect(drives_, &QComboBox::activated, this, &ImportDialog::ChooseDrive);
  connect(network, &QPushButton::clicked, this, &ImportDialog::ChooseFileFromDialog);
  connect(folders_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            // ShowFolder and KeepShownFolderCurrent block this signal while they set the row, so
            // it stands for a move by the user, whether by mouse or by key.
            if (current.isValid() && rowsGoing_ == 0) ChooseFolder(folderModel_->filePath(current));
          });
  // itemClicked is not sent by setCurrentItem, so ChooseFile and ChooseTable can mark the row
  // themselves without being called a second time.
  connect(files_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ChooseFile(item->text()); });
  connect(tables_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ChooseTable(item->text()); });
  return frame1;
}

QWidget* ImportDialog::MakeMappingArea() {
  auto* frame5 = new QWidget;
  frame5->setObjectName(QStringLiteral("Frame5"));

  // "ｲﾝﾎﾟｰﾄしたい場所に [column picture] 列 をﾄﾞﾛｯﾌﾟ"
  auto* instruction = new QHBoxLayout;
  instruction->setSpacing(2);
  auto* label5 = Caption(QStringLiteral("Label5"), QStringLiteral("ｲﾝﾎﾟｰﾄしたい場所に"));
  auto* image1 = new QLabel;
  image1->setObjectName(QStringLiteral("Image1"));
  image1->setPixmap(ColumnPicture());
  auto* label6 = Caption(QStringLiteral("Label6"), QStringLiteral("列"), kBlue, true);
  auto* label5Tail = Caption(QStringLiteral("Label5Tail"), QStringLiteral("をﾄﾞﾛｯﾌﾟ"));
  instruction->addWidget(label5);
  instruction->addWidget(image1);
  instruction->addWidget(label6);
  instruction->addWidget(label5Tail);
  instruction->addStretch();

  patterns_ = new QListWidget;
  patterns_->setObjectName(QStringLiteral("LPattern"));
  patterns_->setFixedWidth(patterns_->fontMetrics().horizontalAdvance(QStringLiteral("登録10： 縦4横2")) +
                           36);

  box_ = new MiniBox;
  // The box works on the dialog's own editor_, through a pointer. Code here that changes editor_
  // has to call Refresh for the change to be seen.
  box_->SetEditor(&editor_);
  for (int i = 1; i <= kCellsPerBox; ++i) box_->CellLabel(i)->installEventFilter(this);

  clear_ = new QToolButton;
  clear_->setObjectName(QStringLiteral("CmdDelete"));
  clear_->setToolTip(QStringLiteral("ドロップ「列」のクリア"));
  clear_->setIcon(ClearIcon());
  clear_->setIconSize(QSize(20, 14));
  undo_ = new QToolButton;
  undo_->setObjectName(QStringLiteral("CmdCancel"));
  undo_->setToolTip(QStringLiteral("仕切り変更のやり直し"));
  undo_->setIcon(UndoIcon());
  undo_->setIconSize(QSize(20, 14));
  undo_->setEnabled(false);
  auto* boxButtons = new QHBoxLayout;
  boxButtons->addStretch();
  boxButtons->addWidget(clear_);
  boxButtons->addWidget(undo_);
  boxButtons->addStretch();
  auto* boxColumn = new QVBoxLayout;
  boxColumn->addWidget(box_);
  boxColumn->addLayout(boxButtons);
  boxColumn->addStretch();

  auto* label9 = Caption(QStringLiteral("Label9"),
                         QStringLiteral("同じ場所にﾄﾞﾛｯﾌﾟすると前の文字に連結するか、置き換えができます"));
  label9->setWordWrap(true);
  QFont small = label9->font();
  small.setPointSizeF(small.pointSizeF() * 0.9);
  label9->setFont(small);

  skipFrame_ = new QFrame;
  skipFrame_->setObjectName(QStringLiteral("Frame4"));
  skipFrame_->setFrameShape(QFrame::Box);
  auto* label1 = Caption(QStringLiteral("Label1"), QStringLiteral("ﾃﾞｰﾀとしてインポートしない"));
  auto* label3 = Caption(QStringLiteral("Label3"), QStringLiteral("行"), kBlue, true);
  auto* label1Tail = Caption(QStringLiteral("Label1Tail"), QStringLiteral("を指定"));
  auto* label4 = Caption(QStringLiteral("Label4"), QStringLiteral("例　  1-3.5.6"));
  skipRows_ = new QLineEdit;
  skipRows_->setObjectName(QStringLiteral("NoImp"));
  auto* label2 = Caption(QStringLiteral("Label2"), QStringLiteral("見出がない場合は"));
  auto* label7 = Caption(QStringLiteral("Label7"), QStringLiteral("「1」を削除して下さい"), kBlue);
  auto* skipLine = new QHBoxLayout;
  skipLine->setSpacing(2);
  skipLine->addWidget(label3);
  skipLine->addWidget(label1Tail);
  skipLine->addStretch();
  auto* skipLayout = new QVBoxLayout(skipFrame_);
  skipLayout->setSpacing(3);
  skipLayout->addWidget(label1);
  skipLayout->addLayout(skipLine);
  skipLayout->addWidget(label4);
  skipLayout->addWidget(skipRows_);
  skipLayout->addWidget(label2);
  skipLayout->addWidget(label7);
  // Stays hidden until ShowPreview knows from kind_ whether the source has lines to skip.
  skipFrame_->hide();

  auto* right = new QVBoxLayout;
  right->addWidget(label9);
  right->addWidget(skipFrame_);
  right->addStretch();

  auto* layout = new QGridLayout(frame5);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(instruction, 0, 0, 1, 2);
  layout->addWidget(patterns_, 1, 0);
  layout->addLayout(boxColumn, 1, 1);
  layout->addLayout(right, 0, 2, 2, 1);
  layout->setColumnStretch(2, 1);
  patterns_->setFixedHeight(box_->sizeHint().height() + undo_->sizeHint().height() + 6);
  // As wide as the longest line of the box of lines to skip, which is not wrapped, in the user's font.
  const QMargins inside = skipLayout->contentsMargins();
  const int skipWidth = std::max(
      170, label1->sizeHint().width() + inside.left() + inside.right() + 2 * skipFrame_->frameWidth());
  label9->setFixedWidth(skipWidth);
  skipFrame_->setFixedWidth(skipWidth);

  // Without a preview the first group is greyed but keeps its place, while the second disappears.
  // EnablePreviewControls switches both, so a new control that needs a table belongs in one of
  // them.
  previewEnabled_ = {preview_, patterns_, skipRows_, label1, label3, label4, label5, label6, clear_, label2};
  previewVisible_ = {box_, image1, label7, label9};

  connect(patterns_, &QListWidget::currentRowChanged, this, &ImportDialog::ChoosePattern);
  connect(box_, &MiniBox::LayoutEdited, this, &ImportDialog::ShowEditor);
  connect(undo_, &QToolButton::clicked, this, &ImportDialog::UndoMappingStep);
  connect(clear_, &QToolButton::clicked, this, &ImportDialog::ClearCells);
  return frame5;
}

void ImportDialog::PlaceBeside(const QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  // The window manager may not have framed this dialog yet: its frame is taken to be as wide as the
  // window's, and the dialog is placed by its inside, which needs no frame to be known.
  const QRect outside = window.frameGeometry();
  const QRect inside = window.geometry();
  const QMargins frame(inside.left() - outside.left(), inside.top() - outside.top(),
                       outside.right() - inside.right(), outside.bottom() - inside.bottom());
  const QRect area = screen->geometry();
  // The frame's widths are added to the dialog's size before the place is chosen and its left and
  // top parts to the corner afterwards. With a frame of 8 at each side and 38 on top, a dialog 400
  // wide counts as 416, and a corner at (600, 100) puts its inside at (608, 138).
  const QPoint corner = PositionBeside(outside, size().grownBy(frame), area.left() + area.width());
  setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), size()));
}

QString ImportDialog::StatusText() const { return status_->text(); }

ExtractionDialog* ImportDialog::Extraction() const { return extraction_; }

void ImportDialog::SetStatus(const QString& text) { status_->setText(text); }

void ImportDialog::EnablePreviewControls(bool enabled) {
  for (QWidget* widget : previewEnabled_) widget->setEnabled(enabled);
  for (QWidget* widget : previewVisible_) widget->setVisible(enabled);
}

// Both ways of importing need a table in the preview and at least one shown cell with a mapping.
// previewed_ must therefore be up to date before this runs.
void ImportDialog::UpdateImportButtons() {
  const bool mapped = previewed_ && HasMapping(editor_);
  import_->setEnabled(mapped);
  select_->setEnabled(mapped);
}

// Starts on the last registered pattern, or on the first entry beginning with "定型3" when none is
// registered. With three registered patterns the start is row 2, since rows count from 0.
void ImportDialog::ChooseStartPattern() {
  FillPatternList(editor_, workspace_.Current().Header);
  // Clearing the list, filling it and setting its row would each be able to send currentRowChanged
  // and run ChoosePattern on a half-filled list. The signal is held back and ChoosePattern is
  // called once at the end.
  const QSignalBlocker quiet(patterns_);
  patterns_->clear();
  for (const PatternListEntry& entry : editor_.PatternList) patterns_->addItem(entry.Text);
  const int registered = RegisteredPatternCount(workspace_.Current().Header);
  int start = registered - 1;
  if (registered == 0) {
    const auto entries = editor_.PatternList;
    start = static_cast<int>(
        std::ranges::find_if(entries,
                             [](const PatternListEntry& entry) { return entry.Text.startsWith(u"定型3"); }) -
        entries.begin());
  }
  patterns_->setCurrentRow(start);
  ChoosePattern(start);
}

void ImportDialog::ChoosePattern(int row) {
  // A copy of the header is handed over, so trying out patterns leaves the document's own header
  // alone; ImportRecords settles the pattern in the document.
  DocumentHeader shown = workspace_.Current().Header;
  if (!ApplyPattern(editor_, shown, RegistryOf(workspace_), row)) return;
  // A registered pattern brings back the columns it was registered with; they are shown by name, and a
  // column this table lacks is let go, so that nothing is imported that the box does not show.
  for (EditorCell& cell : editor_.Cells) {
    QStringList names;
    QStringList kept;
    // With five headings, a cell tagged "1+7" keeps "1" and the name of that column. When no
    // column is left the cell becomes untagged, and before a table is read headings_ is empty, so
    // no tag survives.
    for (const int column : TaggedColumns(cell.Tag)) {
      if (column >= headings_.size()) continue;
      names << headings_.at(column);
      kept << QString::number(column);
    }
    cell.Caption = names.join('+');
    cell.Tag = kept.isEmpty() ? kUntagged.toString() : kept.join('+');
  }
  // The captured layout and the newest undo entry are replaced by the cells as rewritten above, so
  // neither brings back a column that was just let go.
  editor_.CapturedLayout = CaptureCellLayout(editor_);
  if (!editor_.LayoutUndo.empty()) editor_.LayoutUndo.back() = editor_.CapturedLayout;
  if (previewed_) SetStatus(MapNameAndTelephone(editor_, headings_));
  ShowEditor();
}

// Brings the box, the undo button and the import buttons into line with editor_. Call it after a
// change to the mapping or the pattern; the order of its steps is free, as each reads editor_
// alone or with previewed_.
void ImportDialog::ShowEditor() {
  box_->Refresh();
  undo_->setEnabled(editor_.UndoEnabled);
  UpdateImportButtons();
}

void ImportDialog::UndoMappingStep() {
  UndoLayoutChange(editor_);
  ShowEditor();
}

void ImportDialog::ClearCells() {
  ClearMapping(editor_);
  box_->Refresh();
  undo_->setEnabled(editor_.UndoEnabled);
}

void ImportDialog::ChooseDrive(int index) {
  const QString drive = drives_->itemText(index);
  // The list of drives is filled once, so a volume may have been unmounted since; then the shown
  // folder stays.
  if (!QFileInfo(drive).isDir()) return;
  ShowFolder(drive);
}

// Makes a folder current in the tree and then runs ChooseFolder itself. The tree's signal is
// blocked for this, so the files are listed once, and they are listed even when the folder was
// current already. Following starts again here, after the user may have stopped it by scrolling.
void ImportDialog::ShowFolder(const QString& folder) {
  const QString path = QDir(folder).absolutePath();
  folderModel_->setRootPath(QDir::rootPath());
  const QModelIndex index = folderModel_->index(path);
  {
    const QSignalBlocker quiet(folders_->selectionModel());
    folders_->setCurrentIndex(index);
  }
  followShownFolder_ = true;
  ScrollToShownFolder();
  ChooseFolder(path);
}

// Puts the current row back on folder_ without calling ChooseFolder, so the file list, the preview
// and the mapping survive a re-read of the folder. It does nothing before a folder was shown,
// during a removal, or while the folder's row is missing; the next inserted row tries again.
void ImportDialog::KeepShownFolderCurrent() {
  if (rowsGoing_ > 0 || folder_.isEmpty()) return;
  const QModelIndex shown = folderModel_->index(folder_);
  if (!shown.isValid() || shown == folders_->currentIndex()) return;
  {
    const QSignalBlocker quiet(folders_->selectionModel());
    folders_->setCurrentIndex(shown);
  }
  // With the selection model's signals blocked the view does not hear of the new current row, so
  // it has to be told to repaint.
  folders_->viewport()->update();
  if (followShownFolder_) ScrollToShownFolder();
}

// The tree is the timer's context, so the call is dropped if the tree is destroyed first. The
// current row is read when the timer fires, not when this is called, so several calls in a row end
// at the same place.
void ImportDialog::ScrollToShownFolder() {
  // Deferred: the list has its size only once shown, and the model sorts newly read folders afterwards.
  QTimer::singleShot(0, folders_, [this] {
    folders_->scrollTo(folders_->currentIndex(), QAbstractItemView::PositionAtCenter);
  });
}

// folder_ and the file list change together, because ChooseFile joins a listed name to folder_.
// The preview is emptied too, as its table came from a file of the folder just left.
void ImportDialog::ChooseFolder(const QString& folder) {
  folder_ = folder;
  files_->clear();
  const QDir dir(folder);
  // Name filters ignore case unless QDir::CaseSensitive is given, so "ROSTER.CSV" is listed too. A
  // file the user may not read is left out.
  for (const QString& name :
       dir.entryList(kFilePatterns.split(';'), QDir::Files | QDir::Readable, QDir::Name))
    files_->addItem(name);
  ClearPreview();
}

void ImportDialog::ChooseFileFromDialog() {
  const std::optional<QString> path =
      prompts_.OpenFileName(this, workspace_.Path(RememberedPath::Roster),
                            QStringLiteral("ｲﾝﾎﾟｰﾄﾌｧｲﾙ (%1)").arg(QString(kFilePatterns).replace(';', ' ')));
  if (!path) return;
  workspace_.Path(RememberedPath::Roster) = *path;
  // The folder has to be shown first: ChooseFile looks the name up in the list that ShowFolder
  // fills, and returns false for a name not in it.
  ShowFolder(GetFolderPath(*path));
  ChooseFile(GetFileName(*path));
}

// False means only that the name is not in the file list, and then nothing has changed. A file
// that turns out to be unreadable has been told to the user and still gives true.
bool ImportDialog::ChooseFile(const QString& fileName) {
  const QList<QListWidgetItem*> items = files_->findItems(fileName, Qt::MatchExactly);
  if (items.isEmpty()) return false;
  files_->setCurrentItem(items.first());
  rosterPath_ = JoinPath(folder_, fileName);
  // Comes before the tables are listed, because it empties and disables the table list.
  ClearPreview();
  skipRows_->clear();
  kind_ = RosterKindOf(fileName);
  switch (kind_) {
    case RosterKind::None:
      return true;
    case RosterKind::Access:
    case RosterKind::Workbook: {
      if (kind_ == RosterKind::Workbook) skipRows_->setText(QStringLiteral("1"));
      QApplication::setOverrideCursor(Qt::WaitCursor);
      const Result<QStringList> listed = reader_.ListTables(rosterPath_);
      // Restored before any message, so the wait cursor does not hang over the prompt; each
      // override needs exactly one restore.
      QApplication::restoreOverrideCursor();
      tables_->setEnabled(true);
      workspace_.Path(RememberedPath::Roster) = rosterPath_;
      // A damaged, encrypted or unreadable file says so, and the user picks another.
      if (!listed) {
        prompts_.Tell(this, listed.Error().Reason);
        return true;
      }
      tables_->addItems(*listed);
      return true;
    }
    // A text file holds a single table, so it is read at once under its file name, with the table
    // list left disabled.
    case RosterKind::Text:
      skipRows_->setText(QStringLiteral("1"));
      ReadTable(fileName);
      return true;
  }
  return true;
}

void ImportDialog::ChooseTable(const QString& table) {
  if (const QList<QListWidgetItem*> items = tables_->findItems(table, Qt::MatchExactly); !items.isEmpty())
    tables_->setCurrentItem(items.first());
  ReadTable(table);
}

void ImportDialog::ReadTable(const QString& table) {
  SetStatus(QStringLiteral("しばらくお待ち下さい"));
  // Painted at once, because the event loop does not run while the table is being read and the
  // text would appear too late.
  status_->repaint();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const Result<RosterTable> read = reader_.ReadTable(rosterPath_, table);
  // The extraction's conditions belong to the table it was opened on.
  if (read && extraction_) {
    extraction_->close();
    extraction_ = nullptr;
  }
  // A failed read hands its error on, so one check below covers reading and linking. The work
  // database is not touched unless the read succeeded.
  const Result<> linked = read ? LinkRosterTable(workspace_.WorkDatabasePath, *read) : Result<>(read.Error());
  QApplication::restoreOverrideCursor();
  if (!linked) {
    // What was previewed before belongs to another table, which the user has left.
    ForgetPreview();
    SetStatus(QString());
    prompts_.Tell(this, linked.Error().Reason);
    return;
  }
  workspace_.Path(RememberedPath::Roster) = rosterPath_;
  ShowPreview();
}

// Shows the linked table as the work database gives it back, through the same whole-table query as
// the plain import. The order of headings_ is therefore the order of the columns at import, which
// the numbers in the tags rely on.
void ImportDialog::ShowPreview() {
  setEnabled(false);
  // The old tags number the columns of the former table. With them gone, MapNameAndTelephone below
  // is free to map; it does nothing while a shown cell is filled.
  ResetMapping(editor_);
  const Result<RosterTable> table = QueryWorkDatabase(workspace_.WorkDatabasePath, WholeTableQuery());
  headings_.clear();
  preview_->clear();
  if (table) {
    for (const RosterColumn& column : table->Columns) headings_ << column.Name;
    const int records = static_cast<int>(std::min<qsizetype>(3, table->Rows.size()));
    preview_->setColumnCount(static_cast<int>(headings_.size()));
    preview_->setRowCount(1 + records);
    QStringList lines;
    for (int row = 0; row <= records; ++row) lines << QStringLiteral("%1行目").arg(row + 1);
    preview_->setVerticalHeaderLabels(lines);
    for (int column = 0; column < headings_.size(); ++column) {
      auto* heading = new QTableWidgetItem(headings_.at(column));
      heading->setBackground(kBackground);
      heading->setTextAlignment(Qt::AlignCenter);
      preview_->setItem(0, column, heading);
      for (int row = 1; row <= records; ++row)
        preview_->setItem(row, column, new QTableWidgetItem(table->Rows.at(row - 1).value(column)));
    }
    preview_->resizeColumnsToContents();
  }
  // Set before ShowEditor, whose import buttons depend on it.
  previewed_ = table.operator bool();
  SetStatus(MapNameAndTelephone(editor_, headings_));
  // Captured after the automatic mapping, so the name and telephone cells belong to the state that
  // the undo stack starts from.
  editor_.CapturedLayout = CaptureCellLayout(editor_);
  if (!editor_.LayoutUndo.empty()) editor_.LayoutUndo.back() = editor_.CapturedLayout;
  EnablePreviewControls(true);
  skipFrame_->setVisible(kind_ != RosterKind::Access);
  ShowEditor();
  setEnabled(true);
  if (!table) prompts_.Tell(this, table.Error().Reason);
}

// Used when the file or folder changes. ReadTable calls ForgetPreview alone after a failure, so
// the table list stays and the user can pick another table of the same file.
void ImportDialog::ClearPreview() {
  tables_->clear();
  tables_->setEnabled(false);
  ForgetPreview();
}

void ImportDialog::ForgetPreview() {
  preview_->clear();
  // clear() removes the contents but keeps the size of the grid, so the counts are set to 0 as
  // well.
  preview_->setRowCount(0);
  preview_->setColumnCount(0);
  previewed_ = false;
  headings_.clear();
  EnablePreviewControls(false);
  import_->setEnabled(false);
  select_->setEnabled(false);
  undo_->setEnabled(false);
  ResetMapping(editor_);
  box_->Refresh();
}

// Gives the number of the cell from 1, or 0 when the point lies outside the box or between cells.
// Hidden cells are passed over, since a pattern with fewer cells leaves labels that are not shown
// but still have a place.
int ImportDialog::CellUnder(QPoint globalPosition) const {
  const QPoint pixel = box_->mapFromGlobal(globalPosition);
  if (!box_->rect().contains(pixel)) return 0;
  for (int i = 1; i <= kCellsPerBox; ++i) {
    const QLabel* cell = box_->CellLabel(i);
    if (cell->isVisible() && cell->geometry().contains(pixel)) return i;
  }
  return 0;
}

void ImportDialog::DropColumnOn(int cell, int column) {
  if (column < 0 || column >= headings_.size()) return;
  bool append = false;
  if (!editor_.Cell(cell).Caption.isEmpty()) {
    const QString question = kAppendColumnQuestion.toString() + "\n" + QStringLiteral("         ") + "\n" +
                             QStringLiteral("         　　　追加の場合は     「Y」") + "\n" +
                             QStringLiteral("        　　　 置き換えの場合は  「N」");
    const Prompts::Answer answer =
        prompts_.Ask(this, question, Prompts::Choices::YesNo, Prompts::Answer::Yes);
    // Cancel leaves before DropColumn, so neither the mapping nor the undo stack changes. Yes
    // appends and No replaces; an empty cell is filled without a question.
    if (answer == Prompts::Answer::Cancel) return;
    append = answer == Prompts::Answer::Yes;
  }
  DropColumn(editor_, cell, column, headings_.at(column), append);
  ShowEditor();
}

// Dragging is done by hand: the press notes a column or a cell, and the release drops it. Qt sends
// the release to the widget that got the press, wherever the pointer is by then, so the target is
// found from the global position. Events used for a drag return true and go no further; the folder
// tree's events are only watched and passed on.
bool ImportDialog::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == folders_ || watched == folders_->viewport()) {
    if (type == QEvent::MouseButtonPress || type == QEvent::Wheel || type == QEvent::KeyPress)
      followShownFolder_ = false;
    return QDialog::eventFilter(watched, event);
  }
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
    return QDialog::eventFilter(watched, event);
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (watched == preview_->viewport()) {
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && previewed_) {
      // columnAt gives -1 right of the last column, and then no drag starts.
      dragColumn_ = preview_->columnAt(mouse->position().toPoint().x());
      if (dragColumn_ >= 0) preview_->viewport()->setCursor(QCursor(ColumnPicture()));
      return true;
    }
    if (type == QEvent::MouseButtonRelease && dragColumn_ >= 0) {
      // The drag is ended before the drop, because DropColumnOn may open a question that handles
      // further events while it waits.
      const int column = std::exchange(dragColumn_, -1);
      preview_->viewport()->unsetCursor();
      if (const int cell = CellUnder(mouse->globalPosition().toPoint()); cell != 0)
        DropColumnOn(cell, column);
      return true;
    }
    return QDialog::eventFilter(watched, event);
  }
  for (int i = 1; i <= kCellsPerBox; ++i) {
    QLabel* label = box_->CellLabel(i);
    if (watched != label) continue;
    // Only a filled cell can be picked up; a press on an empty one goes on to the label.
    if (type == QEvent::MouseButtonPress && !editor_.Cell(i).Caption.isEmpty()) {
      dragCell_ = i;
      label->setCursor(Qt::DragMoveCursor);
      return true;
    }
    if (type == QEvent::MouseButtonRelease && dragCell_ != 0) {
      const int source = std::exchange(dragCell_, 0);
      // The cursor is taken off the cell where the drag began. A release outside the cells or on
      // the same cell changes nothing, as CellUnder gives 0 or DropMappedCell gives false.
      box_->CellLabel(source)->unsetCursor();
      if (const int target = CellUnder(mouse->globalPosition().toPoint());
          target != 0 && DropMappedCell(editor_, source, target))
        ShowEditor();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Takes the statement from the import button or the extraction dialog. What can fail, finding a
// pattern and reading the records, is done before ChangeBoth, so each early return leaves the
// document and the name list as they were.
void ImportDialog::ImportRecords(const QString& statement) {
  const PartitionLayout layout = CaptureCellLayout(editor_);
  // Rows need a pattern that their boxes can show: when the layout finds no place among the registered
  // ones, nothing is added, and the user frees a place or picks a registered pattern.
  PatternRegistry registry = RegistryOf(workspace_);
  // Finding a pattern may register a new one, so it is tried on copies of the header and the
  // registry; the real ones are changed only inside ChangeBoth.
  DocumentHeader trial = workspace_.Current().Header;
  PatternRegistry trialRegistry = registry;
  if (const Result<int> found = FindOrRegisterPattern(trial, trialRegistry, layout); !found) {
    prompts_.Tell(this, found.Error().Reason);
    return;
  }

  setEnabled(false);
  const Result<RosterTable> records = QueryWorkDatabase(workspace_.WorkDatabasePath, statement);
  setEnabled(true);
  // A source that cannot be read leaves the list as it was.
  if (!records) {
    prompts_.Tell(this, records.Error().Reason + QStringLiteral("名前一覧は変わりません。"));
    return;
  }
  QStringList fieldNames;
  for (const RosterColumn& column : records->Columns) fieldNames << column.Name;

  RosterImport import;
  import.HasFieldNameLine = kind_ != RosterKind::Access;
  // Read now and not at the preview, so whatever the user typed in the meantime counts.
  if (import.HasFieldNameLine) import.SkipRows = ParseSkipRows(skipRows_->text());
  workspace_.ChangeBoth(kImportLabel.toString(), [&](Document& document, NameList& names) {
    DocumentHeader& header = document.Header;
    if (header.BaseBoxSize[0] == 0) header.BaseBoxSize = {kReferenceBoxWidth, kReferenceBoxHeight};
    (void)FindOrRegisterPattern(header, registry, layout);
    import.Pattern = registry.CurrentPattern;
    // Bounded by both counts: a pattern of six cells with a captured layout of four hands over
    // cells 1 to 4. Their order has to stay, as the place in the list stands for the cell.
    const int cells = std::min(PatternCellCount(header, import.Pattern), layout.CellCount);
    for (int i = 1; i <= cells; ++i) import.Cells.push_back({layout.Cell(i).Caption, layout.Cell(i).Tag});
    AppendRosterRows(names, import, fieldNames, records->Rows);
  });
  // The lambda changed only the local registry; this hands it back to the workspace once the rows
  // are added.
  KeepRegistry(workspace_, registry);
  Q_EMIT NameListRequested();
  hide();
}

void ImportDialog::OpenExtraction() {
  // An extraction dialog that is still open is reused, so its conditions remain; the last lines
  // bring it to the front. ReadTable closes it when another table is read.
  if (!extraction_) {
    extraction_ = new ExtractionDialog(workspace_, prompts_, this);
    extraction_->setAttribute(Qt::WA_DeleteOnClose);
    connect(extraction_, &ExtractionDialog::ImportRequested, this, &ImportDialog::ImportRecords);
    // It lies over this window. Placed by its inside, which needs no frame of its own to be known yet,
    // its frame covers this window's frame.
    extraction_->adjustSize();
    extraction_->setGeometry(QRect(geometry().topLeft(), extraction_->size()));
  }
  extraction_->show();
  extraction_->raise();
  extraction_->activateWindow();
}

// Each show is paired with a hide: OpenerEnabled(false) goes out here and OpenerEnabled(true) from
// hideEvent, whichever way the dialog goes away. The folder is scrolled to again, since the tree
// has its proper size only now.
void ImportDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ScrollToShownFolder();
  UpdateImportButtons();
  Q_EMIT OpenerEnabled(false);
}

void ImportDialog::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  Q_EMIT OpenerEnabled(true);
}

void ImportDialog::closeEvent(QCloseEvent* event) {
  // Replaces the path of the chosen file by the folder shown last; the constructor accepts either
  // as its starting place.
  workspace_.Path(RememberedPath::Roster) = folder_;
  QDialog::closeEvent(event);
}

}  // namespace tovami

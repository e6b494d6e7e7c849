/*
 * Builds the main window's toolbar, menus and popups from tables and ties their actions to the
 * document commands. Actions are found again by object name, so the constructor builds all three
 * before it sets hints, zoom marks or the undo button. Opening, saving and closing first emit
 * StorePendingEdits, so that text still in an editor belongs to the document before it is checked
 * or written. Changes come back from the workspace as signals, which update the undo button and
 * the zoom marks.
 */
#include "mainwindow/window/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/model/workspace.h"
#include "mainwindow/window/help_windows.h"
#include "mainwindow/window/start_up.h"
#include "ui/icons.h"
#include "ui/prompts.h"

namespace tovami {
namespace {

// Each value also names its menu item, as in rate(75). BuildMenuBar creates these items and RateOn
// looks up every one of them, so both must go through this same list.
constexpr std::array kZoomPercents{50, 75, 100, 125, 150, 200};

// Name selects the icon and becomes the object name of both the action and its button. An empty
// tooltip is filled in later, as FollowUndo does for CmdUndo.
struct ToolLayout {
  const char* Name;
  const char* Tooltip;
  bool EnabledAtStart;
};

// Left to right, in the three groups of the toolbar. CmdUndo follows the undo ring from the start.
const std::array<std::vector<ToolLayout>, 3> kToolGroups{{
    {{"詳細設定", "詳細設定", true},
     {"CmdDBOpen", "名簿を開く", false},
     {"Cmd仕切り", "箱の仕切り(全ての箱)", false},
     {"CmdBoxType", "箱の形(全ての箱)", false},
     {"Cmd名前一覧", "名前一覧表示", false}},
    {{"CmdUndo", "", false},
     {"Font最適化", "ﾌｫﾝﾄｻｲｽﾞを最適化", false},
     {"CmdCenter", "中央揃え", false},
     {"CmdLeft", "左寄せ", false}},
    {{"ファイルを開く", "KVZファイルを開く", true},
     {"Cmd上書き", "上書き保存", false},
     {"印刷", "印刷開始", false}},
}};

// What EnableEditTools enables: everything that needs a network but the undo button and the roster
// button's own rule aside.
constexpr std::array kEditTools{"CmdDBOpen", "Cmd仕切り", "CmdBoxType", "Cmd名前一覧", "Font最適化",
                                "CmdCenter", "CmdLeft",   "Cmd上書き",  "印刷",        "Wordへ出力"};

// The spelling must match kToolGroups. A name that did not match would get the general connection
// too and emit StorePendingEdits twice per click.
constexpr std::array<std::string_view, 2> kCommandsThatStore{"ファイルを開く", "Cmd上書き"};

// A popup's item; a separator has the caption "------------".
struct ItemLayout {
  const char* Caption;
  const char* Name;
};
// AddItem recognises a separator by comparing captions with this text, so no ordinary item can
// carry it.
constexpr auto kSeparator = "------------";

// Menu is the key under which BuildPopups files the popup and the source of its object name; Items
// appear in the order given.
struct PopupLayout {
  PopupMenu Menu;
  const char* Caption;
  std::vector<ItemLayout> Items;
};

// Built on the first call and kept. The line popup ends in a separator because BuildPopups appends
// the submenu of line styles below it.
const std::vector<PopupLayout>& PopupLayouts() {
  static const std::vector<PopupLayout> layouts{
      {PopupMenu::Comment, "ｺﾒﾝﾄ編集", {{"削除(&D)", "コメント削除"}, {"コピー(&C)", "コメントコピー"}}},
      {PopupMenu::Box,
       "Box編集",
       {{"箱の内容削除", "内容削除"},
        {kSeparator, "set0"},
        {"箱のｺﾋﾟｰ(&C)", "箱のコピー"},
        {"箱の削除(&D)", "箱の削除"},
        {kSeparator, "set1"},
        {"箱の形(&B)", "箱の形"},
        {"箱の仕切(&S)", "仕切変更"},
        {"箱の座標(&Z)", "箱の座標"}}},
      {PopupMenu::Group,
       "グループ編集",
       {{"ｺﾋﾟｰ(&C) ", "GroupCopy"},
        {"削除(&D)", "GroupDelete"},
        {kSeparator, "bar5"},
        {"箱の内容削除", "GroupContentDel"}}},
      {PopupMenu::Text,
       "Text編集",
       {{"ﾌｫﾝﾄ変更(F)", "Textフォント変更"},
        {"色変更(&L)", "Text色変更"},
        {kSeparator, "b1"},
        {"文字挿入(&I)", "Text文字挿入"},
        {"文字置換(&R)", "文字置換"},
        {kSeparator, "b2"},
        {"コピー(&C)", "Textコピー"},
        {"貼り付け(&P)", "Text貼付"},
        {"切り取り(&T)", "Text切り取り"}}},
      {PopupMenu::Line,
       "Line編集",
       {{"線の座標(&Z)", "線座標変更"},
        {"線の色(&C)", "線の色"},
        {kSeparator, "bar6"},
        {"線のｺﾋﾟｰ", "線のコピー"},
        {"線の削除(&D)", "線の削除"},
        {kSeparator, "bar7"}}},
      {PopupMenu::Paper,
       "用紙編集",
       {{"ｺﾒﾝﾄ挿入(&C)", "コメント挿入"},
        {"画像挿入(&P)", "画像挿入"},
        {"箱の挿入(&B)", "箱の挿入"},
        {"線の挿入(&L)", "線の挿入"},
        {kSeparator, "D2"},
        {"ｺﾒﾝﾄ貼付", "コメント貼付"},
        {"箱の貼付", "箱の貼付"},
        {"線の貼付", "線の貼付"},
        {"画像貼付", "画像貼付"},
        {kSeparator, "D3"},
        {"ｸﾞﾙｰﾌﾟ貼付", "GroupPaste"}}},
      {PopupMenu::Picture,
       "画像編集",
       {{"画像削除(&D) ", "画像削除"}, {"コメント挿入(&I)", "画像上コメント挿入"}}},
  };
  return layouts;
}

// Enabled by the copy commands once there is something to paste.
constexpr std::array kPasteItems{"コメント貼付", "箱の貼付", "線の貼付", "画像貼付", "GroupPaste"};

// The pen styles of 線の種類, each named after its stored value.
constexpr std::array<std::pair<const char*, int>, 5> kLineStyles{
    {{"実線", 0}, {"鎖線", 1}, {"点線", 2}, {"一点鎖線", 3}, {"二倍線", 6}}};

constexpr auto kOpenedHint = "箱の中身の移動は「ALT」ｷｰを押しながらﾄﾞﾗｯｸﾞｱﾝﾄﾞﾄﾞﾛｯﾌﾟ";

// The hint beside the toolbar: one line in the width that the buttons leave. Its size does not follow its
// text, so a new hint, which comes with most moves of the pointer, is only painted: it is neither measured
// nor does it lay the toolbar out again.
class HintLabel : public QLabel {
 public:
  using QLabel::QLabel;
  QSize sizeHint() const override { return minimumSizeHint(); }
  QSize minimumSizeHint() const override {
    // The width asked for is the margins alone, 8 + 8 = 16 pixels as BuildToolbar sets them; the
    // expanding size policy then gives the label whatever room the buttons leave. The height
    // follows the font, not the text.
    const QMargins margins = contentsMargins();
    return {margins.left() + margins.right(), fontMetrics().height() + margins.top() + margins.bottom()};
  }
};

}  // namespace

MainWindow::MainWindow(Workspace& workspace, Prompts& prompts, QWidget* parent)
    : QMainWindow(parent), workspace_(workspace), prompts_(prompts) {
  setObjectName("Form1");
  setWindowTitle("Tovami");
  setWindowIcon(ProgramIcon());
  BuildToolbar();
  BuildMenuBar();
  BuildPopups();
  // A remembered path means that the workspace already holds a document from a file, so the window
  // starts as it would be after an open, with the edit tools enabled.
  if (workspace_.Path(RememberedPath::Document).isEmpty())
    SetHint(StartHint(workspace_.Current().Header));
  else
    Opened();
  // The header keeps the zoom as a factor while the menu counts in percent: 1.25 becomes 125 and
  // checks rate(125).
  RateOn(static_cast<int>(std::lround(workspace_.Current().Header.Zoom * 100)));
  // The signal connected below reports only later changes, so the button's first state is set by
  // hand.
  FollowUndo();

  connect(&workspace_, &Workspace::UndoChanged, this, &MainWindow::FollowUndo);
  connect(&workspace_, &Workspace::DocumentChanged, this,
          [this] { RateOn(static_cast<int>(std::lround(workspace_.Current().Header.Zoom * 100))); });
  connect(&workspace_, &Workspace::Problem, this,
          [this](const QString& message) { prompts_.Tell(this, message); });
}

MainWindow::~MainWindow() = default;

// Searches all descendants, but only actions: buttons and menus that carry the same name are
// passed over. An unknown name gives null, and the callers here use the result unchecked, so every
// name in the tables must belong to an action that has already been built.
QAction* MainWindow::Action(const QString& objectName) const { return findChild<QAction*>(objectName); }

QMenu* MainWindow::Popup(PopupMenu menu) const { return popups_.at(menu); }

// The main window owns the sheet from here on and deletes it.
void MainWindow::SetSheet(QWidget* sheet) { setCentralWidget(sheet); }

void MainWindow::SetHint(const QString& text) { hint_->setText(text); }

QString MainWindow::Hint() const { return hint_->text(); }

void MainWindow::EnableEditTools() {
  for (const char* name : kEditTools) Action(name)->setEnabled(true);
}

bool MainWindow::OpenFromDialog() {
  // Has to come before the save question, which is asked only if the workspace counts as modified:
  // text still in an editor must be stored by then.
  Q_EMIT StorePendingEdits();
  if (!OpenDocumentFromDialog(workspace_, prompts_, this, [this] { Q_EMIT NameListCloseRequested(); }))
    return false;
  Opened();
  return true;
}

// Asks no save question: the document read replaces the current one even when that is modified. A
// caller that must not lose changes has to ask first.
bool MainWindow::OpenFromPath(const QString& path) {
  Q_EMIT StorePendingEdits();
  if (!OpenDocumentFromPath(workspace_, prompts_, this, path)) return false;
  Opened();
  return true;
}

bool MainWindow::Save(SaveMode mode) {
  Q_EMIT StorePendingEdits();
  return SaveDocument(workspace_, prompts_, this, mode);
}

void MainWindow::PlaceOnScreen() {
  // Only the window manager knows its frame, so the window asks it to fill the work area; a window
  // restored from there keeps most of the area, from the top-left corner.
  const QRect area = screen()->availableGeometry();
  // setGeometry places the window without its frame, so the 32 pixels leave room for a title bar
  // above it. A work area of 1920 by 1040 gives a restored size of 1728 by 936.
  setGeometry(QRect(area.topLeft() + QPoint(0, 32), area.size() * 0.9));
  setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  Q_EMIT StorePendingEdits();
  if (!ConfirmSave(workspace_, prompts_, this)) {
    // Ignoring the event keeps the window open. Nothing has been removed or closed at this point,
    // so work can go on as before.
    event->ignore();
    return;
  }
  // Deleted only once closing is settled, since a refused close leaves the program running.
  if (!workspace_.WorkDatabasePath.isEmpty()) QFile::remove(workspace_.WorkDatabasePath);
  // The tool windows go with the main window, and the program with them.
  for (QWidget* window : findChildren<QWidget*>())
    if (window->isWindow() && window->isVisible()) window->close();
  event->accept();
}

void MainWindow::BuildToolbar() {
  auto* toolbar = addToolBar("toolbar");
  toolbar->setObjectName("toolbar");
  toolbar->setMovable(false);
  toolbar->setFloatable(false);
  toolbar->setIconSize(QSize(24, 24));
  for (const auto& group : kToolGroups) {
    // Compares addresses to recognise the first group, so that separators stand between groups and
    // not in front of them: three groups get two.
    if (&group != &kToolGroups.front()) toolbar->addSeparator();
    for (const ToolLayout& layout : group) {
      auto* action = new QAction(ToolbarIcon(layout.Name), QString(), this);
      action->setObjectName(layout.Name);
      action->setToolTip(layout.Tooltip);
      action->setEnabled(layout.EnabledAtStart);
      // A button takes no focus from the cell editor, yet its command must see what was typed there, as
      // after a click elsewhere: the text is stored before the button's own command runs. The open and the
      // save store it themselves.
      if (std::ranges::find(kCommandsThatStore, std::string_view(layout.Name)) == kCommandsThatStore.end())
        connect(action, &QAction::triggered, this, &MainWindow::StorePendingEdits);
      toolbar->addAction(action);
      // The toolbar creates the button while adding the action, so the button can be named only
      // afterwards.
      toolbar->widgetForAction(action)->setObjectName(layout.Name);
    }
  }
  toolbar->addSeparator();
  hint_ = new HintLabel(toolbar);
  hint_->setObjectName("座標");
  hint_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  hint_->setContentsMargins(8, 0, 8, 0);
  toolbar->addWidget(hint_);

  connect(Action("ファイルを開く"), &QAction::triggered, this, [this] { OpenFromDialog(); });
  connect(Action("Cmd上書き"), &QAction::triggered, this, [this] { Save(SaveMode::Overwrite); });
  // Qt calls slots in the order they were connected. The loop above has already connected this
  // action to StorePendingEdits, so typed text is stored before the undo runs.
  connect(Action("CmdUndo"), &QAction::triggered, this, [this] { workspace_.Undo(); });
}

QAction* MainWindow::AddItem(QMenu* menu, const QString& caption, const QString& objectName) {
  // A separator keeps its name but shows no caption: styles draw a separator's text as a section heading.
  QAction* action = caption == kSeparator ? menu->addSeparator() : menu->addAction(caption);
  action->setObjectName(objectName);
  // Ordinary items start enabled. Those that must wait, the Word output and the paste items, are
  // switched off by the builders after this call.
  action->setEnabled(caption != kSeparator);
  return action;
}

void MainWindow::BuildMenuBar() {
  QMenu* file = menuBar()->addMenu("ﾌｧｲﾙ(&F)");
  file->setObjectName("ファイル");
  // A menu's entry in the bar is an action separate from the menu. It needs the name as well,
  // because Action finds no QMenu.
  file->menuAction()->setObjectName("ファイル");
  connect(AddItem(file, "名前をつけて保存(&S)", "名前をつけて保存"), &QAction::triggered, this,
          [this] { Save(SaveMode::AskName); });
  AddItem(file, "ﾌﾟﾘﾝﾀｰの設定(&P)", "プリンターの設定");
  AddItem(file, kSeparator, "L1");
  QAction* word = AddItem(file, "Wordへ出力", "Wordへ出力");
  // EnableEditTools switches it on together with the toolbar's tools, since its name is listed in
  // kEditTools.
  word->setEnabled(false);
  connect(word, &QAction::triggered, this, &MainWindow::StorePendingEdits);

  QMenu* view = menuBar()->addMenu("表示(&V)");
  view->setObjectName("表示");
  view->menuAction()->setObjectName("表示");
  QMenu* zoom = view->addMenu("倍率(&S)");
  zoom->setObjectName("倍率");
  zoom->menuAction()->setObjectName("倍率");
  for (const int percent : kZoomPercents) {
    QAction* item =
        AddItem(zoom, QStringLiteral("%1%").arg(percent), QStringLiteral("rate(%1)").arg(percent));
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [this, percent] {
      // A click toggles a checkable item, so choosing the current rate again would leave it
      // unchecked. RateOn restores the mark without relying on the workspace to report a change.
      RateOn(percent);
      workspace_.SetZoom(static_cast<float>(percent) / 100);
    });
  }
  AddItem(view, "座標を表示(&Z)", "座標を表示")->setCheckable(true);

  QMenu* help = menuBar()->addMenu("ﾍﾙﾌﾟ(&H)");
  help->setObjectName("ヘルプ");
  help->menuAction()->setObjectName("ヘルプ");
  connect(AddItem(help, "使用方法(&U)", "使用方法"), &QAction::triggered, this, &MainWindow::ShowUsage);
  connect(AddItem(help, "ﾊﾞｰｼﾞｮﾝ情報(&V)", "バージョン情報"), &QAction::triggered, this,
          &MainWindow::ShowAbout);
  connect(AddItem(help, "HP(&W)", "作者HP"), &QAction::triggered, this, [] {
    // With neither a web page nor a guide file the command does nothing.
    if (const QUrl page = HelpPageAddress(); !page.isEmpty()) QDesktopServices::openUrl(page);
  });
}

void MainWindow::BuildPopups() {
  for (const PopupLayout& layout : PopupLayouts()) {
    auto* menu = new QMenu(layout.Caption, this);
    menu->setObjectName(PopupMenuName(layout.Menu));
    menu->menuAction()->setObjectName(PopupMenuName(layout.Menu));
    for (const ItemLayout& item : layout.Items) AddItem(menu, item.Caption, item.Name);
    popups_[layout.Menu] = menu;
  }
  // Added after the loop, because the line popup has to exist first; the submenu thus becomes its
  // last entry.
  QMenu* styles = popups_.at(PopupMenu::Line)->addMenu("線の種類(&K)");
  styles->setObjectName("線の種類");
  styles->menuAction()->setObjectName("線の種類");
  // The name carries the stored style value, not the position in the list: the fifth entry is
  // 線種(6).
  for (const auto& [caption, style] : kLineStyles)
    AddItem(styles, caption, QStringLiteral("線種(%1)").arg(style));
  // AddItem has just enabled these, and they can be found by name only once the paper popup is
  // built, so this step stays last.
  for (const char* name : kPasteItems) Action(name)->setEnabled(false);
}

// The common end of every successful open, also used by the constructor when a document was loaded
// beforehand.
void MainWindow::Opened() {
  EnableEditTools();
  SetHint(kOpenedHint);
}

// Checks the matching item and clears the others; a zoom outside the list, such as 110, leaves
// none checked. setChecked does not emit triggered, so following the document's zoom here never
// sets the zoom again.
void MainWindow::RateOn(int percent) {
  for (const int listed : kZoomPercents)
    Action(QStringLiteral("rate(%1)").arg(listed))->setChecked(listed == percent);
}

void MainWindow::FollowUndo() {
  QAction* undo = Action("CmdUndo");
  undo->setEnabled(workspace_.CanUndo());
  undo->setToolTip(workspace_.UndoTooltip());
}

void MainWindow::ShowUsage() {
  // While the window is open, another call only brings it to the front. Closing deletes it, so
  // usage_ must turn null with it for the next call to build a new one.
  if (!usage_) {
    usage_ = new UsageWindow(this);
    usage_->setAttribute(Qt::WA_DeleteOnClose);
  }
  usage_->show();
  usage_->raise();
  usage_->activateWindow();
}

void MainWindow::ShowAbout() {
  if (!about_) {
    about_ = new AboutBox(this);
    // OK ends the dialog through accept, which deletes a dialog with this attribute just as
    // closing it does. The rule for usage_ holds for about_ as well.
    about_->setAttribute(Qt::WA_DeleteOnClose);
  }
  about_->show();
  about_->raise();
  about_->activateWindow();
}

}  // namespace tovami

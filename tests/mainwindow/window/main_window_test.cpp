/*
 * Builds a MainWindow over a Workspace in a temporary folder and drives it through its named
 * actions, with scripted prompts answering the dialogs. Actions, menus and tool buttons are looked
 * up by object name, so those names are part of what is tested. A toolbar command first emits
 * StorePendingEdits and then works on the workspace, whose state the window's buttons, checks and
 * hint follow. Replies must be queued before the action that asks for them.
 */
#include "mainwindow/window/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <array>

#include "engine/file/document_file.h"
#include "engine/model/workspace.h"
#include "formats/files.h"
#include "mainwindow/window/help_windows.h"
#include "support/opened_addresses.h"
#include "support/printers.h"
#include "support/samples.h"
#include "support/scripted_prompts.h"

namespace tovami {
namespace {

using Answer = Prompts::Answer;

class MainWindowTest : public testing::Test {
 protected:
  // Each item becomes its text, its object name in brackets and " off" when disabled, so one list
  // comparison covers order, wording, name and state. The & of a shortcut stays in the text, and a
  // separator is written as a run of dashes.
  QStringList Items(const QMenu* menu) const {
    QStringList items;
    for (const QAction* action : menu->actions())
      items << QString("%1 [%2]%3")
                   .arg(action->isSeparator() ? "------------" : action->text(), action->objectName(),
                        action->isEnabled() ? "" : " off");
    return items;
  }
  // A list rather than one value, so that two checks at once, or none, show up in a comparison.
  std::vector<int> CheckedZooms() const {
    std::vector<int> checked;
    for (int percent : {50, 75, 100, 125, 150, 200})
      if (window.Action(QString("rate(%1)").arg(percent))->isChecked()) checked.push_back(percent);
    return checked;
  }
  // The document must be one that EncodeDocument accepts, since the result is dereferenced
  // directly.
  QString Write(const Document& document, const QString& name) {
    QString path = folder.filePath(name);
    EXPECT_TRUE(WriteFileAtomically(path, *EncodeDocument(document, DocumentFileKind::Document)));
    return path;
  }

  QTemporaryDir folder;
  Workspace workspace{folder.path()};
  ScriptedPrompts prompts;
  MainWindow window{workspace, prompts};
};

TEST_F(MainWindowTest, HasEveryToolbarButtonWithItsTooltipAndStartState) {
  struct Button {
    const char* Name;
    const char* Tooltip;
    bool Enabled;
  };
  // Enabled is the state before a document is opened: just the settings and the open command are
  // on. CmdUndo starts without a tooltip because its text names the step to take back.
  const auto buttons = std::to_array<Button>({
      {"詳細設定", "詳細設定", true},
      {"CmdDBOpen", "名簿を開く", false},
      {"Cmd仕切り", "箱の仕切り(全ての箱)", false},
      {"CmdBoxType", "箱の形(全ての箱)", false},
      {"Cmd名前一覧", "名前一覧表示", false},
      {"CmdUndo", "", false},
      {"Font最適化", "ﾌｫﾝﾄｻｲｽﾞを最適化", false},
      {"CmdCenter", "中央揃え", false},
      {"CmdLeft", "左寄せ", false},
      {"ファイルを開く", "KVZファイルを開く", true},
      {"Cmd上書き", "上書き保存", false},
      {"印刷", "印刷開始", false},
  });
  for (const Button& button : buttons) {
    SCOPED_TRACE(button.Name);
    const QAction* action = window.Action(button.Name);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->toolTip(), button.Tooltip);
    EXPECT_EQ(action->isEnabled(), button.Enabled);
    EXPECT_FALSE(action->icon().isNull());
    EXPECT_NE(window.findChild<QToolButton*>(button.Name), nullptr);
  }
  EXPECT_NE(window.findChild<QLabel*>("座標"), nullptr);
  EXPECT_EQ(window.Hint(), "まずは「詳細設定」から。　　用紙サイズ：A4、210 x 297mm");

  window.EnableEditTools();
  // string_view compares the characters; comparing the two const char* would compare addresses.
  // CmdUndo stays off because it follows the undo ring, which is empty here.
  for (const Button& button : buttons)
    EXPECT_EQ(window.Action(button.Name)->isEnabled(), std::string_view(button.Name) != "CmdUndo")
        << button.Name;
  EXPECT_TRUE(window.Action("Wordへ出力")->isEnabled());
}

TEST_F(MainWindowTest, HasTheMenuBarAndTheSevenPopupsWithTheirItemsInOrder) {
  const auto menu = [this](const char* name) { return window.findChild<QMenu*>(name); };
  ASSERT_EQ(window.menuBar()->actions().size(), 3);
  EXPECT_EQ(Items(menu("ファイル")),
            QStringList({"名前をつけて保存(&S) [名前をつけて保存]", "ﾌﾟﾘﾝﾀｰの設定(&P) [プリンターの設定]",
                         "------------ [L1] off", "Wordへ出力 [Wordへ出力] off"}));
  EXPECT_EQ(Items(menu("表示")), QStringList({"倍率(&S) [倍率]", "座標を表示(&Z) [座標を表示]"}));
  EXPECT_EQ(Items(menu("倍率")), QStringList({"50% [rate(50)]", "75% [rate(75)]", "100% [rate(100)]",
                                              "125% [rate(125)]", "150% [rate(150)]", "200% [rate(200)]"}));
  EXPECT_EQ(Items(menu("ヘルプ")),
            QStringList({"使用方法(&U) [使用方法]", "ﾊﾞｰｼﾞｮﾝ情報(&V) [バージョン情報]", "HP(&W) [作者HP]"}));

  // The first string of each list is the menu's title and the rest its items, which is why the
  // comparison puts title() in front of Items().
  const auto popups = std::to_array<std::pair<PopupMenu, QStringList>>({
      {PopupMenu::Comment, {"ｺﾒﾝﾄ編集", "削除(&D) [コメント削除]", "コピー(&C) [コメントコピー]"}},
      {PopupMenu::Box,
       {"Box編集", "箱の内容削除 [内容削除]", "------------ [set0] off", "箱のｺﾋﾟｰ(&C) [箱のコピー]",
        "箱の削除(&D) [箱の削除]", "------------ [set1] off", "箱の形(&B) [箱の形]",
        "箱の仕切(&S) [仕切変更]", "箱の座標(&Z) [箱の座標]"}},
      {PopupMenu::Group,
       {"グループ編集", "ｺﾋﾟｰ(&C)  [GroupCopy]", "削除(&D) [GroupDelete]", "------------ [bar5] off",
        "箱の内容削除 [GroupContentDel]"}},
      {PopupMenu::Text,
       {"Text編集", "ﾌｫﾝﾄ変更(F) [Textフォント変更]", "色変更(&L) [Text色変更]", "------------ [b1] off",
        "文字挿入(&I) [Text文字挿入]", "文字置換(&R) [文字置換]", "------------ [b2] off",
        "コピー(&C) [Textコピー]", "貼り付け(&P) [Text貼付]", "切り取り(&T) [Text切り取り]"}},
      {PopupMenu::Line,
       {"Line編集", "線の座標(&Z) [線座標変更]", "線の色(&C) [線の色]", "------------ [bar6] off",
        "線のｺﾋﾟｰ [線のコピー]", "線の削除(&D) [線の削除]", "------------ [bar7] off",
        "線の種類(&K) [線の種類]"}},
      {PopupMenu::Paper,
       {"用紙編集", "ｺﾒﾝﾄ挿入(&C) [コメント挿入]", "画像挿入(&P) [画像挿入]", "箱の挿入(&B) [箱の挿入]",
        "線の挿入(&L) [線の挿入]", "------------ [D2] off", "ｺﾒﾝﾄ貼付 [コメント貼付] off",
        "箱の貼付 [箱の貼付] off", "線の貼付 [線の貼付] off", "画像貼付 [画像貼付] off",
        "------------ [D3] off", "ｸﾞﾙｰﾌﾟ貼付 [GroupPaste] off"}},
      {PopupMenu::Picture, {"画像編集", "画像削除(&D)  [画像削除]", "コメント挿入(&I) [画像上コメント挿入]"}},
  });
  for (const auto& [popup, expected] : popups) {
    const QMenu* shown = window.Popup(popup);
    SCOPED_TRACE(PopupMenuName(popup).toStdString());
    EXPECT_EQ(shown->objectName(), PopupMenuName(popup));
    EXPECT_EQ(QStringList(shown->title()) + Items(shown), expected);
    EXPECT_FALSE(window.menuBar()->actions().contains(shown->menuAction()));
  }
  // The number in a name is not the row: the fifth kind is 6.
  EXPECT_EQ(Items(menu("線の種類")), QStringList({"実線 [線種(0)]", "鎖線 [線種(1)]", "点線 [線種(2)]",
                                                  "一点鎖線 [線種(3)]", "二倍線 [線種(6)]"}));
  // Every item is found by its name.
  for (const QMenu* each : window.findChildren<QMenu*>())
    for (const QAction* action : each->actions()) EXPECT_EQ(window.Action(action->objectName()), action);
}

TEST_F(MainWindowTest, TheZoomMenuSetsTheZoomAndItsChecksFollowTheDocument) {
  EXPECT_EQ(CheckedZooms(), std::vector<int>{100});
  window.Action("rate(150)")->trigger();
  EXPECT_FLOAT_EQ(workspace.Current().Header.Zoom, 1.5F);
  EXPECT_EQ(CheckedZooms(), std::vector<int>{150});
  // The zoom is part of the document's header, yet choosing it neither counts as a change to save
  // nor makes an undo step.
  EXPECT_FALSE(workspace.Modified());
  EXPECT_FALSE(workspace.CanUndo());
  // The item already checked stays checked.
  window.Action("rate(150)")->trigger();
  EXPECT_EQ(CheckedZooms(), std::vector<int>{150});

  // An undo brings back the zoom of its snapshot, and the check follows.
  workspace.Change("人数", [](Document& document) { document.Header.PeopleCount = 9; });
  // The change before this stored a snapshot at 150%. Going to 50% adds no step, so the undo
  // restores that snapshot, and its zoom of 1.5 with it.
  window.Action("rate(50)")->trigger();
  workspace.Undo();
  EXPECT_EQ(CheckedZooms(), std::vector<int>{150});

  // A zoom that the menu does not list checks nothing.
  Document unlisted;
  unlisted.Header.Zoom = 0.9F;
  // The empty change marks the document modified, so that OpenFromPath asks its question and the
  // queued No is used up.
  workspace.ChangeWithoutUndo([](Document&) {});
  prompts.Replies = {Answer::No};
  ASSERT_TRUE(window.OpenFromPath(Write(unlisted, "zoom-90.kvz")));
  EXPECT_TRUE(CheckedZooms().empty());

  // 座標を表示 only turns its own check.
  QAction* coordinates = window.Action("座標を表示");
  coordinates->trigger();
  coordinates->trigger();
  EXPECT_FALSE(coordinates->isChecked());
  EXPECT_FALSE(workspace.Modified());
}

TEST_F(MainWindowTest, AnOpenEnablesTheToolsAndTheUndoButtonFollowsTheRing) {
  QAction* undo = window.Action("CmdUndo");
  workspace.Change("箱移動", [](Document& document) { document.Header.PeopleCount = 3; });
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_EQ(undo->toolTip(), "箱移動のやり直し");

  QSignalSpy stored(&window, &MainWindow::StorePendingEdits);
  QSignalSpy nameListClosed(&window, &MainWindow::NameListCloseRequested);
  prompts.Replies = {Answer::Cancel};  // the save question closed: nothing happens
  window.Action("ファイルを開く")->trigger();
  EXPECT_EQ(nameListClosed.count(), 0);
  prompts.Replies = {Answer::No, std::optional<QString>(SamplePath("documents/class-25.kvz"))};
  window.Action("ファイルを開く")->trigger();
  // Both attempts stored the pending text, since that comes before the question; the name list was
  // closed by the successful one alone.
  EXPECT_EQ(stored.count(), 2);
  EXPECT_EQ(nameListClosed.count(), 1);
  EXPECT_FALSE(undo->isEnabled()) << "the document before the open is not brought back";
  EXPECT_TRUE(window.Action("Cmd上書き")->isEnabled());
  EXPECT_EQ(window.Hint(), "箱の中身の移動は「ALT」ｷｰを押しながらﾄﾞﾗｯｸﾞｱﾝﾄﾞﾄﾞﾛｯﾌﾟ");

  // Every other button stores the typed text before its command runs: the undo then takes it back.
  const float left = workspace.Current().Boxes(1).Left;
  workspace.Change("箱移動", [](Document& document) { document.Boxes(1).Left += 100; });
  // The handler plays the cell editor. Pressing undo first emits the signal, which adds the typed
  // text as a second step after the move; the undo then takes back that step. Box 1 therefore
  // keeps its extra 100 twips, whereas an undo run before the storing would have put the box back
  // and left "typed" in the cell.
  QObject::connect(&window, &MainWindow::StorePendingEdits, &window, [this] {
    workspace.Change("項目修正", [](Document& document) { document.Boxes(1).Cell(1).Text = "typed"; });
  });
  window.Action("CmdUndo")->trigger();
  EXPECT_EQ(stored.count(), 3);
  EXPECT_EQ(workspace.Current().Boxes(1).Cell(1).Text, "佐藤陽菜");
  EXPECT_FLOAT_EQ(workspace.Current().Boxes(1).Left, left + 100);

  // A window made over a document opened from a file shows it as opened.
  const MainWindow another(workspace, prompts);
  EXPECT_TRUE(another.Action("Cmd上書き")->isEnabled());
  EXPECT_EQ(another.Hint(), "箱の中身の移動は「ALT」ｷｰを押しながらﾄﾞﾗｯｸﾞｱﾝﾄﾞﾄﾞﾛｯﾌﾟ");

  // A failed open enables nothing and keeps the hint.
  Workspace newDocument(folder.path());
  // A workspace of its own is needed, because the shared one already has a document from a file
  // and would start with the tools on.
  MainWindow fresh(newDocument, prompts);
  EXPECT_FALSE(fresh.OpenFromPath(folder.filePath("missing.kvz")));
  EXPECT_FALSE(fresh.Action("Cmd上書き")->isEnabled());
  EXPECT_TRUE(fresh.Hint().startsWith("まずは"));
}

TEST_F(MainWindowTest, ClosingStoresTheTypedTextAsksAndStaysOpenWhenTheSaveDoesNotHappen) {
  // An empty file serves as the work database, which is to survive a refused close and be removed
  // by a completed one.
  workspace.WorkDatabasePath = folder.filePath("qmx1234.mdb");
  QFile database(workspace.WorkDatabasePath);
  ASSERT_TRUE(database.open(QIODevice::WriteOnly));
  database.close();
  window.show();
  // What the cell editor stores on the signal is part of the question's document.
  QObject::connect(&window, &MainWindow::StorePendingEdits, &window, [this] {
    // Written into the prompts' own list, so one comparison checks that storing comes before the
    // question.
    prompts.Shown << "stored";
    workspace.ChangeWithoutUndo([](Document& document) { document.Header.PeopleCount = 12; });
  });

  prompts.Replies = {Answer::Yes, std::optional<QString>()};
  // Yes followed by a cancelled name dialog is no save, so the close is refused and the window
  // stays.
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(prompts.Shown, QStringList({"stored", "現在編集中の連絡網を保存しますか?", "save"}));
  EXPECT_TRUE(QFile::exists(workspace.WorkDatabasePath));

  prompts.Replies = {Answer::Yes, std::optional<QString>(folder.filePath("closing.kvz"))};
  auto* usage = new UsageWindow(&window);
  usage->show();
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(usage->isVisible()) << "the tool windows go with the main window";
  // 12 was set by the handler during the close, so finding it in the file shows that the typed
  // text was stored before the save.
  EXPECT_EQ(DecodeDocument(FileBytes(folder.filePath("closing.kvz")), DocumentFileKind::Document)
                ->Header.PeopleCount,
            12);
  EXPECT_FALSE(QFile::exists(workspace.WorkDatabasePath));
}

TEST_F(MainWindowTest, TheHelpMenuOpensOneUsageWindowAndOneAboutBox) {
  window.Action("使用方法")->trigger();
  window.Action("使用方法")->trigger();
  // The second trigger must find the window already open rather than make another.
  ASSERT_EQ(window.findChildren<UsageWindow*>().size(), 1);
  const UsageWindow* usage = window.findChild<UsageWindow*>();
  EXPECT_EQ(usage->objectName(), "Form6");
  EXPECT_EQ(usage->windowTitle(), "使用方法");

  const QStringList lines = UsageLines();
  ASSERT_EQ(lines.size(), 64);
  EXPECT_EQ(lines[0], "◆使用方法");
  EXPECT_EQ(lines[61].trimmed(), "※最大10個の仕切りパターンが登録可能です");
  EXPECT_EQ(lines[3], "");

  for (const auto key : {Qt::Key_Return, Qt::Key_Escape}) {
    window.Action("バージョン情報")->trigger();
    auto* about = window.findChild<AboutBox*>();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "Tovamiのﾊﾞｰｼﾞｮﾝ情報");
    EXPECT_EQ(about->findChild<QLabel*>("lblTitle")->text(), "Tovami");
    EXPECT_EQ(about->findChild<QLabel*>("lblversion")->text(), "ﾊﾞｰｼﾞｮﾝ 6.1.1");
    QApplication::setActiveWindow(about);
    QTest::keyClick(about->findChild<QPushButton*>("cmdOK"), key);
    EXPECT_FALSE(about->isVisible()) << key;
    // Runs deletions put off with deleteLater. A closed box that still existed as a child of the
    // window would be what findChild returns in the second round.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(MainWindowTest, HpOpensTheGuideThatCameWithTheProgram) {
  // It must exist before the trigger, as it collects the addresses opened while it lives. http and
  // https are included so that a web address is recorded too and fails the local file check.
  const OpenedAddresses desktop({"file", "http", "https"});
  window.Action("作者HP")->trigger();
  ASSERT_EQ(desktop.Opened.size(), 1);
  const QUrl guide = desktop.Opened.front();
  ASSERT_TRUE(guide.isLocalFile()) << guide.toString().toStdString();
  EXPECT_EQ(QFileInfo(guide.toLocalFile()).fileName(), "README.md");
  QFile file(guide.toLocalFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains("## 使い方"));
}

}  // namespace
}  // namespace tovami

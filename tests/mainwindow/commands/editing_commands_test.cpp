/*
 * Drives the editing menu items end to end: a test selects something in the workspace, queues the
 * answers the dialogs will give, triggers an item by name, then looks at the document, the undo
 * tooltip and the prompts that were shown. The fixture builds a bare window with named menus and a
 * button, and connects the commands to it. Replies must be set before the trigger, since the
 * command asks while it runs.
 */
#include "mainwindow/commands/editing_commands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QToolButton>

#include "engine/commands/commands_fixture.h"
#include "support/samples.h"
#include "support/scripted_prompts.h"
#include "ui/ask_apply_to_all.h"

namespace tovami {
namespace {

// A window with the menus and items of the real one, by name, and the font-size button with its action.
class EditingCommands : public CommandsTest {
 protected:
  // Connecting comes last: ConnectEditingCommands is handed only the window, the workspace and the
  // prompts, so the named actions have to exist in the window by then.
  EditingCommands() {
    const std::map<QString, QStringList> menus{
        {"Box編集", {"内容削除", "箱のコピー", "箱の削除"}},
        {"Line編集",
         {"線の色", "線のコピー", "線の削除", "線種(0)", "線種(1)", "線種(2)", "線種(3)", "線種(6)"}},
        {"コメント編集", {"コメント削除", "コメントコピー"}},
        {"用紙編集",
         {"コメント挿入", "画像挿入", "箱の挿入", "線の挿入", "コメント貼付", "箱の貼付", "線の貼付",
          "画像貼付", "GroupPaste"}},
        {"画像編集", {"画像削除", "画像上コメント挿入"}},
        {"グループ編集", {"GroupCopy", "GroupDelete", "GroupContentDel"}},
    };
    for (const auto& [menuName, items] : menus) {
      auto* menu = new QMenu(&window);
      menu->setObjectName(menuName);
      for (const QString& name : items) menu->addAction(name)->setObjectName(name);
    }
    // As on the toolbar: the button bears its action's name and triggers it.
    auto* optimise = new QAction(&window);
    optimise->setObjectName("Font最適化");
    // The button and its action share one object name; findChild tells them apart by the type
    // asked for.
    auto* button = new QToolButton(&window);
    button->setObjectName("Font最適化");
    button->setDefaultAction(optimise);
    ConnectEditingCommands(window, workspace, prompts);
  }

  QAction* Item(const QString& name) { return window.findChild<QAction*>(name); }
  void Trigger(const QString& name) {
    QAction* item = Item(name);
    ASSERT_NE(item, nullptr) << name.toStdString();
    item->trigger();
  }
  // Emits the signal alone, so what the menu does on opening runs without a popup on the screen.
  void OpenSheetMenu() { Q_EMIT window.findChild<QMenu*>("用紙編集")->aboutToShow(); }

  QWidget window;
  ScriptedPrompts prompts;
};

TEST_F(EditingCommands, PasteItemsBecomeAvailableWithTheirCopies) {
  for (const char* name : {"箱の貼付", "線の貼付", "GroupPaste"})
    EXPECT_FALSE(Item(name)->isEnabled()) << name;
  workspace.Select(SelectionKind::Box, 2);
  Trigger("箱のコピー");
  EXPECT_TRUE(Item("箱の貼付")->isEnabled());
  workspace.Select(SelectionKind::Line, 1);
  Trigger("線のコピー");
  EXPECT_TRUE(Item("線の貼付")->isEnabled());
  Trigger("GroupCopy");
  EXPECT_TRUE(Item("GroupPaste")->isEnabled());

  PressAt(100, 200);
  Trigger("箱の貼付");
  // The pasted box is read at index 4, and "2-3" marks it as a copy of box 2: the cell texts are
  // box number and item number.
  EXPECT_EQ(Current().Boxes(4).Cell(3).Text, "2-3");
  EXPECT_TRUE(prompts.Shown.isEmpty());
}

TEST_F(EditingCommands, TheThreeWayQuestionDecidesTheReach) {
  workspace.Select(SelectionKind::Line, 1);
  prompts.Replies = {Prompts::Answer::Yes};
  Trigger("線種(6)");
  ASSERT_EQ(prompts.Shown.size(), 1);
  EXPECT_EQ(prompts.Shown[0], "全ての線種を変更しますか？\n         \n" + ApplyToAllYesLine() +
                                  "\n        　　　 当データのみの場合は  「N」");
  EXPECT_EQ(ApplyToAllYesLine(), "         　　　全て変更する場合は     「Y」");
  for (const LineRecord& line : Current().Lines) EXPECT_EQ(line.PenWidth, 2);
  EXPECT_TRUE(Item("線種(6)")->isChecked());
  EXPECT_FALSE(Item("線種(1)")->isChecked());

  // Replies are used in the order of asking: first the colour dialog, then the question of reach.
  prompts.Replies = {std::optional<QColor>(QColor(0x12, 0x34, 0x56)), Prompts::Answer::No};
  Trigger("線の色");
  // Colours are stored with red in the lowest byte, so RGB 12 34 56 becomes 0x563412.
  EXPECT_EQ(Current().Lines(1).Colour, 0x563412);
  EXPECT_EQ(Current().Lines(2).Colour, 0x00FF00);

  // A cancelled colour dialog asks nothing; a cancelled question changes nothing.
  prompts.Shown.clear();
  prompts.Replies = {std::optional<QColor>()};
  Trigger("線の色");
  EXPECT_EQ(prompts.Shown, QStringList{"colour"});
  workspace.Select(SelectionKind::Box, 1);
  prompts.Replies = {Prompts::Answer::Cancel};
  // The tooltip names the latest undo step, so an unchanged tooltip shows that the cancelled
  // deletion added none of its own.
  const QString undoBefore = workspace.UndoTooltip();
  Trigger("内容削除");
  EXPECT_TRUE(prompts.Shown.last().startsWith("全箱内の文字を削除しますか？\n"));
  EXPECT_TRUE(prompts.Shown.last().contains("全て削除する場合は"));
  EXPECT_EQ(workspace.UndoTooltip(), undoBefore);
  EXPECT_EQ(Current().Boxes(1).Cell(1).Text, "1-1");
}

TEST_F(EditingCommands, CommentPasteFollowsTheClipboard) {
  QClipboard* clipboard = QApplication::clipboard();
  // The clipboard belongs to the whole application, so whatever an earlier test left there has to
  // go first.
  clipboard->clear();
  OpenSheetMenu();
  EXPECT_FALSE(Item("コメント貼付")->isEnabled());
  EXPECT_FALSE(Item("画像貼付")->isEnabled());

  workspace.Select(SelectionKind::Comment, 1);
  Trigger("コメントコピー");
  EXPECT_EQ(clipboard->text(), "お知らせ");
  EXPECT_TRUE(Item("コメント貼付")->isEnabled());
  PressAt(500, 500);
  Trigger("コメント貼付");
  EXPECT_EQ(Current().Comments(2).Text, "お知らせ");
  EXPECT_FALSE(Item("コメント貼付")->isEnabled());

  QImage image(5, 5, QImage::Format_RGB32);
  image.fill(Qt::green);
  clipboard->setImage(image);
  OpenSheetMenu();
  EXPECT_TRUE(Item("画像貼付")->isEnabled());
  Trigger("画像貼付");
  ASSERT_EQ(Current().Pictures.Count(), 1);
  // 5 pixels at 15 twips each make 75.
  EXPECT_EQ(Current().Pictures(1).Width, 75);
}

TEST_F(EditingCommands, APictureThatCannotBeReadIsNamedInAMessage) {
  QTemporaryDir pictures;
  const QString damaged = pictures.filePath("地図.WMF");
  QFile file(damaged);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a metafile");
  file.close();

  prompts.Replies = {std::optional<QString>(damaged)};
  Trigger("画像挿入");
  // One reply is enough for two prompts: the file dialog takes it, and the message that follows
  // needs no answer.
  ASSERT_EQ(prompts.Shown.size(), 2);
  EXPECT_TRUE(prompts.Shown[1].contains("地図.WMF"));
  EXPECT_EQ(Current().Pictures.Count(), 0);
  EXPECT_FALSE(workspace.CanUndo());
  EXPECT_EQ(workspace.Path(RememberedPath::Picture), damaged);

  // A cancelled dialog keeps the remembered file.
  prompts.Replies = {std::optional<QString>()};
  Trigger("画像挿入");
  EXPECT_EQ(workspace.Path(RememberedPath::Picture), damaged);

  prompts.Replies = {std::optional<QString>(SamplePath("pictures/japanese-text.wmf"))};
  PressAt(1000, 1000);
  Trigger("画像挿入");
  ASSERT_EQ(Current().Pictures.Count(), 1);
  EXPECT_EQ(workspace.UndoTooltip(), "画像挿入のやり直し");
}

TEST_F(EditingCommands, TheFontButtonEvensOutTheSizes) {
  // Clicks the button instead of using Trigger, which would reach the action directly and leave
  // the default-action link untested.
  window.findChild<QToolButton*>("Font最適化")->click();
  EXPECT_EQ(workspace.UndoTooltip(), "文字サイズの最適化のやり直し");
}

}  // namespace
}  // namespace tovami

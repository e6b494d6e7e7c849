/*
 * Binds actions, found by object name under the window, to the editing commands of the workspace.
 * One Wiring object holds the references that the handlers use, and it is kept alive until the
 * window is destroyed. Plain commands run at once; those that can reach all objects ask first and
 * change nothing after Cancel; pictures are read completely before they are handed to the
 * workspace. Copying enables the matching paste items, while the opening of a menu brings
 * clipboard items and line-style marks up to date.
 */
#include "mainwindow/commands/editing_commands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>

#include <array>

#include "engine/commands/clear_texts.h"
#include "engine/commands/copy.h"
#include "engine/commands/delete.h"
#include "engine/commands/insert.h"
#include "engine/commands/optimise_font_sizes.h"
#include "engine/commands/paste.h"
#include "engine/commands/restyle_lines.h"
#include "engine/model/workspace.h"
#include "formats/picture_files.h"
#include "ui/ask_apply_to_all.h"
#include "ui/prompts.h"

namespace tovami {
namespace {

const QString kPictureFilter = "ﾋﾟｸﾁｬｰ (*.gif *.bmp *.ico *.wmf *.jpg *.jpeg *.emf)";

// The pen styles of the items 線種(0) to 線種(6), in menu order.
constexpr std::array kLineStyles{LineStyle::Solid, LineStyle::Dash, LineStyle::Dot, LineStyle::DashDot,
                                 LineStyle::Double};

// The number in the name is the enumerator's value, not its place in kLineStyles, so renumbering
// LineStyle would break the lookup of the items.
QString LineStyleItemName(LineStyle style) { return QString("線種(%1)").arg(static_cast<int>(style)); }

// Rgb holds red in the lowest byte, the reverse of the usual hexadecimal notation: 0xC08040 is red
// 0x40, green 0x80, blue 0xC0. ToRgb packs the same order and drops alpha.
QColor ToQColor(Rgb colour) { return {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF}; }
Rgb ToRgb(const QColor& colour) { return colour.red() | (colour.green() << 8) | (colour.blue() << 16); }

class Wiring {
 public:
  Wiring(QWidget& window, Workspace& workspace, Prompts& prompts)
      : window_(window), workspace_(workspace), prompts_(prompts) {}

  // Call this once for a window: a second call would connect every handler again, and each click
  // would then run its command twice. The actions must already exist, since they are looked up
  // here.
  void Connect() {
    for (const char* name : {"箱の貼付", "線の貼付", "GroupPaste", "コメント貼付", "画像貼付"})
      Enable(name, false);

    On("箱の削除", [this] { DeleteSelectedBox(workspace_); });
    On("箱の挿入", [this] { InsertBox(workspace_); });
    On("箱のコピー", [this] {
      // A copy that reports failure leaves the paste item as it was, so an earlier copy can still
      // be pasted.
      if (CopySelectedBox(workspace_)) Enable("箱の貼付", true);
    });
    On("箱の貼付", [this] { PasteBox(workspace_); });
    On("内容削除", [this] { ClearTexts(); });

    On("線の削除", [this] { DeleteSelectedLine(workspace_); });
    On("線の挿入", [this] { InsertLine(workspace_); });
    On("線のコピー", [this] {
      if (CopySelectedLine(workspace_)) Enable("線の貼付", true);
    });
    On("線の貼付", [this] { PasteLine(workspace_); });
    On("線の色", [this] { ChangeLineColour(); });
    for (const LineStyle style : kLineStyles) {
      if (QAction* item = Item(LineStyleItemName(style))) item->setCheckable(true);
      On(LineStyleItemName(style), [this, style] { ChangeLineStyle(style); });
    }

    On("コメント削除", [this] { DeleteSelectedComment(workspace_); });
    On("コメントコピー", [this] { CopyComment(); });
    On("コメント貼付", [this] {
      PasteComment(workspace_, QApplication::clipboard()->text());
      // The item stays off until the next comment copy, or until the sheet menu opens and finds
      // text on the clipboard.
      Enable("コメント貼付", false);
    });
    On("画像上コメント挿入", [this] {
      // The comment dialog makes a new comment, never edits the one that bears the picture's number.
      workspace_.Select(SelectionKind::None, 0);
      if (QAction* insert = Item("コメント挿入")) insert->trigger();
    });

    On("画像削除", [this] { DeleteSelectedPicture(workspace_); });
    On("画像挿入", [this] { InsertPictureFile(); });
    On("画像貼付", [this] { PastePictureFromClipboard(); });

    On("GroupCopy", [this] { Enable("GroupPaste", true); });
    On("GroupPaste", [this] { PasteGroup(workspace_); });
    On("GroupDelete", [this] { DeleteGroup(workspace_); });
    On("GroupContentDel", [this] { ClearGroupTexts(workspace_); });

    const auto optimise = [this] {
      QApplication::setOverrideCursor(Qt::WaitCursor);
      OptimiseFontSizes(workspace_);
      QApplication::restoreOverrideCursor();
    };
    // The toolbar button bears its action's name and triggers it: the action alone runs the command.
    On("Font最適化", optimise);

    if (auto* sheetMenu = window_.findChild<QMenu*>("用紙編集"))
      QObject::connect(sheetMenu, &QMenu::aboutToShow, sheetMenu, [this] { FollowClipboard(); });
    if (auto* lineMenu = window_.findChild<QMenu*>("Line編集"))
      QObject::connect(lineMenu, &QMenu::aboutToShow, lineMenu, [this] { CheckSelectedLineStyle(); });
  }

 private:
  QAction* Item(const QString& name) const { return window_.findChild<QAction*>(name); }

  // A name without an action is passed over, so a window may carry just some of the items.
  void Enable(const QString& name, bool enabled) const {
    if (QAction* item = Item(name)) item->setEnabled(enabled);
  }

  template <typename Command>
  void On(const QString& name, Command command) {
    // The action is also the connection's context, so the handler goes when the action is
    // destroyed.
    if (QAction* item = Item(name)) QObject::connect(item, &QAction::triggered, item, command);
  }

  void FollowClipboard() const {
    const QClipboard* clipboard = QApplication::clipboard();
    Enable("コメント貼付", !clipboard->text().isEmpty());
    const QMimeData* data = clipboard->mimeData();
    // The clipboard may have no data object at all, hence the null test before the picture test.
    Enable("画像貼付", data != nullptr && HasPicture(*data));
  }

  void CheckLineStyleItems(LineStyle chosen) const {
    for (const LineStyle style : kLineStyles)
      if (QAction* item = Item(LineStyleItemName(style))) item->setChecked(style == chosen);
  }

  void CheckSelectedLineStyle() const {
    const Selection& selected = workspace_.Selected;
    const Document& document = workspace_.Current();
    // The index is looked up before use; with no such line selected, the marks stay as they are.
    if (selected.Kind == SelectionKind::Line && document.Lines.Contains(selected.Index))
      CheckLineStyleItems(document.Lines(selected.Index).PenStyle);
  }

  // Which objects the user's answer to the apply-to-all question reaches; nothing after Cancel.
  std::optional<ApplyTo> AskReach(const QString& question,
                                  const QString& yesLine = ApplyToAllYesLine()) const {
    switch (AskApplyToAll(prompts_, &window_, question, yesLine)) {
      case Prompts::Answer::Yes:
        return ApplyTo::All;
      case Prompts::Answer::No:
        return ApplyTo::Selected;
      case Prompts::Answer::Cancel:
        break;
    }
    return std::nullopt;
  }

  void ClearTexts() {
    const QString yesLine =
        QString(9, ' ') + QString(3, u'\u3000') + "全て削除する場合は" + QString(5, ' ') + "「Y」";
    if (const auto reach = AskReach("全箱内の文字を削除しますか？", yesLine))
      ClearBoxTexts(workspace_, *reach);
  }

  void ChangeLineStyle(LineStyle style) {
    // Qt toggles a checkable item before it reports the click, so clicking the marked style would
    // clear its mark. Setting all the marks anew leaves just the chosen one. After Cancel the
    // chosen style stays marked until the line menu opens with a line selected.
    CheckLineStyleItems(style);
    if (const auto reach = AskReach("全ての線種を変更しますか？")) SetLineStyle(workspace_, style, *reach);
  }

  void ChangeLineColour() {
    const Selection& selected = workspace_.Selected;
    const Document& document = workspace_.Current();
    if (selected.Kind != SelectionKind::Line || !document.Lines.Contains(selected.Index)) return;
    const auto colour = prompts_.ChooseColour(&window_, ToQColor(document.Lines(selected.Index).Colour));
    // Cancelling the colour dialog ends the command before the question about its reach.
    if (!colour) return;
    if (const auto reach = AskReach("全ての 線の色を変更しますか？"))
      SetLineColour(workspace_, ToRgb(*colour), *reach);
  }

  void CopyComment() {
    const auto text = CopySelectedComment(workspace_);
    if (!text) return;
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(*text);
    Enable("コメント貼付", true);
  }

  void InsertPictureFile() {
    // This is a reference into the workspace: assigning to it below is what makes the next dialog
    // start from the chosen path. That happens before the file is read, so a file that fails to
    // load is remembered too.
    QString& remembered = workspace_.Path(RememberedPath::Picture);
    const auto path = prompts_.OpenFileName(&window_, remembered, kPictureFilter);
    if (!path) return;
    remembered = *path;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result<QImage> picture = ReadPictureFile(*path);
    // Override cursors stack, so each one set needs one restore. It comes before the message,
    // which would otherwise show under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!picture) {
      prompts_.Tell(&window_, QString("画像「%1」を読み込めませんでした。\n%2")
                                  .arg(QFileInfo(*path).fileName(), picture.Error().Reason));
      return;
    }
    AddPicture(workspace_, *picture, "画像挿入");
  }

  void PastePictureFromClipboard() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Without clipboard data an empty Failure stands in, so that this case takes the same message
    // path as an unreadable picture.
    const Result<QImage> picture = data != nullptr ? PictureFromMimeData(*data) : Result<QImage>(Failure{});
    QApplication::restoreOverrideCursor();
    if (!picture) {
      prompts_.Tell(&window_, "クリップボードの画像を読み込めませんでした。\n" + picture.Error().Reason);
      return;
    }
    PastePicture(workspace_, *picture);
  }

  QWidget& window_;
  Workspace& workspace_;
  Prompts& prompts_;
};

}  // namespace

void ConnectEditingCommands(QWidget& window, Workspace& workspace, Prompts& prompts) {
  // The handlers capture a bare `this`, which does not keep the object alive. The copy of the
  // shared pointer held by the connection below does, after this function returns.
  const auto wiring = std::make_shared<Wiring>(window, workspace, prompts);
  wiring->Connect();
  // The wiring lives as long as the window.
  QObject::connect(&window, &QObject::destroyed, &window, [wiring] {});
}

}  // namespace tovami

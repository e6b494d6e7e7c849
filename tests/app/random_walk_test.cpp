// A seeded random walk over the whole program: the main window wired as the program wires it, a document
// open, the tool windows open beside it, and then random commands, gestures on the sheet, typing into the
// cell editor and the name list, drops of names into boxes and edits in the dialogs, every question answered
// at random. After each step the document must be sound, must come back whole from its bytes, and, where the
// step took one undo level, an undo must give back exactly the document from before the step.
//
// TOVAMI_WALK_SEED chooses the one seed to walk and TOVAMI_WALK_STEPS its length, for a long run; without
// them a few short walks run. A failure prints the seed, the step and the steps that led there;
// TOVAMI_WALK_LOG prints every step of a walk.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <iostream>
#include <random>
#include <utility>

#include "app/connect_windows.h"
#include "app/sound_document.h"
#include "dialogs/settings/network_settings.h"
#include "engine/boxes/partition_patterns.h"
#include "engine/layout/row_counts.h"
#include "engine/model/workspace.h"
#include "engine/sheet/box_geometry.h"
#include "mainwindow/editor/cell_editor.h"
#include "mainwindow/editor/cell_editor_commands.h"
#include "mainwindow/gestures/sheet_gestures.h"
#include "mainwindow/window/main_window.h"
#include "mainwindow/window/start_up.h"
#include "namelist/list/name_grid.h"
#include "namelist/list/name_list_model.h"
#include "namelist/list/name_list_window.h"
#include "support/name_drop.h"
#include "support/samples.h"
#include "support/scripted_prompts.h"
#include "ui/sheet_view.h"

namespace tovami {
namespace {

using Reply = ScriptedPrompts::Reply;

// Items that leave the program (the home page), need a print server, or open the roster import, which
// needs roster files of its own.
const QStringList kLeftOut{"作者HP", "印刷", "プリンターの設定", "CmdDBOpen", "CmdImport"};

// Texts that users type, and some that they should not.
const QStringList kTexts{
    "",   "山田 太郎", "03-1234-5678", "ｱｲｳｴｵ", "1", "x",   "①②",  "一\n二\n三",
    "Ω≒", "🙂",      "12.5",         "-3",    "0", "1e9", "abc", "ﾃｽﾄ　ﾃｽﾄ",
    " ",  "99999999",  "3,5",          "-0",
};

QString LongText() { return QString(300, u'長'); }

// Gives the fallback both when the variable is unset and when its text is not a whole number. A
// plain 0 counts as a number and is returned as such, so a caller that needs "not given" must pass
// a fallback outside its valid range, as the seed does with -1.
int EnvNumber(const char* name, int fallback) {
  bool number = false;
  const int value = qEnvironmentVariableIntValue(name, &number);
  return number ? value : fallback;
}

// Every choice in a walk is drawn from the one generator random_, so a walk is its seed plus the
// order of the draws. Adding, removing or moving a single call of Number, Chance or Pick gives
// every known seed a different walk from that point on. It is a QObject because it serves as an
// event filter and as the context of its connections.
class RandomWalk : public QObject {
 public:
  RandomWalk(std::uint32_t seed, QString folder) : seed_(seed), random_(seed), folder_(std::move(folder)) {
    // Questions that the program asks through prompts_ come back here with the kind of reply
    // wanted, so they take their answers from the same generator as the steps.
    prompts_.Improvise = [this](const Reply& wanted, const QString& context) {
      return Answer(wanted, context);
    };
    workspace_.WorkDatabasePath = folder_ + "/work.mdb";
    window_.SetSheet(sheet_);
    ConnectCellEditorCommands(window_, *editor_, workspace_, prompts_);
    ConnectWindows(window_, *sheet_, *editor_, workspace_, prompts_);
    // This marks an undo that came through the command, whichever menu, key or step triggered it.
    // The undo check in Step calls the workspace directly and does not set it.
    connect(window_.Action("CmdUndo"), &QAction::triggered, this, [this] { undone_ = true; });
    // A count and not a flag, because Step must tell one signal from several: after two, a single
    // undo would not reach the document from before the step.
    connect(&workspace_, &Workspace::UndoChanged, this, [this] { ++undoSignals_; });
    window_.resize(1200, 900);
    window_.show();
    // A filter on the application sees the events of every widget, including menus and dialogs
    // that the program creates later and that no pointer here could name beforehand.
    qApp->installEventFilter(this);
    MakeFiles();
  }

  // The filter goes first, so that nothing shown while the windows close and the members are
  // destroyed can schedule another answer on this object.
  ~RandomWalk() override {
    qApp->removeEventFilter(this);
    // The tool windows go before the workspace that they hold.
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget != &window_ && widget->isVisible()) widget->close();
  }

  // Opens one of the sample documents or a network generated for a random count of people, and opens the
  // tool windows. False when the start is not sound already.
  bool Start() {
    if (Chance(2)) {
      const QString path = Pick(samples_);
      Log("open " + path.section('/', -1));
      window_.OpenFromPath(path);
    } else {
      // The count of people must be in the header before the row layout and the pattern are worked
      // out, since both calls take the header. The empty path means that the document belongs to
      // no file. This way round the window's own OpenFromPath is not used, so the edit tools are
      // enabled separately.
      Document document = StartDocument(std::nullopt);
      document.Header.PeopleCount = static_cast<std::int16_t>(Number(2, 60));
      AutoRowLayout(document.Header);
      RegisterDefaultPattern(document.Header);
      workspace_.Open(document, QString());
      workspace_.GenerateNetwork();
      window_.EnableEditTools();
      Log(QString("generate %1 people").arg(document.Header.PeopleCount));
    }
    // The tool windows are opened before the first check, so step 0 in a report means that the
    // start itself was at fault. Walking 0 steps repeats just this part.
    for (const char* tool : {"Cmd名前一覧", "Cmd仕切り", "CmdBoxType", "文字置換"}) Trigger(tool);
    return Check(0);
  }

  // One random step, then the checks. False once a check failed.
  bool Step(int number) {
    // The bytes are taken and the three marks cleared before anything runs, because the signals
    // and the prompts set the marks while the step is still being carried out. A mark left from
    // the step before would wrongly allow or prevent the undo check.
    const QByteArray before = StateBytes(workspace_.Current());
    undoSignals_ = 0;
    undone_ = false;
    opened_ = false;
    // Twelve equal draws set the weights: three in twelve for a command, three for a gesture on
    // the sheet, two for a tool window, and one each for the cell editor, the name list, the
    // clipboard and the last case.
    switch (Number(0, 11)) {
      case 0:
      case 1:
      case 2:
        Command();
        break;
      case 3:
      case 4:
      case 5:
        Gesture();
        break;
      case 6:
        EditorKeys();
        break;
      case 7:
        NameList();
        break;
      case 8:
      case 9:
        PokeToolWindow();
        break;
      case 10:
        Clipboard();
        break;
      default:
        // Half of these steps undo. The others trigger commands by name, which also brings back
        // tool windows that earlier steps closed, so a long walk does not run out of them.
        Trigger(Chance(2) ? QString("CmdUndo")
                          : Pick(QStringList{"Cmd名前一覧", "Cmd仕切り", "CmdBoxType", "文字置換", "箱の座標",
                                             "線座標変更", "詳細設定", "コメント挿入"}));
        break;
    }
    if (!Check(number)) return false;
    // A step that took one undo level must be taken back whole by it.
    if (undoSignals_ == 1 && !undone_ && !opened_ && Chance(3)) {
      // This runs for about one in three of the steps that qualify. A step that was itself an undo
      // is passed over, and so is one that may have opened another document, because the bytes in
      // before then do not describe the state that one undo leads to. Chance stands last in the
      // condition, so a step that does not qualify draws no number for it.
      Log("  undo check");
      workspace_.Undo();
      if (StateBytes(workspace_.Current()) != before) {
        ADD_FAILURE()
            << Report(number, "undo did not restore the document from before the step").toStdString();
        return false;
      }
      // The document after the undo becomes the start of the next step, so it must pass the same
      // checks as any other.
      return Check(number);
    }
    return true;
  }

  const QStringList& Steps() const { return steps_; }

 protected:
  // Menus and modal dialogs run their own event loops: they are answered from inside them, as a user
  // would, once they show.
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The result is false on every path: the filter only watches, and the widget still receives
    // its event.
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
      // The Show event arrives before the menu's own loop is running. A timer of zero length fires
      // once that loop turns, which is when closing the menu can end it. With the menu as context,
      // the timer is dropped if the menu is destroyed first.
      QTimer::singleShot(0, menu, [this, menu] { ChooseFromMenu(menu); });
    } else if (auto* dialog = qobject_cast<QDialog*>(watched);
               dialog && (dialog->isModal() || dialog->testAttribute(Qt::WA_ShowModal))) {
      // The timer's context protects only until it fires. The guarded pointer also covers the time
      // after that, when a poke at a control may destroy the dialog that is being answered.
      // Dialogs that are not modal get no answer here and are left to PokeToolWindow.
      QPointer<QDialog> guarded(dialog);
      QTimer::singleShot(0, dialog, [this, guarded] { AnswerModal(guarded); });
    }
    return false;
  }

 private:
  // Both ends can be drawn, and low must not be above high, so callers rule out empty lists first.
  // The standard does not fix how the distribution turns raw numbers into results, so a seed
  // promises the same walk only with the same standard library.
  int Number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(int oneIn) { return Number(1, oneIn) == 1; }
  // Takes Qt lists and std::array alike and returns a copy. The list must not be empty, as the
  // draw would then run from 0 to -1.
  template <typename List>
  typename List::value_type Pick(const List& list) {
    return list.at(Number(0, static_cast<int>(list.size()) - 1));
  }
  QString RandomText() { return Chance(15) ? LongText() : Pick(kTexts); }

  // The line is kept whether or not it is printed, since Report needs it. Callers log before they
  // act, and std::endl flushes, so after a crash the last printed line is the step that was
  // running.
  void Log(const QString& line) {
    steps_ << line;
    if (printSteps_) std::cout << line.toStdString() << std::endl;
  }

  // The samples are copied into the folder, since an overwrite saves a document where it was opened.
  void MakeFiles() {
    for (const QString name : {"documents/class-25.kvz", "documents/every-record.kvz",
                               "documents/earlier-layout.kvz", "comments/libreoffice.rtf"}) {
      const QString copy = folder_ + "/" + name.section('/', -1);
      QFile::copy(SamplePath(name), copy);
      // A copy can take over the permissions of its source. Without this a read-only sample would
      // stay read-only, and overwriting it during a walk would fail.
      QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
      if (copy.endsWith(".kvz")) samples_ << copy;
    }
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(folder_ + "/red.bmp");
    // This file starts with a proper GIF signature but holds no picture after it, so it gets past
    // a look at the first bytes and fails in the reading. The one below is wrong from its first
    // byte.
    QFile garbage(folder_ + "/broken.gif");
    if (garbage.open(QIODevice::WriteOnly)) garbage.write("GIF89a not really");
    QFile notDocument(folder_ + "/broken.kvz");
    if (notDocument.open(QIODevice::WriteOnly)) notDocument.write(QByteArray(300, '\x07'));
  }

  // ---- answers ----

  Reply Answer(const Reply& wanted, const QString& context) {
    // The index tells which alternative of the variant the program is waiting for, and the reply
    // must hold the same one. That is why a cancelled colour or font is returned as an empty
    // optional of its own type: a bare nullopt would not say which alternative is meant.
    switch (wanted.index()) {
      case 0: {
        const auto answer =
            Pick(std::array{Prompts::Answer::Yes, Prompts::Answer::No, Prompts::Answer::Cancel});
        Log(QString("  ask %1 → %2").arg(context.left(20)).arg(static_cast<int>(answer)));
        return answer;
      }
      case 1:
        return FileName(context);
      case 2:
        if (Chance(3)) return std::optional<QColor>();
        return std::optional<QColor>(QColor(Number(0, 255), Number(0, 255), Number(0, 255)));
      default: {
        if (Chance(3)) return std::optional<Prompts::FontChoice>();
        QFont font;
        // Whole and half sizes both occur: a draw of 25 gives 25 or 12.5 points, and the smallest
        // possible size is 0.5.
        font.setPointSizeF(Number(1, 80) / (Chance(2) ? 1.0 : 2.0));
        font.setBold(Chance(2));
        font.setItalic(Chance(3));
        font.setUnderline(Chance(4));
        return std::optional<Prompts::FontChoice>(
            Prompts::FontChoice{font, QColor(Number(0, 255), Number(0, 255), Number(0, 255))});
      }
    }
  }

  // Serves every file question alike, for opening and for saving. The ending is the first one in
  // the filter: "*.gif *.bmp" gives "gif".
  std::optional<QString> FileName(const QString& filter) {
    const QString ending = QRegularExpression(R"(\*\.(\w+))").match(filter).captured(1);
    if (Chance(4)) {
      Log("  file: cancel");
      return std::nullopt;
    }
    // The first path names a file that MakeFiles does not create, the second can come into being
    // once something is saved there, and the third lies in a folder that is not there, so that
    // writing to it fails.
    QStringList choices{folder_ + "/missing." + ending, folder_ + "/walk." + ending,
                        folder_ + "/no folder/walk." + ending};
    if (ending == "kvz") choices << samples_ << folder_ + "/broken.kvz";
    if (filter.contains("gif")) choices << folder_ + "/red.bmp" << folder_ + "/broken.gif";
    if (filter.contains("rtf")) choices << folder_ + "/libreoffice.rtf";
    const QString path = Pick(choices);
    // Any existing document counts as opened, even when the question was where to save. That costs
    // no more than a skipped undo check, while a missed opening would compare two unrelated
    // documents.
    if (ending == "kvz" && QFile::exists(path)) opened_ = true;
    // The last two parts of the path are logged, so that a walk file in the absent folder can be
    // told from the one beside the samples.
    Log("  file: " + path.section('/', -2));
    return path;
  }

  // The menu may have been hidden again before the timer fired, and then there is nothing to
  // answer. Otherwise the items are gathered first, the menu is closed, and only then is one
  // triggered, so that a dialog opened by the item does not come up over a menu that is still
  // showing.
  void ChooseFromMenu(QMenu* menu) {
    if (!menu->isVisible()) return;
    QList<QAction*> items;
    // Submenus are flattened into one list, so their items are as likely as those on top. A
    // disabled or left out entry is skipped before its submenu is looked at, which drops
    // everything below it. It is a std::function because it calls itself.
    const std::function<void(QMenu*)> collect = [&](QMenu* from) {
      for (QAction* action : from->actions()) {
        if (action->isSeparator() || !action->isEnabled() || kLeftOut.contains(action->objectName()))
          continue;
        if (action->menu() != nullptr)
          collect(action->menu());
        else
          items << action;
      }
    };
    collect(menu);
    menu->close();
    if (items.isEmpty() || Chance(6)) {
      Log("  menu " + menu->objectName() + " closed");
      return;
    }
    QAction* chosen = Pick(items);
    Log("  menu " + menu->objectName() + " → " + chosen->objectName());
    chosen->trigger();
  }

  void AnswerModal(const QPointer<QDialog>& dialog) {
    if (!dialog || !dialog->isVisible()) return;
    // A poke can open a further modal dialog, which is answered inside the loop of this one, so
    // the depth counts dialogs within dialogs. Three levels are poked at; a fourth is only closed,
    // which ends the nesting. The dialog is tested again before each poke, because the one before
    // may have closed or destroyed it.
    if (++modalDepth_ <= 3)
      for (int poke = Number(0, 3); poke > 0 && dialog && dialog->isVisible(); --poke) Poke(dialog);
    --modalDepth_;
    // A dialog that the pokes left open must be closed here, or its event loop would never return
    // and the walk would hang.
    if (dialog && dialog->isVisible()) {
      Log("  modal " + dialog->objectName() + " closed");
      dialog->reject();
    }
  }

  // ---- steps ----

  void Trigger(const QString& name) {
    // An unknown name or a disabled action is passed over without a line in the log. The step then
    // does nothing, and its checks still run.
    QAction* action = window_.Action(name);
    if (action == nullptr || !action->isEnabled()) return;
    Log(name);
    action->trigger();
  }

  void Command() {
    QList<QAction*> actions;
    for (QAction* action : window_.findChildren<QAction*>())
      if (!action->objectName().isEmpty() && !action->isSeparator() && action->menu() == nullptr &&
          !kLeftOut.contains(action->objectName()))
        actions << action;
    // The pick is made among enabled and disabled commands together. A disabled one ends the step
    // without effect, so the chance of each command does not shift with the state of the document.
    QAction* action = Pick(actions);
    if (!action->isEnabled()) return;
    Log(action->objectName());
    action->trigger();
  }

  // A point on the sheet where something lies, or somewhere.
  QPointF Target() {
    // The point is in paper units, not pixels. A case whose list is empty, or whose marks are not
    // showing, breaks out to the random point at the end, so the method gives a point for any
    // document. The records are numbered from 1, hence the draws from 1 to Count().
    const Document& document = workspace_.Current();
    const SheetMarks& marks = sheet_->Marks();
    switch (Number(0, 8)) {
      case 0:
        if (!document.Boxes.IsEmpty()) {
          // The point lies around the top left corner of the box, from 30 units outside it to 60
          // inside, so presses fall on both sides of the edge.
          const BoxRecord& box = document.Boxes(Number(1, document.Boxes.Count()));
          return {box.Left + static_cast<float>(Number(-30, 60)),
                  box.Top + static_cast<float>(Number(-30, 60))};
        }
        break;
      case 1:
        if (!document.Boxes.IsEmpty()) {
          const BoxRecord& box = document.Boxes(Number(1, document.Boxes.Count()));
          const TextRecord& cell = box.Cell(Number(1, 2));
          return {cell.Left + cell.Width / 2, cell.Top + cell.Height / 2};
        }
        break;
      case 2:
        if (!document.Lines.IsEmpty()) {
          const LineRecord& line = document.Lines(Number(1, document.Lines.Count()));
          // A fraction in tenths with both ends included: on a line from X1 = 100 to X2 = 200, a
          // draw of 3 gives 130, while 0 and 10 hit the end points.
          const float along = static_cast<float>(Number(0, 10)) / 10;
          return {line.X1 + (line.X2 - line.X1) * along, line.Y1 + (line.Y2 - line.Y1) * along};
        }
        break;
      case 3:
        if (!document.Comments.IsEmpty()) {
          const TextRecord& comment = document.Comments(Number(1, document.Comments.Count()));
          return {comment.Left + comment.Width / 2, comment.Top + comment.Height / 2};
        }
        break;
      case 4:
        if (!document.Pictures.IsEmpty()) {
          const PictureRecord& picture = document.Pictures(Number(1, document.Pictures.Count()));
          return {picture.Left + picture.Width / 2, picture.Top + picture.Height / 2};
        }
        break;
      case 5: {
        const float side = sheet_->HandleSide();
        // The first kind of mark that is showing wins: the eight handles of a box, then the two of
        // a line, then the middle of the band.
        if (marks.HandlesOn) {
          const Outline handle = BoxHandles(*marks.HandlesOn, side)[static_cast<size_t>(Number(0, 7))];
          return {handle.Left + handle.Width / 2, handle.Top + handle.Height / 2};
        }
        if (marks.LineHandles && marks.Line) {
          const Outline handle = LineHandles(*marks.Line, side)[static_cast<size_t>(Number(0, 1))];
          return {handle.Left + handle.Width / 2, handle.Top + handle.Height / 2};
        }
        if (marks.Band)
          return {marks.Band->Left + marks.Band->Width / 2, marks.Band->Top + marks.Band->Height / 2};
        break;
      }
      case 6: {
        const Frame frame = DrawingFrame(document.Header);
        return Chance(2)
                   ? QPointF(frame.Left, frame.Top + frame.Height * static_cast<float>(Number(1, 9)) / 10)
                   : QPointF(frame.Left + frame.Width, frame.Top + frame.Height / 2);
      }
      default:
        break;
    }
    // The range goes 500 units past the paper on each side, so that gestures also start and end
    // outside it.
    return {static_cast<double>(Number(-500, static_cast<int>(document.Header.PaperWidth) + 500)),
            static_cast<double>(Number(-500, static_cast<int>(document.Header.PaperHeight) + 500))};
  }

  // Follows Qt's convention: button is the one that caused the event, and buttons are those still
  // held after it. A move therefore has no button of its own, and a release no longer lists the
  // one let go. The event is sent, not posted, so its handlers, with any menu or dialog they run,
  // are done on return.
  void Mouse(QEvent::Type type, QPointF twips, Qt::MouseButton button, Qt::MouseButtons buttons,
             Qt::KeyboardModifiers modifiers) {
    QWidget* paper = sheet_->Paper();
    const QPointF pixel = sheet_->FromPaper(twips);
    QMouseEvent event(type, pixel, QPointF(paper->mapToGlobal(pixel.toPoint())), button, buttons, modifiers);
    QApplication::sendEvent(paper, &event);
  }

  void Gesture() {
    const QPointF from = Target();
    QPointF to = Chance(2) ? from + QPointF(Number(-400, 400), Number(-400, 400)) : Target();
    const Qt::MouseButton button = Chance(4) ? Qt::RightButton : Qt::LeftButton;
    // Three of the six entries are plain, so half of the gestures use no modifier key.
    const auto modifiers = Pick(
        std::array<Qt::KeyboardModifiers, 6>{Qt::NoModifier, Qt::NoModifier, Qt::NoModifier, Qt::AltModifier,
                                             Qt::ControlModifier, Qt::AltModifier | Qt::ShiftModifier});
    const bool twice = button == Qt::LeftButton && Chance(8);
    Log(QString("drag %1 (%2,%3) → (%4,%5) mod %6%7")
            .arg(button == Qt::LeftButton ? "left" : "right")
            .arg(from.x())
            .arg(from.y())
            .arg(to.x())
            .arg(to.y())
            .arg(modifiers.toInt())
            .arg(twice ? " double" : ""));
    const QPointF pixel = sheet_->FromPaper(from);
    // The starting point is scrolled into view with a margin of 80 pixels, since a user could not
    // press on a place that is out of sight. Mouse works out its pixels anew for each event.
    sheet_->ensureVisible(static_cast<int>(pixel.x()), static_cast<int>(pixel.y()), 80, 80);
    Mouse(QEvent::MouseButtonPress, from, button, button, modifiers);
    // Qt reports a second press as a double click in place of a press, so the order is press,
    // release, double click, and the release at the end of the gesture completes the pair.
    if (twice) {
      Mouse(QEvent::MouseButtonRelease, from, button, Qt::NoButton, modifiers);
      Mouse(QEvent::MouseButtonDblClick, from, button, button, modifiers);
    }
    // With 0 moves the button is released at the far point without any drag in between, and the
    // division below is not reached. With 4 the pointer passes a quarter, a half and three
    // quarters of the way and then the end.
    const int moves = Number(0, 4);
    for (int move = 1; move <= moves; ++move)
      Mouse(QEvent::MouseMove, from + (to - from) * move / moves, Qt::NoButton, button, modifiers);
    Mouse(QEvent::MouseButtonRelease, to, button, Qt::NoButton, modifiers);
  }

  // Imitates an input method: first the text as an unfinished conversion, then a second event with
  // an empty preedit, which replaces the conversion with the committed text.
  void Compose(QWidget* widget, const QString& text) {
    QInputMethodEvent composing(text, {});
    QApplication::sendEvent(widget, &composing);
    if (Chance(5)) return;  // left in the middle of a conversion
    QInputMethodEvent committed;
    committed.setCommitString(text);
    QApplication::sendEvent(widget, &committed);
  }

  // The keys go straight to the given widget, whichever one has the focus. Typed clicks are plain
  // ASCII; the Japanese and other texts arrive through Compose, as they would from an input
  // method.
  void Keys(QWidget* widget) {
    switch (Number(0, 9)) {
      case 0:
      case 1:
        QTest::keyClicks(widget, Pick(QStringList{"abc", "123", "03-", "x y", "9"}));
        break;
      case 2:
        Compose(widget, RandomText());
        break;
      case 3:
        QTest::keyClick(widget, Qt::Key_Return);
        break;
      case 4:
        QTest::keyClick(widget, Qt::Key_Tab, Chance(2) ? Qt::ShiftModifier : Qt::NoModifier);
        break;
      case 5:
        QTest::keyClick(widget, Qt::Key_Escape);
        break;
      case 6:
        QTest::keyClick(widget, Qt::Key_Backspace);
        break;
      case 7:
        QTest::keyClick(widget, Chance(2) ? Qt::Key_Right : Qt::Key_Left,
                        Chance(2) ? Qt::AltModifier : Qt::ShiftModifier);
        break;
      case 8:
        QTest::keyClick(widget, Qt::Key_Return, Qt::ShiftModifier);
        break;
      default:
        QTest::keyClick(widget, Qt::Key_Delete);
        break;
    }
  }

  void EditorKeys() {
    // With the editor closed, this step only clicks the middle of a box's first cell, by the same
    // mouse route as a gesture. Typing is left to a later step, so the opening gets its own
    // checks.
    if (!editor_->IsOpen()) {
      const Document& document = workspace_.Current();
      if (document.Boxes.IsEmpty()) return;
      const int box = Number(1, document.Boxes.Count());
      const TextRecord& cell = document.Boxes(box).Cell(1);
      Log(QString("open cell editor in box %1").arg(box));
      const QPointF centre(cell.Left + cell.Width / 2, cell.Top + cell.Height / 2);
      Mouse(QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
      Mouse(QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
      return;
    }
    Log(QString("keys in the cell editor of box %1 cell %2").arg(editor_->Box()).arg(editor_->Cell()));
    Keys(editor_);
  }

  // The tool windows are top-level but belong to the main window as children, so they are found
  // there. A closed list counts as none, and the caller then triggers the command for it.
  NameListWindow* NameListWindowShown() const {
    for (auto* list : window_.findChildren<NameListWindow*>())
      if (list->isVisible()) return list;
    return nullptr;
  }

  void NameList() {
    NameListWindow* list = NameListWindowShown();
    if (list == nullptr) {
      Trigger("Cmd名前一覧");
      return;
    }
    NameGrid& grid = list->Grid();
    NameListModel& model = list->Model();
    const int rows = model.rowCount();
    switch (Number(0, 6)) {
      case 0:
      case 1: {
        const QModelIndex cell = model.index(Number(0, rows - 1), Number(1, 3));
        Log(QString("name list: keys at row %1 column %2").arg(cell.row() + 1).arg(cell.column()));
        grid.setCurrentIndex(cell);
        // The grid may give no editor for the cell, in which case the keys go to the grid itself.
        QWidget* editor = grid.OpenEditor();
        Keys(editor != nullptr ? editor : &grid);
        break;
      }
      case 2: {
        // The range reaches past the names: with 25 of them the row runs from 0 to 26, so drops
        // that carry no valid name are tried as well.
        const int row = Number(0, workspace_.Names().Count() + 1);
        const Document& document = workspace_.Current();
        if (document.Boxes.IsEmpty()) return;
        const BoxRecord& box = document.Boxes(Number(1, document.Boxes.Count()));
        const QPointF at(box.Left + box.Width / 2, box.Top + box.Height / 2);
        Log(QString("drop name row %1 on (%2,%3)").arg(row).arg(at.x()).arg(at.y()));
        DropNameRow(sheet_->Paper(), sheet_->FromPaper(at), row);
        break;
      }
      case 3: {
        // A press on a row's number marks it; a right press opens the row menu.
        const int row = Number(0, rows - 1);
        // Making the row current first lets the view scroll to it, so that the rectangle asked for
        // next lies within the viewport.
        grid.setCurrentIndex(model.index(row, Number(1, 2)));
        const QRect place = grid.visualRect(model.index(row, 0));
        const bool right = Chance(2);
        Log(QString("name list: %1 press on row %2").arg(right ? "right" : "left").arg(row + 1));
        const auto modifiers = Chance(3) ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::mousePress(grid.viewport(), right ? Qt::RightButton : Qt::LeftButton, modifiers,
                          place.center());
        QTest::mouseRelease(grid.viewport(), right ? Qt::RightButton : Qt::LeftButton, modifiers,
                            place.center());
        break;
      }
      case 4: {
        QHeaderView* heading = grid.horizontalHeader();
        const int column = Number(1, 4);
        const QPoint at(heading->sectionViewportPosition(column) + heading->sectionSize(column) / 2,
                        heading->height() / 2);
        const bool right = Chance(2);
        Log(QString("name list: %1 press on heading %2").arg(right ? "right" : "left").arg(column));
        QTest::mouseClick(heading->viewport(), right ? Qt::RightButton : Qt::LeftButton,
                          Chance(2) ? Qt::ControlModifier : Qt::NoModifier, at);
        break;
      }
      default: {
        QList<QAction*> actions;
        for (QAction* action : list->findChildren<QAction*>())
          if (!action->objectName().isEmpty() && !kLeftOut.contains(action->objectName()) &&
              action->isEnabled())
            actions << action;
        if (actions.isEmpty()) return;
        QAction* action = Pick(actions);
        // A row is made current before the action runs, so that an action working on the current
        // row meets a random one.
        grid.setCurrentIndex(model.index(Number(0, rows - 1), 1));
        Log("name list: " + action->objectName());
        action->trigger();
        break;
      }
    }
  }

  // A random control of a random tool window, used as a user would.
  void PokeToolWindow() {
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget != &window_ && widget->isVisible() && qobject_cast<QMenu*>(widget) == nullptr &&
          !widget->inherits("QTipLabel"))
        windows << widget;
    if (windows.isEmpty()) return;
    // The application keeps its windows in no fixed order; a replay needs one.
    std::ranges::sort(windows, [](const QWidget* a, const QWidget* b) {
      // Windows are ordered by object name, and by title where the names are equal.
      return std::pair(a->objectName(), a->windowTitle()) < std::pair(b->objectName(), b->windowTitle());
    });
    QWidget* target = Pick(windows);
    // One poke in twelve closes the window instead, so the program is also walked with some of its
    // tool windows missing.
    if (Chance(12)) {
      Log("close " + target->objectName());
      target->close();
      return;
    }
    Poke(target);
  }

  void Poke(QWidget* window) {
    QList<QWidget*> controls;
    // The test on window() keeps out controls of other windows that are merely children of this
    // one. MiniBox is recognised by its class name and not by a cast, so renaming the class or its
    // namespace would drop it from the controls without any error.
    for (QWidget* widget : window->findChildren<QWidget*>())
      if (widget->isVisible() && widget->isEnabled() && widget->window() == window &&
          (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
           qobject_cast<QComboBox*>(widget) || qobject_cast<QListWidget*>(widget) ||
           qobject_cast<QTextEdit*>(widget) ||
           widget->metaObject()->className() == QByteArray("tovami::MiniBox")))
        controls << widget;
    if (controls.isEmpty()) return;
    QWidget* control = Pick(controls);
    const QString where = window->objectName() + "/" + control->objectName();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      if (kLeftOut.contains(button->objectName())) return;
      Log("click " + where + " " + button->text());
      // The click may run a whole modal dialog before it returns and may even close this window,
      // so nothing touches the button afterwards.
      button->click();
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      const QString text = RandomText();
      Log("type into " + where + ": " + text.left(12));
      // Inserting over the selection replaces the old text and passes it through the field's
      // validation, as typing does. The entry then ends either with Return or with the signal that
      // leaving the field would send.
      edit->selectAll();
      edit->insert(text);
      if (Chance(2))
        QTest::keyClick(edit, Qt::Key_Return);
      else
        Q_EMIT edit->editingFinished();
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
      if (combo->count() == 0) return;
      const int index = Number(0, combo->count() - 1);
      Log(QString("choose %1 in %2").arg(combo->itemText(index)).arg(where));
      // Setting the index from code does not emit the activated signals, which Qt keeps for a
      // choice by the user, so they are sent by hand.
      combo->setCurrentIndex(index);
      Q_EMIT combo->activated(index);
      Q_EMIT combo->textActivated(combo->itemText(index));
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
      if (list->count() == 0) return;
      const int row = Number(0, list->count() - 1);
      Log(QString("pick row %1 of %2").arg(row).arg(where));
      list->setCurrentRow(row);
      // The item is fetched after the row is set, because a slot that reacted to the new row may
      // have rebuilt the list. The click signals are sent by hand, as setting the row emits none.
      if (QListWidgetItem* item = list->item(row)) {
        Q_EMIT list->itemClicked(item);
        if (Chance(3)) Q_EMIT list->itemDoubleClicked(item);
      }
    } else if (auto* text = qobject_cast<QTextEdit*>(control)) {
      Log("write into " + where);
      if (Chance(3)) text->clear();
      if (Chance(2))
        Compose(text, RandomText());
      else
        Keys(text);
    } else {
      // Both ends are included, and a point at the full width or height lies just past the last
      // pixel. The short drags of up to 30 pixels can leave the control too.
      const QPoint from(Number(0, control->width()), Number(0, control->height()));
      const QPoint to = Chance(2) ? from + QPoint(Number(-30, 30), Number(-30, 30))
                                  : QPoint(Number(0, control->width()), Number(0, control->height()));
      Log(QString("drag in %1 (%2,%3) → (%4,%5)")
              .arg(where)
              .arg(from.x())
              .arg(from.y())
              .arg(to.x())
              .arg(to.y()));
      QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, from);
      QTest::mouseMove(control, (from + to) / 2);
      QTest::mouseMove(control, to);
      QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, to);
    }
  }

  void Clipboard() {
    QClipboard* clipboard = QApplication::clipboard();
    switch (Number(0, 2)) {
      case 0: {
        const QString text = RandomText();
        Log("clipboard: text " + text.left(12));
        clipboard->setText(text);
        break;
      }
      case 1: {
        // The alpha is random as well, so the picture may be partly or wholly transparent. It is
        // filled at once because a new QImage holds undefined pixels.
        QImage picture(Number(1, 60), Number(1, 60), QImage::Format_ARGB32);
        picture.fill(QColor(Number(0, 255), Number(0, 255), Number(0, 255), Number(0, 255)));
        Log(QString("clipboard: picture %1 x %2").arg(picture.width()).arg(picture.height()));
        clipboard->setImage(picture);
        break;
      }
      default:
        Log("clipboard: cleared");
        clipboard->clear();
        break;
    }
  }

  // ---- checks ----

  QString Report(int step, const QString& fault) const {
    // At most the last 60 lines are shown: of 100 the list starts at index 40, and of 20 at index
    // 0. The step number also serves as the length for a replay, since the walk stops at the step
    // that failed.
    const int shown = 60;
    return QString(
               "%1 at step %2 of seed %3 (TOVAMI_WALK_SEED=%3 TOVAMI_WALK_STEPS=%2 replays it); the last "
               "steps:\n  %4")
        .arg(fault)
        .arg(step)
        .arg(seed_)
        .arg(steps_.mid(std::max<qsizetype>(0, steps_.size() - shown)).join("\n  "));
  }

  // Both sets of faults are gathered before the verdict, and up to five are reported. ADD_FAILURE
  // marks the test as failed without leaving the function; the false result is what stops the
  // walk.
  bool Check(int step) {
    QStringList faults = DocumentFaults(workspace_.Current());
    faults << RoundTripFaults(workspace_.Current());
    if (faults.isEmpty()) return true;
    ADD_FAILURE() << Report(step, faults.mid(0, 5).join("; ")).toStdString();
    return false;
  }

  std::uint32_t seed_;
  std::mt19937 random_;
  // The order of these members matters. The workspace is built from folder_, the window from the
  // workspace and the prompts, and the gestures and the editor from the sheet. They are destroyed
  // in reverse, so the window goes before the workspace that it refers to.
  QString folder_;
  ScriptedPrompts prompts_;
  Workspace workspace_{folder_};
  MainWindow window_{workspace_, prompts_};
  SheetView* sheet_ = new SheetView(workspace_);
  SheetGestures gestures_{workspace_, *sheet_};
  CellEditor* editor_ = new CellEditor(workspace_, *sheet_);
  QStringList samples_;
  QStringList steps_;
  int undoSignals_ = 0;
  bool undone_ = false;
  bool opened_ = false;
  int modalDepth_ = 0;
  bool printSteps_ = qEnvironmentVariableIsSet("TOVAMI_WALK_LOG");
};

// The offscreen platform's remarks on every raise of a tool window say nothing about the program.
QtMessageHandler standardMessages = nullptr;
// Only messages that begin with this phrase are dropped. The rest go on to the handler that was
// installed before, which is known only once qInstallMessageHandler has returned, hence the test
// for null.
void QuietPlatformRemarks(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith("This plugin does not support")) return;
  if (standardMessages != nullptr) standardMessages(type, context, message);
}

// Walks `steps` steps from `seed`; false when a check failed.
bool Walk(std::uint32_t seed, int steps) {
  // The folder is declared before the walk and so outlives it: the files are removed only after
  // the windows that may use them are gone.
  const QTemporaryDir folder;
  RandomWalk walk(seed, folder.path());
  bool sound = walk.Start();
  for (int step = 1; sound && step <= steps; ++step) sound = walk.Step(step);
  return sound;
}

TEST(RandomWalk, EveryStepLeavesASoundDocumentThatUndoTakesBack) {
  standardMessages = qInstallMessageHandler(QuietPlatformRemarks);
  const int seed = EnvNumber("TOVAMI_WALK_SEED", -1);
  const int steps = EnvNumber("TOVAMI_WALK_STEPS", 400);
  // Any seed from 0 up is walked alone, while a negative one counts as not given. Without a seed
  // the five fixed ones run, by default 2000 steps in all. EXPECT_TRUE lets the remaining seeds
  // run after one has failed.
  if (seed >= 0) {
    EXPECT_TRUE(Walk(static_cast<std::uint32_t>(seed), steps));
    return;
  }
  for (const std::uint32_t each : {1U, 2U, 3U, 4U, 5U}) EXPECT_TRUE(Walk(each, steps)) << "seed " << each;
}

}  // namespace
}  // namespace tovami

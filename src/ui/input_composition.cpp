#include "ui/input_composition.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QWidget>

namespace tovami {
namespace {

// A repeated commit comes from the input method's answer to the reset, over its own connection: well within
// this on a busy machine, and long before a user could have typed the same text again.
constexpr qint64 kRepeatWithinMs = 2000;

}  // namespace

InputComposition& InputComposition::Watch() {
  static InputComposition* watcher = [] {
    auto* created = new InputComposition(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(created);
    return created;
  }();
  return *watcher;
}

QString InputComposition::ComposingIn(const QObject* editor) const {
  return editor != nullptr && composer_ == editor ? composing_ : QString();
}

void InputComposition::Finish(QWidget& editor) {
  if (ComposingIn(&editor).isEmpty()) return;
  // The input method commits the text itself where it can.
  const bool focused = editor.hasFocus();
  if (focused) QGuiApplication::inputMethod()->commit();
  const QString left = ComposingIn(&editor);
  if (left.isEmpty()) return;
  QInputMethodEvent committed;
  committed.setCommitString(left);
  QCoreApplication::sendEvent(&editor, &committed);
  // The input method forgets it, so that it does not come out in the next cell; the reset goes to the
  // editor that has the focus, and so waits for this one.
  if (focused) QGuiApplication::inputMethod()->reset();
}

bool InputComposition::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::InputMethod) return false;
  auto* input = static_cast<QInputMethodEvent*>(event);
  const QString committed = input->commitString();
  const QString preedit = input->preeditString();
  const bool wasComposingHere = composer_ == watched && !composing_.isEmpty();
  if (!committed.isEmpty() && !wasComposingHere && committed == ended_ && endedAt_.isValid() &&
      endedAt_.elapsed() < kRepeatWithinMs) {
    // The composition that ended a moment ago, once more: it is in its cell already.
    input->setCommitString(QString());
    ended_.clear();
  } else if (!committed.isEmpty() && wasComposingHere) {
    ended_ = committed;
    endedAt_.start();
  }
  if (!preedit.isEmpty()) ended_.clear();
  composer_ = watched;
  composing_ = preedit;
  return false;
}

}  // namespace tovami

// Japanese typed through an input method goes into exactly one place: the editor, and the cell of it, where
// it was composed.
//
// Input methods end a composition differently when the user clicks elsewhere. Qt commits the composed text
// into the editor that loses the focus, and some input methods commit it once more after Qt resets them, a
// moment later, into whatever editor has the focus by then: for an editor that serves one cell after another,
// that is the same editor over the cell clicked next. Others commit nothing while the focus stays in the
// editor and go on composing unseen, so that the next Enter would put the text into the next cell.
//
// InputComposition watches every input-method event of the application: it knows what the input method is
// composing and in which editor, ends a composition inside its editor when the editor leaves its cell, and
// takes the repeated commit out of the event that brings it.

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace tovami {

class InputComposition : public QObject {
 public:
  // Watches the application from the first call until it ends.
  static InputComposition& Watch();

  // What the input method is composing in `editor` now; empty when nothing.
  QString ComposingIn(const QObject* editor) const;

  // Ends what is being composed in `editor` inside it as committed text, and has the input method forget it:
  // for an editor that is about to leave its cell.
  void Finish(QWidget& editor);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using QObject::QObject;

  QPointer<QObject> composer_;  // the editor that the input method composes in
  QString composing_;
  QString ended_;  // the text of the composition that ended last, when it ended a moment ago
  QElapsedTimer endedAt_;
};

}  // namespace tovami

#include "ui/keep_open_on_escape.h"

#include <QDialog>
#include <QKeyEvent>

namespace tovami {
namespace {

// Takes the Esc that reaches the dialog, which would otherwise reject it.
class EscapeKeeper : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
      return true;
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void KeepOpenOnEscape(QDialog& dialog) { dialog.installEventFilter(new EscapeKeeper(&dialog)); }

}  // namespace tovami

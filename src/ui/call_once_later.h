// A call put off to the next turn of the event loop and made once, however often it is asked for until
// then. A press on the sheet may change the selection more than once; a window that follows the selection
// answers only the selection that the press settles on.

#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <utility>

namespace tovami {

class CallOnceLater {
 public:
  // `call` runs in `context`'s thread, and never once `context` is gone.
  CallOnceLater(QObject* context, std::function<void()> call) : context_(context), call_(std::move(call)) {}

  void Ask() {
    if (pending_) return;
    pending_ = true;
    QMetaObject::invokeMethod(
        context_,
        [this] {
          pending_ = false;
          call_();
        },
        Qt::QueuedConnection);
  }

 private:
  QObject* context_;
  std::function<void()> call_;
  bool pending_ = false;
};

}  // namespace tovami

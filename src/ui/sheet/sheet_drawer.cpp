/*
 * Hands documents from the window to one rendering thread and images back, under mutex_ and with
 * changed_ signalling both ways. A new request overwrites the waiting one. Take blocks until done_
 * reaches asked_, and returns a null image at once when nothing was asked for.
 */
#include "ui/sheet/sheet_drawer.h"

#include <utility>

#include "engine/render/renderer.h"
#include "engine/text/text_metrics.h"

namespace tovami {

SheetDrawer::SheetDrawer() {
  // The stand-ins for the Windows faces go into Qt's table here, before the thread reads it.
  InstallFontSubstitutes();
  thread_ = std::thread([this] { Serve(); });
}

SheetDrawer::~SheetDrawer() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void SheetDrawer::Draw(Document document, float zoom, qreal ratio) {
  {
    const std::lock_guard lock(mutex_);
    waiting_ = Request{std::move(document), zoom, ratio};
    ++asked_;
  }
  changed_.notify_all();
}

QImage SheetDrawer::Take() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return done_ == asked_; });
  return drawing_;
}

void SheetDrawer::Serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return ending_ || waiting_.has_value(); });
    if (ending_) return;
    Request request = std::move(*waiting_);
    waiting_.reset();
    // Read before unlocking: a request made during the rendering raises asked_ past this number,
    // so Take waits on for the newer drawing.
    const std::uint64_t number = asked_;
    lock.unlock();
    QImage drawing = RenderSheet(request.Sheet, request.Zoom, request.Ratio);
    lock.lock();
    drawing_ = std::move(drawing);
    done_ = number;
    changed_.notify_all();
  }
}

}  // namespace tovami

// Draws the sheet on a thread of its own.
//
// The drawing of a large network takes longer than anything else the window does for a change, and most of
// it can go on while the window does the rest: the paint that shows the drawing waits only for what is left.
// At start-up that is the time the window spends being shown and drawing its toolbar. One thread serves
// every drawing, so that the fonts it has loaded stay loaded for the next one. The drawing is the one that
// RenderSheet makes, pixel for pixel.

#pragma once

#include <QImage>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/model/document.h"

namespace tovami {

class SheetDrawer {
 public:
  SheetDrawer();
  // Waits for a drawing under way and ends the thread.
  ~SheetDrawer();
  SheetDrawer(const SheetDrawer&) = delete;
  SheetDrawer& operator=(const SheetDrawer&) = delete;

  // Starts drawing `document` at `zoom` for a device pixel `ratio`. A drawing asked for before and not yet
  // begun is never begun.
  void Draw(Document document, float zoom, qreal ratio);

  // The drawing last asked for, once it is done.
  QImage Take();

 private:
  struct Request {
    Document Sheet;
    float Zoom = 1;
    qreal Ratio = 1;
  };

  void Serve();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Request> waiting_;
  std::uint64_t asked_ = 0;  // the drawings asked for, and the number of the last one done
  std::uint64_t done_ = 0;
  QImage drawing_;
  bool ending_ = false;
  std::thread thread_;  // last, so that it starts after everything it uses
};

}  // namespace tovami

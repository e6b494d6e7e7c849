#include "app/font_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <QFontMetrics>
#include <QGuiApplication>

namespace tovami {

FontWarmUp::FontWarmUp()
    : thread_([started = started_.get_future()]() mutable {
        FcInit();
        if (!started.get()) return;
        // The interface font measuring a kana loads the face list and the Japanese fallbacks.
        const QFontMetrics metrics(QGuiApplication::font());
        (void)metrics.horizontalAdvance(u'あ');
      }) {}

FontWarmUp::~FontWarmUp() {
  if (!told_) started_.set_value(false);
  if (thread_.joinable()) thread_.join();
}

void FontWarmUp::ApplicationStarted() {
  started_.set_value(true);
  told_ = true;
}

void FontWarmUp::Finish() {
  if (!told_) {
    started_.set_value(false);
    told_ = true;
  }
  if (thread_.joinable()) thread_.join();
}

}  // namespace tovami

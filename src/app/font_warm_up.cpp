#include "app/font_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <QFontMetrics>
#include <QGuiApplication>

namespace tovami {

FontWarmUp::FontWarmUp()
    : thread_([started = started_.get_future()]() mutable {
        FcInit();
        if (!started.get()) return;
        // The interface font measuring Japanese loads the face list and the fallbacks, which Qt finds for
        // each script apart: hiragana, katakana and kanji, and the punctuation and the blank text that belong
        // to no script, which an editor and a label of the window measure first.
        const QFontMetrics metrics(QGuiApplication::font());
        for (const char16_t* text : {u"あア亜", u"「」"})
          [[maybe_unused]] const int width = metrics.horizontalAdvance(QString::fromUtf16(text));
      }) {}

FontWarmUp::~FontWarmUp() { Finish(); }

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

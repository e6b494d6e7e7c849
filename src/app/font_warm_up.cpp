#include "app/font_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>

namespace tovami {

FontWarmUp::FontWarmUp()
    : thread_([this, started = started_.get_future()]() mutable {
        FcInit();
        if (!started.get()) return;
        // The face alone, without the fallbacks that Qt would find for the alias.
        QFont font = QGuiApplication::font();
        QFont face = font;
        face.setStyleStrategy(QFont::NoFontMerging);
        if (const QString family = QFontInfo(face).family(); !family.isEmpty()) font.setFamily(family);
        face_.set_value(font.family());
        // The interface font measuring Japanese loads the face list and the fallbacks, which Qt finds for
        // each script apart: hiragana, katakana and kanji, and the punctuation and the blank text that belong
        // to no script, which an editor and a label of the window measure first.
        const QFontMetrics metrics(font);
        for (const char16_t* text : {u"あア亜", u"「」"})
          [[maybe_unused]] const int width = metrics.horizontalAdvance(QString::fromUtf16(text));
      }) {}

FontWarmUp::~FontWarmUp() { Finish(); }

void FontWarmUp::ApplicationStarted() {
  started_.set_value(true);
  told_ = true;
}

void FontWarmUp::NameInterfaceFace() {
  const QString face = foundFace_.get();
  QFont font = QGuiApplication::font();
  if (font.family() == face) return;
  font.setFamily(face);
  // Not QApplication's setFont, which would drop the fonts that a desktop gives some kinds of widget.
  QGuiApplication::setFont(font);
}

void FontWarmUp::Finish() {
  if (!told_) {
    started_.set_value(false);
    told_ = true;
  }
  if (thread_.joinable()) thread_.join();
}

}  // namespace tovami

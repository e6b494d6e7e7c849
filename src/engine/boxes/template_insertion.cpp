#include "engine/boxes/template_insertion.h"

#include <QStringView>

namespace tovami {
namespace {

// The value without its outer half-width spaces; full-width ones and other blanks stay.
QStringView TrimHalfWidthSpaces(QStringView text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin] == u' ') ++begin;
  while (end > begin && text[end - 1] == u' ') --end;
  return text.sliced(begin, end - begin);
}

// The length of the character that starts at `at`: two for a surrogate pair.
qsizetype CharacterLength(QStringView text, qsizetype at) {
  const bool pair = at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate();
  return pair ? 2 : 1;
}

}  // namespace

QString InsertByTemplate(const QString& value, const QString& template_) {
  const QStringView source = TrimHalfWidthSpaces(value);
  QString result;
  qsizetype used = 0;  // code units of the value taken so far
  for (qsizetype at = 0; at < template_.size();) {
    const qsizetype length = CharacterLength(template_, at);
    const QChar character = template_[at];
    if (length == 1 && (character == u'x' || character == u'X')) {
      if (used < source.size()) {
        const qsizetype taken = CharacterLength(source, used);
        result += source.sliced(used, taken);
        used += taken;
      }
    } else {
      result += QStringView(template_).sliced(at, length);
    }
    at += length;
  }
  result += source.sliced(used);
  return result;
}

}  // namespace tovami

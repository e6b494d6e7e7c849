/*
 * Converts between UTF-16 text and Shift-JIS bytes through iconv. Converter goes as far as it can
 * and stops at what it cannot convert; the encoding and decoding loops then put in a substitute,
 * skip what stopped it and go on. Text of unknown encoding is tested for byte-order marks and
 * UTF-8 before Shift-JIS is assumed.
 */
#include "formats/shift_jis.h"

#include <iconv.h>

#include <QStringDecoder>

#include <cstdint>

namespace tovami {
namespace {

// iconv's CP932 is used because Qt's own Shift-JIS refuses 〜 − ¥ and reports nothing for what it cannot map.
constexpr auto kShiftJis = "CP932";
// Naming the byte order lets iconv work on QChar memory as it stands, with no byte-order mark.
constexpr auto kUtf16 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-16LE" : "UTF-16BE";

class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
    if (reinterpret_cast<std::intptr_t>(handle_) == -1) qFatal("The C library has no CP932 converter");
  }
  ~Converter() { iconv_close(handle_); }
  Q_DISABLE_COPY_MOVE(Converter)

  // Converts up to the first character that cannot be converted, and advances both sides. `output` must have
  // room for all of it.
  void Convert(QByteArrayView& input, char*& output) {
    auto* next = const_cast<char*>(input.data());
    size_t left = input.size();
    size_t room = 2 * left;
    // The result is not needed: `left` tells how much input remains, 0 when all was converted.
    iconv(handle_, &next, &left, &output, &room);
    input = input.last(static_cast<qsizetype>(left));
  }

 private:
  iconv_t handle_;
};

QByteArray Encode(QStringView text, QStringList* lacking) {
  thread_local Converter converter(kShiftJis, kUtf16);
  // A UTF-16 unit gives at most two bytes, so this holds any result: "あA" reserves 4 and uses 3.
  QByteArray bytes(2 * text.size(), Qt::Uninitialized);
  char* output = bytes.data();
  while (!text.isEmpty()) {
    QByteArrayView input(reinterpret_cast<const char*>(text.utf16()), 2 * text.size());
    converter.Convert(input, output);
    text = text.last(input.size() / 2);
    if (text.isEmpty()) break;
    // A surrogate pair is one character, so it gives one "?" and one entry in `lacking`.
    const bool pair = text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate();
    if (lacking) lacking->append(text.first(pair ? 2 : 1).toString());
    text = text.sliced(pair ? 2 : 1);
    *output++ = '?';
  }
  bytes.truncate(output - bytes.data());
  return bytes;
}

}  // namespace

QByteArray EncodeShiftJis(QStringView text) { return Encode(text, nullptr); }

QStringList CharactersLackingInShiftJis(QStringView text) {
  QStringList lacking;
  Encode(text, &lacking);
  lacking.removeDuplicates();
  return lacking;
}

QString DecodeShiftJis(QByteArrayView bytes) {
  thread_local Converter converter(kUtf16, kShiftJis);
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* const start = text.data();
  qsizetype length = 0;
  while (!bytes.isEmpty()) {
    auto* output = reinterpret_cast<char*>(start + length);
    converter.Convert(bytes, output);
    length = reinterpret_cast<QChar*>(output) - start;
    if (bytes.isEmpty()) break;
    // A lead byte cut off at the end comes here too: 0x41 0x81 gives "A" and U+FFFD.
    start[length++] = QChar::ReplacementCharacter;
    bytes = bytes.sliced(1);
  }
  text.truncate(length);
  return text;
}

QString DecodeUtf8OrShiftJis(QByteArrayView bytes) {
  // Notepad's and Excel's "Unicode" text, told by its byte-order mark.
  if (bytes.startsWith("\xFF\xFE")) return QStringDecoder(QStringDecoder::Utf16LE)(bytes.sliced(2));
  if (bytes.startsWith("\xFE\xFF")) return QStringDecoder(QStringDecoder::Utf16BE)(bytes.sliced(2));
  // Stateless makes a sequence cut off at the end count as an error.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8(bytes);
  // After a UTF-8 byte-order mark, damaged bytes do not switch the text to Shift-JIS.
  return utf8.hasError() && !bytes.startsWith("\xEF\xBB\xBF") ? DecodeShiftJis(bytes) : text;
}

}  // namespace tovami

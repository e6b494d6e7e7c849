/*
 * Converts bytes in a numbered code page to UTF-16 text, mostly through iconv. DecodeCodePage
 * sends symbol bytes to the Private Use Area, Mac Japanese through a pass that picks out its own
 * single bytes first, and the rest straight to a Decoder. Decoders are opened on demand and kept
 * per thread and code page, so each conversion begins by resetting the state that the last one
 * left. The remaining functions are plain lookups for character sets, lead bytes and the Symbol
 * font.
 */
#include "formats/code_pages.h"

#include <iconv.h>

#include <QByteArray>

#include <array>
#include <cstdint>
#include <map>
#include <memory>

namespace tovami {
namespace {

// iconv's names; Windows numbers the Mac code pages from 10000.
QByteArray IconvName(int codePage) {
  switch (codePage) {
    case kUtf8CodePage:
      return "UTF-8";
    case 10000:
      return "MACINTOSH";
    case kMacJapaneseCodePage:
      return "CP932";  // its own bytes are told apart before
    case 10002:
      return "CP950";  // Mac Big5, Korean and GB 2312 are the Windows code pages' subsets
    case 10003:
      return "CP949";
    case 10008:
      return "CP936";
    case 10007:
      return "MAC-CYRILLIC";
    case 10029:
      return "MAC-CENTRALEUROPE";
    default:
      return "CP" + QByteArray::number(codePage);
  }
}

class Decoder {
 public:
  // The byte order is named outright because plain UTF-16 makes iconv put a byte order mark in
  // front of the text.
  explicit Decoder(int codePage)
      : handle_(iconv_open(Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-16LE" : "UTF-16BE",
                           IconvName(codePage).constData())) {}
  ~Decoder() {
    if (Usable()) iconv_close(handle_);
  }
  Q_DISABLE_COPY_MOVE(Decoder)

  // iconv says "no converter" with the pointer whose bits are all ones.
  bool Usable() const { return reinterpret_cast<std::intptr_t>(handle_) != -1; }

  // Appends to `text` rather than replacing it, so that DecodeMacJapanese can join several runs.
  void Decode(QByteArrayView bytes, QString& text) {
    // The handle is reused, and a call that ended inside a character or shift sequence must not
    // colour this one.
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    const qsizetype start = text.size();
    // Four units per byte is room for anything, the combining marks that some code pages end with too.
    text.resize(start + 4 * bytes.size() + 4);
    auto* output = reinterpret_cast<char*>(text.data() + start);
    // iconv counts room in bytes, two for each UTF-16 unit.
    size_t room = 2 * (4 * bytes.size() + 4);
    auto* input = const_cast<char*>(bytes.data());
    size_t left = bytes.size();
    while (left > 0) {
      // iconv moves the pointers and counts past what it did convert, so after an error `input`
      // stands at the offending byte. In code page 932 the bytes 41 81 give A, then U+FFFD for the
      // lead byte without its trail.
      if (iconv(handle_, &input, &left, &output, &room) != static_cast<size_t>(-1)) break;
      // A byte that is no character, or the start of one cut off: one replacement each, and on.
      *reinterpret_cast<char16_t*>(output) = QChar::ReplacementCharacter;
      output += 2;
      room -= 2;
      ++input;
      --left;
      // The next byte starts afresh, without state left from the failed one.
      iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    }
    // Vietnamese keeps a letter back in case a combining mark follows.
    iconv(handle_, nullptr, nullptr, &output, &room);
    // Measured from the beginning of `text`, not from `start`, so what stood there before the call
    // is kept.
    text.truncate((reinterpret_cast<QChar*>(output) - text.data()));
  }

 private:
  iconv_t handle_;
};

Decoder* DecoderFor(int codePage) {
  // An iconv handle carries conversion state and must not be used by two threads at once, hence
  // one table per thread. A code page that failed to open stays in the table as an unusable
  // Decoder, so iconv_open is not tried again for it.
  thread_local std::map<int, std::unique_ptr<Decoder>> decoders;
  auto& decoder = decoders[codePage];
  if (!decoder) decoder = std::make_unique<Decoder>(codePage);
  return decoder->Usable() ? decoder.get() : nullptr;
}

// The single bytes in which Mac Japanese differs from Shift-JIS; 0 where it does not.
char16_t MacJapaneseSingleByte(unsigned char byte) {
  switch (byte) {
    case 0x80:
      return u'\\';
    case 0xA0:
      return 0x00A0;
    case 0xFD:
      return 0x00A9;
    case 0xFE:
      return 0x2122;
    case 0xFF:
      return 0x2026;
    default:
      return 0;
  }
}

// Ordinary Shift-JIS bytes gather in a run that is decoded in one go when a byte of Mac Japanese's
// own interrupts it, or at the end. For 41 80 42 the run 41 gives A, 80 gives a backslash, and 42
// is decoded after the loop.
QString DecodeMacJapanese(QByteArrayView bytes) {
  QString text;
  Decoder* const shiftJis = DecoderFor(kMacJapaneseCodePage);
  qsizetype run = 0;  // start of the bytes not yet decoded
  for (qsizetype at = 0; at < bytes.size(); ++at) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (IsLeadByte(kMacJapaneseCodePage, byte)) {
      // The trail byte is skipped unseen, since it may have the value of one of the special bytes:
      // in 83 80, one katakana, the 80 is no backslash. A lead byte at the very end stays in the
      // run, and Decode replaces it.
      ++at;
      continue;
    }
    const char16_t own = MacJapaneseSingleByte(byte);
    if (!own) continue;
    if (shiftJis) shiftJis->Decode(bytes.sliced(run, at - run), text);
    text += QChar(own);
    run = at + 1;
  }
  if (shiftJis && run < bytes.size()) shiftJis->Decode(bytes.sliced(run), text);
  return text;
}

}  // namespace

int CodePageOfCharset(int charset, int defaultCodePage) {
  switch (charset) {
    case 0:
      return kWesternCodePage;
    case 2:
      return kSymbolCodePage;
    case 77:
      return 10000;
    case 78:
      return kMacJapaneseCodePage;
    case 79:
      return 10003;
    case 80:
      return 10008;
    case 81:
      return 10002;
    case 89:
      return 10007;
    case 88:
      return 10029;
    case 128:
      return kShiftJisCodePage;
    case 129:
      return 949;
    case 130:
      return 1361;
    case 134:
      return 936;
    case 136:
      return 950;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 163:
      return 1258;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    case 204:
      return 1251;
    case 222:
      return 874;
    case 238:
      return 1250;
    case 254:
      return 437;
    case 255:
      return 850;
    default:
      return defaultCodePage;
  }
}

// For Mac Japanese the ranges leave out 80, A0 and FD to FF, the bytes that MacJapaneseSingleByte
// translates. DecodeMacJapanese asks here first, so an overlap would hide those characters.
bool IsLeadByte(int codePage, unsigned char byte) {
  switch (codePage) {
    case kShiftJisCodePage:
    case kMacJapaneseCodePage:
      return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950:
    case 10002:
    case 10003:
    case 10008:
      return byte >= 0x81 && byte <= 0xFE;
    case 1361:
      return (byte >= 0x84 && byte <= 0xD3) || (byte >= 0xD8 && byte <= 0xDE) ||
             (byte >= 0xE0 && byte <= 0xF9);
    default:
      return false;
  }
}

QString DecodeCodePage(QByteArrayView bytes, int codePage) {
  QString text;
  if (codePage == kSymbolCodePage) {
    for (const char byte : bytes) {
      const auto value = static_cast<unsigned char>(byte);
      // Control bytes keep their value; 41 becomes U+F041.
      text += value < 0x20 ? QChar(value) : QChar(static_cast<char16_t>(0xF000 + value));
    }
    return text;
  }
  if (codePage == kMacJapaneseCodePage) return DecodeMacJapanese(bytes);
  Decoder* decoder = DecoderFor(codePage);
  // Where even Windows-1252 cannot be opened, the result is an empty string.
  if (!decoder) decoder = DecoderFor(kWesternCodePage);
  if (decoder) decoder->Decode(bytes, text);
  return text;
}

char16_t SymbolCharacter(unsigned char code) {
  // From 0x20; zero where the font's character is ASCII's (below 7F) or where it has none.
  static constexpr std::array<char16_t, 0xFF - 0x20> kCharacters{
      0,      0,      0x2200, 0,      0x2203, 0,      0,      0x220B, 0,      0,      0x2217, 0,      0,
      0x2212, 0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,
      0,      0,      0,      0,      0,      0,      0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6,
      0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1, 0x03A3,
      0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0,      0x2234, 0,      0x22A5, 0,      0x203E,
      0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC,
      0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6,
      0,      0,      0,      0x223C, 0,      0,      0,      0,      0,      0,      0,      0,      0,
      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,
      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0x20AC, 0x03D2,
      0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192,
      0x2193, 0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260, 0x2261, 0x2248,
      0x2026, 0x23D0, 0x23AF, 0x21B5, 0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, 0x222A,
      0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209, 0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F,
      0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3, 0x25CA, 0x2329, 0x00AE,
      0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA,
      0,      0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB,
      0x23AC, 0x23AD,
  };
  // The table covers 20 to FE, so these codes would index outside it.
  if (code < 0x20 || code == 0xFF) return 0;
  // Code 41 reads entry 33, the Greek capital alpha U+0391. Code 28 finds a zero and comes back as
  // the ASCII parenthesis, while a zero from 7F up stays 0.
  const char16_t character = kCharacters[code - 0x20];
  if (character == 0 && code < 0x7F) return code;  // the same as ASCII
  return character;
}

}  // namespace tovami

/*
 * Maps font character sets to Windows code pages and turns bytes in those code pages into Unicode
 * text. Shift-JIS and UTF-8 have decoders of their own, and the other code pages go through iconv
 * under a name built from the number. Two lookups stand beside this: which bytes open a two-byte
 * character, and which Unicode character a Symbol font code means. The functions share no state
 * and can be called in any order.
 */
#include "reader/code_pages.h"

#include <iconv.h>

#include <QByteArray>

#include <array>
#include <cerrno>
#include <cstdint>

#include "formats/shift_jis.h"

namespace tovami {

// The result 0 for set 2 is a mark for the symbol set and not a code page to decode with;
// SymbolCharacter covers such texts.
int CodePageOfCharset(int charset) {
  switch (charset) {
    case 0:
      return 1252;
    case 2:
      return 0;
    case 77:
      return 10000;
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
    default:  // 1 default, 128 Shift-JIS, 255 OEM and the unknown
      return 932;
  }
}

QString DecodeCodePage(QByteArrayView bytes, int codePage) {
  if (codePage == 932) return DecodeShiftJis(bytes);
  if (codePage == 65001) return QString::fromUtf8(bytes);
  // 1252 becomes "CP1252"; Mac Roman is known to iconv by name and not by its Windows number.
  const QByteArray name = codePage == 10000 ? QByteArray("MACINTOSH") : "CP" + QByteArray::number(codePage);
  iconv_t converter = iconv_open("UTF-8", name.constData());
  // iconv_open reports failure as -1 cast to its handle type, not as null. Latin-1 then keeps one
  // character for each byte.
  if (reinterpret_cast<std::intptr_t>(converter) == -1) return QString::fromLatin1(bytes);
  // A Unicode character takes at most 4 bytes in UTF-8, and the extra 16 leave room for what the
  // flush writes: 10 bytes of input get 56.
  QByteArray out(bytes.size() * 4 + 16, '\0');
  // The cast is needed for iconv's signature; the input bytes are read and not written.
  char* in = const_cast<char*>(bytes.data());
  auto inLeft = static_cast<size_t>(bytes.size());
  char* to = out.data();
  auto outLeft = static_cast<size_t>(out.size());
  // iconv moves the pointers and counters itself, so after an error the next call resumes where it
  // stopped, with the text converted so far already in `out`.
  while (inLeft > 0 && iconv(converter, &in, &inLeft, &to, &outLeft) == static_cast<size_t>(-1)) {
    // EILSEQ is an invalid sequence and EINVAL one cut off at the end. Any other error ends the
    // conversion and keeps what is there, since skipping bytes would not cure it.
    if (errno != EILSEQ && errno != EINVAL) break;
    ++in;  // a byte the code page lacks
    --inLeft;
  }
  // A converter that combines characters, as 1258's does, holds the last one until it is flushed.
  iconv(converter, nullptr, nullptr, &to, &outLeft);
  iconv_close(converter);
  // Cuts off the unused zero bytes, which would otherwise become null characters in the text.
  out.truncate(to - out.data());
  return QString::fromUtf8(out);
}

// In 932 the gap from 0xA0 to 0xDF holds the single-byte half-width katakana, so 0xB1 stands alone
// while 0x82 takes the next byte with it. Code pages not listed count as single-byte.
bool IsLeadByte(unsigned char byte, int codePage) {
  switch (codePage) {
    case 932:
      return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950:
      return byte >= 0x81 && byte <= 0xFE;
    case 1361:
      return (byte >= 0x84 && byte <= 0xD3) || (byte >= 0xD8 && byte <= 0xF9);
    default:
      return false;
  }
}

char16_t SymbolCharacter(unsigned char code) {
  // From 0x20; zero where the font's character is its code.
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
  // Codes outside the table must leave here: below 0x20 the index would be negative, and 0xFF
  // would lie one past the last entry.
  if (code < 0x20 || code == 0xFF) return code;
  // Code 0x61 reads entry 0x41 and gives 0x03B1, a small alpha; code 0x30 finds zero and stays the
  // digit 0.
  const char16_t character = kCharacters[code - 0x20];
  return character != 0 ? character : char16_t{code};
}

}  // namespace tovami

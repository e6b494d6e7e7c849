// Windows code pages: how files written by older programs give their text as bytes. RTF names a code page
// for the whole file and a character set for each font, and old workbooks name one as well.

#pragma once

#include <QByteArrayView>
#include <QString>

namespace tovami {

inline constexpr int kWesternCodePage = 1252;
inline constexpr int kShiftJisCodePage = 932;
inline constexpr int kMacJapaneseCodePage = 10001;  // Shift-JIS and a few single bytes of its own
inline constexpr int kUtf8CodePage = 65001;
// The bytes of a symbol font, which are glyph numbers rather than characters.
inline constexpr int kSymbolCodePage = 42;

// The code page of a font's character set as Windows numbers them (128 is Shift-JIS). The default
// character set (1) and numbers that Windows does not know take `defaultCodePage`.
int CodePageOfCharset(int charset, int defaultCodePage);

// Whether `byte` begins a two-byte character in `codePage`: the byte after it is its trail, whatever it is.
// False for every byte in code pages of one byte per character and in UTF-8.
bool IsLeadByte(int codePage, unsigned char byte);

// A byte that is not a character of `codePage` becomes U+FFFD. A code page that this system cannot convert
// is read as Windows-1252; the symbol code page as the Private Use Area characters F020 to F0FF.
QString DecodeCodePage(QByteArrayView bytes, int codePage);

// The character that the Symbol font draws at `code`, as in its Unicode mapping: its Greek letters, signs,
// brackets and braces, and ASCII where the font agrees with it; 0 for a byte that it draws nothing for.
char16_t SymbolCharacter(unsigned char code);

// The family in which the Symbol font's texts are drawn once made Unicode: the Symbol font that stands in
// for Windows' draws no Unicode characters.
inline constexpr const char* kSymbolFace = "serif";

}  // namespace tovami

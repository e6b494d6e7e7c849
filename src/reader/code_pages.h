// Texts in the Windows code pages that metafiles and workbooks name by number or by a font's character set.

#pragma once

#include <QByteArrayView>
#include <QString>

namespace tovami {

// The code page of a font's character set (LOGFONT's lfCharSet): 128 Shift-JIS is 932, 134 GB2312 is 936,
// 136 Big5 is 950, 129 Hangul is 949 and so on. The default and OEM sets are the Japanese system's 932;
// 0 for the symbol set, whose bytes are the font's own.
int CodePageOfCharset(int charset);

// `bytes` in the Windows code page `codePage`; a byte the code page lacks is left out, and an unknown code
// page reads as Latin-1.
QString DecodeCodePage(QByteArrayView bytes, int codePage);

// Whether `byte` starts a two-byte character in the double-byte code page `codePage` (932, 936, 949, 950).
bool IsLeadByte(unsigned char byte, int codePage);

// The character of the Symbol font at `code` (0x20 to 0xFE), as in its Unicode mapping; `code` itself where
// the font has none there.
char16_t SymbolCharacter(unsigned char code);

// The family in which the Symbol font's texts are drawn once made Unicode: the Symbol font that stands in
// for Windows' draws no Unicode characters.
inline constexpr const char* kSymbolFace = "serif";

}  // namespace tovami

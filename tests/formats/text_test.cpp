/*
 * Checks how bytes and typed text are converted: Shift_JIS both ways, text of unknown encoding,
 * numbered code pages, and numbers read and shown. The tests pass literals to free functions and
 * compare the results, so they share no state.
 */
#include <gtest/gtest.h>

#include <QStringEncoder>

#include "formats/code_pages.h"
#include "formats/numbers.h"
#include "formats/shift_jis.h"
#include "support/printers.h"

namespace tovami {
namespace {

TEST(ShiftJis, KeepsWindowsCharactersAndNamesThoseItLacks) {
  const QString windows = "髙橋①～ｱ\\~\x1a\x7f";
  EXPECT_EQ(DecodeShiftJis(EncodeShiftJis(windows)), windows);
  // The round trip is not exact here: wave dash U+301C and minus U+2212 come back as the
  // full-width U+FF5E and U+FF0D.
  EXPECT_EQ(DecodeShiftJis(EncodeShiftJis(u"〜−")), "～－");
  EXPECT_EQ(CharactersLackingInShiftJis(u"𠮷田é𠮷〜"), QStringList({"𠮷", "é"}));
  // The surrogate pair is two UTF-16 units but gives one question mark.
  EXPECT_EQ(EncodeShiftJis(u"a𠮷b"), "a?b");
  EXPECT_EQ(DecodeShiftJis("a\x82"), "a\uFFFD");
}

TEST(ShiftJis, TextFilesAreUtf8WhereTheyCanBe) {
  for (const QByteArray& bytes :
       {QByteArray("山田"), QByteArray("\xEF\xBB\xBF山田"), EncodeShiftJis(u"山田"),
        QByteArray(QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)(u"山田")),
        QByteArray(QStringEncoder(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom)(u"山田"))})
    EXPECT_EQ(DecodeUtf8OrShiftJis(bytes), "山田");
}

TEST(CodePages, DecodeEveryByteAndKeepTheLastCharacter) {
  // Vietnamese holds its last letter back for a combining mark; a byte that is no character is replaced.
  EXPECT_EQ(DecodeCodePage("Vi\xea\xf2t ba", 1258), "Việt ba");
  // The literal is split because b would otherwise be read as another hex digit of the escape.
  EXPECT_EQ(DecodeCodePage("a\x81"
                           "b",
                           1252),
            "a\uFFFDb");
  EXPECT_EQ(DecodeCodePage("\x82\xa0\x82", kShiftJisCodePage), "あ\uFFFD");
  EXPECT_EQ(DecodeCodePage("\xcf\xf0", 99999), "Ïð");  // unknown: Western
}

TEST(Numbers, AreReadAsTypedAndShownWithOneDecimal) {
  EXPECT_EQ(ParseNumber(u"　１２．５ "), 12.5);
  EXPECT_EQ(ParseNumber(u"ー１。５"), -1.5);
  EXPECT_EQ(ParseNumber(u".5"), 0.5);
  for (const auto* text : {u"", u"abc", u"1 2", u"nan", u"inf"}) EXPECT_FALSE(ParseNumber(text));

  EXPECT_EQ(FormatOneDecimal(0.5), ".5");
  EXPECT_EQ(FormatOneDecimal(-0.176), "-.2");
  EXPECT_EQ(FormatOneDecimal(209.96), "210.0");
  // A tie goes to the even neighbour, so 100.5 falls and 101.5 rises.
  EXPECT_EQ(RoundHalfEven(100.5), 100);
  EXPECT_EQ(RoundHalfEven(101.5), 102);
}

}  // namespace
}  // namespace tovami

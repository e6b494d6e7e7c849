#include "formats/rtf.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "formats/shift_jis.h"
#include "support/printers.h"
#include "support/samples.h"

namespace tovami {

void PrintTo(const RichTextStyle& style, std::ostream* out) {
  *out << style.FontName.toStdString() << ' ' << style.PointSize << (style.Bold ? " b" : "")
       << (style.Italic ? " i" : "") << (style.Underline ? " u" : "") << (style.Strikethrough ? " s" : "")
       << ' ' << (style.Colour.isValid() ? style.Colour.name().toStdString() : "auto");
}

void PrintTo(const RichText& text, std::ostream* out) {
  for (const RichTextParagraph& paragraph : text.Paragraphs) {
    *out << "\n[" << static_cast<int>(paragraph.Alignment) << "]";
    for (const RichTextRun& run : paragraph.Runs) {
      *out << " <" << run.Text.toStdString() << "|";
      PrintTo(run.Style, out);
      *out << ">";
    }
  }
}

namespace {

using namespace std::literals;

RichText Read(const QByteArray& bytes) {
  const auto text = ReadRtf(bytes);
  EXPECT_TRUE(text) << bytes.toStdString();
  return text ? *text : RichText{};
}

QString Plain(const QByteArray& bytes) { return Read(bytes).PlainText("|"); }

// A file and the text that it gives.
struct FileText {
  QByteArray File;
  QString Text;
};

// Bytes that may hold NULs.
QByteArray Bytes(std::string_view bytes) { return {bytes.data(), static_cast<qsizetype>(bytes.size())}; }

TEST(RtfReader, DecodesShiftJisPairsInTheFontsCharacterSet) {
  // 表 is 95 5C: its trail byte is a backslash, written as a hex pair or escaped as a symbol. ＭＳ Ｐゴシック
  // stands in the font table as Shift-JIS pairs.
  const QByteArray file =
      "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 "
      "\\'82\\'6c\\'82\\'72 \\'82\\'6f\\'83\\'53\\'83\\'56\\'83\\'62\\'83\\'4e;}"
      "{\\f1\\fswiss\\fcharset0 Arial;}}"
      "\\f0\\fs20 \\'95\\'5c\\'8e\\'a6\\'95\\\\ \\'83\\'7d\\f1 \\'e9}";
  const RichText text = Read(file);
  ASSERT_EQ(text.Paragraphs.size(), 1U);
  const auto& runs = text.Paragraphs[0].Runs;
  ASSERT_EQ(runs.size(), 2U);
  EXPECT_EQ(runs[0].Text, "表示表 マ");
  EXPECT_EQ(runs[0].Style.FontName, "ＭＳ Ｐゴシック");
  EXPECT_EQ(runs[0].Style.PointSize, 10);
  EXPECT_EQ(runs[1].Text, "é");  // Windows-1252 in a western font
  EXPECT_EQ(runs[1].Style.FontName, "Arial");

  // Raw Shift-JIS bytes count as well, and \ansicpg gives the code page of fonts without a character set.
  EXPECT_EQ(Plain("{\\rtf1{\\fonttbl{\\f0\\fcharset128 x;}}\\f0 " + EncodeShiftJis(u"山田") + "}"), "山田");
  EXPECT_EQ(Plain("{\\rtf1\\ansicpg932{\\fonttbl{\\f0 x;}}\\f0 \\'8e\\'52}"), "山");
}

// What LibreOffice reads from the same bytes.
TEST(RtfReader, DecodesTheCodePageOfTheDocumentOrOfTheFont) {
  const auto cases = std::to_array<FileText>({
      {"{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fcharset238 Arial;}}\\f0 Za\\'bf\\'f3\\'b3\\'e6}",
       "Zażółć"},
      {"{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fnil Arial;}}\\f0 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}",
       "Привет"},
      {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset161 Arial;}}\\f0 \\'ca\\'e1\\'eb\\'e7}", "Καλη"},
      // A font of character set 0 is Western whatever the document's code page; \cpg outranks both.
      {"{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 A;}{\\f1\\fcharset0\\cpg1251 B;}}\\f0 \\'e9\\f1 "
       "\\'cf}",
       "éП"},
      {"{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fcharset134 SimSun;}}\\f0 \\'c4\\'e3\\'ba\\'c3}", "你好"},
      {"{\\rtf1{\\fonttbl{\\f0\\cpg65001 A;}}\\f0 \\'c3\\'9cn \\'e6\\'97\\'a5\\'e6\\'9c\\'ac}", "Ün 日本"},
      {"{\\rtf1\\ansi\\ansicpg65001 \xc3\x9c \\'e6\\'97\\'a5}", "Ü 日"},
      // Mac Japanese is Shift-JIS with a few single bytes of its own.
      {"{\\rtf1\\mac\\ansicpg10001{\\fonttbl{\\f0\\fcharset78 Osaka;}}\\f0 "
       "\\'83\\'7b\\'81\\'5b\\'fd\\'fe\\'ff\\'80}",
       "ボー©™…\\"},
      {"{\\rtf1\\ansi\\ansicpg10001{\\fonttbl{\\f0\\fcharset128 Osaka;}}\\f0 \\'fd\\'83\\'7b}", "©ボ"},
      {"{\\rtf1\\mac \\'8a\\'8e}", "äé"},
  });
  for (const FileText& test : cases) EXPECT_EQ(Plain(test.File), test.Text) << test.File.toStdString();
}

TEST(RtfReader, TakesTheByteAfterARawLeadByteAsItsTrail) {
  // ボールとマスク has the trail bytes 7B and 7D, 表 has 5C; 你 in GBK is C4 E3, 乗 is 81 5C.
  const QByteArray shiftJis = EncodeShiftJis(u"ボールとマスク表");
  EXPECT_EQ(
      Plain("{\\rtf1\\ansicpg932{\\fonttbl{\\f0\\fcharset128 \x82\x6c\x82\x72;}}\\f0 " + shiftJis + "}"),
      "ボールとマスク表");
  EXPECT_EQ(Plain("{\\rtf1\\ansicpg936 \xc4\xe3\x81\\b}"), "你乗b");
  // Also where nothing is shown: マ in a title does not close its group early.
  EXPECT_EQ(Plain("{\\rtf1\\ansicpg932{\\info{\\title \x83\x7d}}\\f0 " + shiftJis + "}"), "ボールとマスク表");
}

TEST(RtfReader, DecodesUnicodeEscapesAndPassesOverTheirSubstitutes) {
  const auto cases = std::to_array<FileText>({
      {R"({\rtf1 \u12354?\u12356?})", "あい"},
      // \uc changes mid-text, and a group's closing brace gives the outer count back.
      {R"({\rtf1\uc2 \u12354\'82\'a0{\uc1\u12356\'82}\u12358\'82\'a4x})", "あいうx"},
      {R"({\rtf1\uc0 \u12354 y})", "あy"},
      // A control word counts as one substitute character; a brace ends the substitute.
      {R"({\rtf1\uc1 \u12354\tab z{\u12356}?})", "あzい?"},
      // 𠮷 is the pair D842 DFB7, written signed or unsigned.
      {R"({\rtf1\uc1 \u-10174?\u-8265?\u55362?\u57271?})", "𠮷𠮷"},
  });
  for (const FileText& test : cases) EXPECT_EQ(Plain(test.File), test.Text) << test.File.toStdString();
}

TEST(RtfReader, PassesOverWhatIsNotText) {
  const QByteArray file =
      "{\\rtf1{\\*\\generator Writer;}{\\info{\\title 題}}{\\stylesheet{\\s0 Normal;}}"
      "{\\*\\listtable{\\list{\\listlevel{\\leveltext \\'01;}}}}"
      "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt \\u35211?\\u12427?}}"
      "{\\pict\\pngblip 89504e47}\\bin3 {}}\\v hidden\\v0 !}";
  EXPECT_EQ(Plain(file), "見る!");
}

TEST(RtfReader, KeepsStylesColoursParagraphsAndAlignment) {
  const QByteArray file =
      "{\\rtf1\\ansi{\\fonttbl\\f0\\froman Times;\\f1\\fmodern Courier;}"
      "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
      "\\pard\\qc\\f0\\fs24 a{\\b\\i b}{\\ul\\strike\\cf1 c}\\ulnone\\par"
      "\\pard\\f1\\fs36\\cf2 d\\b0\\line e\\plain f\\par}";
  const RichText text = Read(file);
  ASSERT_EQ(text.Paragraphs.size(), 3U);
  EXPECT_EQ(text.Paragraphs[0].Alignment, RichTextAlignment::Centre);
  EXPECT_EQ(text.Paragraphs[1].Alignment, RichTextAlignment::Left);
  const auto& first = text.Paragraphs[0].Runs;
  ASSERT_EQ(first.size(), 3U);
  EXPECT_EQ(first[0].Style, (RichTextStyle{"Times", 12, false, false, false, false, QColor()}));
  EXPECT_EQ(first[1].Style, (RichTextStyle{"Times", 12, true, true, false, false, QColor()}));
  EXPECT_EQ(first[2].Style, (RichTextStyle{"Times", 12, false, false, true, true, QColor(255, 0, 0)}));
  const auto& second = text.Paragraphs[1].Runs;
  ASSERT_EQ(second.size(), 1U);
  EXPECT_EQ(second[0].Style, (RichTextStyle{"Courier", 18, false, false, false, false, QColor(0, 0, 128)}));
  EXPECT_EQ(text.Paragraphs[2].Runs[0].Text, "e");
  EXPECT_EQ(text.Paragraphs[2].Runs[1].Style, (RichTextStyle{"Times", 12}));  // \plain: the default font
}

TEST(RtfReader, RefusesWhatIsNotRtfAndReadsWhatADamagedFileHolds) {
  EXPECT_FALSE(ReadRtf("山田,090"));
  EXPECT_FALSE(ReadRtf(""));
  EXPECT_EQ(Plain("  {\\rtf1 abc\\'8"), "abc");
  EXPECT_EQ(Plain("{\\rtf1 a\\par}}}b{"), "a");
}

TEST(RtfReader, EndsAtTheDocumentsClosingBrace) {
  const auto cases = std::to_array<FileText>({
      // WordPad ends its files with a NUL after the closing brace.
      {Bytes("{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fnil\\fcharset128 x;}}\\f0 abc\\par\r\n}\r\n\0"sv),
       "abc"},
      {"{\\rtf1\\ansi abc\\par}\r\nJUNK {after} the end", "abc"},
      // Control characters in the text show nothing; a tab is a tab.
      {Bytes("{\\rtf1 a\0b\x01"
             "c\x1f\td}"sv),
       "abc\td"},
  });
  for (const FileText& test : cases) {
    const RichText text = Read(test.File);
    EXPECT_EQ(text.PlainText("|"), test.Text) << test.File.toStdString();
    EXPECT_EQ(text.Paragraphs.size(), 1U) << test.File.toStdString();
  }
}

TEST(RtfReader, KeepsListNumbersAndSeparatesTableCells) {
  const auto cases = std::to_array<FileText>({
      // Word gives each list paragraph its number or bullet, Symbol's B7, in \listtext.
      {"{\\rtf1\\ansicpg932{\\fonttbl{\\f0\\fcharset128 x;}{\\f1\\fcharset2 Symbol;}}"
       "\\pard{\\listtext\\pard\\plain\\f0 1.\\tab}\\ls1 one\\par{\\listtext\\pard\\plain\\f1 "
       "\\'b7\\tab}two\\par}",
       "1.\tone|\u2022\ttwo"},
      // WordPad writes \pntext beside the numbering that it keeps for itself.
      {"{\\rtf1{\\fonttbl{\\f0\\fcharset0 Calibri;}}\\pard{\\pntext\\f0 "
       "1.\\tab}{\\*\\pn\\pnlvlbody\\pndec{\\pntxta.}}"
       "one\\par{\\pntext\\f0 2.\\tab}two\\par}",
       "1.\tone|2.\ttwo"},
      // A list number does not change the alignment that its paragraph has already.
      {"{\\rtf1\\pard\\qc{\\listtext\\pard\\plain 1.\\tab}one\\par}", "1.\tone"},
      // Cells are separated by a tab and rows by a line break; a cell may hold paragraphs or nothing.
      {"{\\rtf1\\trowd\\cellx2000\\cellx4000\\pard\\intbl Row 1 Col 1\\cell Row 1 Col 2\\cell\\row"
       "\\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\par b\\cell \\cell c\\cell\\row\\pard after\\par}",
       "Row 1 Col 1\tRow 1 Col 2|a|b\t\tc|after"},
      // A nested table's plain copy for older readers is not shown twice.
      {"{\\rtf1\\pard\\intbl x\\nestcell y\\nestcell{\\*\\nesttableprops\\nestrow}{\\nonesttables x "
       "y}\\cell\\row}",
       "x\ty"},
      // \* marks the group that it opens as one to pass over, and nothing more of the group around it.
      {"{\\rtf1 {\\b one {\\*\\foo two} three \\*\\ul four} five}", "one  three four five"},
      {"{\\rtf1 {one {\\*\\bkmkstart b}two \\*\\bkmkstart c} three}", "one two  three"},
  });
  for (const FileText& test : cases) EXPECT_EQ(Plain(test.File), test.Text) << test.File.toStdString();
  EXPECT_EQ(Read(cases[2].File).Paragraphs[0].Alignment, RichTextAlignment::Centre);
  // The bullet is shown in the text's own face, since the system's fonts named Symbol may lack it; Word
  // also writes it as the escape of its private character.
  EXPECT_EQ(Plain("{\\rtf1{\\fonttbl{\\f1\\fcharset2 Wingdings;}}\\f1 \\'a7 \\'d8 \\'21}"),
            "\u25AA \u27A2 \uF021");
  for (const QByteArray bullet : {"\\'b7", "\\u-3913?"}) {
    const RichText text =
        Read("{\\rtf1{\\fonttbl{\\f1\\fcharset2 Symbol;}}{\\listtext\\f1 " + bullet + "\\tab}x}");
    EXPECT_EQ(text.PlainText(), "\u2022\tx") << bullet.toStdString();
    EXPECT_EQ(text.Paragraphs[0].Runs[0].Style.FontName, "") << bullet.toStdString();
  }
}

TEST(RtfWriter, WritesAsciiThatReadsBackTheSame) {
  RichText text;
  RichTextStyle gothic{"ＭＳ Ｐゴシック", 10.5, true, false, true, false, QColor(0, 128, 255)};
  RichTextStyle mincho{"ＭＳ 明朝", 14, false, true, false, true, QColor(0, 0, 0)};
  text.Paragraphs.push_back(
      {{{"連絡網 {\\} ｱｲｳ ①", gothic}, {"𠮷田\té", mincho}}, RichTextAlignment::Centre});
  text.Paragraphs.push_back({});
  text.Paragraphs.push_back({{{"090-1234", mincho}}, RichTextAlignment::Right});

  const QByteArray written = WriteRtf(text);
  for (const char byte : written) ASSERT_LT(static_cast<unsigned char>(byte), 0x80) << written.toStdString();
  EXPECT_EQ(Read(written), text);
  // Readers that know no Unicode show the Shift-JIS substitute.
  EXPECT_TRUE(written.contains("\\u-28637\\'98\\'41")) << written.toStdString();
}

// Files as WordPad and Word write them, with the text that LibreOffice shows of them.
TEST(RtfReader, ReadsWordPadAndWordFiles) {
  struct Case {
    QString File;
    QString Text;
  };
  const auto cases = std::to_array<Case>({
      {"comments/wordpad.rtf",
       "運動会の連絡網|•\t雨天の時は7時に連絡します|•\t集合は校庭、8時です|ボールとマスクを持参"},
      {"comments/word-list-table.rtf",
       "三年一組の連絡先|1.\t上から順に電話します|2.\t留守の時は次の人へ||山田 太郎\t090-1111-2222|"
       "佐藤 花子\t03-3333-4444|以上"},
      {"comments/code-pages.rtf", "Родительское собрание|Καλημέρα|Zażółć gęślą jaźń|Телефон"},
  });
  for (const Case& test : cases)
    EXPECT_EQ(Plain(FileBytes(SamplePath(test.File))), test.Text) << test.File.toStdString();
}

TEST(RtfReader, ReadsWhatLibreOfficeWrites) {
  const RichText text = Read(FileBytes(SamplePath("comments/libreoffice.rtf")));
  ASSERT_EQ(text.Paragraphs.size(), 2U);
  EXPECT_EQ(text.PlainText(), "山田 太郎　090-1234-5678\r\n𠮷野家の表");
  const RichTextRun& run = text.Paragraphs[0].Runs.front();
  EXPECT_EQ(run.Style.FontName, "ＭＳ Ｐゴシック");
  EXPECT_EQ(run.Style.PointSize, 14);
  EXPECT_TRUE(run.Style.Bold);
  EXPECT_EQ(run.Style.Colour, QColor(0xC9, 0x21, 0x1E));
}

}  // namespace
}  // namespace tovami

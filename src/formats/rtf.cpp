#include "formats/rtf.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "formats/code_pages.h"
#include "formats/shift_jis.h"

namespace tovami {
namespace {

struct Glyph {
  unsigned char Byte;
  char16_t Character;
};

// The bullets of Wingdings that lists use.
constexpr std::array kWingdingsBullets{Glyph{0x6C, 0x25CF}, Glyph{0x6E, 0x25A0}, Glyph{0x71, 0x2751},
                                       Glyph{0x76, 0x2756}, Glyph{0xA7, 0x25AA}, Glyph{0xD8, 0x27A2},
                                       Glyph{0xFC, 0x2714}};

// A symbol font's byte as the character that it draws, where one is known: the letters and signs of Symbol
// and the bullets that word processors take from Wingdings for lists. Other bytes stay in the Private Use
// Area, where a font of that name finds them.
QChar DrawnCharacter(const QString& font, unsigned char byte) {
  if (byte == ' ') return QChar(u' ');  // a space in every symbol font
  if (font.compare(u"Symbol", Qt::CaseInsensitive) == 0) {
    if (const char16_t character = SymbolCharacter(byte)) return QChar(character);
  } else if (font.startsWith(u"Wingdings", Qt::CaseInsensitive)) {
    const auto glyph = std::ranges::find(kWingdingsBullets, byte, &Glyph::Byte);
    if (glyph != kWingdingsBullets.end()) return QChar(glyph->Character);
  }
  return QChar(static_cast<char16_t>(0xF000 + byte));
}

// Groups whose text is never shown, although no \* marks them.
bool IsIgnoredDestination(const QByteArray& word) {
  static const std::array<QByteArray, 34> ignored{
      "stylesheet", "info",    "pict",      "header",  "headerl",      "headerr",  "headerf",
      "footer",     "footerl", "footerr",   "footerf", "footnote",     "object",   "fldinst",
      "filetbl",    "revtbl",  "shp",       "shpinst", "nonshppict",   "xe",       "tc",
      "template",   "author",  "title",     "subject", "operator",     "comment",  "doccomm",
      "keywords",   "company", "bkmkstart", "bkmkend", "nonesttables", "generator"};
  for (const QByteArray& name : ignored)
    if (word == name) return true;
  return false;
}

// ListText is a list paragraph's number or bullet: text of the paragraph that leaves its alignment alone.
enum class Destination { Body, ListText, FontTable, ColourTable, Ignored };

// What a group sets; a closing brace gives the outer group's back.
//
// Writers give East Asian text fonts and sizes of its own: after \dbch, \af, \afs, \ab and \ai (and \f,
// \fs, \b and \i too) are those of the double-byte characters that follow, while \loch and \hich go back
// to the single-byte ones.
struct GroupState {
  Destination Where = Destination::Body;
  int Font = -1;  // -1: the default font
  int HalfPoints = 24;
  bool Bold = false;
  bool Italic = false;
  bool EastAsian = false;  // \dbch is in effect
  std::optional<int> EastAsianFont;
  std::optional<int> EastAsianHalfPoints;
  std::optional<bool> EastAsianBold;
  std::optional<bool> EastAsianItalic;
  bool Underline = false;
  bool Strikethrough = false;
  bool Hidden = false;
  int Colour = 0;  // 0: automatic
  int UnicodeSkip = 1;
  RichTextAlignment Alignment = RichTextAlignment::Left;

  int ShownFont() const { return EastAsian ? EastAsianFont.value_or(Font) : Font; }
};

struct FontEntry {
  int Charset = 1;              // the default character set: the document's code page
  std::optional<int> CodePage;  // \cpg, which outranks the character set
  QString Name;
};

class RtfReader {
 public:
  explicit RtfReader(QByteArrayView bytes) : bytes_(bytes) {}

  RichText Read() {
    text_.Paragraphs.emplace_back();
    states_.push_back(GroupState{});
    at_ = qMax<qsizetype>(0, bytes_.indexOf('{'));
    while (at_ < bytes_.size()) {
      const char byte = bytes_[at_];
      if (byte == '{') {
        ++at_;
        Flush();
        skipLeft_ = 0;
        states_.push_back(states_.back());
        groupStarts_ = true;
      } else if (byte == '}') {
        ++at_;
        Flush();
        skipLeft_ = 0;
        CloseGroup();
        // What follows the document's own closing brace, such as the NUL that WordPad writes, is no text.
        if (states_.size() == 1) break;
      } else if (byte == '\\') {
        ++at_;
        Control();
        groupStarts_ = false;
      } else {
        ++at_;
        // Control characters show nothing, a tab apart; line ends only wrap the file's lines.
        if (static_cast<unsigned char>(byte) < 0x20 && byte != '\t') continue;
        groupStarts_ = false;
        TextByte(byte);
        // In a double-byte code page the next byte is the trail, even a backslash or a brace.
        if (IsLeadByte(CurrentCodePage(), static_cast<unsigned char>(byte)) && at_ < bytes_.size())
          TextByte(bytes_[at_++]);
      }
    }
    Flush();
    // Writers end the last paragraph with \par; that opens no paragraph of its own.
    if (endedWithParagraph_ && text_.Paragraphs.size() > 1) text_.Paragraphs.pop_back();
    return std::move(text_);
  }

 private:
  GroupState& State() { return states_.back(); }

  void CloseGroup() {
    if (states_.size() <= 1) return;  // a stray brace; the text goes on
    const Destination closing = State().Where;
    states_.pop_back();
    if (closing == Destination::FontTable && State().Where != Destination::FontTable) FinishFont();
  }

  void Control() {
    if (at_ >= bytes_.size()) return;
    const char first = bytes_[at_];
    if (!IsLetter(first)) {
      ++at_;
      Symbol(first);
      return;
    }
    const qsizetype start = at_;
    while (at_ < bytes_.size() && IsLetter(bytes_[at_])) ++at_;
    const QByteArray word = bytes_.sliced(start, at_ - start).toByteArray();
    std::optional<int> parameter;
    const qsizetype digits = at_;
    const auto isDigit = [this](qsizetype at) {
      return at < bytes_.size() && bytes_[at] >= '0' && bytes_[at] <= '9';
    };
    if (at_ < bytes_.size() && bytes_[at_] == '-' && isDigit(at_ + 1)) ++at_;
    while (isDigit(at_)) ++at_;
    if (at_ > digits) {
      bool valid = false;
      const long long value = bytes_.sliced(digits, at_ - digits).toByteArray().toLongLong(&valid);
      if (valid) parameter = static_cast<int>(std::clamp<long long>(value, -2147483647LL, 2147483647LL));
    }
    if (at_ < bytes_.size() && bytes_[at_] == ' ') ++at_;
    if (word == "bin") {
      at_ += qMax(0, parameter.value_or(0));  // binary data, never text
      return;
    }
    if (skipLeft_ > 0) {
      --skipLeft_;
      return;
    }
    Flush();
    Word(word, parameter);
  }

  void Symbol(char symbol) {
    if (symbol == '\'') {
      if (at_ + 2 > bytes_.size()) {
        at_ = bytes_.size();
        return;
      }
      bool valid = false;
      const int value = bytes_.sliced(at_, 2).toByteArray().toInt(&valid, 16);
      at_ += 2;
      if (valid) TextByte(static_cast<char>(value));
      return;
    }
    if (symbol == '\\' || symbol == '{' || symbol == '}') {
      // Also the trail byte of a Shift-JIS pair, which may be 5C, 7B or 7D.
      TextByte(symbol);
      return;
    }
    if (skipLeft_ > 0) {
      --skipLeft_;
      return;
    }
    Flush();
    switch (symbol) {
      case '*':
        // A destination to pass over when it is not known opens its group. Within the text of a group the
        // mark has nothing to pass over, and the control word after it acts as it does anywhere.
        if (groupStarts_) State().Where = Destination::Ignored;
        break;
      case '~':
        Append(QChar(0x00A0));
        break;
      case '_':
        Append(QChar(0x2011));
        break;
      case '\r':
      case '\n':
        NewParagraph();
        break;
      default:
        break;  // \- the optional hyphen, \: an index entry, and the rest show nothing
    }
  }

  void Word(const QByteArray& word, std::optional<int> parameter) {
    GroupState& state = State();
    const bool on = parameter.value_or(1) != 0;
    if (IsIgnoredDestination(word)) {
      state.Where = Destination::Ignored;
    } else if (word == "fonttbl") {
      state.Where = Destination::FontTable;
    } else if (word == "colortbl") {
      state.Where = Destination::ColourTable;
      colourStarted_ = false;
    } else if (word == "listtext" || word == "pntext") {
      if (state.Where == Destination::Body) state.Where = Destination::ListText;
    } else if (word == "ansicpg") {
      if (parameter && *parameter > 0) codePage_ = *parameter;
    } else if (word == "mac") {
      codePage_ = 10000;
    } else if (word == "pc") {
      codePage_ = 437;
    } else if (word == "pca") {
      codePage_ = 850;
    } else if (word == "deff") {
      defaultFont_ = parameter.value_or(0);
    } else if (word == "f") {
      if (state.Where == Destination::FontTable) {
        FinishFont();
        fontNumber_ = parameter.value_or(0);
        fonts_[fontNumber_] = FontEntry{};
      } else {
        if (state.EastAsian)
          state.EastAsianFont = parameter.value_or(0);
        else
          state.Font = parameter.value_or(0);
      }
    } else if (word == "af") {
      if (state.EastAsian) state.EastAsianFont = parameter.value_or(0);
    } else if (word == "dbch") {
      state.EastAsian = true;
    } else if (word == "loch" || word == "hich") {
      state.EastAsian = false;
    } else if (word == "fcharset") {
      if (state.Where == Destination::FontTable) fonts_[fontNumber_].Charset = parameter.value_or(1);
    } else if (word == "cpg") {
      if (state.Where == Destination::FontTable && parameter && *parameter > 0)
        fonts_[fontNumber_].CodePage = *parameter;
    } else if (word == "red" || word == "green" || word == "blue") {
      colourStarted_ = true;
      const int value = std::clamp(parameter.value_or(0), 0, 255);
      (word == "red" ? red_ : word == "green" ? green_ : blue_) = value;
    } else if (word == "uc") {
      state.UnicodeSkip = qMax(0, parameter.value_or(1));
    } else if (word == "u") {
      int unit = parameter.value_or(0);
      if (unit < 0) unit += 65536;  // written signed, as 16 bits
      Append(QChar(static_cast<char16_t>(unit & 0xFFFF)));
      skipLeft_ = state.UnicodeSkip;
    } else if (word == "par" || word == "line" || word == "sect" || word == "page") {
      NewParagraph();
    } else if (word == "cell" || word == "nestcell") {
      // The tab that separates it from the next cell comes with that cell's text, so that a row ends
      // without one.
      if (state.Where == Destination::Body) ++cellsEnded_;
    } else if (word == "row" || word == "nestrow") {
      if (state.Where == Destination::Body) {
        cellsEnded_ = 0;
        NewParagraph();
      }
    } else if (word == "tab") {
      Append(QChar('\t'));
    } else if (word == "pard") {
      state.Alignment = RichTextAlignment::Left;
      CurrentParagraphAlignment();
    } else if (word == "ql" || word == "qc" || word == "qr" || word == "qj") {
      state.Alignment = word == "qc"   ? RichTextAlignment::Centre
                        : word == "qr" ? RichTextAlignment::Right
                        : word == "qj" ? RichTextAlignment::Justify
                                       : RichTextAlignment::Left;
      CurrentParagraphAlignment();
    } else if (word == "plain") {
      const GroupState keep = state;
      state = GroupState{};
      state.Where = keep.Where;
      state.UnicodeSkip = keep.UnicodeSkip;
      state.Alignment = keep.Alignment;
    } else if (word == "fs") {
      if (parameter && *parameter > 0) {
        state.HalfPoints = *parameter;
        if (state.EastAsian) state.EastAsianHalfPoints = *parameter;
      }
    } else if (word == "afs") {
      if (parameter && *parameter > 0 && state.EastAsian) state.EastAsianHalfPoints = *parameter;
    } else if (word == "b") {
      state.Bold = on;
      if (state.EastAsian) state.EastAsianBold = on;
    } else if (word == "i") {
      state.Italic = on;
      if (state.EastAsian) state.EastAsianItalic = on;
    } else if (word == "ab") {
      if (state.EastAsian) state.EastAsianBold = on;
    } else if (word == "ai") {
      if (state.EastAsian) state.EastAsianItalic = on;
    } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "ulwave" ||
               word == "uldash" || word == "uldashd" || word == "uldashdd" || word == "ulth" ||
               word == "ulhwave" || word == "ululdbwave" || word.startsWith("ulth")) {
      state.Underline = on;
    } else if (word == "ulnone") {
      state.Underline = false;
    } else if (word == "strike" || word == "striked") {
      state.Strikethrough = on;
    } else if (word == "v") {
      state.Hidden = on;
    } else if (word == "cf") {
      state.Colour = qMax(0, parameter.value_or(0));
    } else if (word == "emdash") {
      Append(QChar(0x2014));
    } else if (word == "endash") {
      Append(QChar(0x2013));
    } else if (word == "bullet") {
      Append(QChar(0x2022));
    } else if (word == "lquote") {
      Append(QChar(0x2018));
    } else if (word == "rquote") {
      Append(QChar(0x2019));
    } else if (word == "ldblquote") {
      Append(QChar(0x201C));
    } else if (word == "rdblquote") {
      Append(QChar(0x201D));
    } else if (word == "emspace" || word == "enspace" || word == "qmspace") {
      Append(QChar(' '));
    }
  }

  void TextByte(char byte) {
    if (skipLeft_ > 0) {
      --skipLeft_;
      return;
    }
    const Destination where = State().Where;
    if (where == Destination::Ignored) return;
    if (where == Destination::ColourTable) {
      if (byte == ';') {
        colours_.push_back(colourStarted_ ? QColor(red_, green_, blue_) : QColor());
        colourStarted_ = false;
        red_ = green_ = blue_ = 0;
      }
      return;
    }
    if (where == Destination::FontTable && byte == ';') {
      FinishFont();
      return;
    }
    pending_.append(byte);
  }

  // Decodes the bytes gathered since the last control word in the code page that they were written in.
  void Flush() {
    if (pending_.isEmpty()) return;
    const QByteArray bytes = std::exchange(pending_, {});
    const FontEntry& font = State().Where == Destination::FontTable ? fonts_[fontNumber_] : CurrentFont();
    const int codePage = CodePage(font);
    // The name of a symbol font is in letters.
    const bool name = State().Where == Destination::FontTable && codePage == kSymbolCodePage;
    Append(DecodeCodePage(bytes, name ? kWesternCodePage : codePage));
  }

  void Append(const QString& characters) {
    GroupState& state = State();
    if (state.Where == Destination::FontTable) {
      if (fontNumber_ >= 0) fonts_[fontNumber_].Name += characters;
      return;
    }
    if ((state.Where != Destination::Body && state.Where != Destination::ListText) || state.Hidden) return;
    endedWithParagraph_ = false;
    const QString cellBreaks(std::exchange(cellsEnded_, 0), u'\t');
    RichTextStyle style;
    style.FontName = CurrentFont().Name.trimmed();
    const bool eastAsian = state.EastAsian;
    style.PointSize =
        (eastAsian ? state.EastAsianHalfPoints.value_or(state.HalfPoints) : state.HalfPoints) / 2.0;
    style.Bold = eastAsian ? state.EastAsianBold.value_or(state.Bold) : state.Bold;
    style.Italic = eastAsian ? state.EastAsianItalic.value_or(state.Italic) : state.Italic;
    style.Underline = state.Underline;
    style.Strikethrough = state.Strikethrough;
    if (state.Colour < static_cast<int>(colours_.size()))
      style.Colour = colours_[static_cast<size_t>(state.Colour)];
    if (CodePage(CurrentFont()) != kSymbolCodePage) {
      AppendRun(cellBreaks + characters, style);
      return;
    }
    // A symbol font's glyph that is a character of its own is shown in the text's usual face, since the
    // fonts of that name on this system may lack it.
    AppendRun(cellBreaks, style);
    RichTextStyle plain = style;
    plain.FontName.clear();
    for (const QChar character : characters) {
      const char16_t unit = character.unicode();
      const QChar shown = unit >= 0xF020 && unit <= 0xF0FF
                              ? DrawnCharacter(style.FontName, static_cast<unsigned char>(unit - 0xF000))
                              : character;
      const bool own = shown.unicode() < 0xF000 || shown.unicode() > 0xF0FF;
      AppendRun(shown, own ? plain : style);
    }
  }

  void AppendRun(const QString& characters, const RichTextStyle& style) {
    if (characters.isEmpty()) return;
    auto& runs = text_.Paragraphs.back().Runs;
    if (!runs.empty() && runs.back().Style == style)
      runs.back().Text += characters;
    else
      runs.push_back(RichTextRun{characters, style});
  }

  void NewParagraph() {
    if (State().Where != Destination::Body) return;
    RichTextParagraph next;
    next.Alignment = State().Alignment;
    text_.Paragraphs.push_back(std::move(next));
    endedWithParagraph_ = true;
  }

  void CurrentParagraphAlignment() {
    if (State().Where == Destination::Body) text_.Paragraphs.back().Alignment = State().Alignment;
  }

  void FinishFont() {
    if (fontNumber_ < 0) return;
    Flush();
    fonts_[fontNumber_].Name = fonts_[fontNumber_].Name.trimmed();
    fontNumber_ = -1;
  }

  FontEntry CurrentFont() const {
    const int shown = states_.back().ShownFont();
    const int number = shown >= 0 ? shown : defaultFont_;
    return fonts_.value(number);
  }

  int CodePage(const FontEntry& font) const {
    const int codePage = font.CodePage.value_or(CodePageOfCharset(font.Charset, codePage_));
    // Mac writers give their Japanese fonts the Windows character set.
    return codePage == kShiftJisCodePage && codePage_ == kMacJapaneseCodePage ? codePage_ : codePage;
  }

  // Of the text byte that comes next.
  int CurrentCodePage() const {
    if (states_.back().Where != Destination::FontTable) return CodePage(CurrentFont());
    return fontNumber_ >= 0 ? CodePage(fonts_.value(fontNumber_)) : codePage_;
  }

  static bool IsLetter(char byte) { return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z'); }

  QByteArrayView bytes_;
  qsizetype at_ = 0;
  std::vector<GroupState> states_;
  RichText text_;
  QByteArray pending_;
  int skipLeft_ = 0;  // characters of a \uN's substitute still to pass over
  bool endedWithParagraph_ = false;
  bool groupStarts_ = false;  // nothing but its brace has been read of the current group
  int cellsEnded_ = 0;        // table cells ended since the last text of their row

  int codePage_ = kWesternCodePage;
  int defaultFont_ = 0;
  QHash<int, FontEntry> fonts_;
  int fontNumber_ = -1;  // the font table entry being read

  // Numbered from 0 as \cf counts them; an entry without components is the automatic colour.
  std::vector<QColor> colours_;
  bool colourStarted_ = false;
  int red_ = 0;
  int green_ = 0;
  int blue_ = 0;
};

// Writes `text` for a reader in a group of character set 128: \uN for all beyond ASCII, with the Shift-JIS
// bytes as the substitute that readers without Unicode show.
class RtfTextWriter {
 public:
  explicit RtfTextWriter(QByteArray& out) : out_(out) {}

  void Write(QStringView text) {
    for (qsizetype at = 0; at < text.size(); ++at) {
      const QChar character = text[at];
      const char16_t unit = character.unicode();
      if (unit == '\\' || unit == '{' || unit == '}') {
        out_ += '\\';
        out_ += static_cast<char>(unit);
      } else if (unit == '\t') {
        out_ += "\\tab ";
      } else if (unit >= 0x20 && unit < 0x7F) {
        out_ += static_cast<char>(unit);
      } else if (unit >= 0x80) {
        if (character.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
          Unicode(unit, "?");
          Unicode(text[++at].unicode(), {});
        } else {
          const QByteArray shiftJis = EncodeShiftJis(QStringView(&character, 1));
          const bool encodable = !shiftJis.isEmpty() && shiftJis != "?";
          Unicode(unit, encodable ? shiftJis : QByteArray("?"));
        }
      }
    }
  }

 private:
  void Unicode(char16_t unit, const QByteArray& substitute) {
    if (substitute.size() != skip_) {
      skip_ = static_cast<int>(substitute.size());
      out_ += "\\uc" + QByteArray::number(skip_);
    }
    out_ += "\\u" + QByteArray::number(static_cast<int>(static_cast<std::int16_t>(unit)));
    if (substitute.isEmpty()) {
      out_ += ' ';
      return;
    }
    for (const char byte : substitute) {
      if (byte == '?') {
        out_ += '?';
      } else {
        out_ += "\\'" + QByteArray::number(static_cast<unsigned char>(byte), 16).rightJustified(2, '0');
      }
    }
  }

  QByteArray& out_;
  int skip_ = 1;  // as the document's header sets it
};

QByteArray FontTableName(const QString& name) {
  const QByteArray shiftJis = EncodeShiftJis(name);
  QByteArray out;
  if (CharactersLackingInShiftJis(name).isEmpty()) {
    for (const char byte : shiftJis) {
      const auto value = static_cast<unsigned char>(byte);
      if (value >= 0x80 || byte == '\\' || byte == '{' || byte == '}' || byte == ';')
        out += "\\'" + QByteArray::number(value, 16).rightJustified(2, '0');
      else
        out += byte;
    }
    return out;
  }
  RtfTextWriter(out).Write(name);
  return out;
}

}  // namespace

QString RichText::PlainText(const QString& lineEnd) const {
  QStringList lines;
  for (const RichTextParagraph& paragraph : Paragraphs) {
    QString line;
    for (const RichTextRun& run : paragraph.Runs) line += run.Text;
    lines << line;
  }
  return lines.join(lineEnd);
}

bool LooksLikeRtf(QByteArrayView bytes) {
  qsizetype at = 0;
  while (at < bytes.size() &&
         (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\r' || bytes[at] == '\n'))
    ++at;
  return bytes.sliced(at).startsWith("{\\rtf");
}

Result<RichText> ReadRtf(QByteArrayView bytes) {
  if (!LooksLikeRtf(bytes)) return Failure{"RTFのファイルではありません。"};
  return RtfReader(bytes).Read();
}

QByteArray WriteRtf(const RichText& text) {
  QStringList faces;
  std::vector<QColor> colours;
  for (const RichTextParagraph& paragraph : text.Paragraphs) {
    for (const RichTextRun& run : paragraph.Runs) {
      const QString face =
          run.Style.FontName.isEmpty() ? QStringLiteral("ＭＳ Ｐゴシック") : run.Style.FontName;
      if (!faces.contains(face)) faces << face;
      if (run.Style.Colour.isValid() && std::ranges::find(colours, run.Style.Colour) == colours.end())
        colours.push_back(run.Style.Colour);
    }
  }
  if (faces.isEmpty()) faces << QStringLiteral("ＭＳ Ｐゴシック");

  QByteArray out = "{\\rtf1\\ansi\\ansicpg932\\deff0\\uc1\n{\\fonttbl";
  for (qsizetype number = 0; number < faces.size(); ++number)
    out += "{\\f" + QByteArray::number(number) + "\\fnil\\fcharset128 " + FontTableName(faces[number]) + ";}";
  out += "}\n{\\colortbl;";
  for (const QColor& colour : colours)
    out += "\\red" + QByteArray::number(colour.red()) + "\\green" + QByteArray::number(colour.green()) +
           "\\blue" + QByteArray::number(colour.blue()) + ";";
  out += "}\n";

  for (const RichTextParagraph& paragraph : text.Paragraphs) {
    out += "\\pard";
    switch (paragraph.Alignment) {
      case RichTextAlignment::Left:
        break;
      case RichTextAlignment::Centre:
        out += "\\qc";
        break;
      case RichTextAlignment::Right:
        out += "\\qr";
        break;
      case RichTextAlignment::Justify:
        out += "\\qj";
        break;
    }
    for (const RichTextRun& run : paragraph.Runs) {
      const RichTextStyle& style = run.Style;
      const QString face = style.FontName.isEmpty() ? QStringLiteral("ＭＳ Ｐゴシック") : style.FontName;
      const QByteArray font = QByteArray::number(faces.indexOf(face));
      const QByteArray size = QByteArray::number(qMax(1, static_cast<int>(std::lround(style.PointSize * 2))));
      out += "{\\f" + font + "\\fs" + size;
      if (style.Bold) out += "\\b";
      if (style.Italic) out += "\\i";
      // The same face, size and styles for the East Asian characters, which readers keep apart.
      out += "\\dbch\\af" + font + "\\afs" + size;
      if (style.Bold) out += "\\ab";
      if (style.Italic) out += "\\ai";
      if (style.Underline) out += "\\ul";
      if (style.Strikethrough) out += "\\strike";
      if (style.Colour.isValid()) {
        const auto found = std::ranges::find(colours, style.Colour);
        out += "\\cf" + QByteArray::number(static_cast<int>(found - colours.begin()) + 1);
      }
      out += ' ';
      RtfTextWriter(out).Write(run.Text);
      out += '}';
    }
    out += "\\par\n";
  }
  out += "}\n";
  return out;
}

}  // namespace tovami

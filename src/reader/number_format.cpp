/*
 * Turns a spreadsheet's number format code, such as "#,##0;-#,##0", into the text that a cell
 * shows for a number. The constructor cuts the code into sections and each section into tokens
 * once; Text then picks a section by the value, hands the value's size without its sign to
 * Duration, FormatRosterNumber or Renderer, and puts the minus sign and the Japanese numerals on
 * afterwards. The constructor leaves at least one section, which the later lookups rely on. Dates
 * are recognised but not worked out: Text would show their letters, so a caller asks ShowsFor
 * first and formats a date itself.
 */
#include "reader/number_format.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

#include "formats/roster_values.h"

namespace tovami {
namespace {

using Token = NumberFormat::Token;
using Type = NumberFormat::Token::Type;
using Section = NumberFormat::Section;

// The letter m stands for months and minutes alike, and g and e also begin "General" and "E+", so
// ReadSection tries those longer words before it asks here.
bool IsDateLetter(QChar c) {
  switch (c.toLower().unicode()) {
    case 'y':
    case 'm':
    case 'd':
    case 'h':
    case 's':
    case 'g':
    case 'e':
      return true;
    default:
      return false;
  }
}

// The length test comes first because sliced() requires a range that lies inside the string.
bool StartsWithAt(const QString& code, qsizetype at, QStringView word) {
  return code.size() - at >= word.size() &&
         QStringView(code).sliced(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// Neighbouring literals grow into one token, so the 1 and the 6 of "?/16" arrive as the single
// literal "16", which Renderer::Fraction reads as a number.
void AddLiteral(QList<Token>& tokens, const QString& text) {
  if (!tokens.isEmpty() && tokens.last().Kind == Type::Literal)
    tokens.last().Text += text;
  else
    tokens.append({Type::Literal, text});
}

// What a bracket holds: an elapsed time, a condition, Japanese numerals, a currency, or a colour and a
// locale that show nothing.
void ReadBracket(const QString& inside, Section& section) {
  const QString lower = inside.toLower();
  // One letter repeated, as in [h] or [mm], is an elapsed time. The token keeps its brackets,
  // since the leading '[' is what later tells [h], which counts on past 24, from a plain h.
  if (!lower.isEmpty() && QStringLiteral("hms").contains(lower[0]) && lower.count(lower[0]) == lower.size()) {
    section.Tokens.append({Type::Date, '[' + lower + ']'});
    return;
  }
  if (!lower.isEmpty() && QStringLiteral("<>=").contains(lower[0])) {
    // The operator is the whole run of comparison signs: [>=100] gives ">=" and the operand 100.
    // Where no number follows, the bracket is dropped and the section stays without a condition.
    qsizetype length = 1;
    while (length < lower.size() && QStringLiteral("<>=").contains(lower[length])) ++length;
    bool ok = false;
    const double operand = lower.mid(length).trimmed().toDouble(&ok);
    if (ok) {
      section.HasCondition = true;
      section.Operator = lower.left(length);
      section.Operand = operand;
    }
    return;
  }
  if (lower.startsWith(QStringLiteral("dbnum"))) {
    // toInt gives 0 for anything that is not a number, and 0 means no Japanese numerals in the
    // rest of the code.
    section.DbNum = lower.mid(5).toInt();
    return;
  }
  if (lower.startsWith('$')) {
    // The symbol lies between the $ and the first dash: [$¥-411] gives "¥", and [$-411] gives
    // nothing. It is cut from `inside`, not from `lower`, so that its letters keep their case.
    const qsizetype dash = inside.indexOf('-');
    const QString symbol = inside.mid(1, dash < 0 ? -1 : dash - 1);
    if (!symbol.isEmpty()) AddLiteral(section.Tokens, symbol);
  }
}

// Reads one section from `at` and leaves `at` behind its semicolon, so that the constructor can
// call it again for the next. Each branch moves `at` on by at least one; a skipped pair such as a
// final backslash may carry it one past the end, which the loop's `<` allows for.
Section ReadSection(const QString& code, qsizetype& at) {
  Section section;
  QList<Token>& tokens = section.Tokens;
  while (at < code.size()) {
    const QChar c = code[at];
    if (c == ';') {
      ++at;
      break;
    }
    if (c == '"') {
      // A quotation that is not closed runs to the end of the code, semicolons included.
      const qsizetype end = code.indexOf('"', at + 1);
      AddLiteral(tokens, code.mid(at + 1, end < 0 ? -1 : end - at - 1));
      at = end < 0 ? code.size() : end + 1;
    } else if (c == '\\') {
      if (at + 1 < code.size()) AddLiteral(tokens, code[at + 1]);
      at += 2;
    } else if (c == '_') {
      // The character after the underscore gives only the width of a gap, so it is skipped and the
      // gap becomes one space.
      tokens.append({Type::Padding, {}});
      at += 2;
    } else if (c == '*') {
      at += 2;  // a fill to the cell's width shows nothing in a text
    } else if (c == '[') {
      const qsizetype end = code.indexOf(']', at);
      if (end < 0) {
        at = code.size();
        break;
      }
      ReadBracket(code.mid(at + 1, end - at - 1), section);
      at = end + 1;
    } else if (StartsWithAt(code, at, u"general")) {
      // This has to come before the date letters, or the g and the e of "General" would be read as
      // parts of a date.
      tokens.append({Type::General, {}});
      at += 7;
    } else if (StartsWithAt(code, at, u"g/標準")) {
      tokens.append({Type::General, {}});
      at += 4;
    } else if (StartsWithAt(code, at, u"am/pm") || StartsWithAt(code, at, u"a/p")) {
      // Kept as one token: taken apart, the m would be a date letter and the bar a Slash, which
      // can make a fraction.
      const qsizetype length = StartsWithAt(code, at, u"a/p") ? 3 : 5;
      tokens.append({Type::Date, code.mid(at, length).toLower()});
      at += length;
    } else if (c == '0' || c == '#' || c == '?') {
      tokens.append({Type::Digit, QString(c)});
      ++at;
    } else if (c == '.') {
      tokens.append({Type::Point, {}});
      ++at;
    } else if (c == ',') {
      tokens.append({Type::Thousands, {}});
      ++at;
    } else if (c == '%') {
      tokens.append({Type::Percent, {}});
      ++at;
    } else if ((c == 'E' || c == 'e') && at + 1 < code.size() &&
               (code[at + 1] == '+' || code[at + 1] == '-')) {
      // An e counts as an exponent only with a sign right after it; a bare e falls through to the
      // date letters. The token keeps the sign because E+ and E- show positive exponents
      // differently.
      tokens.append({Type::Exponent, QString(code[at + 1])});
      at += 2;
    } else if (c == '/') {
      tokens.append({Type::Slash, {}});
      ++at;
    } else if (c == '@') {
      tokens.append({Type::TextValue, {}});
      ++at;
    } else if (IsDateLetter(c)) {
      // A run of one letter is one token, as its length matters: "yyyy" is a single token, while
      // "mm:ss" gives two with a literal between them.
      qsizetype end = at;
      while (end < code.size() && code[end].toLower() == c.toLower()) ++end;
      tokens.append({Type::Date, code.mid(at, end - at).toLower()});
      at = end;
    } else {
      AddLiteral(tokens, c);
      ++at;
    }
  }

  // A section of date letters without digit placeholders shows a date; zeros after the seconds' point
  // are tenths and hundredths of a second.
  bool dates = false;
  bool elapsed = false;
  bool days = false;
  bool digits = false;
  for (qsizetype i = 0; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    if (token.Kind == Type::Date) {
      dates = true;
      elapsed = elapsed || token.Text.startsWith('[');
      days = days || QStringLiteral("ydge").contains(token.Text[0]);
    } else if (token.Kind == Type::Digit) {
      // Steps back over the zeros to see whether they hang on a point that follows a date token.
      // In "ss.00" both zeros do, so the section remains a time; in "0.00" a digit stands before
      // the point, so they are ordinary placeholders.
      qsizetype before = i - 1;
      while (before >= 0 && tokens[before].Kind == Type::Digit && tokens[before].Text == u"0") --before;
      const bool fraction = token.Text == u"0" && before >= 1 && tokens[before].Kind == Type::Point &&
                            tokens[before - 1].Kind == Type::Date;
      digits = digits || !fraction;
    }
  }
  // An elapsed bracket makes a duration unless a year, day or era letter stands beside it:
  // "[h]:mm" is a duration, "d [h]:mm" a date.
  if (dates && !digits)
    section.Kind = elapsed && !days ? NumberFormat::Shows::Duration : NumberFormat::Shows::Date;
  // Among dates and times the bar and the comma are plain separators, as in "yyyy/m/d"; left as
  // they were, the comma would be lost, since Other shows nothing for it.
  if (section.Kind != NumberFormat::Shows::Number) {
    for (Token& token : tokens)
      if (token.Kind == Type::Slash || token.Kind == Type::Thousands)
        token = {Type::Literal, token.Kind == Type::Slash ? "/" : ","};
  }
  return section;
}

bool Holds(const Section& section, Type kind) {
  return std::ranges::any_of(section.Tokens, [kind](const Token& token) { return token.Kind == kind; });
}

// The comparison uses the value with its sign. An operator that none of the tests name, "=" among
// them, falls through to equality.
bool Meets(const Section& section, double value) {
  const QString& op = section.Operator;
  const double operand = section.Operand;
  if (op == u"<") return value < operand;
  if (op == u"<=" || op == u"=<") return value <= operand;
  if (op == u">") return value > operand;
  if (op == u">=" || op == u"=>") return value >= operand;
  if (op == u"<>") return value != operand;
  return value == operand;
}

// The decimal digits of `value` (not negative) rounded half away from zero to `decimals` places, from
// the fifteen significant digits that Excel keeps: the whole part ("" for zero) and the fraction.
void DecimalDigits(double value, int decimals, QString& whole, QString& fraction) {
  whole.clear();
  fraction.clear();
  // The limit also keeps the cast to qint64 in range.
  if (value == std::trunc(value) && value < 1e15) {
    // Whole numbers, the codes and telephone numbers of a roster, need no rounding.
    if (value >= 1) whole = QString::number(static_cast<qint64>(value));
    fraction = QString(decimals, '0');
    return;
  }
  // Fifteen digits hide the binary error before the rounding: 1.005 is stored slightly below
  // itself but prints as 1.00500000000000, so that two decimals give 1.01 and not 1.00.
  const QString scientific = QString::number(value, 'e', 14);  // d.dddddddddddddde±XX
  QString digits = scientific.left(1) + scientific.mid(2, 14);
  int exponent = scientific.mid(scientific.indexOf('e') + 1).toInt();
  if (value == 0) exponent = 0;
  // The digits kept: those before the point (exponent + 1) and the decimals.
  const int kept = exponent + 1 + decimals;
  // A negative count means that the value lies wholly below the last place shown, as 0.001 does
  // with one decimal. A count of zero still goes on to the rounding, where 0.05 with one decimal
  // becomes 0.1.
  if (kept < 0) {
    digits.clear();
  } else if (kept < digits.size()) {
    const bool up = digits[kept] >= '5';
    digits.truncate(kept);
    if (up) {
      qsizetype i = digits.size() - 1;
      // The carry runs left through the nines. For 9.99 with one decimal, "99" becomes "00", the
      // loop runs off the front, and a 1 put before it with the exponent raised gives 10.0.
      for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
      if (i >= 0) {
        digits[i] = QChar(digits[i].unicode() + 1);
      } else {
        digits.prepend('1');
        ++exponent;
      }
    }
  }
  if (value == 0) digits.clear();
  // Place the point.
  const int pointAt = exponent + 1;
  if (pointAt <= 0) {
    // For a value below one the zeros between the point and its first digit are put back: 0.05 has
    // the exponent -2, so one zero goes before the 5.
    fraction = QString(-pointAt, '0') + digits;
  } else {
    whole = digits.left(pointAt);
    if (whole.size() < pointAt) whole += QString(pointAt - whole.size(), '0');
    fraction = digits.mid(pointAt);
  }
  // The fraction leaves here with exactly `decimals` digits, because Plain indexes it by its
  // decimal placeholders.
  if (fraction.size() < decimals) fraction += QString(decimals - fraction.size(), '0');
  fraction.truncate(decimals);
  // Leading zeros of the whole part go ("0" comes from the rounding of 0.4 to no decimals).
  qsizetype first = 0;
  while (first < whole.size() && whole[first] == '0') ++first;
  whole = whole.mid(first);
}

// Counts characters from the right, so zeros and spaces that come from empty placeholders are
// grouped like digits: 1234567 becomes 1,234,567.
QString GroupThousands(const QString& digits) {
  QString grouped;
  for (qsizetype i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

// A digit placeholder with no digit of the value: 0 shows a zero, ? a space, # nothing.
void AppendEmptyPlaceholder(QString& out, QChar placeholder) {
  if (placeholder == '0')
    out += '0';
  else if (placeholder == '?')
    out += ' ';
}

// Japanese numerals: digit by digit, or spelled with their units (百二十三) where a section shows General.
QString JapaneseNumerals(const QString& text, int kind, bool spelled) {
  static const QString kDigits[] = {u"〇一二三四五六七八九"_qs, u"〇壱弐参四伍六七八九"_qs,
                                    u"０１２３４５６７８９"_qs};
  static const QString kUnits[] = {u"十百千"_qs, u"拾百阡"_qs, u"十百千"_qs};
  static const QString kMyriads[] = {u"万億兆"_qs, u"萬億兆"_qs, u"万億兆"_qs};
  // Kinds outside 1 to 3 are drawn to the nearest one, which keeps the table lookups in bounds.
  const int at = qBound(1, kind, 3) - 1;
  const QString& digits = kDigits[at];
  const auto digit = [&](QChar c) { return c.isDigit() ? digits[c.digitValue()] : c; };
  QString shown;
  qsizetype i = 0;
  if (spelled) {
    // The run of whole digits at the start (after a sign) is spelled out with units.
    while (i < text.size() && !text[i].isDigit()) shown += text[i++];
    qsizetype end = i;
    while (end < text.size() && text[end].isDigit()) ++end;
    const QString whole = text.mid(i, end - i);
    // The units reach up to 兆, which covers sixteen places; a longer run is written digit by digit
    // instead.
    if (whole.size() > 16 || whole.isEmpty()) {
      for (; i < end; ++i) shown += digit(text[i]);
    } else if (whole.toULongLong() == 0) {
      shown += digits[0];
    } else {
      for (qsizetype k = 0; k < whole.size(); ++k) {
        const int value = whole[k].digitValue();
        const auto place = static_cast<int>(whole.size() - 1 - k);
        if (value != 0) {
          // 十, 百 and 千 stand alone for one of them, except in the formal numerals.
          if (value != 1 || place % 4 == 0 || at == 1) shown += digits[value];
          if (place % 4 != 0) shown += kUnits[at][place % 4 - 1];
        }
        // 万 and 億 close a group of four places that holds a digit other than zero.
        const QStringView group =
            QStringView(whole).sliced(qMax<qsizetype>(0, k - 3), qMin<qsizetype>(4, k + 1));
        // The view covers the last four digits read, which at a group's final place is the group
        // itself. In 100000000 the leading 1 takes 億, and the four zeros after it take no 万.
        const bool groupHasDigit = std::ranges::any_of(group, [](QChar c) { return c != '0'; });
        if (place % 4 == 0 && place > 0 && groupHasDigit) shown += kMyriads[at][place / 4 - 1];
      }
    }
    i = end;
  }
  // What follows the spelled run, such as decimals, is changed digit by digit; points, commas and
  // letters pass through as they are.
  for (; i < text.size(); ++i) shown += digit(text[i]);
  return shown;
}

// The best fraction of `value` (0 to 1) with a denominator up to `largest`.
void NearestFraction(double value, int largest, int& numerator, int& denominator) {
  // Starts from 0/1, whose error is the value itself, so a value too small for the allowed
  // denominators stays 0/1.
  numerator = 0;
  denominator = 1;
  double error = value;
  for (int candidate = 1; candidate <= largest; ++candidate) {
    const auto top = static_cast<int>(std::lround(value * candidate));
    const double off = std::abs(value - double(top) / candidate);
    // The margin makes a later candidate win only by being really closer, so 0.5 stays 1/2 and
    // does not become 2/4 through rounding noise.
    if (off < error - 1e-12) {
      error = off;
      numerator = top;
      denominator = candidate;
    }
  }
}

// What a token other than a digit placeholder shows.
QString Other(const Token& token) {
  switch (token.Kind) {
    case Type::Literal:
      return token.Text;
    case Type::Padding:
      return QStringLiteral(" ");
    case Type::Percent:
      return QStringLiteral("%");
    case Type::Slash:
      return QStringLiteral("/");
    case Type::Date:
      return token.Text;
    default:
      return {};
  }
}

// Holds a reference to the section's tokens, so the section must outlive it.
class Renderer {
 public:
  explicit Renderer(const Section& section) : tokens_(section.Tokens) {}

  // A number (not negative) in a section of digit placeholders.
  QString Number(double value) const {
    for (const Token& token : tokens_)
      if (token.Kind == Type::Percent) value *= 100;
    const qsizetype exponentAt = IndexOf(Type::Exponent);
    // An exponent takes precedence over a bar, and a bar makes a fraction only straight after a
    // digit placeholder. Any other bar is shown as a character by Plain.
    if (exponentAt >= 0) return Scientific(value, exponentAt);
    const qsizetype slashAt = IndexOf(Type::Slash);
    if (slashAt > 0 && tokens_[slashAt - 1].Kind == Type::Digit) return Fraction(value, slashAt);
    return Plain(value, 0, tokens_.size());
  }

 private:
  const QList<Token>& tokens_;

  qsizetype IndexOf(Type kind) const {
    for (qsizetype i = 0; i < tokens_.size(); ++i)
      if (tokens_[i].Kind == kind) return i;
    return -1;
  }

  // The tokens [begin, end) with digit placeholders, a point and separators.
  QString Plain(double value, qsizetype begin, qsizetype end) const {
    // The placeholders before and after the point: '0', '#' or '?'.
    QVarLengthArray<QChar, 24> whole;
    QVarLengthArray<QChar, 24> decimals;
    qsizetype pointAt = -1;
    qsizetype lastWholeDigit = -1;
    for (qsizetype i = begin; i < end; ++i) {
      const Token& token = tokens_[i];
      if (token.Kind == Type::Point && pointAt < 0) pointAt = i;
      if (token.Kind != Type::Digit) continue;
      if (pointAt < 0) {
        whole.append(token.Text[0]);
        lastWholeDigit = i;
      } else {
        decimals.append(token.Text[0]);
      }
    }
    // A comma between digit placeholders groups thousands; commas after the last one divide by 1000.
    bool group = false;
    // This must be done before the digits are rounded. In "#,##0," the first comma groups and the
    // last one divides, so 1234567 becomes 1234.567 and shows as 1,235. Each further comma at the
    // end divides again.
    for (qsizetype i = begin; i < end; ++i) {
      if (tokens_[i].Kind != Type::Thousands) continue;
      if (i < lastWholeDigit && i > begin && tokens_[i - 1].Kind == Type::Digit)
        group = true;
      else if (i > lastWholeDigit && lastWholeDigit >= 0 && (pointAt < 0 || i < pointAt))
        value /= 1000;
    }
    QString wholeDigits;
    QString fractionDigits;
    DecimalDigits(value, static_cast<int>(decimals.size()), wholeDigits, fractionDigits);

    // The digits go right-aligned into the whole placeholders; the first takes what does not fit.
    const qsizetype count = whole.size();
    // "000" with 5 gives 005, as the two left placeholders find no digit. "0" with 1234 puts 123
    // out at its first placeholder, then the 4 in its own place.
    const auto appendWhole = [&](QString& out, qsizetype k) {
      const qsizetype fromRight = count - 1 - k;
      if (k == 0 && wholeDigits.size() > count)
        out += QStringView(wholeDigits).first(wholeDigits.size() - count);
      if (fromRight < wholeDigits.size())
        out += wholeDigits[wholeDigits.size() - 1 - fromRight];
      else
        AppendEmptyPlaceholder(out, whole[k]);
    };
    QString grouped;
    // Where the separators fall depends on the finished run of digits, so a grouped whole part is
    // built first and shown in one piece at its last placeholder.
    if (group) {
      QString joined;
      for (qsizetype k = 0; k < count; ++k) appendWhole(joined, k);
      grouped = GroupThousands(joined);
    }
    // Trailing zeros of the fraction are left to the placeholders: # drops them, ? makes them spaces.
    qsizetype significant = fractionDigits.size();
    while (significant > 0 && fractionDigits[significant - 1] == '0') --significant;

    QString shown;
    shown.reserve(24);
    qsizetype wholeIndex = 0;
    qsizetype decimalIndex = 0;
    for (qsizetype i = begin; i < end; ++i) {
      const Token& token = tokens_[i];
      if (token.Kind == Type::Digit) {
        if (pointAt < 0 || i < pointAt) {
          if (!group)
            appendWhole(shown, wholeIndex);
          else if (wholeIndex == count - 1)
            shown += grouped;
          ++wholeIndex;
        } else {
          // For 1.5 in "0.0#" the fraction is "50" with one significant digit: the 5 is shown and
          // the # drops the zero.
          if (decimalIndex < significant)
            shown += fractionDigits[decimalIndex];
          else
            AppendEmptyPlaceholder(shown, decimals[decimalIndex]);
          ++decimalIndex;
        }
      } else if (token.Kind == Type::Point && i == pointAt) {
        if (whole.isEmpty()) shown += wholeDigits;  // ".00" still shows the whole part of 12.5
        shown += '.';
      } else {
        shown += Other(token);
      }
    }
    return shown;
  }

  QString Scientific(double value, qsizetype exponentAt) const {
    qsizetype wholeCount = 0;
    bool hashes = false;
    for (qsizetype i = 0; i < exponentAt && tokens_[i].Kind != Type::Point; ++i)
      if (tokens_[i].Kind == Type::Digit) {
        ++wholeCount;
        hashes = hashes || tokens_[i].Text == u"#";
      }
    wholeCount = qMax<qsizetype>(wholeCount, 1);
    int exponent = 0;
    // Zero has no logarithm, so it keeps the exponent 0.
    if (value > 0) {
      const int magnitude = static_cast<int>(std::floor(std::log10(value)));
      // With a # before the point, the exponent moves in steps of the placeholder count:
      // "##0.0E+0" shows 12345 as 12.3E+3. Otherwise the whole placeholders are filled: "0.00E+00"
      // shows it as 1.23E+04. The floor of the division sends negative exponents downwards too, so
      // 0.01 becomes 10.0E-3.
      if (hashes) {
        const auto step = static_cast<int>(wholeCount);
        exponent = static_cast<int>(std::floor(double(magnitude) / step)) * step;
      } else {
        exponent = magnitude - static_cast<int>(wholeCount - 1);
      }
    }
    QString mantissa = Plain(value / std::pow(10.0, exponent), 0, exponentAt);
    // The exponent's digits and what follows them.
    qsizetype end = exponentAt + 1;
    int width = 0;
    while (end < tokens_.size() && tokens_[end].Kind == Type::Digit) {
      // Only zeros set the least width of the exponent; a longer exponent is not cut.
      if (tokens_[end].Text == u"0") ++width;
      ++end;
    }
    QString shown = mantissa + 'E';
    if (exponent < 0)
      shown += '-';
    else if (tokens_[exponentAt].Text == u"+")
      shown += '+';
    shown += QString::number(std::abs(exponent)).rightJustified(width, '0');
    for (qsizetype i = end; i < tokens_.size(); ++i) shown += Other(tokens_[i]);
    return shown;
  }

  QString Fraction(double value, qsizetype slashAt) const {
    // The numerator's placeholders run back from the bar; a whole part's stand before them apart.
    qsizetype numeratorBegin = slashAt;
    while (numeratorBegin > 0 && tokens_[numeratorBegin - 1].Kind == Type::Digit) --numeratorBegin;
    bool wholePart = false;
    for (qsizetype i = 0; i < numeratorBegin; ++i) wholePart = wholePart || tokens_[i].Kind == Type::Digit;
    qsizetype denominatorEnd = slashAt + 1;
    int largest = 0;
    int fixed = 0;
    while (denominatorEnd < tokens_.size() && tokens_[denominatorEnd].Kind == Type::Digit) {
      // One placeholder allows denominators up to 9, two up to 99.
      largest = largest * 10 + 9;
      ++denominatorEnd;
    }
    // A fixed denominator ("?/16", "?/100") starts with a digit other than zero, which is no placeholder.
    QString after;
    if (largest == 0 && denominatorEnd < tokens_.size() && tokens_[denominatorEnd].Kind == Type::Literal &&
        tokens_[denominatorEnd].Text[0].isDigit()) {
      QString digits;
      // Gathers the number from mixed tokens: "100" comes as the literal "1" and two zero
      // placeholders. Text that trails the digits in the same literal, like the " in" of "?/16
      // in", is kept for after the fraction and ends the loop.
      while (denominatorEnd < tokens_.size() && after.isEmpty()) {
        const Token& token = tokens_[denominatorEnd];
        if (token.Kind == Type::Digit && token.Text == u"0") {
          digits += '0';
        } else if (token.Kind == Type::Literal) {
          qsizetype length = 0;
          while (length < token.Text.size() && token.Text[length].isDigit()) ++length;
          if (length == 0) break;
          digits += token.Text.left(length);
          after = token.Text.mid(length);
        } else {
          break;
        }
        ++denominatorEnd;
      }
      fixed = digits.left(9).toInt();
    }
    if (largest == 0 && fixed == 0) return Plain(value, 0, tokens_.size());

    // Without a placeholder for the whole part the fraction takes the entire value, so 2.5 shows
    // as 5/2 in "?/?" and as 2 1/2 in "# ?/?".
    double whole = wholePart ? std::floor(value) : 0;
    const double rest = value - whole;
    int numerator = 0;
    int denominator = 1;
    if (fixed > 0) {
      denominator = fixed;
      numerator = static_cast<int>(std::lround(rest * fixed));
    } else {
      NearestFraction(rest, largest, numerator, denominator);
    }
    // The nearest fraction can be a whole one: in "# ?/?" the rest of 2.96 comes out as 1/1, which
    // is carried so that 3 is shown.
    if (wholePart && numerator == denominator) {
      whole += 1;
      numerator = 0;
    }
    QString shown;
    if (wholePart) {
      shown = Plain(whole, 0, numeratorBegin);
      if (whole == 0 && numerator == 0) shown += '0';
    }
    if (numerator != 0 || !wholePart)
      shown += QString::number(numerator) + '/' + QString::number(denominator) + after;
    for (qsizetype i = denominatorEnd; i < tokens_.size(); ++i) shown += Other(tokens_[i]);
    return shown;
  }
};

// An elapsed time: [h] counts every hour, m and s what is left of the hour and the minute.
QString Duration(const Section& section, double days) {
  int tenths = 0;
  for (qsizetype i = 0; i + 1 < section.Tokens.size(); ++i)
    if (section.Tokens[i].Kind == Type::Point)
      for (qsizetype j = i + 1; j < section.Tokens.size() && section.Tokens[j].Kind == Type::Digit; ++j)
        ++tenths;
  // Three places at most, that is, milliseconds. Together with the limit on the days this keeps
  // the rounded count of units within qint64.
  tenths = qMin(tenths, 3);
  if (std::abs(days) > 1e9) return FormatRosterNumber(days);  // beyond any time a cell shows
  const double scale = std::pow(10.0, tenths);
  // The whole time is rounded once, in its smallest unit, before it is split. 59.96 seconds with
  // one place become 600 tenths, hence one minute and 0.0 seconds, where rounding the parts apart
  // would lose the carry.
  const auto units = static_cast<qint64>(std::llround(days * 86400 * scale));
  const qint64 seconds = units / static_cast<qint64>(scale);
  const qint64 parts = units % static_cast<qint64>(scale);
  QString shown;
  bool afterPoint = false;
  for (const Token& token : section.Tokens) {
    if (token.Kind == Type::Date) {
      // The number of letters without the brackets is the least width: a day and a half shows as
      // 36:00 in "[h]:mm".
      const QString letters = QString(token.Text).remove('[').remove(']');
      const auto width = static_cast<int>(letters.size());
      qint64 number = 0;
      if (letters[0] == 'h')
        number = token.Text.startsWith('[') ? seconds / 3600 : seconds / 3600 % 24;
      else if (letters[0] == 'm')
        number = token.Text.startsWith('[') ? seconds / 60 : seconds / 60 % 60;
      else if (letters[0] == 's')
        number = token.Text.startsWith('[') ? seconds : seconds % 60;
      else
        continue;
      shown += QString::number(number).rightJustified(width, '0');
    } else if (token.Kind == Type::Point) {
      shown += '.';
      afterPoint = true;
    } else if (token.Kind == Type::Digit && afterPoint) {
      // The first placeholder after the point writes the whole fraction, padded on the left so
      // that 5 hundredths give 05; clearing the count keeps the next placeholders from writing it
      // again.
      if (tenths > 0) {
        shown += QString::number(parts).rightJustified(tenths, '0');
        tenths = 0;
      }
    } else {
      shown += Other(token);
    }
  }
  return shown;
}

}  // namespace

NumberFormat::NumberFormat(const QString& code) {
  qsizetype at = 0;
  while (at < code.size() && sections_.size() < 4) sections_.append(ReadSection(code, at));
  // An empty code counts as General. `at` is set back because ReadSection takes it by reference.
  if (sections_.isEmpty()) sections_.append(ReadSection(QStringLiteral("General"), at = 0));
  // A section with @ is the one for texts, wherever it stands; the fourth is always.
  if (sections_.size() == 4) sections_.removeLast();
  QList<Section> numbers;
  // Sections for texts are left out here so that SectionFor can count the others by position; a
  // code of "@" alone leaves none and is read as General.
  for (const Section& section : sections_)
    if (!Holds(section, Type::TextValue)) numbers.append(section);
  sections_ = numbers.isEmpty() ? QList<Section>{ReadSection(QStringLiteral("General"), at = 0)} : numbers;
  // Lets Text and ShowsFor skip the choice of a section. A colour leaves no token behind, so
  // "[Red]General" counts as plain General too.
  general_ = std::ranges::all_of(sections_, [](const Section& section) {
    return section.DbNum == 0 && section.Tokens.size() == 1 && section.Tokens[0].Kind == Type::General;
  });
}

// Gives the code behind a built-in format number; a number that is not listed gets General. Of the
// times, 45 and 47 come out as dates because they have no bracket, while 46 is a duration.
NumberFormat NumberFormat::BuiltIn(int number) {
  switch (number) {
    case 1:
      return NumberFormat("0");
    case 2:
      return NumberFormat("0.00");
    case 3:
      return NumberFormat("#,##0");
    case 4:
      return NumberFormat("#,##0.00");
    case 5:
    case 6:
      return NumberFormat("\"¥\"#,##0;\"¥\"-#,##0");
    case 7:
    case 8:
      return NumberFormat("\"¥\"#,##0.00;\"¥\"-#,##0.00");
    case 9:
      return NumberFormat("0%");
    case 10:
      return NumberFormat("0.00%");
    case 11:
      return NumberFormat("0.00E+00");
    case 12:
      return NumberFormat("# ?/?");
    case 13:
      return NumberFormat(
          "# ??"
          "/??");
    case 37:
    case 38:
      return NumberFormat("#,##0;-#,##0");
    case 39:
    case 40:
      return NumberFormat("#,##0.00;-#,##0.00");
    case 41:
    case 43:
      return NumberFormat("#,##0;-#,##0");
    case 42:
      return NumberFormat("\"¥\"#,##0;\"¥\"-#,##0");
    case 44:
      return NumberFormat("\"¥\"#,##0.00;\"¥\"-#,##0.00");
    case 45:
      return NumberFormat("mm:ss");
    case 46:
      return NumberFormat("[h]:mm:ss");
    case 47:
      return NumberFormat("mm:ss.0");
    case 48:
      return NumberFormat("##0.0E+0");
    default:
      break;
  }
  // The dates and times, the Japanese era ones among them.
  if ((number >= 14 && number <= 22) || (number >= 27 && number <= 36) || (number >= 50 && number <= 58))
    return NumberFormat("yyyy/m/d");
  return NumberFormat("General");
}

// Picks the section for the value with its sign and returns a pointer into sections_, never null.
// `signed_` tells the caller whether it must still write the minus sign itself; it is false where
// the section is the one for negative values and brings its own marks.
const NumberFormat::Section* NumberFormat::SectionFor(double value, bool& signed_) const {
  signed_ = true;
  const qsizetype count = sections_.size();
  if (sections_[0].HasCondition || (count > 1 && sections_[1].HasCondition)) {
    if (!sections_[0].HasCondition || Meets(sections_[0], value)) {
      if (sections_[0].HasCondition) return &sections_[0];
    }
    // A lone section is used even where its condition fails.
    if (count == 1) return &sections_[0];
    // Take "[>=100]0;0.0;0.00": 150 has gone to the first section, -5 goes here to the second
    // without an added sign, and 50 goes on to the third. With two sections the second takes all
    // that the first refused, negative or not, so the sign has to be added.
    if (sections_[1].HasCondition ? Meets(sections_[1], value) : count == 2 || value < 0) {
      signed_ = sections_[1].HasCondition || count == 2;
      return &sections_[1];
    }
    return count > 2 ? &sections_[2] : &sections_[1];
  }
  if (count >= 2 && value < 0) {
    // In "0;(0)" the value -5 shows as (5): the brackets stand for the minus sign.
    signed_ = false;
    return &sections_[1];
  }
  if (count >= 3 && value == 0) return &sections_[2];
  return &sections_[0];
}

NumberFormat::Shows NumberFormat::ShowsFor(double value) const {
  if (general_) return Shows::Number;
  bool signed_ = true;
  return SectionFor(value, signed_)->Kind;
}

QString NumberFormat::Text(double value) const {
  // Infinities and NaN have no digits to lay out, so they bypass the sections.
  if (general_ || !std::isfinite(value)) return FormatRosterNumber(value);
  bool signed_ = true;
  const Section& section = *SectionFor(value, signed_);
  const double size = std::abs(value);
  QString shown;
  if (section.Kind == Shows::Duration) {
    shown = Duration(section, size);
  } else if (Holds(section, Type::General)) {
    for (const Token& token : section.Tokens) {
      if (token.Kind != Type::General) {
        shown += token.Kind == Type::Padding ? QStringLiteral(" ") : token.Text;
        continue;
      }
      const QString number = FormatRosterNumber(size);
      // Only General spells the units out: 123 becomes 百二十三 with [DBNum1]General, but 一二三 with
      // [DBNum1]0, whose finished text is changed digit by digit below.
      shown += section.DbNum > 0 ? JapaneseNumerals(number, section.DbNum, true) : number;
    }
  } else {
    shown = Renderer(section).Number(size);
    if (section.DbNum > 0) shown = JapaneseNumerals(shown, section.DbNum, false);
  }
  // A minus sign only where a digit other than zero is shown.
  const bool nonZero = std::ranges::any_of(shown, [](QChar c) { return c.isDigit() && c != '0'; });
  // So -0.001 in "0.00" shows as 0.00. Kanji numerals do not count as digits for isDigit, so where
  // they are used the sign does not depend on that test.
  if (value < 0 && signed_ && (nonZero || section.DbNum > 0)) shown.prepend('-');
  // Spaces at the ends, left by paddings and by empty ? placeholders, mean alignment in a cell and
  // are dropped from the text.
  return std::move(shown).trimmed();
}

}  // namespace tovami

// Excel's number formats ("000-0000", "#,##0.00", "G/標準\"年\"", "[h]:mm", "yyyy/m/d;@"): which sections a
// value falls into, whether that section shows a date, and the text a number shows in a cell.

#pragma once

#include <QList>
#include <QString>

namespace tovami {

class NumberFormat {
 public:
  enum class Shows { Number, Date, Duration };

  // The format of a FORMAT record's code; a code Excel would refuse still shows something.
  explicit NumberFormat(const QString& code = QStringLiteral("General"));
  // The built-in format of that number, as a Japanese Excel shows it; General for numbers it does not know.
  static NumberFormat BuiltIn(int number);

  // What the section that `value` falls into shows: a date or time (the letters of years, months, days,
  // hours, minutes, seconds or eras), an elapsed time ("[h]:mm") or a number.
  Shows ShowsFor(double value) const;
  // The text a number or elapsed time shows in the cell: "060-0001" for 600001 under "000-0000".
  QString Text(double value) const;
  // Plain General in every section: the number as it is.
  bool IsGeneral() const { return general_; }

  struct Token;
  struct Section {
    QList<Token> Tokens;
    bool HasCondition = false;
    QString Operator;  // of the condition, "<", "<=", "=", ">=", ">", "<>"
    double Operand = 0;
    Shows Kind = Shows::Number;
    int DbNum = 0;  // [DBNum1] to [DBNum3]: Japanese numerals
  };

 private:
  QList<Section> sections_;
  bool general_ = true;

  // The section for `value`, and whether a minus sign goes before a negative value in it.
  const Section* SectionFor(double value, bool& signed_) const;
};

struct NumberFormat::Token {
  enum class Type {
    Literal,    // text shown as it is
    Padding,    // "_x": the width of x, a space between other text
    Digit,      // 0, # or ?
    Point,      // the decimal point
    Thousands,  // a comma between digit placeholders
    Percent,    // "%": the value times 100
    Exponent,   // "E+" or "E-"
    Slash,      // the bar of a fraction
    General,    // "General" or "G/標準"
    TextValue,  // "@"
    Date,       // y, m, d, h, s, g, e, AM/PM, or an elapsed [h], [m], [s]
  };
  Type Kind = Type::Literal;
  QString Text;  // Literal: the text; Digit: "0", "#" or "?"; Date: the letters in lower case
};

}  // namespace tovami

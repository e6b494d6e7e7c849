/*
 * Turns the typed conditions into the text of one SELECT. BuildExtractionQuery walks the rows once
 * per condition column and has BuildConditionTerm write a term for each filled condition. Number
 * and date terms pass through SplitOperator, which parts the operator from the value; text terms
 * look only for an exclusion at the front. An unreadable value falls back to a fixed one instead
 * of stopping the build.
 */
#include "namelist/extract/extraction_query.h"

#include <QRegularExpression>

#include <array>
#include <limits>

#include "formats/numbers.h"

namespace tovami {
namespace {

// The operator that a condition begins with, and where its value starts. Two-character operators are tried
// first, so that ">=" is never read as ">".
struct Prefix {
  QString Operator;
  qsizetype ValueStart = 0;
};

// With no operator at the front the result is empty and the value starts at 0; the callers then
// put equality in its place. ">=10" gives ">=" and 2, "<5" gives "<" and 1.
Prefix SplitOperator(const QString& condition) {
  const QStringView head = QStringView(condition).left(2);
  if (head == u"<=" || head == u">=" || head == u"<>") return {head.toString(), 2};
  if (head == u"><") return {QStringLiteral("<>"), 2};
  const QStringView first = QStringView(condition).left(1);
  if (first == u"<" || first == u">" || first == u"=") return {first.toString(), 1};
  return {QString(), 0};
}

int ReadWholeNumber(QStringView text) {
  const std::optional<double> value = ParseNumber(text);
  if (!value) return 0;
  // Beyond the 32-bit range the system's reading fails, and a failed reading is 0.
  constexpr double lowest = std::numeric_limits<int>::min() - 0.5;
  // A value less than half a unit past the largest int still rounds into range: 2147483647.4 is
  // accepted, 2147483647.5 gives 0.
  constexpr double highest = std::numeric_limits<int>::max() + 0.5;
  if (*value <= lowest || *value >= highest) return 0;
  return RoundHalfEven(*value);
}

// The digit count is needed because the number alone cannot tell "11" from "0011": the first means
// 2011, the second stays 11. The turn lies at 30, so "29" is 2029 and "30" is 1930.
int FullYear(int year, qsizetype digits) {
  if (digits > 2) return year;
  return year < 30 ? 2000 + year : 1900 + year;
}

}  // namespace

FieldClass ClassOfColumn(RosterColumnKind kind) {
  switch (kind) {
    case RosterColumnKind::Text:
      return FieldClass::Text;
    case RosterColumnKind::Date:
      return FieldClass::Date;
    case RosterColumnKind::Number:
    case RosterColumnKind::YesNo:
      return FieldClass::Number;
  }
  return FieldClass::Number;
}

NumberCondition ParseNumberCondition(const QString& condition) {
  const Prefix prefix = SplitOperator(condition);
  const QString op = prefix.Operator.isEmpty() ? QStringLiteral("=") : prefix.Operator;
  return {op + ' ', ReadWholeNumber(QStringView(condition).mid(prefix.ValueStart))};
}

// The operator ends in the "#" that opens the date: "2011/4/2" gives " =#" with that day.
// BuildConditionTerm adds the closing "#".
DateCondition ParseDateCondition(const QString& condition) {
  const Prefix prefix = SplitOperator(condition);
  const QString op = prefix.Operator.isEmpty() ? QStringLiteral(" =") : prefix.Operator;
  const std::optional<QDate> date = ReadDate(QStringView(condition).mid(prefix.ValueStart));
  return {op + '#', date.value_or(kZeroDate)};
}

std::optional<QDate> ReadDate(QStringView text, const QDate& today) {
  // Full-width digits and separators read as their ASCII forms.
  QString plain = text.toString().normalized(QString::NormalizationForm_KC).trimmed();
  static const QRegularExpression pattern(
      QStringLiteral(R"(^(\d{1,4})\s*[/\-.年]\s*(\d{1,2})\s*(?:[/\-.月]\s*(\d{1,4})\s*日?)?(?:[\sT].*)?$)"));
  const QRegularExpressionMatch match = pattern.match(plain);
  if (!match.hasMatch()) return std::nullopt;
  const QString first = match.captured(1);
  const QString second = match.captured(2);
  const QString third = match.captured(3);
  int year = 0;
  int month = 0;
  int day = 0;
  // The digit counts decide the order: "4/2" is 2 April of this year, "4/2/2011" has the year
  // last, and "4/2/11" is read year first as 11 February 2004. "2011/4" has no day and is refused.
  if (third.isEmpty()) {
    // Month and day alone belong to this year.
    if (first.size() > 2) return std::nullopt;
    year = today.year();
    month = first.toInt();
    day = second.toInt();
  } else if (first.size() <= 2 && third.size() > 2) {
    month = first.toInt();
    day = second.toInt();
    year = third.toInt();
  } else {
    if (third.size() > 2) return std::nullopt;
    year = FullYear(first.toInt(), first.size());
    month = second.toInt();
    day = third.toInt();
  }
  const QDate date(year, month, day);
  if (!date.isValid()) return std::nullopt;
  return date;
}

QString WriteQueryDate(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }

QString BracketedName(const QString& name) {
  QString escaped = name;
  escaped.replace(']', QStringLiteral("]]"));
  return '[' + escaped + ']';
}

QString BuildConditionTerm(const QString& fieldName, const QString& condition, FieldClass fieldClass) {
  const QString field = BracketedName(fieldName);
  switch (fieldClass) {
    case FieldClass::Text: {
      // Only "<>" and "><" act as operators on text, so ">5" searches for those two characters.
      // InStr gives 0 when nothing is found, hence the test for = 0 when excluding.
      const QStringView head = QStringView(condition).left(2);
      const bool excludes = head == u"<>" || head == u"><";
      QString searched = excludes ? condition.mid(2) : condition;
      searched.replace('\'', QStringLiteral("''"));
      if (excludes) return "(InStr(1," + field + ", " + " '" + searched + "'" + ") = 0)";
      return "(InStr(1," + field + ", '" + searched + "') <> 0)";
    }
    case FieldClass::Number: {
      const NumberCondition parsed = ParseNumberCondition(condition);
      return "(" + field + parsed.Operator + QString::number(parsed.Value) + ")";
    }
    case FieldClass::Date: {
      const DateCondition parsed = ParseDateCondition(condition);
      return "(" + field + parsed.Operator + WriteQueryDate(parsed.Value) + "#" + ")";
    }
  }
  return {};
}

QString WholeTableQuery() { return "SELECT * FROM " + kWorkTable.toString(); }

QString BuildExtractionQuery(const std::vector<ConditionRow>& rows) {
  const auto group = [&rows](QString ConditionRow::*column, const QString& joiner) {
    QStringList terms;
    for (const ConditionRow& row : rows) {
      if (!(row.*column).isEmpty()) terms << BuildConditionTerm(row.FieldName, row.*column, row.Class);
    }
    return terms.isEmpty() ? QString() : "(" + terms.join(joiner) + ")";
  };
  const QString orGroup = group(&ConditionRow::Or, QStringLiteral(" OR "));
  const QString andGroup = group(&ConditionRow::And, QStringLiteral(" AND "));
  if (orGroup.isEmpty() && andGroup.isEmpty()) return WholeTableQuery();
  const QString between = !orGroup.isEmpty() && !andGroup.isEmpty() ? QStringLiteral(" OR ") : QString();
  // A record passes by meeting one OR condition or all the AND conditions: (a OR b) OR (c AND d).
  // With one group empty, the joining OR is left out too.
  return WholeTableQuery() + " WHERE " + orGroup + between + andGroup;
}

}  // namespace tovami

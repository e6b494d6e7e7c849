// The conditions of the extraction dialog as one SELECT statement over the linked roster table: a text
// condition asks whether the field contains a text (or, after "<>" or "><", does not), a number or date
// condition compares the field with a value, and the conditions of the (OR) column are joined by OR, those of
// the (AND) column by AND. Building is pure text work; it never fails, and a value that cannot be read
// becomes 0 or the zero date.
//
// Field names are written in square brackets, a "]" inside a name doubled, and a quote inside a searched
// text doubled, so that neither can end its brackets or quotes early.

#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

#include "formats/roster.h"

namespace tovami {

inline constexpr QStringView kWorkTable = u"SepkamiTbl";

enum class FieldClass { Text, Number, Date };

// Yes/no columns compare as numbers (-1 and 0).
FieldClass ClassOfColumn(RosterColumnKind kind);

struct ConditionRow {
  QString FieldName;
  QString And;  // empty: no condition
  QString Or;
  FieldClass Class = FieldClass::Number;
};

struct NumberCondition {
  QString Operator;  // "= ", ">= ", "<> ", ...
  int Value = 0;
};

struct DateCondition {
  QString Operator;  // " =#", ">=#", "<>#", ...: its last character opens the date
  QDate Value;
};

// The day that an unreadable date condition compares with.
inline const QDate kZeroDate{1899, 12, 30};

NumberCondition ParseNumberCondition(const QString& condition);
DateCondition ParseDateCondition(const QString& condition);

// A date as the user types it, year first as a Japanese system writes it ("2011/4/2", "2011-04-02",
// "2011年4月2日"), or month first with the year last ("4/2/2011"), or without a year (this year); a time of
// day after it is dropped. A two-digit year means 2000 to 2029 or 1930 to 1999; a year typed in full is kept.
std::optional<QDate> ReadDate(QStringView text, const QDate& today = QDate::currentDate());

// How the statement writes a date between its "#" signs: 2011/04/02.
QString WriteQueryDate(const QDate& date);

// "[name]", with a "]" inside the name doubled.
QString BracketedName(const QString& name);

QString BuildConditionTerm(const QString& fieldName, const QString& condition, FieldClass fieldClass);

// "SELECT * FROM SepkamiTbl", with a WHERE clause when any row holds a condition.
QString BuildExtractionQuery(const std::vector<ConditionRow>& rows);

// The statement that selects every record.
QString WholeTableQuery();

}  // namespace tovami

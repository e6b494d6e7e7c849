/*
 * Turns raw numbers and day counts into display texts, judges columns by their texts, and carries
 * tables through JSON and back. ParseTextRoster names its columns with DistinctColumnNames and
 * then asks KindOfTexts about each one, which tests cell after cell with the two patterns below.
 * Each encoder and its decoder share key names, and the kind words come from one array, so a
 * change to one side needs the other. Nothing is remembered between calls except constants and
 * compiled patterns.
 */
#include "formats/roster_values.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTime>

#include <array>
#include <cmath>

namespace tovami {
namespace {

// Indexed by the enumerator's numeric value, so the order here must follow RosterColumnKind.
constexpr std::array kKindNames{"text", "number", "date", "yesno"};

QString KindName(RosterColumnKind kind) { return kKindNames[static_cast<int>(kind)]; }

RosterColumnKind KindNamed(const QString& name) {
  for (int kind = 0; kind < 4; ++kind)
    if (name == kKindNames[kind]) return static_cast<RosterColumnKind>(kind);
  // An unknown or missing kind word degrades to text instead of failing the whole table.
  return RosterColumnKind::Text;
}

const Failure kGarbled{"読み取った内容が壊れていました。"};

bool IsNumberText(const QString& text) {
  static const QRegularExpression number(R"(^[+-]?(\d+(\.\d*)?|\.\d+)$)");
  if (!number.match(text).hasMatch()) return false;
  // Skipping the sign makes "-0123" text as well, while "0" and "-0.5" remain numbers.
  const qsizetype start = (text.front() == '+' || text.front() == '-') ? 1 : 0;
  // "0123" is a code or a telephone number, "0.5" a number.
  return !(text.size() > start + 1 && text[start] == '0' && text[start + 1].isDigit());
}

bool IsDateText(const QString& text) {
  // The \2 demands the same separator twice, so "2011/04-02" fails; QDate then rejects days such
  // as 2011/02/30.
  static const QRegularExpression date(R"(^(\d{4})([/-])(\d{1,2})\2(\d{1,2})( \d{1,2}:\d{2}(:\d{2})?)?$)");
  const QRegularExpressionMatch match = date.match(text);
  return match.hasMatch() &&
         QDate(match.captured(1).toInt(), match.captured(3).toInt(), match.captured(4).toInt()).isValid();
}

}  // namespace

QString FormatRosterNumber(double value) {
  if (!std::isfinite(value)) return {};
  if (value == std::trunc(value) && std::fabs(value) < 1e15)
    return QString::number(static_cast<qint64>(value));
  return QString::number(value, 'g', 15);
}

QString FormatRosterDate(double days) {
  // The bound keeps the integer conversions below in range.
  if (!std::isfinite(days) || std::fabs(days) > 3e6) return {};
  const double whole = std::trunc(days);
  // For -1.25 the whole part is -1 and the fraction 0.25, giving 1899/12/29 6:00:00. The cap
  // matters for 0.999999, which rounds to 86400 seconds and would wrap to midnight of the same
  // day.
  const int seconds = qMin(86399, static_cast<int>(std::lround(std::fabs(days - whole) * 86400)));
  QString time = QTime(0, 0).addSecs(seconds).toString("H:mm:ss");
  if (whole == 0 && seconds > 0) return time;
  const QString date = QDate(1899, 12, 30).addDays(static_cast<qint64>(whole)).toString("yyyy/MM/dd");
  return seconds == 0 ? date : date + ' ' + time;
}

QStringList DistinctColumnNames(const QStringList& headings) {
  QStringList names;
  QSet<QString> taken;
  const auto free = [&](const QString& name) {
    return !name.isEmpty() && !taken.contains(name.toCaseFolded());
  };
  for (qsizetype column = 0; column < headings.size(); ++column) {
    const QString number = QString::number(column + 1);
    const QString heading = headings[column].trimmed();
    QString name = heading;
    if (!free(name)) name = heading.isEmpty() ? "F" + number : heading + number;
    if (!free(name)) name = "F" + number;
    // Headings "F2" and "" reach this loop: the second column finds "F2" taken and becomes "F2_2".
    // It ends because only finitely many names are taken.
    for (int suffix = 2; !free(name); ++suffix) name = "F" + number + "_" + QString::number(suffix);
    taken.insert(name.toCaseFolded());
    names << name;
  }
  return names;
}

RosterColumnKind KindOfTexts(const QList<QStringList>& rows, int column) {
  bool numbers = true;
  bool dates = true;
  bool any = false;
  for (const QStringList& row : rows) {
    // Short rows and empty cells say nothing about the kind.
    if (column >= row.size() || row[column].isEmpty()) continue;
    any = true;
    numbers = numbers && IsNumberText(row[column]);
    dates = dates && IsDateText(row[column]);
    if (!numbers && !dates) break;
  }
  if (!any) return RosterColumnKind::Text;
  // No text fits both patterns, so the order of these tests decides nothing.
  return numbers ? RosterColumnKind::Number : dates ? RosterColumnKind::Date : RosterColumnKind::Text;
}

QByteArray EncodeRosterTable(const RosterTable& table) {
  QJsonArray columns;
  for (const RosterColumn& column : table.Columns)
    columns.append(QJsonObject{{"name", column.Name}, {"kind", KindName(column.Kind)}});
  QJsonArray rows;
  for (const QStringList& row : table.Rows) rows.append(QJsonArray::fromStringList(row));
  return QJsonDocument(QJsonObject{{"name", table.Name}, {"columns", columns}, {"rows", rows}})
      .toJson(QJsonDocument::Compact);
}

Result<RosterTable> DecodeRosterTable(const QByteArray& bytes) {
  const QJsonDocument document = QJsonDocument::fromJson(bytes);
  if (!document.isObject()) return kGarbled;
  const QJsonObject object = document.object();
  RosterTable table;
  table.Name = object["name"].toString();
  for (const QJsonValue column : object["columns"].toArray())
    table.Columns.append({column["name"].toString(), KindNamed(column["kind"].toString())});
  const QJsonArray rows = object["rows"].toArray();
  table.Rows.reserve(rows.size());
  for (const QJsonValue value : rows) {
    const QJsonArray cells = value.toArray();
    // Cells belong to columns by position alone, so a row of another width is refused.
    if (cells.size() != table.Columns.size()) return kGarbled;
    QStringList row;
    row.reserve(cells.size());
    for (const QJsonValue cell : cells) row << cell.toString();
    table.Rows.append(std::move(row));
  }
  return table;
}

QByteArray EncodeRosterTableNames(const QStringList& names) {
  return QJsonDocument(QJsonObject{{"tables", QJsonArray::fromStringList(names)}})
      .toJson(QJsonDocument::Compact);
}

Result<QStringList> DecodeRosterTableNames(const QByteArray& bytes) {
  const QJsonDocument document = QJsonDocument::fromJson(bytes);
  // A missing list is a failure, but an empty one is a valid answer without names.
  if (!document.isObject() || !document.object()["tables"].isArray()) return kGarbled;
  QStringList names;
  for (const QJsonValue name : document.object()["tables"].toArray()) names << name.toString();
  return names;
}

}  // namespace tovami

// Text rosters: fields separated by commas or tabs, in double quotes where they hold the separator, a quote
// (written twice) or a line break.

#include <QFileInfo>

#include "formats/roster_values.h"
#include "formats/shift_jis.h"

namespace tovami {
namespace {

// Every record is padded to the widest one, so a few long lines among many short ones would multiply into
// more empty cells than the memory holds: a table larger than a whole Excel 2003 sheet is refused.
constexpr qsizetype kMostCells = qsizetype{65536} * 256;

// Tabs when the first line, outside quotes, holds more of them than commas.
QChar SeparatorOf(QStringView text) {
  int commas = 0;
  int tabs = 0;
  bool quoted = false;
  for (const QChar c : text) {
    if (c == '"')
      quoted = !quoted;
    else if (!quoted && (c == '\n' || c == '\r'))
      break;
    else if (!quoted && c == ',')
      ++commas;
    else if (!quoted && c == '\t')
      ++tabs;
  }
  return tabs > commas ? QChar('\t') : QChar(',');
}

// The records of the text, lines that hold nothing left out.
QList<QStringList> SplitRecords(QStringView text, QChar separator) {
  QList<QStringList> records;
  QStringList record;
  QString field;
  bool quoted = false;     // inside a quoted field
  bool lineEmpty = true;   // nothing seen on this line yet, not even a separator
  bool fieldStart = true;  // a quote opens a quoted stretch only here; elsewhere it is a character
  const auto endField = [&] {
    record << field;
    field.clear();
    fieldStart = true;
  };
  const auto endRecord = [&] {
    if (!lineEmpty) {
      endField();
      records << record;
    }
    record.clear();
    field.clear();
    lineEmpty = true;
    fieldStart = true;
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c != '"')
        field += c;
      else if (i + 1 < text.size() && text[i + 1] == '"')
        field += text[++i];
      else
        quoted = false;
      continue;
    }
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endRecord();
      continue;
    }
    lineEmpty = false;
    if (c == separator) {
      endField();
    } else if (c == '"' && fieldStart) {
      quoted = true;
      fieldStart = false;
    } else {
      field += c;
      fieldStart = false;
    }
  }
  if (quoted) lineEmpty = false;
  endRecord();
  return records;
}

}  // namespace

Result<RosterTable> ParseTextRoster(QByteArrayView bytes, const QString& name) {
  QString text = DecodeUtf8OrShiftJis(bytes);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  QList<QStringList> records = SplitRecords(text, SeparatorOf(text));
  if (records.isEmpty()) return Failure{"ファイルに見出しの行がありません。"};

  qsizetype widest = 0;
  for (const QStringList& record : records) widest = qMax(widest, record.size());
  if (widest > kMostCells / records.size()) return Failure{"ファイルの行と列が多すぎます。"};

  QStringList headings = records.takeFirst();
  // A record longer than the headings keeps its values in columns of their own.
  for (const QStringList& record : records)
    while (headings.size() < record.size()) headings << QString();
  for (QStringList& record : records)
    while (record.size() < headings.size()) record << QString();

  RosterTable table;
  table.Name = name;
  const QStringList names = DistinctColumnNames(headings);
  for (int column = 0; column < names.size(); ++column)
    table.Columns.append({names[column], KindOfTexts(records, column)});
  table.Rows = std::move(records);
  return table;
}

}  // namespace tovami

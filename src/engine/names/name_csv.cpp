/*
 * Builds the text in two passes over the rows: the first settles how many fields each line gets,
 * and the second writes the quoted lines. The heading line is as wide as the widest row, so
 * nothing can be written before the first pass has ended. The counts are kept by row position, so
 * both passes must see the same rows in the same order.
 */
#include "engine/names/name_csv.h"

#include <QStringList>

#include <algorithm>
#include <vector>

#include "engine/names/name_rows.h"

namespace tovami {
namespace {

constexpr int kItemColumns = kPatternColumn - 1;

QString Quoted(const QString& text) {
  QString doubled = text;
  doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + doubled + QLatin1Char('"');
}

int LastFilledItem(const NameRow& row) {
  for (int column = kItemColumns; column >= 1; --column)
    if (!row[static_cast<size_t>(column)].isEmpty()) return column;
  return 0;
}

}  // namespace

QString NameListCsv(const NameList& names, const DocumentHeader& header, int startCount) {
  std::vector<int> counts;
  counts.reserve(static_cast<size_t>(names.Count()));
  int count = startCount;
  for (const NameRow& row : names.Rows) {
    count = RowItemCount(header, row, count);
    // Only the stored count is widened. The carried `count` stays as the pattern gave it, so one
    // long row does not lengthen the lines after it.
    counts.push_back(std::max(count, LastFilledItem(row)));
  }
  // An empty list has no largest element to read, so the heading width then comes from a blank row
  // and startCount.
  const int headingCount = std::max({counts.empty() ? RowItemCount(header, NameRow{}, startCount)
                                                    : *std::max_element(counts.begin(), counts.end()),
                                     LastFilledItem(names.Headings)});

  QString text;
  const auto writeLine = [&text](const NameRow& row, int fields, bool headings) {
    QStringList line;
    for (int column = 1; column <= fields; ++column) {
      const QString& cell = row[static_cast<size_t>(column)];
      line << Quoted(headings && cell.isEmpty() ? QStringLiteral("F%1").arg(column) : cell);
    }
    text += line.join(QLatin1Char(',')) + QLatin1String("\r\n");
  };
  writeLine(names.Headings, headingCount, true);
  for (int number = 1; number <= names.Count(); ++number)
    writeLine(names.Row(number), counts[static_cast<size_t>(number - 1)], false);
  return text;
}

}  // namespace tovami

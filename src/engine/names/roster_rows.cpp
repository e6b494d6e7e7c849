/*
 * Turns the records of a roster into new rows at the end of the name list. AppendRosterRows fills
 * each item column through JoinedValues, which picks the record's values by the column numbers
 * that TaggedColumns reads from a cell's tag. Lines to leave out are looked up in SkipRows by
 * binary search, so that list must be sorted, as ParseSkipRows returns it.
 */
#include "engine/names/roster_rows.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

#include "formats/numbers.h"

namespace tovami {
namespace {

std::optional<int> LineNumber(QStringView piece) {
  const std::optional<double> value = ParseNumber(piece);
  if (!value) return std::nullopt;
  // The upper bound also limits the loop over a range: in "1-99999" the second number is refused
  // and the whole part is ignored.
  if (*value < 0.5 || *value >= std::numeric_limits<std::int16_t>::max() + 0.5) return std::nullopt;
  return RoundHalfEven(*value);
}

QString JoinedValues(const MappedCell& cell, const QStringList& values) {
  QString text;
  for (const int column : TaggedColumns(cell.Tag)) {
    // A tag of "2+0" joins the third value and then the first, with nothing between them. A column
    // that a short record lacks adds nothing.
    if (column < values.size()) text += values.at(column);
  }
  return text;
}

}  // namespace

std::vector<int> ParseSkipRows(QStringView text) {
  // Normalization comes first: it turns full-width digits and half-width kana signs into their
  // plain forms, so the replacements below need to cover only the signs it leaves. "２−４、7" becomes
  // "2-4,7" and gives 2, 3, 4 and 7.
  QString plain = text.toString().normalized(QString::NormalizationForm_KC);
  plain.replace(u'、', u',').replace(u'。', u'.').replace(u'ー', u'-').replace(u'−', u'-');
  static const QRegularExpression separators(QStringLiteral("[,.]"));
  std::vector<int> lines;
  for (const QString& part : plain.split(separators)) {
    const QStringList pieces = part.split(u'-');
    // Without a hyphen both ends are the same piece, so a single number is a range of one line.
    // The ends may come in either order: "7-5" gives 5, 6 and 7.
    const std::optional<int> first = LineNumber(pieces.first());
    const std::optional<int> last = LineNumber(pieces.last());
    if (!first || !last) continue;
    for (int line = std::min(*first, *last); line <= std::max(*first, *last); ++line) lines.push_back(line);
  }
  std::ranges::sort(lines);
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  return lines;
}

std::vector<int> TaggedColumns(const QString& tag) {
  std::vector<int> columns;
  for (const QString& part : tag.split(u'+')) {
    bool valid = false;
    const int column = part.trimmed().toInt(&valid);
    if (valid && column >= 0) columns.push_back(column);
  }
  return columns;
}

void AppendRosterRows(NameList& list, const RosterImport& import, const QStringList& fieldNames,
                      const QList<QStringList>& records) {
  const auto skipped = [&import](int line) { return std::ranges::binary_search(import.SkipRows, line); };
  // The limit keeps a longer cell mapping from writing into the pattern column.
  const int cellCount = std::min<int>(static_cast<int>(import.Cells.size()), kPatternColumn - 1);
  const auto append = [&](const QStringList& values) {
    NameRow row;
    row[0] = QString::number(list.Count() + 1);
    for (int item = 1; item <= cellCount; ++item)
      row[static_cast<size_t>(item)] = JoinedValues(import.Cells[static_cast<size_t>(item - 1)], values);
    row[kPatternColumn] = QString::number(import.Pattern);
    list.Rows.append(row);
  };

  list.Headings[0] = QStringLiteral("ID");
  const bool fieldNamesAsRow = import.HasFieldNameLine && !skipped(1);
  for (int item = 1; item <= cellCount && !fieldNamesAsRow; ++item) {
    const QString& caption = import.Cells[static_cast<size_t>(item - 1)].Caption;
    QString& heading = list.Headings[static_cast<size_t>(item)];
    if (caption.isEmpty()) continue;
    // With a field name line a caption fills only an empty heading; without one it replaces what
    // is there.
    if (!import.HasFieldNameLine || heading.isEmpty()) heading = caption;
  }
  if (fieldNamesAsRow) append(fieldNames);

  int line = 2;
  for (const QStringList& record : records) {
    if (!import.HasFieldNameLine || !skipped(line)) append(record);
    ++line;
  }
}

}  // namespace tovami

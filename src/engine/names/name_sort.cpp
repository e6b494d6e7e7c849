/*
 * Orders the rows of the name list by typed keys and rewrites single columns in place. SortNames
 * turns each key cell into a SortKey, sorts row indexes by those keys and then builds a new row
 * list from the sorted indexes. CompareNameTexts applies the same ordering to two single texts, so
 * both agree on what comes first.
 */
#include "engine/names/name_sort.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "formats/numbers.h"

namespace tovami {
namespace {

constexpr char16_t kFullWidthZero = u'０';
constexpr char16_t kFullWidthNine = u'９';
constexpr char16_t kFullWidthA = u'Ａ';
constexpr char16_t kFullWidthZ = u'Ｚ';
// One offset serves digits and capitals, because both full-width ranges lie equally far above
// ASCII: 0xFF10 - 0x30 and 0xFF21 - 0x41 both give 0xFEE0.
constexpr char16_t kWidthOffset = kFullWidthZero - u'0';

QString ConvertText(const QString& text, TextConversion conversion) {
  switch (conversion) {
    case TextConversion::UpperCase:
      return text.toUpper();
    case TextConversion::LowerCase:
      return text.toLower();
    case TextConversion::FullWidth:
    case TextConversion::HalfWidth:
      break;
  }
  QString converted = text;
  for (QChar& character : converted) {
    const char16_t code = character.unicode();
    if (conversion == TextConversion::FullWidth) {
      if ((code >= u'0' && code <= u'9') || (code >= u'A' && code <= u'Z'))
        character = QChar(static_cast<char16_t>(code + kWidthOffset));
    } else if ((code >= kFullWidthZero && code <= kFullWidthNine) ||
               (code >= kFullWidthA && code <= kFullWidthZ)) {
      character = QChar(static_cast<char16_t>(code - kWidthOffset));
    }
  }
  return converted;
}

// What a text sorts by: numbers first, by value, then texts by their characters.
struct SortKey {
  bool IsNumber = false;
  double Value = 0;
  QString Text;
};

SortKey KeyOf(const QString& text) {
  SortKey key;
  key.Text = text;
  // A blank text is kept away from the number parser, so it sorts as a text: after all numbers,
  // and an empty one ahead of every other text.
  if (!text.trimmed().isEmpty()) {
    if (const std::optional<double> number = ParseNumber(text)) {
      key.IsNumber = true;
      key.Value = *number;
    }
  }
  return key;
}

int Compare(const SortKey& a, const SortKey& b) {
  // The kind decides before any value is looked at, so Value is compared only between two numbers
  // and Text only between two texts.
  if (a.IsNumber != b.IsNumber) return a.IsNumber ? -1 : 1;
  if (a.IsNumber) return a.Value < b.Value ? -1 : (b.Value < a.Value ? 1 : 0);
  return a.Text.compare(b.Text);
}

}  // namespace

int CompareNameTexts(const QString& a, const QString& b) { return Compare(KeyOf(a), KeyOf(b)); }

void SortNames(NameList& names, std::span<const int> keyColumns, SortOrder order) {
  std::vector<size_t> columns;
  // Column numbers outside the row are dropped here, which keeps the indexing below within bounds.
  // When none is left, the list stays as it is.
  for (const int column : keyColumns)
    if (column >= 0 && column < kNameColumns) columns.push_back(static_cast<size_t>(column));
  if (columns.empty()) return;
  // Each key is read once, not at every comparison.
  const auto count = static_cast<size_t>(names.Count());
  std::vector<std::vector<SortKey>> keys(count);
  for (size_t row = 0; row < count; ++row)
    for (const size_t column : columns)
      keys[row].push_back(KeyOf(names.Rows.at(static_cast<qsizetype>(row))[column]));
  std::vector<size_t> sorted(count);
  for (size_t row = 0; row < count; ++row) sorted[row] = row;
  std::stable_sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) {
    for (size_t k = 0; k < columns.size(); ++k) {
      const int compared = Compare(keys[a][k], keys[b][k]);
      // Descending turns the test round instead of reversing the finished order, so rows with
      // equal keys keep their order both ways. It also puts texts before numbers.
      if (compared != 0) return order == SortOrder::Ascending ? compared < 0 : compared > 0;
    }
    // Equal rows must compare as not less in both directions, as std::stable_sort requires.
    return false;
  });
  QList<NameRow> rows;
  rows.reserve(static_cast<qsizetype>(count));
  for (const size_t row : sorted) rows.append(names.Rows.at(static_cast<qsizetype>(row)));
  names.Rows = std::move(rows);
}

void ConvertColumn(NameList& names, int column, TextConversion conversion) {
  if (column < 0 || column >= kNameColumns) return;
  const auto c = static_cast<size_t>(column);
  for (int row = 1; row <= names.Count(); ++row) {
    QString converted = ConvertText(std::as_const(names).Row(row)[c], conversion);
    // The comparison reads through const access, and the writing access is taken only for a text
    // that really changes, so a conversion without effect does not copy the list.
    if (converted != std::as_const(names).Row(row)[c]) names.Row(row)[c] = std::move(converted);
  }
}

}  // namespace tovami

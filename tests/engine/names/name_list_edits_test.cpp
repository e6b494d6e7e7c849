/*
 * Checks the operations that edit a name list in memory, sorting, converting and renumbering, and
 * the CSV text made from it. In a row, index 0 holds the running number, the texts start at 1, and
 * kPatternColumn holds the pattern number as text. That pattern decides how many cells a row has,
 * and so how many fields it gets in the CSV.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/names/name_csv.h"
#include "engine/names/name_rows.h"
#include "engine/names/name_sort.h"
#include "support/printers.h"

namespace tovami {
namespace {

NameRow Row(const QString& id, const QString& one, const QString& two = {}, const QString& pattern = {}) {
  NameRow row;
  row[0] = id;
  row[1] = one;
  row[2] = two;
  row[kPatternColumn] = pattern;
  return row;
}

QStringList Column(const NameList& names, int column) {
  QStringList texts;
  for (const NameRow& row : names.Rows) texts << row[static_cast<size_t>(column)];
  return texts;
}

TEST(NameSort, OrdersNumbersByValueBeforeTextsAndKeepsEqualKeysInPlace) {
  NameList names;
  for (const char* text : {"b", "10", "９", "a", "", "100", "b", "2.5"})
    names.Rows.append(Row(QString::number(names.Count() + 1), QString::fromUtf8(text)));
  // Numbers come first and compare by value, so the full-width ９ stands between 2.5 and 10. The
  // empty text counts as a text and precedes "a".
  SortNames(names, std::array{1}, SortOrder::Ascending);
  EXPECT_EQ(Column(names, 1), (QStringList{"2.5", "９", "10", "100", "", "a", "b", "b"}));
  // The two rows of "b" keep the order they had: the first was row 1.
  EXPECT_EQ(Column(names, 0).mid(6), (QStringList{"1", "7"}));

  SortNames(names, std::array{1}, SortOrder::Descending);
  EXPECT_EQ(Column(names, 1), (QStringList{"b", "b", "a", "", "100", "10", "９", "2.5"}));
  // Sorting by the running numbers brings back the order in which the rows came.
  SortNames(names, std::array{0}, SortOrder::Ascending);
  // This works because sorting moves whole rows and leaves their running numbers alone;
  // renumbering after a sort would make the new order permanent.
  EXPECT_EQ(Column(names, 1), (QStringList{"b", "10", "９", "a", "", "100", "b", "2.5"}));
}

TEST(NameSort, TheFirstKeyDecidesAndTheSecondBreaksTies) {
  NameList names;
  names.Rows = {Row("1", "x", "2"), Row("2", "y", "1"), Row("3", "x", "1"), Row("4", "y", "2")};
  // Column 2 is compared first: rows 2 and 3 hold "1" there, and column 1 puts the "x" of row 3
  // before the "y" of row 2. Rows 1 and 4 follow in the same way.
  SortNames(names, std::array{2, 1}, SortOrder::Ascending);
  EXPECT_EQ(Column(names, 0), (QStringList{"3", "2", "1", "4"}));
  SortNames(names, {}, SortOrder::Ascending);  // no key: nothing moves
  EXPECT_EQ(Column(names, 0), (QStringList{"3", "2", "1", "4"}));
}

TEST(NameSort, ConversionsChangeOnlyTheirColumnAndTheirCharacters) {
  NameList names;
  names.Rows = {Row("1", "abc123XYZ", "abc123"), Row("2", "Tanaka ｱｲ-0", "x")};
  // The conversions build on each other's results. Widening touches digits and capital letters
  // only, so small letters, the hyphen and the half-width kana stay as they are, and narrowing
  // restores the original text.
  ConvertColumn(names, 1, TextConversion::FullWidth);
  EXPECT_EQ(Column(names, 1), (QStringList{"abc１２３ＸＹＺ", "Ｔanaka ｱｲ-０"}));
  EXPECT_EQ(Column(names, 2), (QStringList{"abc123", "x"}));
  ConvertColumn(names, 1, TextConversion::HalfWidth);
  EXPECT_EQ(Column(names, 1), (QStringList{"abc123XYZ", "Tanaka ｱｲ-0"}));
  ConvertColumn(names, 1, TextConversion::UpperCase);
  EXPECT_EQ(Column(names, 1), (QStringList{"ABC123XYZ", "TANAKA ｱｲ-0"}));
  ConvertColumn(names, 1, TextConversion::LowerCase);
  EXPECT_EQ(Column(names, 1), (QStringList{"abc123xyz", "tanaka ｱｲ-0"}));
}

TEST(NameRows, ItemCountsAndRunningNumbers) {
  DocumentHeader header;
  EXPECT_EQ(MaxItemCount(header), 1);
  header.PatternCount = 2;
  header.ItemCount[1] = 2;
  header.ItemCount[2] = 4;
  EXPECT_EQ(MaxItemCount(header), 4);

  // The last argument is the count found for the row before, 0 if there was none. A missing,
  // unreadable or out-of-table pattern falls back on it, while a pattern inside the table that has
  // no items gives 2 whatever came before.
  EXPECT_EQ(RowItemCount(header, Row("", "", "", "2"), 0), 4);
  EXPECT_EQ(RowItemCount(header, Row("", "", "", ""), 4), 4);    // no pattern: the row before's count
  EXPECT_EQ(RowItemCount(header, Row("", "", "", "x"), 0), 2);   // nothing found yet: two cells
  EXPECT_EQ(RowItemCount(header, Row("", "", "", "11"), 3), 3);  // beyond the table
  EXPECT_EQ(RowItemCount(header, Row("", "", "", "7"), 3), 2);   // a pattern without cells

  NameList names;
  names.Rows = {Row(" ", "a"), Row("9", "b"), Row("", "c")};
  // Existing numbers are ignored, blank or not: the "9" of the second row becomes 2.
  RenumberNames(names);
  EXPECT_EQ(Column(names, 0), (QStringList{"1", "2", "3"}));
}

class NameCsv : public testing::Test {
 protected:
  NameCsv() {
    header.PatternCount = 2;
    header.ItemCount[1] = 2;
    header.ItemCount[2] = 3;
  }
  DocumentHeader header;
};

TEST_F(NameCsv, QuotesEveryFieldAndEndsEveryLineWithCrLf) {
  NameList names;
  names.Headings[1] = "氏名";
  names.Headings[2] = "電話番号";
  names.Rows = {Row("1", "A", "555-0100", "1"), Row("2", "B", "", "1")};
  EXPECT_EQ(NameListCsv(names, header), "\"氏名\",\"電話番号\"\r\n\"A\",\"555-0100\"\r\n\"B\",\"\"\r\n");
  // With no rows the heading line has two fields, although pattern 2 has three items. Columns
  // without a heading are named F and their number.
  EXPECT_EQ(NameListCsv(NameList{}, header), "\"F1\",\"F2\"\r\n");  // an empty list: the headings alone
}

TEST_F(NameCsv, DoublesQuotesAndKeepsLineBreaksInsideTheField) {
  NameList names;
  names.Rows = {Row("1", "say \"hi\"", "two\r\nlines", "1")};
  EXPECT_EQ(NameListCsv(names, header), "\"F1\",\"F2\"\r\n\"say \"\"hi\"\"\",\"two\r\nlines\"\r\n");
}

TEST_F(NameCsv, FieldCountsFollowThePatternAndNeverDropAText) {
  NameList names;
  NameRow wide = Row("2", "b", "", "");
  wide[5] = "beyond";
  // The second row has no pattern, but its text in column 5 stretches it to five fields, with
  // empty ones in between. The heading line is as wide as the widest row, while the other rows
  // keep the width of their own pattern.
  names.Rows = {Row("1", "a", "", "2"), wide, Row("3", "c", "", "1")};
  EXPECT_EQ(NameListCsv(names, header),
            "\"F1\",\"F2\",\"F3\",\"F4\",\"F5\"\r\n"
            "\"a\",\"\",\"\"\r\n"                  // pattern 2: three fields
            "\"b\",\"\",\"\",\"\",\"beyond\"\r\n"  // no pattern, and a text in column 5
            "\"c\",\"\"\r\n");                     // pattern 1: two fields
}

}  // namespace
}  // namespace tovami

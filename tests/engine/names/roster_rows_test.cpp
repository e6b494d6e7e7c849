/*
 * Checks how a typed list of lines to skip is parsed and how imported records become rows of a
 * name list. The fixture supplies three field names, three records and an import whose cells say
 * which columns to join. The tests vary the field-name flag, the skipped lines and what the list
 * holds beforehand, then read the result from its columns and headings.
 */
#include "engine/names/roster_rows.h"

#include <gtest/gtest.h>

namespace tovami {
namespace {

TEST(SkipRows, ReadsLinesAndRanges) {
  struct Case {
    const char* text;
    std::vector<int> lines;
  };
  // A reversed range comes out ascending, a line named twice appears once, and 2-9-4 keeps its
  // outer numbers, giving 2 to 4. Malformed entries are dropped without spoiling the rest, so
  // a,-3,4-,7 leaves 7.
  for (const Case& c :
       {Case{"1-3,5", {1, 2, 3, 5}}, Case{"1", {1}}, Case{"5-3", {3, 4, 5}}, Case{"", {}},
        Case{"8-12,12-8", {8, 9, 10, 11, 12}}, Case{"1-3.5.6", {1, 2, 3, 5, 6}}, Case{"１，３", {1, 3}},
        Case{"2-9-4", {2, 3, 4}}, Case{"a,-3,4-,7", {7}}, Case{"0,40000", {}}, Case{" 2 , 2 ", {2}}}) {
    EXPECT_EQ(ParseSkipRows(QString::fromUtf8(c.text)), c.lines) << c.text;
  }
}

class RosterRowsTest : public testing::Test {
 protected:
  const QStringList fields{"姓", "名", "電話"};
  const QList<QStringList> records{{"青木", "一郎", "03-1"}, {"伊藤", "花子", ""}, {"上野", "次郎", "03-3"}};

  RosterImport Import(bool fieldNameLine, std::vector<int> skip) {
    RosterImport import;
    import.Cells = {{"姓+名", "0+1"}, {"電話", "2"}, { "", "-1" }};
    import.Pattern = 4;
    import.HasFieldNameLine = fieldNameLine;
    import.SkipRows = std::move(skip);
    return import;
  }

  static std::vector<std::string> Column(const NameList& list, size_t column) {
    std::vector<std::string> texts;
    for (const NameRow& row : list.Rows) texts.push_back(row[column].toStdString());
    return texts;
  }
};

TEST_F(RosterRowsTest, JoinsMappedColumnsAndSkipsTheFieldNameLine) {
  NameList list;
  list.Headings[2] = "TEL";
  AppendRosterRows(list, Import(true, {1}), fields, records);
  EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"青木一郎", "伊藤花子", "上野次郎"}));
  EXPECT_EQ(Column(list, 2), (std::vector<std::string>{"03-1", "", "03-3"}));
  EXPECT_EQ(Column(list, 9), (std::vector<std::string>{"4", "4", "4"}));
  // Only empty headings take the captions.
  EXPECT_EQ(list.Headings[0], "ID");
  EXPECT_EQ(list.Headings[1], "姓+名");
  EXPECT_EQ(list.Headings[2], "TEL");
}

TEST_F(RosterRowsTest, ImportsTheFieldNameLineUnlessSkippedAndCountsLinesOverRecords) {
  NameList list;
  list.Rows.append(NameRow{"1", "前からの人"});
  AppendRosterRows(list, Import(true, {3}), fields, records);
  EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"前からの人", "姓名", "青木一郎", "上野次郎"}));
  EXPECT_EQ(list.Headings[1], "");
}

TEST_F(RosterRowsTest, AnAccessTableImportsEveryRecordAndTakesTheCaptionsAsHeadings) {
  NameList list;
  list.Headings[2] = "TEL";
  AppendRosterRows(list, Import(false, {1, 2, 3}), fields, records);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Headings[2], "電話");
}

}  // namespace
}  // namespace tovami

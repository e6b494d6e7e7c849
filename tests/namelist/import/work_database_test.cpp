/*
 * Checks that a roster table linked into a work database reads back unchanged, that the conditions
 * of the extraction dialog select the right rows, and that the query function refuses a statement
 * that is not one valid SELECT. The fixture links a small table before each of its tests;
 * BuildExtractionQuery turns condition rows into a statement, and Names runs it and keeps the
 * first field of each row to compare. The last test links a table of its own to try awkward field
 * names.
 */
#include "namelist/import/work_database.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "namelist/extract/extraction_query.h"

namespace tovami {
namespace {

// The rows differ where the conditions need it: a blank phone and a blank address, a quote inside
// a name, a birth year of 1925, and an age of one digit beside ages of two.
RosterTable ClassTable() {
  RosterTable table;
  table.Name = "class.csv";
  table.Columns = {{"氏名"},
                   {"電話"},
                   {"性別"},
                   {"学年", RosterColumnKind::Number},
                   {"年齢", RosterColumnKind::Number},
                   {"住所"},
                   {"生年月日", RosterColumnKind::Date}};
  table.Rows = {{"青木 一郎", "03-1111-2222", "男", "5", "11", "世田谷区北沢", "2013/04/02"},
                {"伊藤 花子", "0312345678", "女", "4", "10", "杉並区", "2014/05/03"},
                {"上野 次郎", "", "男", "6", "12", "渋谷区", "2012/06/04"},
                {"O'Neil 健", "03-3333", "男", "4", "9", "", "1925/04/02"}};
  return table;
}

class WorkDatabaseTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(LinkRosterTable(path, ClassTable())); }

  // The first field of each record that `statement` selects.
  std::vector<std::string> Names(const QString& statement) {
    const Result<RosterTable> result = QueryWorkDatabase(path, statement);
    EXPECT_TRUE(result) << statement.toStdString();
    std::vector<std::string> names;
    if (result) {
      for (const QStringList& row : result->Rows) names.push_back(row.first().toStdString());
    }
    return names;
  }

  QTemporaryDir folder;
  // Built from folder, so it has to stay declared after it.
  QString path = folder.filePath("qmx0001.mdb");
};

TEST_F(WorkDatabaseTest, KeepsTheTableAsReadForItsOwnerAlone) {
  const QFile::Permissions others =
      QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
  // The mask holds the read and write bits of group and others; an empty result means that none of
  // them is set.
  EXPECT_EQ(QFile::permissions(path) & others, QFile::Permissions());
  EXPECT_TRUE(QFile::permissions(path) & QFile::ReadOwner);
  const Result<RosterTable> all = QueryWorkDatabase(path, WholeTableQuery());
  ASSERT_TRUE(all);
  EXPECT_EQ(all->Columns.size(), 7);
  EXPECT_EQ(all->Columns.at(3).Kind, RosterColumnKind::Number);
  EXPECT_EQ(all->Rows, ClassTable().Rows);  // leading zeros, blanks and order as they were

  RosterTable other;
  other.Columns = {{"名前"}};
  other.Rows = {{"一人"}};
  ASSERT_TRUE(LinkRosterTable(path, other));
  const Result<QList<RosterColumn>> columns = WorkTableColumns(path);
  ASSERT_TRUE(columns);
  // The second link replaces the table of SetUp: one column, not seven or eight.
  ASSERT_EQ(columns->size(), 1);
  EXPECT_EQ(columns->first().Name, "名前");
}

TEST_F(WorkDatabaseTest, SelectsByTheDialogsConditions) {
  const auto query = [](const std::vector<ConditionRow>& rows) { return BuildExtractionQuery(rows); };
  const auto row = [](const char* field, FieldClass c, const char* andText, const char* orText = "") {
    return ConditionRow{QString::fromUtf8(field), QString::fromUtf8(andText), QString::fromUtf8(orText), c};
  };
  using Names_ = std::vector<std::string>;
  EXPECT_EQ(Names(query({row("性別", FieldClass::Text, "男")})),
            (Names_{"青木 一郎", "上野 次郎", "O'Neil 健"}));
  EXPECT_EQ(Names(query({row("学年", FieldClass::Number, "<>5")})),
            (Names_{"伊藤 花子", "上野 次郎", "O'Neil 健"}));
  // Ages compare as numbers. As text, "9" would sort after "11" and let O'Neil 健 in.
  EXPECT_EQ(Names(query({row("年齢", FieldClass::Number, ">=11")})), (Names_{"青木 一郎", "上野 次郎"}));
  // An empty address is neither in 世田谷 nor outside it.
  EXPECT_EQ(Names(query({row("住所", FieldClass::Text, "<>世田谷")})), (Names_{"伊藤 花子", "上野 次郎"}));
  // The two and-conditions must hold together, or the or-condition alone. O'Neil 健 is 9, so he
  // gets in by 男 and grade 4; 青木 一郎 fails both ways with grade 5 and age 11.
  EXPECT_EQ(Names(query({row("性別", FieldClass::Text, "男"), row("学年", FieldClass::Number, "<>5"),
                         row("年齢", FieldClass::Number, "", ">=12")})),
            (Names_{"上野 次郎", "O'Neil 健"}));
  EXPECT_EQ(Names(query({row("氏名", FieldClass::Text, "O'Neil")})), (Names_{"O'Neil 健"}));
  EXPECT_EQ(Names(query({row("生年月日", FieldClass::Date, "<2000/1/1")})), (Names_{"O'Neil 健"}));
  // The bound itself counts, and dates compare as dates: as text, "2013/04/02" would sort before
  // "2013/4/2" and 青木 一郎 would drop out.
  EXPECT_EQ(Names(query({row("生年月日", FieldClass::Date, ">=2013/4/2")})),
            (Names_{"青木 一郎", "伊藤 花子"}));
}

TEST_F(WorkDatabaseTest, RunsOneReadOnlyQueryAndNothingElse) {
  // In turn: a second statement behind a valid one, a plain DELETE, an unknown column, an unclosed
  // bracket, an unclosed quote, and a name in double quotes instead of brackets.
  for (const char* statement :
       {"SELECT * FROM SepkamiTbl; DELETE FROM SepkamiTbl", "DELETE FROM SepkamiTbl",
        "SELECT * FROM SepkamiTbl WHERE ([無い]= 1)", "SELECT * FROM SepkamiTbl WHERE ([氏名",
        "SELECT * FROM SepkamiTbl WHERE (InStr(1,[氏名], 'x) <> 0)",
        "SELECT * FROM SepkamiTbl WHERE \"氏名\" = 'x'"}) {
    EXPECT_FALSE(QueryWorkDatabase(path, QString::fromUtf8(statement))) << statement;
  }
  // Four rows left show that neither DELETE ran.
  EXPECT_EQ(QueryWorkDatabase(path, WholeTableQuery())->Rows.size(), 4);
}

TEST(WorkDatabase, EscapesAFieldNameThatHoldsABracket) {
  QTemporaryDir folder;
  const QString path = folder.filePath("work.mdb");
  RosterTable table;
  table.Columns = {{"組]番"}, {"x\"y"}};
  table.Rows = {{"1]組", "a"}, {"2組", "b"}};
  ASSERT_TRUE(LinkRosterTable(path, table));
  // The bracket stands in a field name and in the value looked for. Only "1]組" contains it, and
  // the same row has the "a" that the second condition wants.
  const QString statement =
      BuildExtractionQuery({{"組]番", "]", "", FieldClass::Text}, {"x\"y", "a", "", FieldClass::Text}});
  const Result<RosterTable> result = QueryWorkDatabase(path, statement);
  ASSERT_TRUE(result) << statement.toStdString();
  ASSERT_EQ(result->Rows.size(), 1);
  EXPECT_EQ(result->Rows.first().first(), "1]組");
}

}  // namespace
}  // namespace tovami

/*
 * Checks how the conditions typed for each field become a SELECT on SepkamiTbl, and how number and
 * date texts are read on the way. Each row carries one text for the AND group and one for the OR
 * group. The expected SQL is compared letter for letter, so blanks and brackets count as well.
 */
#include "namelist/extract/extraction_query.h"

#include <gtest/gtest.h>

namespace tovami {
namespace {

// Takes the field class before the texts, unlike ConditionRow itself, so that the OR text can be
// left out.
ConditionRow Row(const char* field, FieldClass fieldClass, const char* andText, const char* orText = "") {
  return {QString::fromUtf8(field), QString::fromUtf8(andText), QString::fromUtf8(orText), fieldClass};
}

TEST(ExtractionQuery, WritesTheExampleConditionsAsTheDialogExplainsThem) {
  // The fields in table order: 性別, 住所 text, 学年, 年齢 number.
  const std::vector<ConditionRow> split = {
      Row("性別", FieldClass::Text, "男"), Row("学年", FieldClass::Number, "<>5"),
      Row("年齢", FieldClass::Number, "", ">=11"), Row("住所", FieldClass::Text, "<>世田谷")};
  // The OR terms come first, then the AND terms as one bracketed group in row order. Here 年齢
  // stands alone in front although it is the third row.
  EXPECT_EQ(BuildExtractionQuery(split).toStdString(),
            "SELECT * FROM SepkamiTbl WHERE (([年齢]>= 11)) OR ((InStr(1,[性別], '男') <> 0) AND "
            "([学年]<> 5) AND (InStr(1,[住所],  '世田谷') = 0))");

  const std::vector<ConditionRow> allAnd = {
      Row("性別", FieldClass::Text, "男"), Row("学年", FieldClass::Number, "<>5"),
      Row("年齢", FieldClass::Number, ">=11"), Row("住所", FieldClass::Text, "<>世田谷")};
  EXPECT_EQ(BuildExtractionQuery(allAnd).toStdString(),
            "SELECT * FROM SepkamiTbl WHERE ((InStr(1,[性別], '男') <> 0) AND ([学年]<> 5) AND "
            "([年齢]>= 11) AND (InStr(1,[住所],  '世田谷') = 0))");

  const std::vector<ConditionRow> onlyOr = {Row("学年", FieldClass::Number, "", "=5"),
                                            Row("年齢", FieldClass::Number, "", "11")};
  EXPECT_EQ(BuildExtractionQuery(onlyOr).toStdString(),
            "SELECT * FROM SepkamiTbl WHERE (([学年]= 5) OR ([年齢]= 11))");

  // A row with both texts empty adds no term, and without terms the WHERE goes too.
  EXPECT_EQ(BuildExtractionQuery({Row("学年", FieldClass::Number, "")}).toStdString(),
            "SELECT * FROM SepkamiTbl");
}

TEST(ExtractionQuery, KeepsNamesAndTextsInsideTheirBracketsAndQuotes) {
  // A closing bracket in a name and a quote in a text are doubled, since a single one would end
  // the name or the literal early.
  EXPECT_EQ(BuildConditionTerm("a]b", "x", FieldClass::Text).toStdString(), "(InStr(1,[a]]b], 'x') <> 0)");
  EXPECT_EQ(BuildConditionTerm("氏名", "O'Neil", FieldClass::Text).toStdString(),
            "(InStr(1,[氏名], 'O''Neil') <> 0)");
  EXPECT_EQ(BuildConditionTerm("氏名", "<>", FieldClass::Text).toStdString(), "(InStr(1,[氏名],  '') = 0)");
  EXPECT_EQ(BuildConditionTerm("氏名", "><男", FieldClass::Text).toStdString(),
            "(InStr(1,[氏名],  '男') = 0)");
  // A text field knows no comparison: ">=5" is searched for as it stands.
  EXPECT_EQ(BuildConditionTerm("氏名", ">=5", FieldClass::Text).toStdString(),
            "(InStr(1,[氏名], '>=5') <> 0)");
}

TEST(ExtractionQuery, ReadsNumberConditions) {
  struct Case {
    const char* condition;
    const char* op;
    int value;
  };
  // Halves go to the even neighbour: 3.5 becomes 4 but 2.5 becomes 2. The operator must be the
  // very first character, so the blank in " >=11" leaves "=" with 0. Text that is no number, or
  // one too large for an int, also gives 0, while full-width digits are read.
  for (const Case& c :
       {Case{"11", "= ", 11}, Case{"><5", "<> ", 5}, Case{"<=3.5", "<= ", 4}, Case{">2.5", "> ", 2},
        Case{"abc", "= ", 0}, Case{">=", ">= ", 0}, Case{" >=11", "= ", 0}, Case{"=３", "= ", 3},
        Case{"99999999999", "= ", 0}, Case{"<>-7", "<> ", -7}}) {
    const NumberCondition parsed = ParseNumberCondition(QString::fromUtf8(c.condition));
    EXPECT_EQ(parsed.Operator.toStdString(), c.op) << c.condition;
    EXPECT_EQ(parsed.Value, c.value) << c.condition;
  }
}

TEST(ExtractionQuery, ReadsDateConditionsKeepingAYearTypedInFull) {
  // A fixed day keeps the results steady: "4/2" takes its year from it, and the two-digit years 25
  // and 45 become 2025 and 1945.
  const QDate today(2024, 6, 1);
  struct Case {
    const char* text;
    QDate date;
  };
  for (const Case& c : {Case{"1925/4/2", {1925, 4, 2}}, Case{"2011-04-02", {2011, 4, 2}},
                        Case{"25/4/2", {2025, 4, 2}}, Case{"45/4/2", {1945, 4, 2}},
                        Case{"2011年4月2日", {2011, 4, 2}}, Case{"４/２/１９２５", {1925, 4, 2}},
                        Case{"2011/04/02 10:30", {2011, 4, 2}}, Case{"4/2", {2024, 4, 2}}}) {
    EXPECT_EQ(ReadDate(QString::fromUtf8(c.text), today), std::optional<QDate>(c.date)) << c.text;
  }
  EXPECT_FALSE(ReadDate(u"そのうち", today));
  EXPECT_FALSE(ReadDate(u"2011/2/30", today));

  // BuildConditionTerm is given no day to count from, so these dates carry four-digit years and do
  // not depend on the clock.
  EXPECT_EQ(BuildConditionTerm("生年月日", ">=1925/4/2", FieldClass::Date).toStdString(),
            "([生年月日]>=#1925/04/02#)");
  EXPECT_EQ(BuildConditionTerm("生年月日", "1925/4/2 9:00", FieldClass::Date).toStdString(),
            "([生年月日] =#1925/04/02#)");
  // A date that cannot be read does not drop the term: it is compared with 1899/12/30, and "><" is
  // still written as "<>".
  EXPECT_EQ(BuildConditionTerm("生年月日", "><いつか", FieldClass::Date).toStdString(),
            "([生年月日]<>#1899/12/30#)");
}

}  // namespace
}  // namespace tovami

/*
 * Checks that class lists in workbooks, Access databases and text files read as tables of named,
 * typed columns whose cells are texts as a user would see them. For the files described in an
 * expected.json, ExpectRoster lists the tables, reads each one and hands it to ExpectTable, which
 * compares it with the JSON through Shown and KindNamed. Other tests state their values in place,
 * or feed damaged and endless files under a time limit and look at the reason given. The last ones
 * call the text parser, the value formatting and the encoding of tables directly, without a file.
 */
#include "formats/roster.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "formats/roster_values.h"
#include "formats/shift_jis.h"
#include "support/printers.h"
#include "support/samples.h"

namespace tovami {
namespace {

// The unnamed namespace keeps this helper apart from others of the same name in the test program.
// The file is closed on return, before a reader opens it.
void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// A value of expected.json as the table shows it: Null empty, yes and no -1 and 0, ISO dates with slashes.
QString Shown(const QJsonValue& value) {
  if (value.isNull()) return {};
  if (value.isBool()) return value.toBool() ? "-1" : "0";
  // toInteger gives 0 for a number with a fraction, so expected.json has to hold such a value as a
  // string.
  if (value.isDouble()) return QString::number(value.toInteger());
  // The pattern is anchored to the whole text, so 2011-04-02 becomes 2011/04/02 while a postal
  // code such as 060-0001 keeps its hyphen. Being static, it is compiled once.
  static const QRegularExpression isoDate(R"(^(\d{4})-(\d{2})-(\d{2})$)");
  const QString text = value.toString();
  return isoDate.match(text).hasMatch() ? QString(text).replace('-', '/') : text;
}

// Several type names stand for one kind. A name not listed here counts as text, so a misspelt type
// shows up as a mismatch on a column of another kind.
RosterColumnKind KindNamed(const QString& type) {
  if (type == "number" || type == "integer" || type == "long") return RosterColumnKind::Number;
  if (type == "date") return RosterColumnKind::Date;
  if (type == "boolean" || type == "yesno") return RosterColumnKind::YesNo;
  return RosterColumnKind::Text;
}

void ExpectTable(const RosterTable& table, const QJsonObject& expected) {
  SCOPED_TRACE(table.Name.toStdString());
  const QJsonArray fields = expected["fields"].toArray();
  const QJsonArray types = expected["types"].toArray();
  // Stops here on a different count, since the loop indexes both lists by the same number.
  ASSERT_EQ(table.Columns.size(), fields.size());
  for (qsizetype i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(table.Columns[i].Name, fields[i].toString());
    // Types are optional in expected.json; without them only the names are checked.
    if (!types.isEmpty()) {
      EXPECT_EQ(table.Columns[i].Kind, KindNamed(types[i].toString())) << i;
    }
  }
  const QJsonArray rows = expected["rows"].toArray();
  ASSERT_EQ(table.Rows.size(), rows.size());
  for (qsizetype row = 0; row < rows.size(); ++row) {
    QStringList shown;
    for (const QJsonValue value : rows[row].toArray()) shown << Shown(value);
    // Rows are compared whole, so a missing or an extra cell fails as well as a wrong one.
    EXPECT_EQ(table.Rows[row], shown) << "row " << row;
  }
}

// Every table of the roster reads as its entry in the folder's expected.json says.
void ExpectRoster(const QString& folder, const QString& name) {
  SCOPED_TRACE(name.toStdString());
  const QJsonObject expected =
      QJsonDocument::fromJson(FileBytes(folder + "/expected.json")).object()[name].toObject();
  // A name that expected.json lacks gives an empty object. Without this check a misspelt name
  // would be compared with nothing.
  ASSERT_FALSE(expected.isEmpty());
  const QString path = folder + '/' + name;
  const Result<QStringList> names = ListRosterTables(path);
  ASSERT_TRUE(names) << names.Error().Reason.toStdString();
  // Entries with several tables hold them under "tables"; an entry without that key is itself the
  // description of the single table.
  if (!expected.contains("tables")) {
    // A text file is its one table.
    ASSERT_EQ(*names, QStringList{name});
    const Result<RosterTable> table = ReadRosterTable(path, name);
    ASSERT_TRUE(table) << table.Error().Reason.toStdString();
    ExpectTable(*table, expected);
    return;
  }
  QStringList listed;
  for (const QJsonValue table : expected["tables"].toArray()) listed << table["name"].toString();
  // The order of the tables counts too, not just their names.
  EXPECT_EQ(*names, listed);
  // The values of "not_listed" are lists of names that must stay out of the listing.
  for (const QJsonValue hidden : expected["not_listed"].toObject())
    for (const QJsonValue table : hidden.toArray()) EXPECT_FALSE(names->contains(table.toString()));
  for (const QJsonValue table : expected["tables"].toArray()) {
    const Result<RosterTable> read = ReadRosterTable(path, table["name"].toString());
    ASSERT_TRUE(read) << read.Error().Reason.toStdString();
    ExpectTable(*read, table.toObject());
  }
}

TEST(Rosters, ReadAsTheirExpectedValues) {
  // grades-and-codes.xls: numbers shown by their formats, as Calc wrote them (3年, 060-0001, 090-1234-5678).
  for (const char* name : {"class.xls", "grades-and-codes.xls", "class-sjis.csv", "class-utf8.csv"})
    ExpectRoster(SamplePath("rosters"), name);
}

TEST(Rosters, AccessDatabasesReadAsTheirExpectedValues) {
  const QString folder = ExtraSamplePath("");
  // The extra folder's path ends in a slash, which is taken off because ExpectRoster adds its own.
  if (folder.isEmpty()) GTEST_SKIP() << "TOVAMI_EXTRA_SAMPLES is not set";
  // Null and empty memos, a whole long memo, 𠮷, a date of 1895 and a table named with "+".
  for (const char* name : {"class.mdb", "club.mdb"}) ExpectRoster(folder.chopped(1), name);
}

TEST(Rosters, RealWorkbooksKeepTheirValues) {
  const QString folder = ExtraSamplePath("");
  if (folder.isEmpty()) GTEST_SKIP() << "TOVAMI_EXTRA_SAMPLES is not set";
  // Values checked cell by cell against another reader; here a few that once went wrong.
  const Result<QStringList> sheets = ListRosterTables(folder + "Test95J.xls");
  ASSERT_TRUE(sheets) << sheets.Error().Reason.toStdString();
  // The Japanese sheet name shows that the code page was applied to names.
  EXPECT_EQ(*sheets, QStringList({"Sheet1-ASC", "漢字名"}));  // BIFF5 in code page 932
  const Result<RosterTable> prices =
      ReadRosterTable(folder + "empty-continue.xls", "Weekly Prices with taxes");
  ASSERT_TRUE(prices) << prices.Error().Reason.toStdString();
  EXPECT_GT(prices->Rows.size(), 50);
  // A column without a heading is named after its position, here the first.
  EXPECT_EQ(prices->Columns[0].Name, "F1");
}

// The first column of a sheet, its heading first.
QStringList FirstColumn(const RosterTable& table) {
  // value(0) gives an empty entry where a table has no columns or a row no cells, so such a table
  // fails the comparison instead of stopping the program.
  QStringList values{table.Columns.value(0).Name};
  for (const QStringList& row : table.Rows) values << row.value(0);
  return values;
}

TEST(Rosters, WorkbooksThatOtherProgramsReadAreRead) {
  const QString folder = ExtraSamplePath("");
  if (folder.isEmpty()) GTEST_SKIP() << "TOVAMI_EXTRA_SAMPLES is not set";
  struct Sample {
    const char* File;
    const char* Sheet;
    QStringList Column;  // the first column as the spreadsheet shows it, heading first
  };
  // An empty Column means that only the listing and a successful read are checked in the loop. The
  // first sample's heading is checked after it, through samples[0], so that sample has to stay
  // first.
  const QList<Sample> samples{
      // A stream named "BOOK"; Excel's default key ("VelvetSweatshop"); a header whose counts are wrong.
      {"BOOK_in_capitals.xls", "301. exposures by cpty and agreement_301_NTTX_EXCEL.rpt", {}},
      {"TestExcel_2040.xls", "Sheet1", {"Name", "Kathiravan"}},
      {"ExcelLibrary_newdoc.xls", "First Sheet", {"F1", "9999999", "", "32,764.50", ""}},
      // Formats built on General are numbers, whatever their colours and conditions.
      {"NumberFormatCondition.xls",
       "Sheet1",
       {"50", "26", "25", "1", "0", "-1", "-25", "-26", "-50", "foo", "bar", "baz", "qux"}},
  };
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.File);
    const Result<QStringList> sheets = ListRosterTables(folder + sample.File);
    ASSERT_TRUE(sheets) << sheets.Error().Reason.toStdString();
    EXPECT_TRUE(sheets->contains(sample.Sheet));
    const Result<RosterTable> table = ReadRosterTable(folder + sample.File, sample.Sheet);
    ASSERT_TRUE(table) << table.Error().Reason.toStdString();
    if (!sample.Column.isEmpty()) {
      EXPECT_EQ(FirstColumn(*table), sample.Column);
    }
  }
  const Result<RosterTable> capitals = ReadRosterTable(folder + "BOOK_in_capitals.xls", samples[0].Sheet);
  EXPECT_EQ(capitals->Columns.value(0).Name, "301. Exposures by Counterparty and Agreement Detail");
  const Result<RosterTable> locked = ReadRosterTable(folder + "TestExcel_2040.xls", "Sheet1");
  EXPECT_EQ(locked->Rows.value(0), QStringList({"Kathiravan", "100", "M.S"}));

  // Zero padding, literal text and sections with their own signs, in an Excel 95 workbook.
  const Result<RosterTable> formats = ReadRosterTable(folder + "number_format.xls", "2011");
  ASSERT_TRUE(formats) << formats.Error().Reason.toStdString();
  QStringList shown;
  // The cells of all rows go into one list, as the check is that each text appears, wherever it
  // stands.
  for (const QStringList& row : formats->Rows) shown += row;
  for (const char* text : {"00000-0001", "000-00-0001", "-00123", "--123", "(1)"})
    EXPECT_TRUE(shown.contains(text)) << text;
}

TEST(Rosters, DamagedEncryptedAndEndlessFilesFailInBoundedTime) {
  QTemporaryDir folder;
  const QByteArray workbook = FileBytes(SamplePath("rosters/class.xls"));
  ASSERT_FALSE(workbook.isEmpty());
  // Nothing at all, little more than the 512-byte header of the container, half of the file, and
  // the signature of a zip archive before plain text.
  QList<QByteArray> damaged{QByteArray(), workbook.left(600), workbook.left(workbook.size() / 2),
                            "PK\3\4 not a workbook"};
  // A fixed seed gives the same damage on every run, so a failure can be repeated.
  QRandomGenerator random(7);
  // Each copy gets up to 40 changed bytes. The first 512 stay as they were, so the file is still
  // taken for a workbook and the damage is met deeper in the reader.
  for (int copy = 0; copy < 12; ++copy) {
    QByteArray bytes = workbook;
    for (int flip = 0; flip < 40; ++flip)
      bytes[random.bounded(qsizetype{512}, bytes.size())] = char(random.bounded(256));
    damaged << bytes;
  }
  // The reader gets 3 seconds and the check below allows 5, which leaves time to start and stop
  // it.
  const ReaderLimits limits{.TimeLimitMs = 3000};
  for (qsizetype i = 0; i < damaged.size(); ++i) {
    const QString path = folder.filePath(QString("damaged%1.xls").arg(i));
    Write(path, damaged[i]);
    QElapsedTimer clock;
    clock.start();
    // Either a table or a failure with a reason; never a hang or a crash of the program.
    const Result<RosterTable> table = ReadRosterTable(path, "名簿", limits);
    if (!table) {
      // The program's own short reason, without what the libraries write.
      const QString reason = table.Error().Reason;
      EXPECT_TRUE(reason.startsWith(QString("名簿「damaged%1.xls」を読めませんでした。").arg(i))) << i;
      EXPECT_FALSE(reason.contains("WARNING") || reason.contains('\n')) << reason.toStdString();
    }
    EXPECT_LT(clock.elapsed(), 5000) << i;
  }
  // The loop accepts a table from a damaged file, but the first file is empty and has to fail.
  EXPECT_FALSE(ReadRosterTable(folder.filePath("damaged0.xls"), "名簿", limits));

  const QString extra = ExtraSamplePath("");
  // A plain return keeps the result of the checks above; GTEST_SKIP would report the whole test as
  // skipped.
  if (extra.isEmpty()) return;
  const Result<QStringList> locked = ListRosterTables(extra + "password.xls", limits);
  ASSERT_FALSE(locked);
  EXPECT_EQ(locked.Error().Reason, "名簿「password.xls」を読めませんでした。パスワードで保護されています。");
  const Result<QStringList> invalid = ListRosterTables(extra + "Test_git_issue_382_oom.xls", limits);
  ASSERT_FALSE(invalid);
  EXPECT_EQ(invalid.Error().Reason,
            "名簿「Test_git_issue_382_oom.xls」を読めませんでした。ファイルが壊れています。");
  QElapsedTimer clock;
  clock.start();
  // The file would keep the reader busy without end, so the failure has to come from the time
  // limit of 2 seconds.
  EXPECT_FALSE(ListRosterTables(extra + "never-ends.mdb", {.TimeLimitMs = 2000}));
  EXPECT_LT(clock.elapsed(), 4000);
}

TEST(Rosters, KindIsToldByTheEndingAndMissingFilesAreNamed) {
  QTemporaryDir folder;
  Write(folder.filePath("名簿.CSV"), "氏名,電話\n山田,0123\n");
  const Result<QStringList> names = ListRosterTables(folder.filePath("名簿.CSV"));
  ASSERT_TRUE(names);
  // A text file has no table names of its own, so its file name serves, with the letter case kept.
  EXPECT_EQ(*names, QStringList{"名簿.CSV"});
  EXPECT_TRUE(IsRosterFileName("a.MdE") && IsRosterFileName("a.Txt") && !IsRosterFileName("a.xlsx"));
  // No a.docx was written to the folder, yet the reason is the kind and not the absence: the
  // ending is judged first.
  EXPECT_EQ(ReadRosterTable(folder.filePath("a.docx"), "").Error().Reason,
            "名簿「a.docx」を読めませんでした。この種類のファイルは名簿として読めません。");
  EXPECT_EQ(ListRosterTables(folder.filePath("none.mdb")).Error().Reason,
            "名簿「none.mdb」を読めませんでした。ファイルがありません。");
}

TEST(Rosters, AnEmptySheetIsNamedBesideItsFilledOnes) {
  const QString path = SamplePath("rosters/empty-sheet.xls");
  const Result<QStringList> sheets = ListRosterTables(path);
  ASSERT_TRUE(sheets) << sheets.Error().Reason.toStdString();
  EXPECT_EQ(*sheets, QStringList({u"一組"_qs, u"空のシート"_qs}));
  EXPECT_TRUE(ReadRosterTable(path, u"一組"_qs));
  // The empty sheet stays in the list, and the failure on reading it names the sheet as well as
  // the file.
  EXPECT_EQ(ReadRosterTable(path, u"空のシート"_qs).Error().Reason,
            u"名簿「empty-sheet.xls」を読めませんでした。シート「空のシート」は空です。"_qs);
}

// One text file given as bytes, with the headings and the rows it must split into. The title names
// the case in a failure message.
struct TextCase {
  const char* Title;
  QByteArray Bytes;
  QStringList Names;
  QList<QStringList> Rows;
};

// ParseTextRoster works out the separator and the encoding from the bytes alone. In the headings
// case, "電話,,電話" gives F2 for the empty second heading and 電話3 for the repeated third, each
// numbered by position. The record 1,2,3,4 adds a fourth column, F4, and the record 1 is padded
// with empty cells to that width.
TEST(TextRosters, SplitFieldsAsSpreadsheetsWriteThem) {
  const QList<TextCase> cases{
      {"quotes hold commas, quotes and line breaks",
       "氏名,備考\r\n\"山田, 一郎\",\"愛称は \"\"ヤマ\"\"\"\r\n青木,\"昼は不在\r\n夜に連絡\"\r\n",
       {"氏名", "備考"},
       {{"山田, 一郎", "愛称は \"ヤマ\""}, {"青木", "昼は不在\r\n夜に連絡"}}},
      {"tabs when the first line says so",
       "氏名\t住所\n山田\t東町1-1, 2F\n",
       {"氏名", "住所"},
       {{"山田", "東町1-1, 2F"}}},
      {"a byte-order mark and blank lines go", "\xEF\xBB\xBF氏名\n\n山田\n\n", {"氏名"}, {{"山田"}}},
      {"Shift-JIS", EncodeShiftJis(u"氏名,電話\n髙橋①,000\n"), {"氏名", "電話"}, {{"髙橋①", "000"}}},
      {"empty and repeated headings, short and long records",
       "電話,,電話\n1\n1,2,3,4\n",
       {"電話", "F2", "電話3", "F4"},
       {{"1", "", "", ""}, {"1", "2", "3", "4"}}},
      {"a quote inside a field is a character; the last line may lack its break",
       "名,印\n5\"角,\"x\"y",
       {"名", "印"},
       {{"5\"角", "xy"}}},
  };
  for (const TextCase& test : cases) {
    SCOPED_TRACE(test.Title);
    const Result<RosterTable> table = ParseTextRoster(test.Bytes, "t.csv");
    ASSERT_TRUE(table) << table.Error().Reason.toStdString();
    QStringList names;
    for (const RosterColumn& column : table->Columns) names << column.Name;
    EXPECT_EQ(names, test.Names);
    EXPECT_EQ(table->Rows, test.Rows);
  }
  // Blank lines are dropped, so nothing is left to serve as the heading line.
  EXPECT_FALSE(ParseTextRoster("\r\n\r\n", "t.csv"));
}

TEST(TextRosters, RefuseATableTooLargeToHoldPaddedToItsWidestRecord) {
  // 13 kB that would make 20 million cells: a heading line of 5,000 commas over 4,000 one-letter lines (the
  // first such file, of 40 kB, took more than 2 GB).
  const QByteArray wide = QByteArray(5000, ',') + "\n" + QByteArray("a\n").repeated(4000);
  const Result<RosterTable> table = ParseTextRoster(wide, "t.csv");
  ASSERT_FALSE(table);
  EXPECT_EQ(table.Error().Reason, "ファイルの行と列が多すぎます。");
  // As wide, but with few records, still reads.
  EXPECT_TRUE(ParseTextRoster(QByteArray(5000, ',') + "\na\n", "t.csv"));
}

TEST(TextRosters, ColumnsAreNumbersOrDatesOnlyWhenAllTheirValuesAre) {
  // The empty cells in the first column do not stop it from being a number. The telephone number
  // keeps its leading zero as text, 2010/2/30 is not a day of the calendar and makes its whole
  // column text, and a column with no values is text as well.
  const Result<RosterTable> table = ParseTextRoster(
      "学年,電話,誕生日,混在,空,小数\n1,0312345678,2011/4/2,1,,-0.5\n,0,2009-05-09,2011/4/2,,12\n3,,2010/2/"
      "30,x,,0\n",
      "t.txt");
  ASSERT_TRUE(table);
  const QList<RosterColumnKind> kinds{RosterColumnKind::Number, RosterColumnKind::Text,
                                      RosterColumnKind::Text,   RosterColumnKind::Text,
                                      RosterColumnKind::Text,   RosterColumnKind::Number};
  for (qsizetype i = 0; i < kinds.size(); ++i) EXPECT_EQ(table->Columns[i].Kind, kinds[i]) << i;
  // Both ways of writing a date may be mixed in one column, and the blank is passed over.
  EXPECT_EQ(KindOfTexts({{"2011/4/2"}, {"2009-05-09"}, {""}}, 0), RosterColumnKind::Date);
}

TEST(RosterValues, ReadAsTheUserSeesThem) {
  // Ten digits come out in full, without an exponent, as a telephone number kept as a number
  // needs.
  EXPECT_EQ(FormatRosterNumber(9012345678.0), "9012345678");
  EXPECT_EQ(FormatRosterNumber(13.0), "13");
  EXPECT_EQ(FormatRosterNumber(-2.5), "-2.5");
  // The sum is slightly more than 0.3 in binary, and the noise in the last digits must not show.
  EXPECT_EQ(FormatRosterNumber(0.1 + 0.2), "0.3");
  // Day 0 is 1899-12-30. A whole number shows the date alone, and a fraction adds the time: half a
  // day is 12:00:00.
  EXPECT_EQ(FormatRosterDate(40635), "2011/04/02");
  EXPECT_EQ(FormatRosterDate(40635.5), "2011/04/02 12:00:00");
  // With no whole days, only the time is shown.
  EXPECT_EQ(FormatRosterDate(0.75), "18:00:00");
  // Before 1899-12-30 the whole days count back and the fraction forward.
  EXPECT_EQ(FormatRosterDate(-1659), "1895/06/15");
  // The whole part, -1, gives 1899/12/29, and the quarter still counts forward from midnight to
  // 6:00. The hour has no leading zero.
  EXPECT_EQ(FormatRosterDate(-1.25), "1899/12/29 6:00:00");
}

TEST(RosterValues, CrossFromTheReaderWhole) {
  // The cells hold what an encoding could lose: a character beyond 16 bits, a line break, an empty
  // text and a "+" in the name.
  const RosterTable table{"会員+OB",
                          {{"氏名", RosterColumnKind::Text}, {"会費済", RosterColumnKind::YesNo}},
                          {{"𠮷田\r\n", "-1"}, {"", "0"}}};
  const Result<RosterTable> back = DecodeRosterTable(EncodeRosterTable(table));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Name, table.Name);
  EXPECT_EQ(back->Rows, table.Rows);
  EXPECT_EQ(back->Columns[1].Kind, RosterColumnKind::YesNo);
  // A row with two cells under one column is refused, so a decoded table has no row wider than its
  // columns.
  EXPECT_FALSE(DecodeRosterTable("{\"columns\":[{\"name\":\"a\"}],\"rows\":[[\"1\",\"2\"]]}"));
  EXPECT_EQ(*DecodeRosterTableNames(EncodeRosterTableNames({"名簿", "町内会"})),
            QStringList({"名簿", "町内会"}));
}

}  // namespace
}  // namespace tovami

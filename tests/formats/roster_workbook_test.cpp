// Workbooks made here record by record, for what the sample workbooks do not show.

#include <gsf/gsf.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "formats/roster.h"
#include "support/printers.h"

namespace tovami {
namespace {

QByteArray Words(std::initializer_list<quint16> words) {
  QByteArray bytes;
  for (const quint16 word : words) bytes.append(char(word & 0xFF)).append(char(word >> 8));
  return bytes;
}

QByteArray Double(double value) { return QByteArray(reinterpret_cast<const char*>(&value), 8); }

void Append(QByteArray& stream, quint16 type, const QByteArray& data) {
  stream += Words({type, static_cast<quint16>(data.size())}) + data;
}

QByteArray Wide(const QString& text) {
  return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// A custom format with a two-byte length and 8-bit characters.
QByteArray Format(quint16 number, const QByteArray& code) {
  return Words({number, static_cast<quint16>(code.size())}) + QByteArray(1, '\0') + code;
}

// A custom format with 16-bit characters.
QByteArray WideFormat(quint16 number, const QString& code) {
  return Words({number, static_cast<quint16>(code.size())}) + QByteArray(1, 1) + Wide(code);
}

QByteArray Xf(quint16 format) { return Words({0, format}) + QByteArray(16, '\0'); }

QByteArray Cell(quint16 row, quint16 column, quint16 xf) { return Words({row, column, xf}); }

// The global records end; the offset of the first sheet is written into its BOUNDSHEET at `offsetAt`.
void EndGlobals(QByteArray& book, qsizetype offsetAt) {
  Append(book, 0x000A, {});
  qToLittleEndian<quint32>(static_cast<quint32>(book.size()), book.data() + offsetAt);
}

void WriteWorkbook(const QString& path, const QByteArray& stream, const char* streamName = "Workbook") {
  gsf_init();
  GsfOutput* file = gsf_output_stdio_new(QFile::encodeName(path).constData(), nullptr);
  ASSERT_TRUE(file);
  GsfOutfile* container = gsf_outfile_msole_new(file);
  GsfOutput* workbook = gsf_outfile_new_child(container, streamName, FALSE);
  gsf_output_write(workbook, static_cast<size_t>(stream.size()),
                   reinterpret_cast<const guint8*>(stream.data()));
  gsf_output_close(workbook);
  g_object_unref(workbook);
  gsf_output_close(GSF_OUTPUT(container));
  g_object_unref(container);
  g_object_unref(file);
}

TEST(WorkbookRosters, ReadDatesFormatsSharedStringsAndCachedResults) {
  QByteArray book;
  Append(book, 0x0809, Words({0x0600, 5, 0, 0, 0, 0, 0, 0}));
  Append(book, 0x0022, Words({1}));  // the 1904 date system
  Append(book, 0x041E, Format(164, "[$-411]ggge\"年\"m\"月\"d\"日\""));
  Append(book, 0x041E, Format(165, "0000000000"));
  Append(book, 0x041E, Format(166, "0.00E+00"));
  Append(book, 0x00E0, Xf(0));    // 0: general
  Append(book, 0x00E0, Xf(164));  // 1: an era date
  Append(book, 0x00E0, Xf(165));  // 2: ten digits
  Append(book, 0x00E0, Xf(14));   // 3: the built-in date
  Append(book, 0x00E0, Xf(166));  // 4: scientific, no date
  const qsizetype offsetAt = book.size() + 4;
  Append(book, 0x0085,
         QByteArray(4, '\0') + Words({0}) + QByteArray("\x02\x01", 2) + Wide(QStringLiteral("名簿")));
  // Shared strings: the second is cut by a CONTINUE that switches from 16-bit to 8-bit characters, and an
  // empty CONTINUE follows.
  Append(book, 0x00FC,
         Words({3, 0, 3, 0}) + Words({2}) + QByteArray(1, 1) + Wide(QStringLiteral("氏名")) + Words({5}) +
             QByteArray(1, 1) + Wide(QStringLiteral("山田")));
  Append(book, 0x003C, QByteArray(1, 0) + "Bob" + Words({2}) + QByteArray(1, 0) + "TL");
  Append(book, 0x003C, {});
  Append(book, 0x000A, {});
  qToLittleEndian<quint32>(static_cast<quint32>(book.size()), book.data() + offsetAt);

  const auto cell = [](quint16 row, quint16 column, quint16 xf) { return Words({row, column, xf}); };
  Append(book, 0x0809, Words({0x0600, 0x10, 0, 0, 0, 0, 0, 0}));
  Append(book, 0x00FD, cell(1, 1, 0) + Words({0, 0}));                         // B2 氏名
  Append(book, 0x00FD, cell(1, 2, 0) + Words({2, 0}));                         // C2 TL
  Append(book, 0x0204, cell(1, 3, 0) + Words({2}) + QByteArray(1, 0) + "TL");  // D2 repeated
  Append(book, 0x0204, cell(1, 5, 0) + Words({2}) + QByteArray(1, 0) + "OK");  // F2, E2 left empty
  Append(book, 0x00FD, cell(2, 1, 0) + Words({1, 0}));                         // B3 山田Bob
  Append(book, 0x0203, cell(2, 2, 2) + Double(312345678));                     // C3 0312345678
  Append(book, 0x0203, cell(2, 3, 1) + Double(39173));                         // D3 2011/04/02 in 1904 days
  Append(book, 0x0006, cell(2, 4, 4) + Double(1.5e10) + QByteArray(6, '\0'));  // E3 a formula's number
  Append(book, 0x0205, cell(2, 5, 0) + QByteArray("\x01\x00", 2));             // F3 TRUE
  Append(book, 0x0006,
         cell(3, 1, 0) + QByteArray("\x00\x00\x00\x00\x00\x00\xFF\xFF", 8) + QByteArray(6, '\0'));
  Append(book, 0x0207, Words({4}) + QByteArray(1, 0) + "calc");  // B4 a formula's text
  Append(book, 0x027E, cell(3, 3, 3) + Words({0, 0}));  // D4 an RK of 0 with a date format: 1904/01/01
  Append(book, 0x0006,
         cell(3, 5, 0) + QByteArray("\x01\x00\x00\x00\x00\x00\xFF\xFF", 8) + QByteArray(6, '\0'));
  Append(book, 0x000A, {});

  QTemporaryDir folder;
  const QString path = folder.filePath("book.xls");
  WriteWorkbook(path, book);
  const Result<RosterTable> table = ReadRosterTable(path, "名簿");
  ASSERT_TRUE(table) << table.Error().Reason.toStdString();
  QStringList names;
  for (const RosterColumn& column : table->Columns) names << column.Name;
  EXPECT_EQ(names, QStringList({"氏名", "TL", "TL3", "F4", "OK"}));
  EXPECT_EQ(table->Rows, QList<QStringList>({{"山田Bob", "0312345678", "2011/04/02", "1.50E+10", "-1"},
                                             {"calc", "", "1904/01/01", "", "0"}}));
  EXPECT_EQ(table->Columns[1].Kind, RosterColumnKind::Text);  // kept with its leading zero
  EXPECT_EQ(table->Columns[2].Kind, RosterColumnKind::Date);
  EXPECT_EQ(table->Columns[3].Kind, RosterColumnKind::Text);  // shown as Excel shows it
  EXPECT_EQ(table->Columns[4].Kind, RosterColumnKind::YesNo);

  // Encrypted: FILEPASS among the global records.
  QByteArray locked = book;
  locked.insert(20, Words({0x002F, 2}) + Words({0}));
  WriteWorkbook(path, locked);
  EXPECT_EQ(ListRosterTables(path).Error().Reason,
            "名簿「book.xls」を読めませんでした。パスワードで保護されています。");
}

struct ShownCase {
  const char* Code;
  double Value;
  QString Shown;  // as Excel shows the cell; a date in the form of every date
};

TEST(WorkbookRosters, NumbersComeInAsTheirFormatsShowThem) {
  const QList<ShownCase> cases{
      // General with text or a colour is a number, not a date.
      {"General\"年\"", 3, u"3年"_qs},
      {"G/標準\"年\"", 3, u"3年"_qs},
      {"\"第\"General\"回\"", 12, u"第12回"_qs},
      {"[DBNum1]General", 123, u"百二十三"_qs},
      {"[DBNum1]General", 20305, u"二万三百五"_qs},
      {"[Blue]General", -42.5, "-42.5"},
      {"[$-1010409]General", 7, "7"},
      // Codes and telephone numbers keep their zeros.
      {"000-0000", 600001, "060-0001"},
      {"[<=999]000;[<=99999]000-00;000-0000", 600001, "060-0001"},
      {"[<=999]000;[<=99999]000-00;000-0000", 12345, "123-45"},
      {"[<=999]000;[<=99999]000-00;000-0000", 12, "012"},
      {"\"0\"##-####-####", 9012345678, "090-1234-5678"},
      {"0000000000", 312345678, "0312345678"},
      {"[<=9999999]###\\-####;\\(###\\)\\ ###\\-####", 5551234, "555-1234"},
      {"[<=9999999]###\\-####;\\(###\\)\\ ###\\-####", 3125551234, "(312) 555-1234"},
      // Separators, rounding, percent, scaling, scientific and fractions.
      {"#,##0", 1234567, "1,234,567"},
      {"#,##0.00", 2.675, "2.68"},
      {"0.0", -1.25, "-1.3"},
      {"#,##0,", 1234567, "1,235"},
      {"0.00%", 0.125, "12.50%"},
      {"0.00E+00", 12345, "1.23E+04"},
      {"##0.0E+0", 12345, "12.3E+3"},
      {"# ?/?", 1.25, "1 1/4"},
      {"# ?\?/?\?", 12345.6789, "12345 55/81"},
      {"# ?/16", 1.1875, "1 3/16"},
      {"0.##", 0.5, "0.5"},
      // Sections for negatives and zero, their own signs and texts.
      {"#,##0;(#,##0)", -1234, "(1,234)"},
      {"0;-0;\"なし\"", 0, u"なし"_qs},
      {"0_);\\(0\\)", -1.2, "(1)"},
      {"\"¥\"#,##0;\"¥\"-#,##0", -500, u"¥-500"_qs},
      {"[Red][=50]General;[Blue]000", 51, "051"},
      // Elapsed times are durations; dates are recognised by the section the value falls into.
      {"[h]:mm", 1.5, "36:00"},
      {"[mm]:ss", 0.0625, "90:00"},
      {"yyyy/m/d;;??", 40293, "2010/04/25"},
      {"[$-411]ggge\"年\"m\"月\"d\"日\";@", 40293.5, "2010/04/25 12:00:00"},
  };
  QByteArray book;
  Append(book, 0x0809, Words({0x0600, 5, 0, 0, 0, 0, 0, 0}));
  for (qsizetype i = 0; i < cases.size(); ++i)
    Append(book, 0x041E, WideFormat(static_cast<quint16>(164 + i), QString::fromUtf8(cases[i].Code)));
  Append(book, 0x00E0, Xf(0));
  Append(book, 0x00E0, Xf(2));  // "0.00"
  for (qsizetype i = 0; i < cases.size(); ++i) Append(book, 0x00E0, Xf(static_cast<quint16>(164 + i)));
  const qsizetype offsetAt = book.size() + 4;
  Append(book, 0x0085, QByteArray(4, '\0') + Words({0}) + QByteArray("\x02\x01", 2) + Wide(u"書式"_qs));
  EndGlobals(book, offsetAt);
  Append(book, 0x0809, Words({0x0600, 0x10, 0, 0, 0, 0, 0, 0}));
  for (quint16 column = 0; column < 3; ++column)
    Append(book, 0x0204,
           Cell(0, column, 0) + Words({1}) + QByteArray(1, 0) + QByteArray(1, char('A' + column)));
  for (qsizetype i = 0; i < cases.size(); ++i) {
    const auto row = static_cast<quint16>(1 + i);
    Append(book, 0x0203, Cell(row, 0, static_cast<quint16>(2 + i)) + Double(cases[i].Value));
    if (i < 3) {
      // Numbers that show as plain numbers keep a column of numbers, for the extraction's conditions.
      Append(book, 0x0203, Cell(row, 1, 0) + Double(i * 1.5));
      Append(book, 0x0203, Cell(row, 2, 1) + Double(i * -0.5));
    }
  }
  Append(book, 0x000A, {});

  QTemporaryDir folder;
  const QString path = folder.filePath("formats.xls");
  WriteWorkbook(path, book);
  const Result<RosterTable> table = ReadRosterTable(path, u"書式"_qs);
  ASSERT_TRUE(table) << table.Error().Reason.toStdString();
  ASSERT_EQ(table->Rows.size(), cases.size());
  for (qsizetype i = 0; i < cases.size(); ++i)
    EXPECT_EQ(table->Rows[i][0], cases[i].Shown) << cases[i].Code << " " << cases[i].Value;
  EXPECT_EQ(table->Columns[0].Kind, RosterColumnKind::Text);
  EXPECT_EQ(table->Columns[1].Kind, RosterColumnKind::Number);
  EXPECT_EQ(table->Columns[2].Kind, RosterColumnKind::Number);
  EXPECT_EQ(QStringList({table->Rows[2][1], table->Rows[2][2]}), QStringList({"3", "-1.00"}));
}

TEST(WorkbookRosters, Excel95TextsTakeTheirCodePageAndOlderFormulasKeepTheirRows) {
  // A BIFF5 workbook in a stream named in capitals, without a CODEPAGE record: its fonts say Shift-JIS.
  const QByteArray name = QByteArray("\x96\xbc\x95\xeb", 4);     // 名簿
  const QByteArray heading = QByteArray("\x8e\x81\x96\xbc", 4);  // 氏名
  const auto label = [](quint16 row, quint16 column, const QByteArray& text) {
    return Cell(row, column, 0) + Words({static_cast<quint16>(text.size())}) + text;
  };
  const auto build = [&](const QList<QByteArray>& globals, const QByteArray& text) {
    QByteArray book;
    Append(book, 0x0809, Words({0x0500, 5, 0, 0}));
    for (const QByteArray& record : globals) book += record;
    Append(book, 0x00E0, Xf(0));
    const qsizetype offsetAt = book.size() + 4;
    Append(book, 0x0085, QByteArray(4, '\0') + Words({0}) + QByteArray(1, char(name.size())) + name);
    EndGlobals(book, offsetAt);
    Append(book, 0x0809, Words({0x0500, 0x10, 0, 0}));
    Append(book, 0x0204, label(0, 0, heading));
    Append(book, 0x0204, label(0, 1, "No"));
    Append(book, 0x0204, label(1, 0, text));
    // The second row's only value is a formula's number in the record type of older writers.
    Append(book, 0x0406, Cell(2, 1, 0) + Double(7) + QByteArray(6, '\0'));
    Append(book, 0x000A, {});
    return book;
  };
  QByteArray font;
  Append(font, 0x0031,
         Words({200, 0, 0x7FFF, 400, 0, 0}) + QByteArray("\x80\x00", 2) + QByteArray(1, 3) + "MS P");
  QByteArray vietnamese;
  Append(vietnamese, 0x0042, Words({1258}));

  QTemporaryDir folder;
  const QString path = folder.filePath("excel95.xls");
  WriteWorkbook(path, build({font}, QByteArray("\x8e\x52\x93\x63", 4)), "BOOK");  // 山田
  const Result<RosterTable> japanese = ReadRosterTable(path, u"名簿"_qs);
  ASSERT_TRUE(japanese) << japanese.Error().Reason.toStdString();
  EXPECT_EQ(japanese->Columns[0].Name, u"氏名"_qs);
  EXPECT_EQ(japanese->Rows, QList<QStringList>({{u"山田"_qs, ""}, {"", "7"}}));

  // Code page 1258 holds back a letter that a tone mark may follow; the last one still comes in.
  const QByteArray hanoi = "H\xe0 N\xf4i Ha";
  WriteWorkbook(path, build({vietnamese, font}, hanoi), "Book");
  const Result<QStringList> sheets = ListRosterTables(path);
  ASSERT_TRUE(sheets) << sheets.Error().Reason.toStdString();
  const Result<RosterTable> latin = ReadRosterTable(path, sheets->value(0));
  ASSERT_TRUE(latin) << latin.Error().Reason.toStdString();
  EXPECT_EQ(latin->Rows.value(0).value(0), u"Hà Nôi Ha"_qs);
}

TEST(WorkbookRosters, SlightlyDamagedWorkbooksReadWhatTheyHold) {
  // Three sheets, of which the second's recorded position misses its records and the third has none.
  const auto sheetRecord = [](const QString& name) {
    return QByteArray(4, '\xFF') + Words({0}) + QByteArray(1, char(name.size())) + QByteArray(1, 1) +
           Wide(name);
  };
  QByteArray book;
  Append(book, 0x0809, Words({0x0600, 5, 0, 0, 0, 0, 0, 0}));
  Append(book, 0x00E0, Xf(0));
  const qsizetype offsetAt = book.size() + 4;
  for (const QString& name : {u"一組"_qs, u"二組"_qs, u"三組"_qs}) Append(book, 0x0085, sheetRecord(name));
  EndGlobals(book, offsetAt);
  for (const char* heading : {"first", "second"}) {
    Append(book, 0x0809, Words({0x0600, 0x10, 0, 0, 0, 0, 0, 0}));
    Append(book, 0x0204,
           Cell(0, 0, 0) + Words({static_cast<quint16>(strlen(heading))}) + QByteArray(1, 0) + heading);
    Append(book, 0x000A, {});
  }
  QTemporaryDir folder;
  const QString path = folder.filePath("damaged.xls");
  WriteWorkbook(path, book);
  // The header counts more sectors of the small streams' table than the file holds.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  QByteArray bytes = file.readAll();
  qToLittleEndian<quint32>(17, bytes.data() + 64);
  file.seek(0);
  file.write(bytes);
  file.close();

  const Result<QStringList> sheets = ListRosterTables(path);
  ASSERT_TRUE(sheets) << sheets.Error().Reason.toStdString();
  EXPECT_EQ(*sheets, QStringList({u"一組"_qs, u"二組"_qs, u"三組"_qs}));
  const Result<RosterTable> second = ReadRosterTable(path, u"二組"_qs);
  ASSERT_TRUE(second) << second.Error().Reason.toStdString();
  EXPECT_EQ(second->Columns.value(0).Name, "second");
  EXPECT_EQ(ReadRosterTable(path, u"三組"_qs).Error().Reason,
            u"名簿「damaged.xls」を読めませんでした。シート「三組」が壊れています。"_qs);
}

}  // namespace
}  // namespace tovami

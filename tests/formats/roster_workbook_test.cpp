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

QByteArray Xf(quint16 format) { return Words({0, format}) + QByteArray(16, '\0'); }

void WriteWorkbook(const QString& path, const QByteArray& stream) {
  gsf_init();
  GsfOutput* file = gsf_output_stdio_new(QFile::encodeName(path).constData(), nullptr);
  ASSERT_TRUE(file);
  GsfOutfile* container = gsf_outfile_msole_new(file);
  GsfOutput* workbook = gsf_outfile_new_child(container, "Workbook", FALSE);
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
  EXPECT_EQ(table->Rows, QList<QStringList>({{"山田Bob", "0312345678", "2011/04/02", "15000000000", "-1"},
                                             {"calc", "", "1904/01/01", "", "0"}}));
  EXPECT_EQ(table->Columns[1].Kind, RosterColumnKind::Text);  // kept with its leading zero
  EXPECT_EQ(table->Columns[2].Kind, RosterColumnKind::Date);
  EXPECT_EQ(table->Columns[3].Kind, RosterColumnKind::Number);
  EXPECT_EQ(table->Columns[4].Kind, RosterColumnKind::YesNo);

  // Encrypted: FILEPASS among the global records.
  QByteArray locked = book;
  locked.insert(20, Words({0x002F, 2}) + Words({0}));
  WriteWorkbook(path, locked);
  EXPECT_EQ(ListRosterTables(path).Error().Reason, "名簿を読めませんでした。パスワードで保護されています。");
}

}  // namespace
}  // namespace tovami

/*
 * Sends a name list through the whole round trip: NameListCsv builds the text, EncodeShiftJis
 * turns it into bytes, and ListRosterTables and ReadRosterTable read the file back.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "engine/names/name_csv.h"
#include "formats/roster.h"
#include "formats/shift_jis.h"
#include "support/printers.h"

namespace tovami {
namespace {

// What the name list exports, the roster import reads back as it was: quotes, commas, line breaks, leading
// zeros and Windows characters included.
TEST(NameListExport, ImportsAgainUnchanged) {
  NameList names;
  names.Headings[1] = "氏名";
  names.Headings[2] = "電話番号";
  names.Rows = {
      NameRow{"1", "髙橋 \"ゆう\"", "0120-000-001"},
      NameRow{"2", "山田, 花子", "0000"},
      NameRow{"3", "佐藤\r\n①組", ""},
      NameRow{"4", "", "03-1234-5678"},
  };
  DocumentHeader header;
  header.PatternCount = 1;
  // The one pattern has two items, which makes the export two fields wide.
  header.ItemCount[1] = 2;

  QTemporaryDir folder;
  const QString path = folder.filePath("名簿.csv");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(EncodeShiftJis(NameListCsv(names, header)));
  file.close();

  const auto tables = ListRosterTables(path);
  ASSERT_TRUE(tables) << tables.Error().Reason.toStdString();
  const auto table = ReadRosterTable(path, tables->constFirst());
  ASSERT_TRUE(table) << table.Error().Reason.toStdString();
  ASSERT_EQ(table->Columns.size(), 2);
  EXPECT_EQ(table->Columns[0].Name, "氏名");
  EXPECT_EQ(table->Columns[1].Name, "電話番号");
  ASSERT_EQ(table->Rows.size(), names.Count());
  // The running number in column 0 is not exported, so name column 1 comes back as the first
  // roster column. Name rows count from 1, roster rows from 0.
  for (int row = 1; row <= names.Count(); ++row)
    EXPECT_EQ(table->Rows[row - 1], QStringList({names.Row(row)[1], names.Row(row)[2]})) << "row " << row;
}

}  // namespace
}  // namespace tovami

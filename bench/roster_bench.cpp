// Reading rosters of 10,000 to 60,000 records of ten fields, from a workbook (through the reader program)
// and from a text file; the time should grow in step with the records.

#include <benchmark/benchmark.h>
#include <gsf/gsf.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <array>

#include "engine/names/roster_rows.h"
#include "formats/roster.h"
#include "namelist/extract/extraction_query.h"
#include "namelist/import/work_database.h"

namespace tovami {
namespace {

constexpr int kFields = 10;

// Adds one BIFF record: its type and the length of its data, two bytes each and low byte first,
// then the data. The length field limits the data to 65,535 bytes; the records built here stay far
// below that.
void Append(QByteArray& stream, quint16 type, const QByteArray& data) {
  std::array<char, 4> header{};
  qToLittleEndian<quint16>(type, header.data());
  qToLittleEndian<quint16>(static_cast<quint16>(data.size()), header.data() + 2);
  stream.append(header.data(), header.size()).append(data);
}

QByteArray Words(std::initializer_list<quint16> words) {
  QByteArray bytes;
  for (const quint16 word : words) bytes.append(char(word & 0xFF)).append(char(word >> 8));
  return bytes;
}

// A BIFF8 string with a two-byte length, 16-bit characters.
QByteArray Label(quint16 row, quint16 column, const QString& text) {
  // 15 is the index of the cell's format, the last of the 16 XF records that WorkbookStream
  // writes. The length counts UTF-16 units, so the text takes twice as many bytes.
  QByteArray data = Words({row, column, 15, static_cast<quint16>(text.size())});
  data.append(char(1));
  data.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  return data;
}

// One worksheet of `records` rows below a row of headings: names, telephone numbers and whole numbers.
QByteArray WorkbookStream(int records) {
  QByteArray globals;
  Append(globals, 0x0809, Words({0x0600, 0x0005, 0, 0, 0, 0, 0, 0}));
  for (int xf = 0; xf < 16; ++xf) Append(globals, 0x00E0, QByteArray(20, '\0'));
  // The sheet's offset is the first field of the next record, just past its four-byte header. The
  // opening record takes 20 bytes and the 16 XF records 24 each, 404 in all, so the field lies at
  // 408.
  const qsizetype sheetOffsetAt = globals.size() + 4;
  // Four zero bytes hold the place of the offset; then come two option bytes, the name's length of
  // 2, the flag for 16-bit characters and the name's 4 bytes.
  const QByteArray sheetName = QByteArray(4, '\0') + QByteArray(2, '\0') + QByteArray(1, char(2)) +
                               QByteArray(1, char(1)) + QByteArray(reinterpret_cast<const char*>(u"名簿"), 4);
  Append(globals, 0x0085, sheetName);
  Append(globals, 0x000A, {});
  // Only now is the length of the globals final: 404 + 16 + 4 = 424, which is where the sheet
  // begins once the two are joined. A reader finds the sheet by this number, so nothing may be
  // added to the globals afterwards.
  qToLittleEndian<quint32>(static_cast<quint32>(globals.size()), globals.data() + sheetOffsetAt);

  QByteArray sheet;
  Append(sheet, 0x0809, Words({0x0600, 0x0010, 0, 0, 0, 0, 0, 0}));
  for (quint16 column = 0; column < kFields; ++column)
    Append(sheet, 0x0204, Label(0, column, QString("項目%1").arg(column + 1)));
  for (int record = 1; record <= records; ++record) {
    // Row 0 holds the headings, so record n is row n. The 60,000 records of the longest run still
    // fit the 16-bit row number.
    const auto row = static_cast<quint16>(record);
    for (quint16 column = 0; column < kFields; ++column) {
      // Columns 2, 5 and 8 hold numbers: record 3 has 32, 35 and 38 there, the same values as in
      // the text roster.
      if (column % 3 == 2) {
        QByteArray number = Words({row, column, 15});
        const double value = record * 10.0 + column;
        number.append(reinterpret_cast<const char*>(&value), 8);
        Append(sheet, 0x0203, number);
      } else {
        Append(sheet, 0x0204,
               Label(row, column,
                     column % 3 == 0 ? QString("氏名 %1").arg(record)
                                     : QString("000-000-%1").arg(record, 4, 10, QChar('0'))));
      }
    }
  }
  Append(sheet, 0x000A, {});
  return globals + sheet;
}

bool WriteWorkbook(const QString& path, const QByteArray& stream) {
  gsf_init();
  GsfOutput* file = gsf_output_stdio_new(QFile::encodeName(path).constData(), nullptr);
  if (!file) return false;
  GsfOutfile* container = gsf_outfile_msole_new(file);
  GsfOutput* workbook = gsf_outfile_new_child(container, "Workbook", FALSE);
  const bool written = gsf_output_write(workbook, static_cast<size_t>(stream.size()),
                                        reinterpret_cast<const guint8*>(stream.constData()));
  // The container writes its directory and allocation tables on closing, so the stream inside it
  // must be closed first.
  gsf_output_close(workbook);
  g_object_unref(workbook);
  gsf_output_close(GSF_OUTPUT(container));
  g_object_unref(container);
  g_object_unref(file);
  return written;
}

// The names carry a comma inside quotation marks, so a reader has to honour the quoting to find
// ten fields. Record 3 begins "氏名, 3",000-000-0003,32.
QByteArray TextRoster(int records) {
  QByteArray text;
  for (int column = 1; column <= kFields; ++column)
    text += QString("項目%1%2").arg(column).arg(column < kFields ? "," : "\r\n").toUtf8();
  for (int record = 1; record <= records; ++record)
    for (int column = 0; column < kFields; ++column)
      text += (column % 3 == 0   ? QString("\"氏名, %1\"").arg(record)
               : column % 3 == 1 ? QString("000-000-%1").arg(record, 4, 10, QChar('0'))
                                 : QString::number(record * 10 + column))
                  .toUtf8() +
              (column < kFields - 1 ? "," : "\r\n");
  return text;
}

// A roster of `records` records, as a workbook or as a text file.
bool WriteRoster(const QString& path, int records, bool workbook) {
  if (workbook) return WriteWorkbook(path, WorkbookStream(records));
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(TextRoster(records)) > 0;
}

// The roster is written once, before the loop, so that only the reading is timed.
void ReadRoster(benchmark::State& state, bool workbook) {
  const int records = static_cast<int>(state.range(0));
  QTemporaryDir folder;
  const QString path = folder.filePath(workbook ? "roster.xls" : "roster.csv");
  if (!WriteRoster(path, records, workbook)) return state.SkipWithError("cannot write the roster");
  const ReaderLimits limits{.Program = QDir(TOVAMI_BINARY_DIR).filePath("tovami-reader"),
                            .TimeLimitMs = 60000};
  for ([[maybe_unused]] auto _ : state) {
    const Result<RosterTable> table = ReadRosterTable(path, "名簿", limits);
    // The headings do not count as a row. Without this check a roster cut short would be timed as
    // a fast reading.
    if (!table || table->Rows.size() != records) return state.SkipWithError("the roster was not read whole");
    benchmark::DoNotOptimize(table->Rows.back());
  }
  state.SetComplexityN(records);
}

// What the user waits for between choosing a table and seeing the filled name list: the roster read, linked
// into the work database, queried whole and appended, name and telephone mapped onto a two-cell pattern.
void ImportRoster(benchmark::State& state, bool workbook) {
  const int records = static_cast<int>(state.range(0));
  QTemporaryDir folder;
  const QString path = folder.filePath(workbook ? "roster.xls" : "roster.csv");
  if (!WriteRoster(path, records, workbook)) return state.SkipWithError("cannot write the roster");
  const ReaderLimits limits{.Program = QDir(TOVAMI_BINARY_DIR).filePath("tovami-reader"),
                            .TimeLimitMs = 60000};
  const QString database = folder.filePath("work.db");
  // 項目1 is the heading of the first column, the names, and 項目2 that of the second, the telephone
  // numbers; they are mapped to "0" and "1".
  RosterImport import{.Cells = {{"項目1", "0"}, {"項目2", "1"}}, .Pattern = 1, .HasFieldNameLine = true};
  for ([[maybe_unused]] auto _ : state) {
    const Result<RosterTable> table = ReadRosterTable(path, workbook ? "名簿" : "roster.csv", limits);
    if (!table) return state.SkipWithError("the roster was not read");
    // Each iteration links into a new database, so that none starts from what the one before left.
    // On the first there is no file to remove, and the result is ignored.
    QFile::remove(database);
    if (!LinkRosterTable(database, *table)) return state.SkipWithError("the roster was not linked");
    const Result<RosterTable> linked = QueryWorkDatabase(database, WholeTableQuery());
    if (!linked || linked->Rows.size() != records)
      return state.SkipWithError("the roster was not queried whole");
    QStringList fieldNames;
    for (const RosterColumn& column : linked->Columns) fieldNames << column.Name;
    // A fresh list each time, or the rows would pile up from one iteration to the next.
    NameList list;
    AppendRosterRows(list, import, fieldNames, linked->Rows);
    benchmark::DoNotOptimize(list.Rows.back());
  }
  state.SetComplexityN(records);
}

// 10,000 to 60,000 records, so that the growth shows whether the time keeps in step with the records.
void GrowingToSixtyThousandRecords(benchmark::internal::Benchmark* run) {
  // Six sizes, 10,000 apart; oN fits the time to a constant times N, with the N that each run sets
  // through SetComplexityN.
  run->DenseRange(10000, 60000, 10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

void ImportWorkbookRoster(benchmark::State& state) { ImportRoster(state, true); }
void ImportTextRoster(benchmark::State& state) { ImportRoster(state, false); }
BENCHMARK(ImportWorkbookRoster)->Apply(GrowingToSixtyThousandRecords);
BENCHMARK(ImportTextRoster)->Apply(GrowingToSixtyThousandRecords);

void ReadWorkbookRoster(benchmark::State& state) { ReadRoster(state, true); }
void ReadTextRoster(benchmark::State& state) { ReadRoster(state, false); }
BENCHMARK(ReadWorkbookRoster)->Apply(GrowingToSixtyThousandRecords);
BENCHMARK(ReadTextRoster)->Apply(GrowingToSixtyThousandRecords);

}  // namespace
}  // namespace tovami

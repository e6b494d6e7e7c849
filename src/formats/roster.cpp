#include "formats/roster.h"

#include <QFile>
#include <QFileInfo>

#include "formats/files.h"
#include "formats/roster_values.h"

namespace tovami {
namespace {

enum class RosterKind { None, Access, Excel, Text };

// Told by the last three letters, as the file list shows only these endings.
RosterKind KindOf(const QString& path) {
  const QString ending = path.right(3).toLower();
  if (ending == "mdb" || ending == "mde") return RosterKind::Access;
  if (ending == "xls") return RosterKind::Excel;
  if (ending == "txt" || ending == "csv") return RosterKind::Text;
  return RosterKind::None;
}

// Names the file by its name alone, as the file dialog showed it.
Failure Unreadable(const QString& path, const QString& why) {
  return Failure{"名簿「" + QFileInfo(path).fileName() + "」を読めませんでした。" + why};
}

// What the reader program writes for `arguments`, read as it comes so that a large table never fills the
// pipe and stalls the reader.
Result<QByteArray> RunReader(const QString& path, const QStringList& arguments, const ReaderLimits& limits) {
  const auto output = RunReaderProgram(arguments, {}, limits);
  if (const auto* failure = std::get_if<ReaderFailure>(&output)) {
    switch (failure->Trouble) {
      case ReaderTrouble::NotStarted:
        return Unreadable(path, "名簿を読むプログラムを起動できませんでした。");
      case ReaderTrouble::TooSlow:
        return Unreadable(path, "読み込みに時間がかかりすぎました。ファイルが壊れているおそれがあります。");
      case ReaderTrouble::Crashed:
        return Unreadable(path, "ファイルが壊れています。");
      case ReaderTrouble::Refused:
        return Unreadable(path,
                          failure->Reason.isEmpty() ? QString("ファイルが壊れています。") : failure->Reason);
    }
  }
  return std::get<QByteArray>(output);
}

Result<RosterTable> ReadTextFile(const QString& path) {
  const Result<QByteArray> bytes = ReadWholeFile(path);
  if (!bytes) return Unreadable(path, bytes.Error().Reason);
  Result<RosterTable> table = ParseTextRoster(*bytes, QFileInfo(path).fileName());
  if (!table) return Unreadable(path, table.Error().Reason);
  return table;
}

}  // namespace

bool IsRosterFileName(const QString& path) { return KindOf(path) != RosterKind::None; }

Result<QStringList> ListRosterTables(const QString& path, const ReaderLimits& limits) {
  const RosterKind kind = KindOf(path);
  if (kind == RosterKind::None) return Unreadable(path, "この種類のファイルは名簿として読めません。");
  if (!QFileInfo(path).isFile()) return Unreadable(path, "ファイルがありません。");
  if (kind == RosterKind::Text) return QStringList{QFileInfo(path).fileName()};
  const Result<QByteArray> output = RunReader(path, {"roster-tables", path}, limits);
  if (!output) return output.Error();
  Result<QStringList> names = DecodeRosterTableNames(*output);
  if (!names) return Unreadable(path, names.Error().Reason);
  return names;
}

Result<RosterTable> ReadRosterTable(const QString& path, const QString& table, const ReaderLimits& limits) {
  const RosterKind kind = KindOf(path);
  if (kind == RosterKind::None) return Unreadable(path, "この種類のファイルは名簿として読めません。");
  if (!QFileInfo(path).isFile()) return Unreadable(path, "ファイルがありません。");
  if (kind == RosterKind::Text) return ReadTextFile(path);
  const Result<QByteArray> output = RunReader(path, {"roster-table", path, table}, limits);
  if (!output) return output.Error();
  Result<RosterTable> read = DecodeRosterTable(*output);
  if (!read) return Unreadable(path, read.Error().Reason);
  // A table without a single field name has nothing to import.
  if (read->Columns.isEmpty())
    return Unreadable(
        path, QString(kind == RosterKind::Excel ? "シート「%1」は空です。" : "テーブル「%1」は空です。")
                  .arg(table));
  return read;
}

}  // namespace tovami

/*
 * Keeps one roster table in an SQLite file and answers queries on it. LinkRosterTable replaces the
 * file and writes the values as text, with each column's kind in its declared type;
 * WorkTableColumns reads names and kinds back from there. QueryWorkDatabase hands them to
 * TranslateQuery, which rewrites bracketed names and #dates# for SQLite and wraps number and date
 * fields in functions that OpenDatabase registers. No connection outlives a call, so the file
 * carries the table from one to the next, and it must be linked before it can be queried.
 */
#include "namelist/import/work_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QFile>

#include <memory>
#include <optional>

#include "formats/loaded_library.h"
#include "formats/numbers.h"
#include "namelist/extract/extraction_query.h"

namespace tovami {
namespace {

// libsqlite3's functions, loaded when the work database is first opened rather than when the program
// starts: most runs never import a roster.
#define TOVAMI_SQLITE_FUNCTIONS(X) \
  X(sqlite3_bind_null)             \
  X(sqlite3_bind_text)             \
  X(sqlite3_busy_timeout)          \
  X(sqlite3_close)                 \
  X(sqlite3_column_count)          \
  X(sqlite3_column_decltype)       \
  X(sqlite3_column_name)           \
  X(sqlite3_column_value)          \
  X(sqlite3_create_function)       \
  X(sqlite3_db_config)             \
  X(sqlite3_exec)                  \
  X(sqlite3_finalize)              \
  X(sqlite3_open_v2)               \
  X(sqlite3_prepare_v2)            \
  X(sqlite3_reset)                 \
  X(sqlite3_result_double)         \
  X(sqlite3_result_int64)          \
  X(sqlite3_result_null)           \
  X(sqlite3_result_text)           \
  X(sqlite3_step)                  \
  X(sqlite3_stmt_readonly)         \
  X(sqlite3_value_int64)           \
  X(sqlite3_value_text16)          \
  X(sqlite3_value_type)

// One pointer for each name in the list above, its type taken from sqlite3.h by decltype, which
// does not evaluate the function and so needs no linking against the library. A further SQLite
// function must be added to that list before it can be called through the table.
struct SqliteLibrary {
  // A member's name, which takes no parentheses.
#define TOVAMI_SQLITE_POINTER(name) decltype(&::name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
  TOVAMI_SQLITE_FUNCTIONS(TOVAMI_SQLITE_POINTER)
#undef TOVAMI_SQLITE_POINTER

  template <typename Visit>
  void ForEachFunction(Visit visit) {
// Passes the member itself, so that a visitor taking it by reference can fill in the pointer under
// the name it is given.
#define TOVAMI_SQLITE_VISIT(name) visit(#name, name);
    TOVAMI_SQLITE_FUNCTIONS(TOVAMI_SQLITE_VISIT)
#undef TOVAMI_SQLITE_VISIT
  }
};

// The table, or nullptr when libsqlite3.so.0 cannot be loaded or lacks one of the functions.
const SqliteLibrary* Sqlite() {
  // Runs at the first call only. A failed load is remembered too, so the library is not looked for
  // again while the program runs.
  static const std::optional<SqliteLibrary> table = LoadLibraryTable<SqliteLibrary>("libsqlite3.so.0");
  return table ? &*table : nullptr;
}

// The table where a database is open, which only a loaded library gives.
const SqliteLibrary& Loaded() { return *Sqlite(); }

// Every column keeps its texts as typed (TEXT affinity, so a leading zero stays); the declared type records
// what the column holds, for the comparisons of a statement.
QString DeclaredType(RosterColumnKind kind) {
  // SQLite derives the affinity from letters within the declared type: "NUMBER_TEXT" contains TEXT
  // and no INT, so "007" stays "007". A new type name must keep to this, and KindOfDeclaredType
  // must know it, or the column reads back as Text.
  switch (kind) {
    case RosterColumnKind::Text:
      return QStringLiteral("TEXT");
    case RosterColumnKind::Number:
      return QStringLiteral("NUMBER_TEXT");
    case RosterColumnKind::Date:
      return QStringLiteral("DATE_TEXT");
    case RosterColumnKind::YesNo:
      return QStringLiteral("YESNO_TEXT");
  }
  return QStringLiteral("TEXT");
}

RosterColumnKind KindOfDeclaredType(const QString& type) {
  if (type == u"NUMBER_TEXT") return RosterColumnKind::Number;
  if (type == u"DATE_TEXT") return RosterColumnKind::Date;
  if (type == u"YESNO_TEXT") return RosterColumnKind::YesNo;
  return RosterColumnKind::Text;
}

// Doubles the quotes inside, so that a field named a"b becomes "a""b" and does not end the
// identifier early.
QString QuotedIdentifier(const QString& name) {
  QString escaped = name;
  escaped.replace('"', QStringLiteral("\"\""));
  return '"' + escaped + '"';
}

const QString kUnreadable = QStringLiteral("名簿の作業用データベースを使えません。");
const QString kNoLibrary = QStringLiteral("名簿の作業用データベースの機能 (libsqlite3) を読み込めません。");

struct CloseDatabase {
  void operator()(sqlite3* database) const { Loaded().sqlite3_close(database); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { Loaded().sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// A null pointer and an SQL null both give a null QString. The text is copied out because SQLite's
// own buffer may go at the next conversion or step.
QString TextOf(const sqlite3_value* value) {
  const SqliteLibrary& sqlite = Loaded();
  if (value == nullptr || sqlite.sqlite3_value_type(const_cast<sqlite3_value*>(value)) == SQLITE_NULL)
    return {};
  const auto* text =
      reinterpret_cast<const char16_t*>(sqlite.sqlite3_value_text16(const_cast<sqlite3_value*>(value)));
  return text == nullptr ? QString() : QString::fromUtf16(text);
}

// The UTF-8 bytes die on return, so SQLITE_TRANSIENT makes SQLite take its own copy.
void ResultText(sqlite3_context* context, const QString& text) {
  const SqliteLibrary& sqlite = Loaded();
  const QByteArray bytes = text.toUtf8();
  sqlite.sqlite3_result_text(context, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

// InStr(start, text, searched): the position, from 1, of the first occurrence at or after `start`, 0 when
// there is none, and nothing for a missing value. Letters compare without regard to case.
void InStrFunction(sqlite3_context* context, int count, sqlite3_value** values) {
  const SqliteLibrary& sqlite = Loaded();
  if (count != 3) return sqlite.sqlite3_result_null(context);
  for (int i = 0; i < 3; ++i) {
    if (sqlite.sqlite3_value_type(values[i]) == SQLITE_NULL) return sqlite.sqlite3_result_null(context);
  }
  // A start below 1 counts as 1; a negative position would make indexOf count from the end of the
  // text.
  const qsizetype start = qMax<qsizetype>(1, sqlite.sqlite3_value_int64(values[0]));
  const QString text = TextOf(values[1]);
  const QString searched = TextOf(values[2]);
  const qsizetype found = text.indexOf(searched, start - 1, Qt::CaseInsensitive);
  // indexOf counts from 0: InStr(1, 'abcb', 'B') finds index 1 and gives 2, while InStr(3, 'abcb',
  // 'B') searches from index 2 and gives 4.
  sqlite.sqlite3_result_int64(context, found < 0 ? 0 : found + 1);
}

// A number field's value, or nothing for an empty or non-numeric text.
void NumberFunction(sqlite3_context* context, int /*count*/, sqlite3_value** values) {
  const SqliteLibrary& sqlite = Loaded();
  const std::optional<double> number = ParseNumber(TextOf(values[0]));
  // A comparison with null is not true, so a condition on this field passes over the record
  // instead of treating it as 0.
  if (!number) return sqlite.sqlite3_result_null(context);
  sqlite.sqlite3_result_double(context, *number);
}

// A date field's value as "yyyy-MM-dd", which orders as the days do.
void DateFunction(sqlite3_context* context, int /*count*/, sqlite3_value** values) {
  const SqliteLibrary& sqlite = Loaded();
  const QString text = TextOf(values[0]);
  const std::optional<QDate> date = text.isEmpty() ? std::nullopt : ReadDate(text);
  if (!date) return sqlite.sqlite3_result_null(context);
  // The padded form is what makes text order day order: "2024-05-03" comes before "2024-10-01",
  // but "2024/5/3" would come after "2024/10/1".
  ResultText(context, date->toString(Qt::ISODate));
}

Result<Database> OpenDatabase(const QString& path, bool readOnly) {
  const SqliteLibrary* library = Sqlite();
  if (library == nullptr) return Failure{kNoLibrary};
  const SqliteLibrary& sqlite = *library;
  sqlite3* raw = nullptr;
  // Neither flag lets SQLite create a file, so a missing one is a failure here; LinkRosterTable
  // makes the file itself beforehand.
  const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  const int opened = sqlite.sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags, nullptr);
  // Owned before the result is looked at, because SQLite usually gives a handle even when opening
  // fails, and that one must be closed too.
  Database database(raw);
  if (opened != SQLITE_OK) return Failure{kUnreadable};
  // A double-quoted name that is no column must not turn into a text.
  sqlite.sqlite3_db_config(database.get(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite.sqlite3_db_config(database.get(), SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  // A lock held by another connection is waited for up to 2000 ms before a call fails as busy.
  sqlite.sqlite3_busy_timeout(database.get(), 2000);
  // SQLITE_DETERMINISTIC lets SQLite reuse a result for the same arguments, so these functions
  // must depend on nothing but their arguments.
  constexpr int kind = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
  // Functions belong to a connection, not to the file, hence the registration at every open. The
  // two Tovami names must match those TranslateQuery writes.
  sqlite.sqlite3_create_function(database.get(), "InStr", 3, kind, nullptr, InStrFunction, nullptr, nullptr);
  sqlite.sqlite3_create_function(database.get(), "TovamiNumber", 1, kind, nullptr, NumberFunction, nullptr,
                                 nullptr);
  sqlite.sqlite3_create_function(database.get(), "TovamiDate", 1, kind, nullptr, DateFunction, nullptr,
                                 nullptr);
  return database;
}

bool Execute(sqlite3* database, const QString& sql) {
  const SqliteLibrary& sqlite = Loaded();
  return sqlite.sqlite3_exec(database, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

Result<> LinkRosterTable(const QString& databasePath, const RosterTable& table) {
  const SqliteLibrary& sqlite = Loaded();
  if (databasePath.isEmpty() || table.Columns.isEmpty()) return Failure{kUnreadable};
  // SQLite takes a journal by its name as belonging to the database beside it, and could roll a
  // leftover one back into the new file.
  QFile::remove(databasePath + "-journal");
  // The old file has to go first, since O_EXCL below refuses a path that exists.
  if (QFile::exists(databasePath) && !QFile::remove(databasePath)) return Failure{kUnreadable};
  // Made by this process for its owner alone before SQLite writes a byte into it.
  const int descriptor =
      ::open(QFile::encodeName(databasePath).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
  if (descriptor < 0) return Failure{kUnreadable};
  ::close(descriptor);

  // SQLite accepts the file of zero bytes just made as an empty database.
  Result<Database> database = OpenDatabase(databasePath, false);
  if (!database) return database.Error();
  sqlite3* db = database->get();
  // The work database is rebuilt from its roster at every link and goes at exit: it needs no journal and no
  // waiting for the disk.
  if (!Execute(db, QStringLiteral("PRAGMA journal_mode = OFF")) ||
      !Execute(db, QStringLiteral("PRAGMA synchronous = OFF")))
    return Failure{kUnreadable};
  QStringList columns;
  for (const RosterColumn& column : table.Columns)
    columns << QuotedIdentifier(column.Name) + ' ' + DeclaredType(column.Kind);
  const QString tableName = QuotedIdentifier(kWorkTable.toString());
  if (!Execute(db, "CREATE TABLE " + tableName + " (" + columns.join(", ") + ")"))
    return Failure{kUnreadable};
  // One transaction around all the rows; otherwise each INSERT would be a transaction of its own.
  if (!Execute(db, QStringLiteral("BEGIN"))) return Failure{kUnreadable};

  QStringList marks;
  for (qsizetype i = 0; i < table.Columns.size(); ++i) marks << QStringLiteral("?");
  // One mark for each column, so the values are bound rather than written into the SQL and need no
  // quoting.
  const QByteArray insert = ("INSERT INTO " + tableName + " VALUES (" + marks.join(',') + ")").toUtf8();
  sqlite3_stmt* raw = nullptr;
  if (sqlite.sqlite3_prepare_v2(db, insert.constData(), -1, &raw, nullptr) != SQLITE_OK)
    return Failure{kUnreadable};
  // Declared after the database and so destroyed before it: sqlite3_close refuses a connection
  // that still has an open statement.
  const Statement statement(raw);
  for (const QStringList& row : table.Rows) {
    sqlite.sqlite3_reset(raw);
    for (int i = 0; i < table.Columns.size(); ++i) {
      // A row shorter than the columns is filled up with empty values; cells beyond the last
      // column are left out.
      const QString value = i < row.size() ? row.at(i) : QString();
      if (value.isEmpty()) {
        // Parameters count from 1. The null must be bound explicitly, because sqlite3_reset keeps
        // the earlier bindings and the previous row's value would be stored again.
        sqlite.sqlite3_bind_null(raw, i + 1);
      } else {
        const QByteArray bytes = value.toUtf8();
        sqlite.sqlite3_bind_text(raw, i + 1, bytes.constData(), static_cast<int>(bytes.size()),
                                 SQLITE_TRANSIENT);
      }
    }
    if (sqlite.sqlite3_step(raw) != SQLITE_DONE) return Failure{kUnreadable};
  }
  if (!Execute(db, QStringLiteral("COMMIT"))) return Failure{kUnreadable};
  return {};
}

Result<QList<RosterColumn>> WorkTableColumns(const QString& databasePath) {
  const SqliteLibrary& sqlite = Loaded();
  Result<Database> database = OpenDatabase(databasePath, true);
  if (!database) return database.Error();
  // The statement is only prepared, never stepped: the names and declared types are known without
  // reading a record.
  const QByteArray sql = ("SELECT * FROM " + QuotedIdentifier(kWorkTable.toString())).toUtf8();
  sqlite3_stmt* raw = nullptr;
  if (sqlite.sqlite3_prepare_v2(database->get(), sql.constData(), -1, &raw, nullptr) != SQLITE_OK)
    return Failure{kUnreadable};
  const Statement statement(raw);
  QList<RosterColumn> columns;
  for (int i = 0; i < sqlite.sqlite3_column_count(raw); ++i) {
    const char* type = sqlite.sqlite3_column_decltype(raw, i);
    columns.append({QString::fromUtf8(sqlite.sqlite3_column_name(raw, i)),
                    KindOfDeclaredType(type == nullptr ? QString() : QString::fromUtf8(type))});
  }
  return columns;
}

// Walks the statement once, from left to right. Texts, bracketed names and dates are each taken
// whole, so a bracket or # inside a quoted text is not mistaken for a name or a date.
Result<QString> TranslateQuery(const QString& statement, const QList<RosterColumn>& columns) {
  const QString refused = QStringLiteral("抽出条件を読めません。");
  QString sql;
  qsizetype i = 0;
  const qsizetype n = statement.size();
  while (i < n) {
    const QChar c = statement.at(i);
    if (c == u'\'') {
      // A text, its quotes doubled inside, as SQLite writes it too.
      qsizetype end = i + 1;
      // For 'a''b' the search stops at index 2, sees the doubled quote, goes on from 4 and ends at
      // 5; all six characters are copied unchanged. A text without its closing quote is refused.
      while (true) {
        end = statement.indexOf(u'\'', end);
        if (end < 0) return Failure{refused};
        if (end + 1 < n && statement.at(end + 1) == u'\'') {
          end += 2;
          continue;
        }
        break;
      }
      sql += statement.mid(i, end - i + 1);
      i = end + 1;
    } else if (c == u'[') {
      QString name;
      qsizetype at = i + 1;
      bool closed = false;
      while (at < n) {
        // A doubled ] stands for one within the name: [a]]b] is the field a]b. A single one closes
        // it.
        if (statement.at(at) == u']') {
          if (at + 1 < n && statement.at(at + 1) == u']') {
            name += u']';
            at += 2;
            continue;
          }
          closed = true;
          break;
        }
        name += statement.at(at++);
      }
      if (!closed) return Failure{refused};
      const QString quoted = QuotedIdentifier(name);
      // A name that matches no column, such as the table's, stays Text and so is only quoted, not
      // wrapped in a function.
      RosterColumnKind kind = RosterColumnKind::Text;
      for (const RosterColumn& column : columns) {
        if (column.Name == name) kind = column.Kind;
      }
      // The columns hold text, in which "10" sorts before "9"; the wrapper makes the comparison
      // one of numbers or of days.
      switch (ClassOfColumn(kind)) {
        case FieldClass::Text:
          sql += quoted;
          break;
        case FieldClass::Number:
          sql += "TovamiNumber(" + quoted + ")";
          break;
        case FieldClass::Date:
          sql += "TovamiDate(" + quoted + ")";
          break;
      }
      i = at + 1;
    } else if (c == u'#') {
      const qsizetype end = statement.indexOf(u'#', i + 1);
      if (end < 0) return Failure{refused};
      const std::optional<QDate> date = ReadDate(QStringView(statement).mid(i + 1, end - i - 1));
      if (!date) return Failure{refused};
      // A literal read as 3 May 2024 becomes '2024-05-03', the same form TovamiDate gives for a
      // field, so the two compare as texts.
      sql += "'" + date->toString(Qt::ISODate) + "'";
      i = end + 1;
    } else if (c == u'"' || c == u';' || c == u'`') {
      // Nothing the dialog writes leaves its brackets or quotes like this.
      return Failure{refused};
    } else {
      // Keywords, operators, numbers and spaces pass through as they are; SQLite judges them when
      // the statement is prepared.
      sql += c;
      ++i;
    }
  }
  return sql;
}

Result<RosterTable> QueryWorkDatabase(const QString& databasePath, const QString& statement) {
  const SqliteLibrary& sqlite = Loaded();
  const QString refused = QStringLiteral("抽出条件を読めません。");
  // The kinds are needed twice, to translate the statement and to label the result's columns.
  Result<QList<RosterColumn>> columns = WorkTableColumns(databasePath);
  if (!columns) return columns.Error();
  const Result<QString> sql = TranslateQuery(statement, *columns);
  if (!sql) return sql.Error();
  Result<Database> database = OpenDatabase(databasePath, true);
  if (!database) return database.Error();
  // Must outlive the check of tail, which points into these bytes.
  const QByteArray bytes = sql->toUtf8();
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  if (sqlite.sqlite3_prepare_v2(database->get(), bytes.constData(), static_cast<int>(bytes.size()), &raw,
                                &tail) != SQLITE_OK)
    return Failure{refused};
  const Statement prepared(raw);
  // SQLite prepares an empty statement successfully but gives no handle, and it compiles only the
  // first statement, leaving the rest in tail. Just one statement that writes nothing to the
  // database gets past here.
  if (raw == nullptr || !sqlite.sqlite3_stmt_readonly(raw) || !QByteArray(tail).trimmed().isEmpty())
    return Failure{refused};

  RosterTable result;
  result.Name = kWorkTable.toString();
  const int count = sqlite.sqlite3_column_count(raw);
  for (int i = 0; i < count; ++i) {
    RosterColumn column{QString::fromUtf8(sqlite.sqlite3_column_name(raw, i))};
    // Matched by the result's column name; a computed column that carries no field's name keeps
    // the default kind.
    for (const RosterColumn& field : *columns) {
      if (field.Name == column.Name) column.Kind = field.Kind;
    }
    result.Columns.append(column);
  }
  while (true) {
    const int step = sqlite.sqlite3_step(raw);
    if (step == SQLITE_DONE) break;
    // An error part way discards the rows read so far, so the caller gets the complete result or a
    // failure.
    if (step != SQLITE_ROW) return Failure{refused};
    QStringList row;
    // A null gives an empty text, so values that LinkRosterTable stored as null come back empty.
    for (int i = 0; i < count; ++i) row << TextOf(sqlite.sqlite3_column_value(raw, i));
    result.Rows.append(row);
  }
  return result;
}

}  // namespace tovami

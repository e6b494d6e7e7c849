// The work database: the roster the user picked, kept for this run as the one table "SepkamiTbl" of an
// SQLite file that only its owner may read. The preview, the extraction and the import read the roster only
// through it, so a roster of any kind looks the same to them: named fields in column order and records in
// file order, every value as the user sees it, a missing one as an empty text.
//
// Statements arrive in the dialect that the extraction dialog writes: names in square brackets ("]]" for a
// "]"), texts in single quotes, dates between "#" signs, and InStr(1, field, text). They are translated for
// SQLite, where a number or date field is compared by its value, and run only as one read-only statement.

#pragma once

#include <QList>
#include <QString>

#include "formats/result.h"
#include "formats/roster.h"

namespace tovami {

// Replaces whatever the file at `databasePath` held with `table` as "SepkamiTbl".
Result<> LinkRosterTable(const QString& databasePath, const RosterTable& table);

// The fields of "SepkamiTbl" in order, with what each holds.
Result<QList<RosterColumn>> WorkTableColumns(const QString& databasePath);

// The records of `statement` in the order it gives them; the columns are the statement's. A statement that
// is not one read-only query over the work database is refused with a reason.
Result<RosterTable> QueryWorkDatabase(const QString& databasePath, const QString& statement);

// The statement as SQLite reads it, given the fields of "SepkamiTbl"; exposed for tests.
Result<QString> TranslateQuery(const QString& statement, const QList<RosterColumn>& columns);

}  // namespace tovami

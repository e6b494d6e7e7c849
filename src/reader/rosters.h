// Reading Access databases and Excel workbooks as rosters, inside the reader program: libmdb and libgsf
// stay out of the main program, and a file that makes them crash or loop costs only this process.

#pragma once

#include <QString>
#include <QStringList>

#include "formats/result.h"
#include "formats/roster.h"

namespace tovami {

// The user tables of an Access database (.mdb, .mde; Jet 3 and 4): linked, system and hidden ones left out.
Result<QStringList> ListAccessTables(const QString& path);
Result<RosterTable> ReadAccessTable(const QString& path, const QString& table);

// The visible worksheets of an Excel 5 to 2003 workbook. The first row that holds a value gives the
// headings; rows without any value are left out.
Result<QStringList> ListWorkbookSheets(const QString& path);
Result<RosterTable> ReadWorkbookSheet(const QString& path, const QString& sheet);

}  // namespace tovami

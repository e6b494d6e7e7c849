// Rosters: the tables of an Access database, the sheets of an Excel workbook, or a text file, read as the
// user sees their values.
//
// Access databases and Excel workbooks are read by the reader program in a process of its own, with a time
// and a memory limit, so that a damaged, encrypted or endless file costs a message and never the program.
// Text files (.txt, .csv) are read here: UTF-8 with or without a byte-order mark, else Shift-JIS; commas,
// or tabs when the first line holds more tabs than commas; the first line gives the field names. A file's
// kind is told by its last three letters in any case.

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "formats/reader_program.h"
#include "formats/result.h"

namespace tovami {

// What a column holds, for conditions: a number or a date column only when all its values are.
enum class RosterColumnKind { Text, Number, Date, YesNo };

struct RosterColumn {
  QString Name;  // distinct and never empty: an empty fourth heading reads "F4"
  RosterColumnKind Kind = RosterColumnKind::Text;
};

// Every value as text the way the user sees it: a telephone number keeps its leading zero, whole numbers
// have no ".0", dates read 2011/04/02, yes and no read -1 and 0. A missing value is an empty text.
struct RosterTable {
  QString Name;
  QList<RosterColumn> Columns;
  QList<QStringList> Rows;  // each as long as Columns
};

// Whether the file's ending names a roster: mdb, mde, xls, txt or csv, in any letter case.
bool IsRosterFileName(const QString& path);

// The tables of a roster file, in the order the file lists them: the user tables of an Access database
// (linked, system and hidden ones left out), the visible worksheets of a workbook, or the text file itself
// by its name. A failure reads "名簿「file name」を読めませんでした。" and why.
Result<QStringList> ListRosterTables(const QString& path, const ReaderLimits& limits = {});

// One table of a roster file, whole. For a text file the table is the file itself, whatever `table` says.
Result<RosterTable> ReadRosterTable(const QString& path, const QString& table,
                                    const ReaderLimits& limits = {});

}  // namespace tovami

// Rosters: the tables of an Access database, the sheets of an Excel workbook, or a text file, read as the
// user sees their values.

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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

// The tables of a roster file, in the order the file lists them: the user tables of an Access database
// (linked, system and hidden ones left out), the sheets of a workbook, or the text file itself.
Result<QStringList> ListRosterTables(const QString& path);

// One table of a roster file, whole.
Result<RosterTable> ReadRosterTable(const QString& path, const QString& table);

}  // namespace tovami

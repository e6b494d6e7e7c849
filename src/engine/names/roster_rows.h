// Roster records as rows of the name list: each item cell of the mapped layout takes the texts of the
// roster columns mapped onto it, joined without a separator, and every row carries the pattern that the
// layout was registered as. The lines the user names are passed over.

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

#include "engine/model/name_list.h"

namespace tovami {

// The lines not to import, ascending and each once: "1-3,5" gives 1, 2, 3 and 5, "5-3" gives 3, 4 and 5.
// Parts are parted by commas or full stops (the dialog's example reads "1-3.5.6"); a part that is no number
// or range, or whose numbers lie outside 1 to 32767, adds nothing.
std::vector<int> ParseSkipRows(QStringView text);

// The roster columns mapped onto one item cell: the field names joined by "+" as the cell shows them, and
// the columns' numbers from 0, joined by "+" the same way; "-1" or an empty tag maps nothing.
struct MappedCell {
  QString Caption;
  QString Tag;
};

// The column numbers of a tag, in mapping order; parts that read "-1" or no number are left out.
std::vector<int> TaggedColumns(const QString& tag);

struct RosterImport {
  std::vector<MappedCell> Cells;  // item cells 1 to the pattern's cell count
  int Pattern = 0;
  // A workbook sheet or a text file, whose line 1 holds the field names: lines may be skipped, and line 1
  // becomes a row unless it is skipped. An Access table has no such line and imports every record.
  bool HasFieldNameLine = false;
  std::vector<int> SkipRows;
};

// Appends one row per record (and the field-name line, see above) after the list's rows; running numbers
// go on from the rows there. Headings of mapped cells take the captions: always for an Access table, only
// where the heading is empty for a source whose field-name line is skipped, and never when that line is
// itself imported.
void AppendRosterRows(NameList& list, const RosterImport& import, const QStringList& fieldNames,
                      const QList<QStringList>& records);

}  // namespace tovami

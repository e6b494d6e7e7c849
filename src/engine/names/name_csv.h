// The name list as a CSV text, the file that the export writes and the roster import reads back.
//
// One line per row, the headings first, each ended by CR LF. Every field stands between double quotes,
// with a double quote inside a text doubled; fields are joined by commas without blanks. A line holds the
// item columns 1 to its field count: the cell count of the row's pattern, or of the row before when the row
// names none (2 when no row named one), and always as far as its last non-empty text. The heading line has
// as many fields as the longest line, and an empty heading of column i reads "F" followed by i.

#pragma once

#include <QString>

#include "engine/model/document.h"
#include "engine/model/name_list.h"

namespace tovami {

// `startCount` is the field count before the first name line, as the list's editor last determined it.
QString NameListCsv(const NameList& names, const DocumentHeader& header, int startCount = 0);

}  // namespace tovami

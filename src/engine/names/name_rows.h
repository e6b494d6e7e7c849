// Small facts about the name list that several commands share: how many item columns the registered
// patterns use, how many fields a row's pattern gives it, and the running numbers of the rows.

#pragma once

#include "engine/model/document.h"
#include "engine/model/name_list.h"

namespace tovami {

// The largest cell count among the registered patterns, and at least 1.
int MaxItemCount(const DocumentHeader& header);

// The cell count of the pattern in column 9 of `row` when that holds a whole number from 0 to 10; otherwise
// `previous`, the count found for the row before. A count of 0 becomes 2, the two cells of a name and a
// telephone number.
int RowItemCount(const DocumentHeader& header, const NameRow& row, int previous);

// Writes 1, 2, 3 ... into column 0 of the rows.
void RenumberNames(NameList& names);

// Whether a row holds any text in its item or pattern columns.
bool HasRowText(const NameRow& row);

}  // namespace tovami

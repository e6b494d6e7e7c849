// The heading sort and the column conversions of the name list.
//
// The sort orders whole rows by up to any number of key columns, the first key first, and keeps rows with
// equal keys in the order they had. Numbers come before texts; numbers compare by value ("9" before "10",
// full-width digits too), texts by their characters. The running numbers in column 0 move with their rows,
// so a later sort by the ID column restores the order of the numbers.

#pragma once

#include <QString>

#include <span>

#include "engine/model/name_list.h"

namespace tovami {

enum class SortOrder { Ascending, Descending };

// Negative, zero or positive as `a` sorts before, with or after `b` in ascending order.
int CompareNameTexts(const QString& a, const QString& b);

void SortNames(NameList& names, std::span<const int> keyColumns, SortOrder order);

enum class TextConversion { FullWidth, HalfWidth, UpperCase, LowerCase };

// Converts column `column` of every row. The width conversions exchange the half-width digits and capital
// letters with their full-width forms (U+FF10 to U+FF19, U+FF21 to U+FF3A) and leave every other character
// as it is; lower-case letters, kana and signs have no other width here.
void ConvertColumn(NameList& names, int column, TextConversion conversion);

}  // namespace tovami

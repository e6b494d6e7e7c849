// The pieces of roster reading that the program and the reader program share: how numbers, dates and
// headings become the texts the user sees, which kind a column is for conditions, and the form in which
// the reader program hands a table over.

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "formats/result.h"
#include "formats/roster.h"

namespace tovami {

// A whole number without ".0" and without an exponent up to 15 digits, "9012345678" and not "9.01E+09";
// other numbers with up to 15 significant digits, so that 0.1 + 0.2 reads 0.3.
QString FormatRosterNumber(double value);

// A date counted in days from 1899-12-30, the way Access stores them (before that day the fraction still
// counts forward into the day): "2011/04/02", "13:05:00" for a time alone, "2011/04/02 13:05:00" for both.
QString FormatRosterDate(double days);

// Distinct, never empty names for the headings in column order: an empty fourth heading becomes "F4", a
// repeated one takes its column number after it ("電話7"), compared without regard to letter case.
QStringList DistinctColumnNames(const QStringList& headings);

// The kind of a column of texts: a number or a date when every value that is not empty is one, and a leading
// zero ("0123") makes it text. Without any value the column is text.
RosterColumnKind KindOfTexts(const QList<QStringList>& rows, int column);

// The form in which the reader program hands tables and table names over: JSON in UTF-8.
QByteArray EncodeRosterTable(const RosterTable& table);
Result<RosterTable> DecodeRosterTable(const QByteArray& bytes);
QByteArray EncodeRosterTableNames(const QStringList& names);
Result<QStringList> DecodeRosterTableNames(const QByteArray& bytes);

// The table of a text file, the file's bytes given; `name` becomes the table's name.
Result<RosterTable> ParseTextRoster(QByteArrayView bytes, const QString& name);

}  // namespace tovami

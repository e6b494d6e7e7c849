// Paths as the roster import dialog builds them, with this platform's separator.

#pragma once

#include <QString>

namespace tovami {

// folder, the separator and file; the separator only when folder does not end with one, so the root keeps
// its single one.
QString JoinPath(const QString& folder, const QString& file);
// The path up to and including its last separator; empty when it holds none.
QString GetFolderPath(const QString& path);
// The part after the last separator; the whole path when it holds none.
QString GetFileName(const QString& path);

// What a roster file is, by the last three letters of its name in any letter case.
enum class RosterKind { None, Access, Workbook, Text };
RosterKind RosterKindOf(const QString& fileName);

}  // namespace tovami

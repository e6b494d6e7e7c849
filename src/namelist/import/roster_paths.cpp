/*
 * Builds and splits paths as plain text, never looking at the disk, and tells a roster file's kind
 * from its name alone.
 */
#include "namelist/import/roster_paths.h"

namespace tovami {
namespace {
constexpr QChar kSeparator = u'/';
}

QString JoinPath(const QString& folder, const QString& file) {
  return folder.endsWith(kSeparator) ? folder + file : folder + kSeparator + file;
}

QString GetFolderPath(const QString& path) {
  const qsizetype last = path.lastIndexOf(kSeparator);
  return last < 0 ? QString() : path.left(last + 1);
}

// With no separator lastIndexOf gives -1, so mid starts at 0 and keeps the whole path.
QString GetFileName(const QString& path) { return path.mid(path.lastIndexOf(kSeparator) + 1); }

RosterKind RosterKindOf(const QString& fileName) {
  const QString ending = fileName.right(3).toLower();
  if (ending == u"mdb" || ending == u"mde") return RosterKind::Access;
  if (ending == u"xls") return RosterKind::Workbook;
  if (ending == u"txt" || ending == u"csv") return RosterKind::Text;
  return RosterKind::None;
}

}  // namespace tovami

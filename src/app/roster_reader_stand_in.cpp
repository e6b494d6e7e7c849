// Stands in for the roster readers while src/formats/ has none, so that the program links; the build uses
// it only then.

#include "formats/roster.h"

namespace tovami {

Result<QStringList> ListRosterTables(const QString& /*path*/) {
  return Failure{QStringLiteral("この名簿はまだ読めません。")};
}

Result<RosterTable> ReadRosterTable(const QString& /*path*/, const QString& /*table*/) {
  return Failure{QStringLiteral("この名簿はまだ読めません。")};
}

}  // namespace tovami

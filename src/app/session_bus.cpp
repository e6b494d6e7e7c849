/*
 * Picks a bus address from the environment's list, the runtime folder or a dead end, in that
 * order, and writes it back over the variable that held the list.
 */
#include "app/session_bus.h"

#include <sys/stat.h>

#include <QList>

namespace tovami {

QByteArray SessionBusAddress(const QByteArray& given, const QByteArray& runtimeFolder) {
  QList<QByteArray> kept;
  // From "autolaunch:;unix:path=/a" this keeps "unix:path=/a"; blank entries are dropped, and kept
  // ones stay untrimmed.
  for (const QByteArray& address : given.split(';'))
    if (!address.trimmed().isEmpty() && !address.trimmed().startsWith("autolaunch:")) kept << address;
  if (!kept.isEmpty()) return kept.join(';');
  if (!runtimeFolder.isEmpty()) {
    const QByteArray userBus = runtimeFolder + "/bus";
    struct stat status {};
    if (::stat(userBus.constData(), &status) == 0 && S_ISSOCK(status.st_mode)) return "unix:path=" + userBus;
  }
  // /dev/null is never a socket: a connection to it is refused without a wait.
  return "unix:path=/dev/null";
}

void NameSessionBus() {
  qputenv("DBUS_SESSION_BUS_ADDRESS",
          SessionBusAddress(qgetenv("DBUS_SESSION_BUS_ADDRESS"), qgetenv("XDG_RUNTIME_DIR")));
}

}  // namespace tovami

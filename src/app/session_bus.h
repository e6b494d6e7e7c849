// The session bus, which Qt asks for on an X display (for accessibility, among others).
//
// Where the environment names no session bus, libdbus starts one for the program: it forks the program from
// Qt's D-Bus thread and waits for the child to run dbus-launch. A child forked while another thread holds a
// lock of the memory allocator can never get on, and the program waits for it without end. So the program
// never lets libdbus start a bus.

#pragma once

#include <QByteArray>

namespace tovami {

// The session bus address for an environment whose address is `given` and whose runtime folder is
// `runtimeFolder`: the given addresses less those that would start a bus; where none is left, the user's
// bus in the runtime folder when it is there, else an address that refuses every connection at once, so
// that Qt goes on without a bus as it does on a machine that has none.
QByteArray SessionBusAddress(const QByteArray& given, const QByteArray& runtimeFolder);

// Sets DBUS_SESSION_BUS_ADDRESS to SessionBusAddress of the environment; before the application is made.
void NameSessionBus();

}  // namespace tovami

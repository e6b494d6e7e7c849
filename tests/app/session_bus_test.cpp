/*
 * Runs SessionBusAddress over a table of given addresses and runtime folders and compares each
 * answer with the expected address. One temporary folder holds a socket listening at its `bus`,
 * the other stays empty, so the same given address is tried both with and without a bus to find.
 */
#include "app/session_bus.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>

namespace tovami {
namespace {

// A listening socket at `path`, as a user's session bus has.
int Listen(const QByteArray& path) {
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The structure starts zeroed and one byte is held back, so the name ends in a null even when a
  // long path is cut to fit.
  std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
  EXPECT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(::listen(socket, 1), 0);
  return socket;
}

TEST(SessionBusTest, NoStartOfTheProgramLetsLibdbusStartABus) {
  QTemporaryDir withBus;
  QTemporaryDir withoutBus;
  const QByteArray runtime = QFile::encodeName(withBus.path());
  const int bus = Listen(runtime + "/bus");
  // This path is a device and not a socket, so a connection to it fails.
  const QByteArray none = "unix:path=/dev/null";
  const struct {
    QByteArray Given;
    QByteArray RuntimeFolder;
    QByteArray Expected;
  } cases[] = {
      {"", "", none},
      {"", QFile::encodeName(withoutBus.path()), none},
      {"autolaunch:", "", none},
      {"autolaunch:scope=*user", QFile::encodeName(withoutBus.path()), none},
      {"", runtime, "unix:path=" + runtime + "/bus"},
      {"autolaunch:", runtime, "unix:path=" + runtime + "/bus"},
      // A desktop's bus is left as it was given, less a fallback that would start one.
      {"unix:path=/run/user/1000/bus", "", "unix:path=/run/user/1000/bus"},
      {"unix:path=/run/user/1000/bus", runtime, "unix:path=/run/user/1000/bus"},
      {"unix:abstract=/tmp/dbus-x,guid=1;autolaunch:", "", "unix:abstract=/tmp/dbus-x,guid=1"},
  };
  for (const auto& [given, runtimeFolder, expected] : cases)
    EXPECT_EQ(SessionBusAddress(given, runtimeFolder).toStdString(), expected.toStdString())
        << given.toStdString() << " in " << runtimeFolder.toStdString();
  ::close(bus);
}

}  // namespace
}  // namespace tovami

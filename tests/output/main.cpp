// The output tests print to a print server of their own: without one, the program starts itself again
// under scripts/private-cups, which gives it queues that capture every job. They also have a home of their
// own, where the user's printer options are written.

#include <gmock/gmock.h>
#include <unistd.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  const bool listing = argc > 1 && std::strcmp(argv[1], "--gtest_list_tests") == 0;
  if (!listing && qEnvironmentVariableIsEmpty("CUPS_JOBS")) {
    std::vector<char*> arguments{const_cast<char*>(TOVAMI_PRIVATE_CUPS)};
    arguments.insert(arguments.end(), argv, argv + argc);
    arguments.push_back(nullptr);
    execv(TOVAMI_PRIVATE_CUPS, arguments.data());
    return 127;
  }
  testing::InitGoogleMock(&argc, argv);
  const QTemporaryDir home;
  qputenv("HOME", home.path().toLocal8Bit());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}

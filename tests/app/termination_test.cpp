#include "app/termination.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

namespace tovami {
namespace {

// The program as it is installed, ended by each signal that a logout, a kill, a closed terminal or Ctrl+C
// sends, takes the temporary files that hold the names and numbers with it, and ends through its event loop.
TEST(TerminationTest, TheProgramEndedByASignalLeavesNoTemporaryFile) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    QTemporaryDir temporary;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", temporary.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");  // leaks are the end-to-end test's to find
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(TOVAMI_PROGRAM, {});
    ASSERT_TRUE(program.waitForStarted()) << signal;
    const auto left = [&] { return QDir(temporary.path()).entryList({"qmx*"}, QDir::Files); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return left().size() == 5; }, 30000)) << signal;  // the undo slots

    ::kill(static_cast<pid_t>(program.processId()), signal);
    ASSERT_TRUE(program.waitForFinished(30000)) << signal;
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << signal;
    EXPECT_EQ(program.exitCode(), 128 + signal);
    EXPECT_EQ(left().join(", ").toStdString(), "") << signal;
  }
}

// The files go in the handler itself, before the event loop hears of the signal: a busy loop cannot keep
// them. The work database is one of them; only the program knows its name.
TEST(TerminationTest, TheFilesGoAtTheSignalAndTheLoopEndsAfter) {
  QTemporaryDir folder;
  const QStringList files{folder.filePath("qmx1.mdb"), folder.filePath("qmx2.tmp")};
  for (const QString& file : files) {
    QFile made(file);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
  }
  TerminationSignals termination;
  termination.RemoveAtSignal(QString());
  for (const QString& file : files) termination.RemoveAtSignal(file);
  termination.Listen();

  std::raise(SIGTERM);
  for (const QString& file : files) EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
  QEventLoop loop;
  QTimer::singleShot(10000, &loop, [&loop] { loop.exit(-1); });
  EXPECT_EQ(loop.exec(), 128 + SIGTERM);
}

}  // namespace
}  // namespace tovami

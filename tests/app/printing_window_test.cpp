// Printing from the main window as the program wires it, to a private print server that freezes the moment
// the job is about to be sent: after the paper question has been answered.

#include <gtest/gtest.h>
#include <signal.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include "app/program_windows.h"
#include "engine/model/workspace.h"
#include "mainwindow/window/main_window.h"
#include "support/print_server.h"
#include "support/printers.h"
#include "support/scripted_prompts.h"
#include "ui/sheet_view.h"

namespace tovami {
namespace {

void Server(int signal) { ::kill(qEnvironmentVariable("CUPSD_PID").toInt(), signal); }

TEST(PrintingFromTheWindow, ToAServerThatFreezesKeepsTheWindowUsableAndTellsSoWithinItsPatience) {
  QTemporaryDir folder;
  Workspace workspace(folder.path());
  ScriptedPrompts prompts;
  ProgramWindows windows(workspace, prompts, new SheetView(workspace));
  MainWindow& window = windows.Window();
  window.show();

  // A postcard, which the default queue lacks: the question comes, and the server freezes at the answer.
  Document postcard;
  postcard.Header.PaperCode = 43;
  postcard.Header.PaperWidth = 5670;
  postcard.Header.PaperHeight = 8392;
  workspace.Open(std::move(postcard), QString());
  window.EnableEditTools();
  prompts.Improvise = [](const ScriptedPrompts::Reply&, const QString& question) {
    if (question.startsWith("詳細設定で設定した用紙サイズ")) Server(SIGSTOP);
    return ScriptedPrompts::Reply(Prompts::Answer::Yes);
  };
  const int jobsBefore = JobsDone();

  QElapsedTimer clock;
  clock.start();
  window.Action("印刷")->trigger();
  EXPECT_LT(clock.elapsed(), 2000) << "the window is not held while the job is sent";
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
  ticker.start(100);
  while (prompts.Shown.size() < 2 && clock.elapsed() < 30000) {
    QApplication::processEvents();
    QThread::msleep(20);
  }
  Server(SIGCONT);
  EXPECT_GT(ticks, 50) << "the window's events ran meanwhile";
  EXPECT_TRUE(window.isEnabled());
  ASSERT_EQ(prompts.Shown.size(), 2);
  EXPECT_EQ(prompts.Shown[1], "印刷できませんでした。\n印刷サービスが応答しません。");
  EXPECT_LT(clock.elapsed(), 15000);

  // The job that the user was told about does not come out once the server is back.
  QThread::sleep(2);
  EXPECT_EQ(JobsDone(), jobsBefore);
}

}  // namespace
}  // namespace tovami

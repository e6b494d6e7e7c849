#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "output/print_service.h"

namespace tovami {
namespace {

using namespace std::chrono_literals;

// A print service that answers only once it is thawed.
class FrozenService : public PrintService {
 public:
  void Thaw() {
    const std::lock_guard lock(mutex_);
    frozen_ = false;
    thawed_.notify_all();
  }

  std::optional<QStringList> Printers() override {
    Wait();
    return QStringList{"Office"};
  }
  std::optional<QString> DefaultPrinter() override {
    Wait();
    return "Office";
  }
  std::optional<PrinterCapabilities> Capabilities(const QString&) override {
    Wait();
    PrinterCapabilities capabilities;
    capabilities.Trays.push_back({"Tray1", "トレイ1"});
    return capabilities;
  }
  // Takes a part of the page every 100 ms for `parts` times, then waits to be thawed.
  Result<int> Submit(const PrintJob&, JobProgress& progress) override {
    for (int part = 0; part < Parts; ++part) {
      std::this_thread::sleep_for(100ms);
      progress.Signal();
    }
    Wait();
    return progress.Abandoned() ? Result<int>(Failure{"withdrawn"}) : Result<int>(7);
  }

  int Parts = 0;

 private:
  void Wait() {
    std::unique_lock lock(mutex_);
    thawed_.wait(lock, [this] { return !frozen_; });
  }

  std::mutex mutex_;
  std::condition_variable thawed_;
  bool frozen_ = true;
};

TEST(PatientPrintService, AFrozenServiceCostsOneWaitAndAnswersAgainOnceThawed) {
  const auto frozen = std::make_shared<FrozenService>();
  PatientPrintService service(frozen, 200ms, 200ms);

  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(service.Printers(), std::nullopt);
  EXPECT_GE(clock.elapsed(), 200);
  // The first answer is still outstanding: other questions get nothing at once.
  clock.restart();
  EXPECT_EQ(service.DefaultPrinter(), std::nullopt);
  EXPECT_EQ(service.Capabilities("Office"), std::nullopt);
  EXPECT_LT(clock.elapsed(), 100);

  // The late answer counts once it has come, at the question's next use.
  frozen->Thaw();
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(service.Printers(), QStringList{"Office"});
  EXPECT_EQ(service.Capabilities("Office")->Trays.size(), 1U);
}

TEST(PatientPrintService, GivesAJobUpAfterASilenceAsLongAsItsPatienceAndNotWhileItMovesOn) {
  const auto frozen = std::make_shared<FrozenService>();
  frozen->Parts = 6;  // 600 ms of progress, more than the patience, before the silence
  PatientPrintService service(frozen, 200ms, 300ms);

  QElapsedTimer clock;
  clock.start();
  const std::shared_ptr<SentJob> job = service.Send(PrintJob{});
  EXPECT_EQ(job->Outcome(), std::nullopt);
  const Result<int> outcome = job->Wait();
  EXPECT_GE(clock.elapsed(), 850);
  EXPECT_LT(clock.elapsed(), 1500);
  ASSERT_FALSE(outcome);
  EXPECT_EQ(outcome.Error().Reason, "印刷サービスが応答しません。");

  // The service comes back to a job that was given up: the sender withdraws it.
  frozen->Thaw();
  const std::shared_ptr<SentJob> next = service.Send(PrintJob{});
  const Result<int> printed = next->Wait();
  ASSERT_TRUE(printed);
  EXPECT_EQ(*printed, 7);
}

}  // namespace
}  // namespace tovami

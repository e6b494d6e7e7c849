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

  QStringList Printers() override {
    Wait();
    return {"Office"};
  }
  QString DefaultPrinter() override {
    Wait();
    return "Office";
  }
  PrinterCapabilities Capabilities(const QString&) override {
    Wait();
    PrinterCapabilities capabilities;
    capabilities.Trays.push_back({"Tray1", "トレイ1"});
    return capabilities;
  }
  Result<int> Submit(const PrintJob&) override { return 7; }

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
  PatientPrintService service(frozen, 200ms);

  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(service.Printers().isEmpty());
  EXPECT_GE(clock.elapsed(), 200);
  // The first answer is still outstanding: the next questions get nothing at once.
  clock.restart();
  EXPECT_TRUE(service.DefaultPrinter().isEmpty());
  EXPECT_TRUE(service.Capabilities("Office").Trays.empty());
  EXPECT_LT(clock.elapsed(), 100);
  const Result<int> job = service.Submit(PrintJob{});
  ASSERT_TRUE(job);
  EXPECT_EQ(*job, 7) << "jobs are passed on";

  frozen->Thaw();
  std::this_thread::sleep_for(50ms);  // the late answer arrives and is dropped
  EXPECT_EQ(service.Printers(), QStringList{"Office"});
  EXPECT_EQ(service.Capabilities("Office").Trays.size(), 1U);
}

}  // namespace
}  // namespace tovami

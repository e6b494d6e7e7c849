#include <thread>

#include "output/print_service.h"

namespace tovami {
namespace {

using namespace std::chrono_literals;

// The key of each question about a driver starts so.
constexpr auto kDriverQuestion = QLatin1StringView("capabilities ");

template <typename Future>
bool Ready(const Future& future) {
  return future.wait_for(0s) == std::future_status::ready;
}

}  // namespace

JobProgress::JobProgress() : lastSign_(std::chrono::steady_clock::now().time_since_epoch().count()) {}

void JobProgress::Signal() { lastSign_ = std::chrono::steady_clock::now().time_since_epoch().count(); }

std::chrono::steady_clock::time_point JobProgress::LastSign() const {
  return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(lastSign_.load()));
}

std::optional<Result<int>> SentJob::Outcome() {
  if (outcome_) return outcome_;
  if (Ready(answer_)) {
    outcome_ = answer_.get();
  } else if (std::chrono::steady_clock::now() - progress_->LastSign() > patience_) {
    progress_->Abandon();
    outcome_ = Failure{QStringLiteral("印刷サービスが応答しません。")};
  }
  return outcome_;
}

Result<int> SentJob::Wait() {
  while (!Outcome()) answer_.wait_until(progress_->LastSign() + patience_ + 1ms);
  return *outcome_;
}

// A question whose answer came too late, kept until it is asked again.
struct PatientPrintService::Question {
  std::shared_ptr<void> Answer;    // the std::future of the answer
  std::function<bool()> Answered;  // whether the answer has come by now
};

PatientPrintService::PatientPrintService(std::shared_ptr<PrintService> service,
                                         std::chrono::milliseconds patience,
                                         std::chrono::milliseconds jobPatience)
    : service_(std::move(service)), patience_(patience), jobPatience_(jobPatience) {}

template <typename Answer>
std::optional<Answer> PatientPrintService::Ask(const QString& key,
                                               std::function<std::optional<Answer>(PrintService&)> query) {
  using Future = std::future<std::optional<Answer>>;
  std::shared_ptr<Question> question;
  if (const auto late = late_.find(key); late != late_.end()) {
    question = late->second;
    late_.erase(late);
  } else {
    // A service that does not list its printers is taken for frozen; one slow to hand over a driver's
    // PPD can still list them.
    const bool aboutDriver = key.startsWith(kDriverQuestion);
    for (const auto& [other, waiting] : late_)
      if ((aboutDriver || !other.startsWith(kDriverQuestion)) && !waiting->Answered()) return std::nullopt;
    // The promise, the service and the query live with the thread, so that a late answer has somewhere to go.
    auto promise = std::make_shared<std::promise<std::optional<Answer>>>();
    auto future = std::make_shared<Future>(promise->get_future());
    std::thread([promise, service = service_, query = std::move(query)] {
      promise->set_value(query(*service));
    }).detach();
    question = std::make_shared<Question>(Question{future, [future] { return Ready(*future); }});
  }
  Future& answer = *std::static_pointer_cast<Future>(question->Answer);
  if (answer.wait_for(patience_) == std::future_status::ready) return answer.get();
  late_[key] = question;
  return std::nullopt;
}

std::optional<QStringList> PatientPrintService::Printers() {
  return Ask<QStringList>("printers", [](PrintService& service) { return service.Printers(); });
}

std::optional<QString> PatientPrintService::DefaultPrinter() {
  return Ask<QString>("default", [](PrintService& service) { return service.DefaultPrinter(); });
}

std::optional<PrinterCapabilities> PatientPrintService::Capabilities(const QString& printer) {
  return Ask<PrinterCapabilities>(kDriverQuestion + printer,
                                  [printer](PrintService& service) { return service.Capabilities(printer); });
}

Result<int> PatientPrintService::Submit(const PrintJob& job, JobProgress& progress) {
  return service_->Submit(job, progress);
}

std::shared_ptr<SentJob> PatientPrintService::Send(PrintJob job) {
  auto sent = std::make_shared<SentJob>();
  sent->progress_ = std::make_shared<JobProgress>();
  sent->patience_ = jobPatience_;
  auto promise = std::make_shared<std::promise<Result<int>>>();
  sent->answer_ = promise->get_future();
  std::thread([promise, progress = sent->progress_, service = service_, job = std::move(job)] {
    promise->set_value(service->Submit(job, *progress));
  }).detach();
  return sent;
}

}  // namespace tovami

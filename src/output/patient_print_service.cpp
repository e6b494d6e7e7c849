#include <future>
#include <thread>

#include "output/print_service.h"

namespace tovami {

PatientPrintService::PatientPrintService(std::shared_ptr<PrintService> service,
                                         std::chrono::milliseconds patience)
    : service_(std::move(service)), patience_(patience) {}

template <typename Answer>
Answer PatientPrintService::Ask(std::function<Answer(PrintService&)> query) {
  if (late_ && late_->load()) return Answer{};
  // The promise, the service and the flag live with the thread, so that a late answer has somewhere to go.
  auto promise = std::make_shared<std::promise<Answer>>();
  auto late = std::make_shared<std::atomic<bool>>(false);
  std::future<Answer> answer = promise->get_future();
  std::thread([promise, late, service = service_, query = std::move(query)] {
    promise->set_value(query(*service));
    late->store(false);
  }).detach();
  if (answer.wait_for(patience_) == std::future_status::ready) return answer.get();
  late->store(true);
  // The thread may have answered in between; then the flag is already clear again or about to be.
  if (answer.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready) late->store(false);
  late_ = late;
  return Answer{};
}

QStringList PatientPrintService::Printers() {
  return Ask<QStringList>([](PrintService& service) { return service.Printers(); });
}

QString PatientPrintService::DefaultPrinter() {
  return Ask<QString>([](PrintService& service) { return service.DefaultPrinter(); });
}

PrinterCapabilities PatientPrintService::Capabilities(const QString& printer) {
  return Ask<PrinterCapabilities>([printer](PrintService& service) { return service.Capabilities(printer); });
}

Result<int> PatientPrintService::Submit(const PrintJob& job) { return service_->Submit(job); }

}  // namespace tovami

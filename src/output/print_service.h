// The print service: the installed printers, what each driver offers, and the submission of a job.
//
// The program knows papers by their Windows paper codes, which documents store (9 for A4, 43 for the
// postcard, 256 for a size of the user's own). A driver's papers are matched to those codes by their
// dimensions, so a queue's "ISOB5" and a document's B5 are told apart; a paper that has no code gets one of
// its own from kFirstDriverPaperCode on, which no document uses.
//
// Papers of one size share their code; the driver's keyword tells them apart, and it is what a job carries.
// The texts are the driver's in the user's language where its PPD has them, in Japanese when the user's
// settings name no language.
//
// CupsPrintService is the real one. Its queries ask the print server every time, since printers come and go
// while the program runs. PatientPrintService waits for it no longer than a patience, and sends jobs on a
// thread of their own.

#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "formats/result.h"

namespace tovami {

inline constexpr std::int16_t kCustomPaperCode = 256;
inline constexpr std::int16_t kFirstDriverPaperCode = 1000;

struct DriverPaper {
  std::int16_t Code = 0;  // shared by the papers of one size
  QString Keyword;        // the driver's name for it, "A4"
  QString Name;           // as the user reads it
  QSizeF Size;            // points, upright (width not above height)
};

struct DriverTray {
  QString Keyword;  // "Tray1"
  QString Name;     // "トレイ1"
};

// One more setting of the driver, shown behind ﾌﾟﾛﾊﾟﾃｨ.
struct DriverOption {
  QString Keyword;
  QString Name;
  QStringList ChoiceKeywords;
  QStringList ChoiceNames;
  QString Default;  // a keyword of ChoiceKeywords: the user's own setting, or else the driver's
};

struct PrinterCapabilities {
  std::vector<DriverPaper> Papers;  // in the driver's order
  QString DefaultPaper;             // keyword; the user's own setting, or else the driver's
  std::vector<DriverTray> Trays;
  QString DefaultTray;  // the same
  bool CustomSizes = false;
  QSizeF LargestCustomSize;  // points
  std::vector<DriverOption> Options;
};

// What goes with the page description of a job. It starts from the user's own options for the printer, as
// the print service keeps them, and these settings go over them.
struct PrintJob {
  QString Printer;
  QString Title;
  QByteArray Pdf;  // one page at the paper's true size
  int Copies = 1;
  QString Media;  // a paper keyword, or "Custom.WxHpt"
  bool Landscape = false;
  QString Tray;                        // keyword, or empty for the driver's choice
  std::map<QString, QString> Options;  // the driver's further settings that the user chose in the program
};

// What a job's sender and the one who waits for it share while it is sent.
class JobProgress {
 public:
  JobProgress();
  // The service answered a request or took a part of the page.
  void Signal();
  std::chrono::steady_clock::time_point LastSign() const;
  // The waiter gave the job up: it is not to be printed any more.
  void Abandon() { abandoned_ = true; }
  bool Abandoned() const { return abandoned_; }

 private:
  std::atomic<std::chrono::steady_clock::rep> lastSign_;
  std::atomic<bool> abandoned_{false};
};

class PrintService {
 public:
  virtual ~PrintService() = default;

  // Each query gives nothing when the service did not answer in time.

  // The installed printers in the service's order; empty when there are none or the service is not there.
  virtual std::optional<QStringList> Printers() = 0;
  // The printer that the system prints on unless told otherwise; the first one when none is marked; empty
  // when there is none.
  virtual std::optional<QString> DefaultPrinter() = 0;
  // Empty lists when the printer is gone or its driver says nothing.
  virtual std::optional<PrinterCapabilities> Capabilities(const QString& printer) = 0;
  // The job's number, or why the service refused it. Signals `progress` at every step, and stops and
  // withdraws the job at the next step once the progress is abandoned.
  virtual Result<int> Submit(const PrintJob& job, JobProgress& progress) = 0;
};

struct CupsLibrary;

class CupsPrintService : public PrintService {
 public:
  // Gives the table of libcups when a query first needs it, or nullptr when the library is missing.
  using CupsLoader = const CupsLibrary* (*)();

  // Loads libcups at the first query, not before.
  CupsPrintService();
  // With no library the service has no printers and refuses every job with a reason.
  explicit CupsPrintService(CupsLoader cups);

  std::optional<QStringList> Printers() override;
  std::optional<QString> DefaultPrinter() override;
  std::optional<PrinterCapabilities> Capabilities(const QString& printer) override;
  Result<int> Submit(const PrintJob& job, JobProgress& progress) override;

 private:
  CupsLoader cups_;
};

// A job sent beside the window.
class SentJob {
 public:
  // The job's number or why it did not go out, once known: when the service has answered, or when it has
  // been silent for longer than the patience. Then the job is withdrawn, should the service take it later.
  std::optional<Result<int>> Outcome();
  // Waits for the outcome, at most until the patience has run out.
  Result<int> Wait();

 private:
  friend class PatientPrintService;
  std::shared_ptr<JobProgress> progress_;
  std::future<Result<int>> answer_;
  std::chrono::milliseconds patience_{};
  std::optional<Result<int>> outcome_;
};

// A print service whose queries wait for an answer no longer than `patience`, and give nothing when it comes
// later. A question that was answered too late is asked again at its next use by waiting for that answer
// once more, so that a slow server's answer counts as soon as it has come. While the list of printers is
// outstanding every other question, and while a driver's settings are outstanding every other question about
// a driver, gets nothing at once, so that a frozen service costs the program a wait or two and not one for
// each question.
class PatientPrintService : public PrintService {
 public:
  PatientPrintService(std::shared_ptr<PrintService> service, std::chrono::milliseconds patience,
                      std::chrono::milliseconds jobPatience);

  std::optional<QStringList> Printers() override;
  std::optional<QString> DefaultPrinter() override;
  std::optional<PrinterCapabilities> Capabilities(const QString& printer) override;
  // Sends the job on the calling thread, however long the service takes.
  Result<int> Submit(const PrintJob& job, JobProgress& progress) override;

  // Sends the job on a thread of its own, with the job's patience for each silence of the service.
  std::shared_ptr<SentJob> Send(PrintJob job);

 private:
  struct Question;
  template <typename Answer>
  std::optional<Answer> Ask(const QString& key, std::function<std::optional<Answer>(PrintService&)> query);

  std::shared_ptr<PrintService> service_;  // shared with the queries still waiting for their answer
  std::chrono::milliseconds patience_;
  std::chrono::milliseconds jobPatience_;
  std::map<QString, std::shared_ptr<Question>> late_;  // the questions answered too late, by their key
};

// The Windows code of a paper of `size` points (either way up), or 0 when it has none. Within 1.5 points.
std::int16_t PaperCodeForSize(QSizeF size);

}  // namespace tovami

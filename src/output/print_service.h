// The print service: the installed printers, what each driver offers, and the submission of a job.
//
// The program knows papers by their Windows paper codes, which documents store (9 for A4, 43 for the
// postcard, 256 for a size of the user's own). A driver's papers are matched to those codes by their
// dimensions, so a queue's "ISOB5" and a document's B5 are told apart; a paper that has no code gets one of
// its own from kFirstDriverPaperCode on, which no document uses.
//
// CupsPrintService is the real one. Its queries ask the print server every time, since printers come and go
// while the program runs.

#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "formats/result.h"

namespace tovami {

inline constexpr std::int16_t kCustomPaperCode = 256;
inline constexpr std::int16_t kFirstDriverPaperCode = 1000;

struct DriverPaper {
  std::int16_t Code = 0;
  QString Keyword;  // the driver's name for it, "A4"
  QString Name;     // as the user reads it
  QSizeF Size;      // points, upright (width not above height)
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
  QString Default;  // a keyword of ChoiceKeywords
};

struct PrinterCapabilities {
  std::vector<DriverPaper> Papers;  // in the driver's order
  QString DefaultPaper;             // keyword
  std::vector<DriverTray> Trays;
  QString DefaultTray;
  bool CustomSizes = false;
  QSizeF LargestCustomSize;  // points
  std::vector<DriverOption> Options;
};

// What goes with the page description of a job.
struct PrintJob {
  QString Printer;
  QString Title;
  QByteArray Pdf;  // one page at the paper's true size
  int Copies = 1;
  QString Media;  // a paper keyword, or "Custom.WxHpt"
  bool Landscape = false;
  QString Tray;                        // keyword, or empty for the driver's choice
  std::map<QString, QString> Options;  // the driver's further settings
};

class PrintService {
 public:
  virtual ~PrintService() = default;

  // The installed printers in the service's order; empty when there are none or the service is not there.
  virtual QStringList Printers() = 0;
  // The printer that the system prints on unless told otherwise; the first one when none is marked.
  virtual QString DefaultPrinter() = 0;
  // Empty lists when the printer is gone or its driver says nothing.
  virtual PrinterCapabilities Capabilities(const QString& printer) = 0;
  // The job's number, or why the service refused it.
  virtual Result<int> Submit(const PrintJob& job) = 0;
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

  QStringList Printers() override;
  QString DefaultPrinter() override;
  PrinterCapabilities Capabilities(const QString& printer) override;
  Result<int> Submit(const PrintJob& job) override;

 private:
  CupsLoader cups_;
};

// A print service whose queries wait for an answer no longer than `patience`; one that comes too late
// counts as no printers or as a driver that says nothing. While a late answer is still outstanding, further
// queries get the same at once, so that a frozen service costs the program one wait and not one for each
// question. Jobs are passed on and waited for as they are.
class PatientPrintService : public PrintService {
 public:
  PatientPrintService(std::shared_ptr<PrintService> service, std::chrono::milliseconds patience);

  QStringList Printers() override;
  QString DefaultPrinter() override;
  PrinterCapabilities Capabilities(const QString& printer) override;
  Result<int> Submit(const PrintJob& job) override;

 private:
  template <typename Answer>
  Answer Ask(std::function<Answer(PrintService&)> query);

  std::shared_ptr<PrintService> service_;  // shared with the queries still waiting for their answer
  std::chrono::milliseconds patience_;
  std::shared_ptr<std::atomic<bool>> late_;  // set while an answer that came too late is outstanding
};

// The Windows code of a paper of `size` points (either way up), or 0 when it has none. Within 1.5 points.
std::int16_t PaperCodeForSize(QSizeF size);

}  // namespace tovami

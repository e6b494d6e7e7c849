// The current printer: the one printer that the program prints on, with the paper, orientation, tray and
// driver settings chosen for it during the run. Nothing of it is stored.
//
// It starts as the system's default printer with the user's own settings for it, or else its driver's.
// Switching to another printer and back finds each with the settings it had. A setting that the printer
// cannot take is refused and leaves everything as it was, as a printer driver would. A driver that has not
// told its papers in time is asked again at the next use, and takes the paper put on it meanwhile once it
// has.

#pragma once

#include <QSizeF>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>

#include "engine/model/document.h"
#include "output/print_service.h"

namespace tovami {

enum class Orientation : std::int16_t { Portrait = 1, Landscape = 2 };

struct PrinterSettings {
  QString Name;
  QString Paper;               // the driver's keyword of the paper; empty for a custom size
  std::int16_t PaperCode = 0;  // the paper's code, shared by the papers of its size; kCustomPaperCode for a
                               // custom size
  QSizeF CustomSize;           // twips, upright, for kCustomPaperCode
  Orientation Turn = Orientation::Portrait;
  QString Tray;                        // keyword; empty for the user's own setting or the driver's
  std::map<QString, QString> Options;  // only those that the user chose in the program

  bool operator==(const PrinterSettings&) const = default;
};

class CurrentPrinter {
 public:
  explicit CurrentPrinter(PrintService& service);

  PrintService& Service() { return service_; }
  // False when no printer is installed.
  bool Exists() const { return !settings_.Name.isEmpty(); }
  const PrinterSettings& Settings() const { return settings_; }
  const PrinterCapabilities& Capabilities() const { return capabilities_; }
  // Whether the driver has told its papers, trays and settings; until then its lists are empty.
  bool Answered() const { return answered_; }
  // Asks a driver that has not answered yet once more; true once it has answered.
  bool AskAgain();

  // Makes the installed printer `name` current, with the settings it had when last current. False, changing
  // nothing, when no installed printer has that name.
  bool Select(const QString& name);
  // Puts back settings taken earlier from Settings(), the printer included.
  void Restore(const PrinterSettings& settings);

  // The driver's paper `keyword`; false when the driver lacks it.
  bool SetPaper(const QString& keyword);
  // A paper of the size that `code` stands for: the current one when it has that size, else the driver's
  // first of that size. For kCustomPaperCode the custom size set last. False when the driver lacks the paper.
  bool SetPaperCode(std::int16_t code);
  // A custom size in twips, either way up. False when the driver takes no custom sizes or not this one.
  bool SetCustomSize(QSizeF twips);
  void SetOrientation(Orientation turn) { settings_.Turn = turn; }
  void SetTray(const QString& keyword) { settings_.Tray = keyword; }
  // A choice of a driver's setting; the printer's own default choice counts as none.
  void SetOption(const QString& keyword, const QString& choice);

  // The page as it lies, in twips; empty without a printer or paper.
  QSizeF PageSize() const;
  // The paper's keyword for a job: a driver keyword or "Custom.WxHpt".
  QString Media() const;

  // The document's paper and orientation onto the printer; each setting that the printer refuses is left.
  void ApplyPaper(const DocumentHeader& header);

 private:
  struct WantedPaper {
    std::int16_t Code = 0;
    QSizeF Twips;  // as the sheet lies
    bool Portrait = true;
  };

  void Load(const QString& name);
  void TakeCapabilities(PrinterCapabilities capabilities);
  const DriverPaper* Paper(const QString& keyword) const;

  PrintService& service_;
  PrinterSettings settings_;
  PrinterCapabilities capabilities_;
  bool answered_ = false;
  std::optional<WantedPaper> wanted_;  // the document's paper as last put on the printer
  std::map<QString, PrinterSettings> earlier_;
};

// The one-page PDF of the document on the printer's page, at its true size from the paper's corner.
QByteArray PrintablePdf(Document& document, QSizeF pageTwips, const QString& title);

}  // namespace tovami

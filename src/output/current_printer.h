// The current printer: the one printer that the program prints on, with the paper, orientation, tray and
// driver settings chosen for it during the run. Nothing of it is stored.
//
// It starts as the system's default printer with its driver's defaults. Switching to another printer and
// back finds each with the settings it had. A setting that the printer cannot take is refused and leaves
// everything as it was, as a printer driver would.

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
  std::int16_t PaperCode = 0;  // kCustomPaperCode while a custom size is set
  QSizeF CustomSize;           // twips, upright, for kCustomPaperCode
  Orientation Turn = Orientation::Portrait;
  QString Tray;  // keyword; empty for the driver's own choice
  std::map<QString, QString> Options;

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

  // Makes the installed printer `name` current, with the settings it had when last current. False, changing
  // nothing, when no installed printer has that name.
  bool Select(const QString& name);
  // Puts back settings taken earlier from Settings(), the printer included.
  void Restore(const PrinterSettings& settings);

  // False when the driver lacks the paper.
  bool SetPaperCode(std::int16_t code);
  // A custom size in twips, either way up. False when the driver takes no custom sizes or not this one.
  bool SetCustomSize(QSizeF twips);
  void SetOrientation(Orientation turn) { settings_.Turn = turn; }
  void SetTray(const QString& keyword) { settings_.Tray = keyword; }
  void SetOption(const QString& keyword, const QString& choice) { settings_.Options[keyword] = choice; }

  // The page as it lies, in twips; empty without a printer or paper.
  QSizeF PageSize() const;
  // The paper's keyword for a job: a driver keyword or "Custom.WxHpt".
  QString Media() const;

  // The document's paper and orientation onto the printer; each setting that the printer refuses is left.
  void ApplyPaper(const DocumentHeader& header);

 private:
  void Load(const QString& name);
  const DriverPaper* Paper(std::int16_t code) const;

  PrintService& service_;
  PrinterSettings settings_;
  PrinterCapabilities capabilities_;
  std::map<QString, PrinterSettings> earlier_;
};

// The one-page PDF of the document on the printer's page, at its true size from the paper's corner.
QByteArray PrintablePdf(Document& document, QSizeF pageTwips, const QString& title);

}  // namespace tovami

// The output commands of the main window: printing, the printer settings and the export to Word.
//
// One OutputCommands lives as long as the main window. It holds what the run keeps for them: the current
// printer, the number of copies and whether the user has already confirmed an export. The commands read the
// document and never change it. A print job is sent beside the window, which stays usable meanwhile; how it
// went is told once the service has answered or has been silent for longer than its patience.

#pragma once

#include <QObject>
#include <QSizeF>
#include <QTimer>

#include <memory>
#include <vector>

#include "output/current_printer.h"

class QWidget;

namespace tovami {

class Prompts;
class Workspace;

class OutputCommands : public QObject {
  Q_OBJECT

 public:
  // `window` is the main window: the owner of the dialogs, disabled while a command draws or exports.
  OutputCommands(Workspace& workspace, Prompts& prompts, PatientPrintService& service, QWidget* window);
  ~OutputCommands() override;

  CurrentPrinter& Printer() { return printer_; }
  int Copies() const { return copies_; }
  // Whether a job is still being sent.
  bool Sending() const { return !sending_.empty(); }

  // Prints the document at its true size on the current printer, after the paper and orientation checks.
  void PrintDocument();
  // Puts the document's paper onto the printer and shows the printer settings; prints nothing.
  void ShowPrinterSettings();
  // Builds a Word document of the sheet and offers to save it.
  void ExportToWord();

 Q_SIGNALS:
  // The printer's page as it lies, in twips: the main window shows its outline.
  void PrinterPageChanged(QSizeF twips);
  // A line for the main window's hint label; empty to clear it.
  void Hint(const QString& text);

 private:
  // Shows the dialog; false when it was cancelled.
  bool RunPrinterDialog();
  enum class PrinterState { Ready, NoAnswer, NoPrinters, Gone };
  // Makes sure that there is a current printer, taking the default one when printers have appeared. A
  // printer removed meanwhile stays current, Gone, for the user to choose another.
  PrinterState FindPrinter();
  // Tells the outcome of each job whose sending has ended.
  void FollowJobs();

  Workspace& workspace_;
  Prompts& prompts_;
  PatientPrintService& service_;
  QWidget* window_;
  CurrentPrinter printer_;
  std::vector<std::shared_ptr<SentJob>> sending_;
  QTimer following_;
  int copies_ = 1;
  bool wordConfirmed_ = false;
};

}  // namespace tovami

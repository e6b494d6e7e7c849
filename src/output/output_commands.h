// The output commands of the main window: printing, the printer settings and the export to Word.
//
// One OutputCommands lives as long as the main window. It holds what the run keeps for them: the current
// printer, the number of copies and whether the user has already confirmed an export. The commands read the
// document and never change it.

#pragma once

#include <QObject>
#include <QSizeF>

#include <memory>

#include "output/current_printer.h"

class QWidget;

namespace tovami {

class Prompts;
class Workspace;

class OutputCommands : public QObject {
  Q_OBJECT

 public:
  // `window` is the main window: the owner of the dialogs, disabled while a command draws or exports.
  OutputCommands(Workspace& workspace, Prompts& prompts, PrintService& service, QWidget* window);
  ~OutputCommands() override;

  CurrentPrinter& Printer() { return printer_; }
  int Copies() const { return copies_; }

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
  // Makes sure that there is a current printer, taking the default one when printers have appeared.
  bool FindPrinter();

  Workspace& workspace_;
  Prompts& prompts_;
  QWidget* window_;
  CurrentPrinter printer_;
  int copies_ = 1;
  bool wordConfirmed_ = false;
};

}  // namespace tovami

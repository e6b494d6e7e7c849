// The printer settings dialog PrtDialog ("プリンターの設定"): the printer, its paper, tray, orientation and
// driver settings, and the number of copies.
//
// Every choice goes to the current printer at once, and a new paper or orientation announces the printer's
// page. OK keeps the changes; any other way of closing puts the printer and the copies back as they were when
// the dialog opened. The dialog never changes the document's paper, which the detailed settings own.

#pragma once

#include <QDialog>
#include <QSizeF>

#include "output/current_printer.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tovami {

class Prompts;

class PrinterDialog : public QDialog {
  Q_OBJECT

 public:
  // `copies` is the run's number of copies, which the dialog may change.
  PrinterDialog(CurrentPrinter& printer, int& copies, Prompts& prompts, QWidget* parent);

  // True unless the dialog was closed with OK after a change; meaningful once it has closed.
  bool Cancelled() const { return state_ != State::Accepted; }

 Q_SIGNALS:
  // The printer's page, in twips as it lies, after a new paper or orientation and after putting back.
  void PrinterPageChanged(QSizeF twips);

 protected:
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class State { Unchanged, Changed, Accepted };

  void RefreshPaperAndTrayLists();
  // Selects the printer's paper in the size list.
  void ShowPaper();
  // A line in place of the paper hint about the printer or the service.
  void ShowState(const QString& text);
  void ShowOrientation();
  void ChoosePrinter();
  void ChoosePaper(int index);
  void ChooseOrientation(Orientation turn);
  void ChooseCopies();
  void ShowProperties();
  void Changed() { state_ = State::Changed; }

  CurrentPrinter& printer_;
  int& copies_;
  Prompts& prompts_;
  State state_ = State::Unchanged;
  PrinterSettings saved_;
  int savedCopies_;

  QLabel* hint_;
  QComboBox* printers_;
  QPushButton* properties_;
  QLabel* sizeLabel_;
  QComboBox* sizes_;
  QLabel* trayLabel_;
  QComboBox* trays_;
  QRadioButton* portrait_;
  QRadioButton* landscape_;
  QComboBox* copyList_;
};

// The driver's further settings of the current printer, behind ﾌﾟﾛﾊﾟﾃｨ. OK writes them to the printer; a
// choice left at the printer's default stays the user's own setting.
class PrinterPropertiesDialog : public QDialog {
  Q_OBJECT

 public:
  PrinterPropertiesDialog(CurrentPrinter& printer, QWidget* parent);

 private:
  CurrentPrinter& printer_;
  std::vector<QComboBox*> choices_;
};

}  // namespace tovami

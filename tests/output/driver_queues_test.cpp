// Printing to queues made from the PPDs of real drivers, as Debian ships them: gutenprint's Epson EP-801A
// with its Japanese texts ("Epson"), hpcups' Deskjet 3630 ("HP"), brlaser's DCP-1510 ("Brother"), a
// Japanese PostScript PPD in Shift-JIS ("EpsonLP") and cups-pdf ("PDF"). The print server and its capture
// are those of printing_test.cpp.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <map>

#include "engine/model/workspace.h"
#include "output/output_commands.h"
#include "output/printer_dialog.h"
#include "support/print_server.h"
#include "support/printers.h"
#include "support/scripted_prompts.h"

namespace tovami {
namespace {

using namespace std::chrono_literals;

// The options of job `number` as the queue got them; empty when none came within `seconds`.
std::map<QString, QString> JobOptions(int number, int seconds = 60) {
  // The capture writes one text file per job, named by its number, into the folder that CUPS_JOBS
  // names.
  const QString info = QString("%1/%2.txt").arg(qEnvironmentVariable("CUPS_JOBS")).arg(number);
  // Twenty waits of 50 ms make a second, so 60 seconds are at most 1200 rounds. The loop ends as
  // soon as the file exists.
  for (int waited = 0; waited < seconds * 20 && !QFile::exists(info); ++waited) QThread::msleep(50);
  std::map<QString, QString> options;
  QFile file(info);
  if (!file.open(QIODevice::ReadOnly)) return options;
  // The line "options=media=A4 brlaserEconomode" gives media the value "A4" and brlaserEconomode
  // an empty one. An option without "=" is therefore looked up with contains, as its value reads
  // the same as that of a missing key.
  for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
    if (line.startsWith("queue=")) options["queue"] = line.mid(6);
    if (line.startsWith("options="))
      for (const QString& option : line.mid(8).split(' ', Qt::SkipEmptyParts))
        options[option.section('=', 0, 0)] = option.section('=', 1);
  }
  return options;
}

QStringList Entries(const QComboBox* combo) {
  QStringList texts;
  for (int at = 0; at < combo->count(); ++at) texts << combo->itemText(at);
  return texts;
}

// Chooses an entry as a user would. Qt emits activated only for user interaction, not for
// setCurrentIndex, so it is emitted by hand. A failed ASSERT leaves only this helper, and its
// caller goes on.
void Choose(QComboBox* combo, const QString& text) {
  const int at = combo->findText(text);
  ASSERT_GE(at, 0) << text.toStdString();
  combo->setCurrentIndex(at);
  Q_EMIT combo->activated(at);
}

Document A4Sheet() {
  Document document;
  document.Header.PaperCode = 9;
  document.Header.Portrait = true;
  // In twips, 1440 to the inch: 11907 is about 210 mm and 16840 about 297 mm.
  document.Header.PaperWidth = 11907;
  document.Header.PaperHeight = 16840;
  return document;
}

// Each test selects a queue, works the printer dialogs through OnNextDialog, prints, and reads the
// captured job to see what the queue received.
class DriverQueues : public testing::Test {
 protected:
  void SetUp() override {
    // A failed printer query counts as an empty list, so it skips the test as well. The skip in
    // SetUp keeps the test body from running.
    if (!service_->Printers().value_or(QStringList()).contains("Epson"))
      GTEST_SKIP() << "the driver packages of packages.txt are not installed";
    workspace_.Open(A4Sheet(), QString());
  }

  // Writes the user's own printer options, as lpoptions keeps them.
  static void SetUserOptions(const QString& line) {
    // Opening with WriteOnly empties the file first, so the given line becomes its whole content.
    const QString folder = QDir::homePath() + "/.cups";
    QDir().mkpath(folder);
    QFile file(folder + "/lpoptions");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(line.toUtf8() + "\n");
  }

  // Prints and waits for the job to end, as the window would.
  void Print() {
    commands_->PrintDocument();
    // Waits 600 times 50 ms, at least 30 seconds in all, before giving up. Events are processed in
    // each round, as they would be in a running window.
    for (int waited = 0; waited < 600 && commands_->Sending(); ++waited) {
      QApplication::processEvents();
      QThread::msleep(50);
    }
  }

  // The order of these members matters: commands_ is built from the workspace, the prompts and the
  // service, so they come first and are destroyed after it.
  QTemporaryDir folder_;
  Workspace workspace_{folder_.path()};
  ScriptedPrompts prompts_;
  std::shared_ptr<PatientPrintService> service_ =
      std::make_shared<PatientPrintService>(std::make_shared<CupsPrintService>(), 5s, 20s);
  std::unique_ptr<OutputCommands> commands_ =
      std::make_unique<OutputCommands>(workspace_, prompts_, *service_, nullptr);
  // Counted before the test prints anything, so its first job is jobsBefore_ + 1 and its second
  // jobsBefore_ + 2.
  int jobsBefore_ = JobsDone();
};

TEST_F(DriverQueues, ShowTheDriversJapaneseTextsInTheListsAndProperties) {
  // gutenprint's translations beside its English texts, and a PPD written in Japanese and Shift-JIS.
  ASSERT_TRUE(commands_->Printer().Select("Epson"));
  // The callback has to be in place before ShowPrinterSettings is called, and it closes the dialog
  // itself.
  OnNextDialog([](QDialog& dialog) {
    const QStringList papers = Entries(dialog.findChild<QComboBox*>("PrtSize"));
    EXPECT_TRUE(papers.contains("レター")) << papers.join(", ").toStdString();
    EXPECT_TRUE(papers.contains("はがき"));
    EXPECT_TRUE(papers.contains("A4版"));
    EXPECT_EQ(dialog.findChild<QComboBox*>("PrtSize")->currentText(), "A4版");
    const QStringList trays = Entries(dialog.findChild<QComboBox*>("CmbKyusi"));
    EXPECT_TRUE(trays.contains("メイントレイ")) << trays.join(", ").toStdString();
    EXPECT_TRUE(trays.contains("写真トレイ"));

    // Nested in the same way: set up before the click on CmdDetail opens the properties dialog.
    OnNextDialog([](QDialog& properties) {
      QStringList labels;
      for (const QLabel* label : properties.findChildren<QLabel*>()) labels << label->text();
      EXPECT_TRUE(labels.contains("用紙の種類")) << labels.join(", ").toStdString();
      // The Japanese label must replace the English one, not stand beside it.
      EXPECT_FALSE(labels.contains("Media Type"));
      properties.reject();
    });
    dialog.findChild<QPushButton*>("CmdDetail")->click();
    dialog.reject();
  });
  commands_->ShowPrinterSettings();

  // Asked of the service directly, without a dialog: readable names here mean that the Shift-JIS
  // texts of the PPD were decoded.
  const PrinterCapabilities japanese = *service_->Capabilities("EpsonLP");
  ASSERT_FALSE(japanese.Papers.empty());
  QStringList names;
  for (const DriverPaper& paper : japanese.Papers) names << paper.Name;
  EXPECT_TRUE(names.contains("ハガキ")) << names.join(", ").toStdString();
  QStringList options;
  for (const DriverOption& option : japanese.Options) options << option.Name;
  EXPECT_TRUE(options.contains("用紙種類")) << options.join(", ").toStdString();
}

TEST_F(DriverQueues, OfPapersOfOneSizeTheListShowsTheOneSentAndAChosenOneIsSent) {
  ASSERT_TRUE(commands_->Printer().Select("HP"));
  OnNextDialog([](QDialog& dialog) {
    auto* sizes = dialog.findChild<QComboBox*>("PrtSize");
    EXPECT_EQ(sizes->currentText(), "A4 210x297mm");
    dialog.reject();
  });
  commands_->ShowPrinterSettings();
  Print();
  EXPECT_EQ(prompts_.Shown, QStringList());
  // A job that never came would give an empty string here and fail the comparison.
  EXPECT_EQ(JobOptions(jobsBefore_ + 1)["media"], "A4");

  // Another paper of the size is kept: the sheet is still on A4, so nothing is asked.
  OnNextDialog([](QDialog& dialog) {
    auto* sizes = dialog.findChild<QComboBox*>("PrtSize");
    // Both entries measure 210 x 297 mm, so the size alone cannot tell which one was chosen.
    Choose(sizes, "A4 Borderless 210x297mm");
    dialog.findChild<QPushButton*>("CmdOK")->click();
  });
  commands_->ShowPrinterSettings();
  // Opened once more to see that the choice outlives the dialog it was made in.
  OnNextDialog([](QDialog& dialog) {
    EXPECT_EQ(dialog.findChild<QComboBox*>("PrtSize")->currentText(), "A4 Borderless 210x297mm");
    dialog.reject();
  });
  commands_->ShowPrinterSettings();
  Print();
  EXPECT_EQ(prompts_.Shown, QStringList());
  // The queue gets the driver's keyword for the paper, not the text shown in the list.
  EXPECT_EQ(JobOptions(jobsBefore_ + 2)["media"], "A4.FB");
}

TEST_F(DriverQueues, PropertiesOfADriverWithManyOptionsFitTheScreenAndScroll) {
  ASSERT_TRUE(commands_->Printer().Select("Epson"));
  // With few options the dialog would fit without scrolling and the checks below would show
  // nothing.
  ASSERT_GT(commands_->Printer().Capabilities().Options.size(), 100U);
  OnNextDialog([](QDialog& dialog) {
    OnNextDialog([](QDialog& properties) {
      const QRect screen = properties.screen()->availableGeometry();
      EXPECT_LE(properties.frameGeometry().height(), screen.height());
      QPushButton* ok = properties.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
      ASSERT_NE(ok, nullptr);
      // The button's rectangle is converted to the dialog's coordinates and has to lie wholly
      // inside, so OK can be reached without scrolling.
      EXPECT_TRUE(properties.rect().contains(QRect(ok->mapTo(&properties, QPoint()), ok->size())));
      auto* scroll = properties.findChild<QScrollArea*>();
      ASSERT_NE(scroll, nullptr);
      // A maximum above 0 means that the options are taller than the area showing them.
      EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
      properties.reject();
    });
    dialog.findChild<QPushButton*>("CmdDetail")->click();
    dialog.reject();
  });
  commands_->ShowPrinterSettings();
}

TEST_F(DriverQueues, AJobStartsFromTheUsersOwnOptionsAndAddsWhatWasChosenInTheProgram) {
  // A "Dest" line holds the options for the queue named after it, here three that the checks below
  // follow into the job.
  SetUserOptions("Dest Brother brlaserEconomode=True InputSlot=Tray2 MediaType=THICK");
  // The fixture built commands_ before the file was written; a new one starts with the user's
  // options in place.
  commands_ = std::make_unique<OutputCommands>(workspace_, prompts_, *service_, nullptr);
  ASSERT_TRUE(commands_->Printer().Select("Brother"));

  // The dialogs show the user's own settings as the printer's.
  OnNextDialog([](QDialog& dialog) {
    // The file says Tray2, and the list shows the driver's text for that keyword.
    EXPECT_EQ(dialog.findChild<QComboBox*>("CmbKyusi")->currentText(), "Tray 2");
    OnNextDialog([](QDialog& properties) {
      // The entry's data holds the keyword "True", whatever text the driver gives it.
      EXPECT_EQ(properties.findChild<QComboBox*>("brlaserEconomode")->currentData().toString(), "True");
      // Overrides the user's THICK. The other two options are left alone and must still reach the
      // queue.
      Choose(properties.findChild<QComboBox*>("MediaType"), "Plain paper");
      properties.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    dialog.findChild<QPushButton*>("CmdDetail")->click();
    // The properties have been accepted by now, and this OK accepts the printer dialog around
    // them.
    dialog.findChild<QPushButton*>("CmdOK")->click();
  });
  commands_->ShowPrinterSettings();
  Print();
  std::map<QString, QString> options = JobOptions(jobsBefore_ + 1);
  EXPECT_EQ(options["queue"], "Brother");
  // A filter gets a boolean as its name alone, or with "no" before it.
  EXPECT_TRUE(options.contains("brlaserEconomode"));
  EXPECT_FALSE(options.contains("nobrlaserEconomode"));
  EXPECT_EQ(options["InputSlot"], "Tray2");
  EXPECT_EQ(options["MediaType"], "PLAIN") << "what was chosen in the program wins";
  // Resolution is neither in the user's line nor chosen in the dialog.
  EXPECT_FALSE(options.contains("Resolution")) << "no driver default is sent as the user's";
  EXPECT_EQ(options["media"], "A4");
}

}  // namespace
}  // namespace tovami

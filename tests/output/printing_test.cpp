// Printing through a private print server whose two queues capture each job: "Office" (A4, A3, A5, B4, B5,
// custom sizes, four trays; the default) and "Small" (A4, postcard, Letter; no custom sizes).

#include <gtest/gtest.h>
#include <signal.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <map>
#include <thread>

#include "engine/model/workspace.h"
#include "output/output_commands.h"
#include "output/printer_dialog.h"
#include "support/print_server.h"
#include "support/scripted_prompts.h"
#include "ui/cups_library.h"

namespace tovami {
namespace {

using namespace std::chrono_literals;

constexpr double kTolerancePoints = 0.3 * 72 / 25.4;

struct CapturedJob {
  QString Queue;
  int Copies = 0;
  std::map<QString, QString> Options;
  QString Received;  // the PDF that the printer gets
};

// Job `number` once the queue has passed it on; an empty queue name when none came within `seconds`.
CapturedJob WaitForJob(int number, int seconds = 30) {
  const QString folder = qEnvironmentVariable("CUPS_JOBS");
  const QString info = QString("%1/%2.txt").arg(folder).arg(number);
  for (int waited = 0; waited < seconds * 20 && !QFile::exists(info); ++waited) QThread::msleep(50);
  CapturedJob job;
  QFile file(info);
  if (!file.open(QIODevice::ReadOnly)) return job;
  for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
    if (line.startsWith("queue=")) job.Queue = line.mid(6);
    if (line.startsWith("copies=")) job.Copies = line.mid(7).toInt();
    if (line.startsWith("options="))
      for (const QString& option : line.mid(8).split(' ', Qt::SkipEmptyParts))
        job.Options[option.section('=', 0, 0)] = option.section('=', 1);
  }
  job.Received = QString("%1/%2.pdf").arg(folder).arg(number);
  return job;
}

QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

struct PdfPage {
  QSizeF Size;  // the media box, points
  int Rotation = 0;
  std::map<QString, QRectF> Words;  // on the unrotated page, top-left origin
};

// The page as the printer has it: its media box and rotation, and where each word lies on the media box.
PdfPage ReadPdf(const QString& path) {
  PdfPage page;
  const QString info = RunTool("pdfinfo", {"-box", path});
  static const QRegularExpression media(R"(MediaBox:\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+))");
  static const QRegularExpression rotation(R"(Page rot:\s+(\d+))");
  if (const auto match = media.match(info); match.hasMatch())
    page.Size = QSizeF(match.captured(3).toDouble(), match.captured(4).toDouble());
  if (const auto match = rotation.match(info); match.hasMatch()) page.Rotation = match.captured(1).toInt();

  static const QRegularExpression word(
      R"re(xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]+)<)re");
  const double width = page.Size.width();
  const double height = page.Size.height();
  for (const auto& match : word.globalMatch(RunTool("pdftotext", {"-bbox", path, "-"}))) {
    const double x1 = match.captured(1).toDouble(), y1 = match.captured(2).toDouble();
    const double x2 = match.captured(3).toDouble(), y2 = match.captured(4).toDouble();
    // pdftotext reports the page as it is shown, turned by its rotation.
    QRectF onMedia;
    if (page.Rotation == 90)
      onMedia = QRectF(QPointF(y1, height - x2), QPointF(y2, height - x1));
    else if (page.Rotation == 270)
      onMedia = QRectF(QPointF(width - y2, x1), QPointF(width - y1, x2));
    else
      onMedia = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    page.Words[match.captured(5)] = onMedia;
  }
  return page;
}

// A sheet with a left-aligned comment at a known place, a box with a name and a line.
Document Sheet(std::int16_t paperCode, bool portrait, float widthTwips, float heightTwips) {
  Document document;
  document.Header.PaperCode = paperCode;
  document.Header.Portrait = portrait;
  document.Header.PaperWidth = widthTwips;
  document.Header.PaperHeight = heightTwips;
  document.Header.PatternCount = 1;
  document.Header.ItemCount[1] = 1;

  TextRecord comment;
  comment.Kind = "C";
  comment.InUse = true;
  comment.Left = 1701;
  comment.Top = 1134;
  comment.Width = 2000;
  comment.FontSize = 12;
  comment.Text = "基準点";
  document.Comments.Add(comment);

  BoxRecord box;
  box.Kind = "B";
  box.InUse = true;
  box.Shape = BoxShape::Plain;
  box.BorderWidth = 1;
  box.FillColour = kWhite;
  box.Left = 2835;
  box.Top = 2835;
  box.Width = 2535;
  box.Height = 800;
  box.Pattern = 1;
  TextRecord& cell = box.Cell(1);
  cell.Kind = "T";
  cell.InUse = true;
  cell.Left = 2900;
  cell.Top = 2900;
  cell.Width = 2400;
  cell.Height = 670;
  cell.FontSize = 11;
  cell.Centred = true;
  cell.Text = "山田太郎";
  document.Boxes.Add(box);

  LineRecord line;
  line.Kind = "L";
  line.InUse = true;
  line.X1 = 4100;
  line.Y1 = 3635;
  line.X2 = 4100;
  line.Y2 = 5000;
  document.Lines.Add(line);
  return document;
}

// Runs the window's events until `done` or for `seconds`.
void ProcessEventsUntil(const std::function<bool()>& done, double seconds = 30) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < seconds * 1000) {
    QApplication::processEvents();
    QThread::msleep(20);
  }
}

// Prints and lets the window run until the job has been sent and its outcome told.
void PrintAndWait(OutputCommands& commands) {
  commands.PrintDocument();
  ProcessEventsUntil([&commands] { return !commands.Sending(); });
}

class Printing : public testing::Test {
 protected:
  void Open(Document document) { workspace_.Open(std::move(document), QString()); }
  void Print() { PrintAndWait(commands_); }

  // The next job of this test: a test run on its own has the print server to itself.
  CapturedJob WaitForNextJob(int seconds = 30) const { return WaitForJob(jobsBefore_ + 1, seconds); }

  QTemporaryDir folder_;
  Workspace workspace_{folder_.path()};
  ScriptedPrompts prompts_;
  CupsPrintService cups_;
  PatientPrintService service_{std::make_shared<CupsPrintService>(), 5s, 20s};
  OutputCommands commands_{workspace_, prompts_, service_, nullptr};
  int jobsBefore_ = JobsDone();
};

struct PaperCase {
  const char* Name;
  std::int16_t Code;
  bool Portrait;
  float Width;  // twips
  float Height;
  const char* Queue;
  const char* Media;
  QSizeF Received;  // points, the media box as the printer gets it
  int Rotation;
};

void PrintTo(const PaperCase& paper, std::ostream* out) { *out << paper.Name; }

class PrintingPapers : public Printing, public testing::WithParamInterface<PaperCase> {};

TEST_P(PrintingPapers, ReachTheQueueAtTheirTrueSizeAsVectorsWithTheirTextAsText) {
  const PaperCase& paper = GetParam();
  Open(Sheet(paper.Code, paper.Portrait, paper.Width, paper.Height));
  ASSERT_TRUE(commands_.Printer().Select(paper.Queue));

  Print();

  EXPECT_EQ(prompts_.Shown, QStringList());  // no question: the queue has the paper
  const CapturedJob job = WaitForNextJob();
  ASSERT_EQ(job.Queue, paper.Queue);
  EXPECT_EQ(job.Copies, 1);
  EXPECT_EQ(job.Options.at("media"), paper.Media);
  EXPECT_EQ(job.Options.at("print-scaling"), "none");
  EXPECT_EQ(job.Options.at("orientation-requested"), paper.Portrait ? "3" : "4");

  const PdfPage page = ReadPdf(job.Received);
  EXPECT_NEAR(page.Size.width(), paper.Received.width(), 1);
  EXPECT_NEAR(page.Size.height(), paper.Received.height(), 1);
  EXPECT_EQ(page.Rotation, paper.Rotation);
  EXPECT_EQ(RunTool("pdfimages", {"-list", job.Received}).count('\n'), 2) << "only the two heading lines";

  // Text keeps its place on the paper, whichever way the page was turned.
  ASSERT_TRUE(page.Words.contains("基準点"));
  ASSERT_TRUE(page.Words.contains("山田太郎"));
  const QRectF comment = page.Words.at("基準点");
  EXPECT_NEAR(comment.left(), 1701 / 20.0, kTolerancePoints);
  EXPECT_NEAR(comment.top(), 1134 / 20.0, kTolerancePoints);
  const QRectF name = page.Words.at("山田太郎");
  EXPECT_NEAR(name.center().x(), (2900 + 1200) / 20.0, kTolerancePoints);
  EXPECT_NEAR(name.center().y(), (2900 + 335) / 20.0, 1.5);
}

INSTANTIATE_TEST_SUITE_P(
    Papers, PrintingPapers,
    testing::Values(
        PaperCase{"A4Portrait", 9, true, 11907, 16840, "Office", "A4", {595, 842}, 0},
        // A landscape page on upright paper is turned exactly once, by the queue's rotation.
        PaperCase{"A3Landscape", 8, false, 23814, 16840, "Office", "A3", {1191, 842}, 270},
        PaperCase{"Postcard", 43, true, 5670, 8392, "Small", "Postcard", {283, 420}, 0},
        PaperCase{"UserSize", 256, true, 11340, 14175, "Office", "Custom.567.00x708.75pt", {567, 708.75}, 0}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(Printing, AQueueThatLacksThePaperBringsThePaperQuestionAndItsDialog) {
  Open(Sheet(8, true, 16840, 23814));
  ASSERT_TRUE(commands_.Printer().Select("Small"));

  // No opens the dialog; closing it without a change prints nothing.
  prompts_.Replies = {Prompts::Answer::No};
  bool dialogShown = false;
  OnNextDialog([&](QDialog& dialog) {
    dialogShown = dialog.objectName() == "PrtDialog";
    dialog.reject();
  });
  Print();
  EXPECT_TRUE(dialogShown);
  ASSERT_EQ(prompts_.Shown.size(), 1);
  EXPECT_TRUE(prompts_.Shown[0].startsWith("詳細設定で設定した用紙サイズ"));
  EXPECT_EQ(WaitForNextJob(2).Queue, "");

  // Yes prints on the paper that the queue has.
  prompts_.Replies = {Prompts::Answer::Yes};
  Print();
  const CapturedJob job = WaitForNextJob();
  EXPECT_EQ(job.Queue, "Small");
  EXPECT_EQ(job.Options.at("media"), "A4");
}

TEST_F(Printing, TheDriversPapersHaveOneEntryForSizesOfTheUsersOwn) {
  const PrinterCapabilities office = *cups_.Capabilities("Office");
  QStringList keywords;
  for (const DriverPaper& paper : office.Papers) keywords << paper.Keyword;
  EXPECT_EQ(keywords, (QStringList{"A4", "A3", "A5", "B4", "B5", "ISOB5"}))
      << "no driver's \"Custom\" among them";
  EXPECT_TRUE(office.CustomSizes);
}

TEST_F(Printing, TheOrientationIsAskedAboutOnceThePaperMatches) {
  // A3 landscape on a queue without A3: the paper question; in the dialog the user takes the other
  // printer and its A3, which stands upright there. The checks run again and ask about the orientation.
  Open(Sheet(8, false, 23814, 16840));
  ASSERT_TRUE(commands_.Printer().Select("Small"));
  prompts_.Replies = {Prompts::Answer::No, Prompts::Answer::Yes};
  OnNextDialog([](QDialog& dialog) {
    auto* printers = dialog.findChild<QComboBox*>("PrtName");
    printers->setCurrentText("Office");
    Q_EMIT printers->activated(printers->currentIndex());
    auto* sizes = dialog.findChild<QComboBox*>("PrtSize");
    sizes->setCurrentIndex(sizes->findText("A3"));
    Q_EMIT sizes->activated(sizes->currentIndex());
    dialog.findChild<QPushButton*>("CmdOK")->click();
  });
  Print();

  ASSERT_EQ(prompts_.Shown.size(), 2);
  EXPECT_EQ(prompts_.Shown[1], "プリンターの印刷向きが違っていますが、よろしいですか？");
  const CapturedJob job = WaitForNextJob();
  EXPECT_EQ(job.Queue, "Office");
  EXPECT_EQ(job.Options.at("media"), "A3");
  EXPECT_EQ(job.Options.at("orientation-requested"), "3");
}

TEST_F(Printing, TheDialogsChoicesReachTheJobAndAClosedDialogPutsThePrinterBack) {
  Open(Sheet(9, true, 11907, 16840));

  // Another printer, a tray and an orientation, then the close box: all as before.
  OnNextDialog([](QDialog& dialog) {
    auto* printers = dialog.findChild<QComboBox*>("PrtName");
    printers->setCurrentText("Small");
    Q_EMIT printers->activated(printers->currentIndex());
    dialog.findChild<QRadioButton*>("PrtOrientation(2)")->click();
    dialog.reject();
  });
  commands_.ShowPrinterSettings();
  EXPECT_EQ(commands_.Printer().Settings().Name, "Office");
  EXPECT_EQ(commands_.Printer().Settings().Turn, Orientation::Portrait);

  // OK without a change is a cancel; copies and a tray with OK are kept.
  int copies = 1;
  PrinterDialog unchanged(commands_.Printer(), copies, prompts_, nullptr);
  OnNextDialog([](QDialog& dialog) { dialog.findChild<QPushButton*>("CmdOK")->click(); });
  unchanged.exec();
  EXPECT_TRUE(unchanged.Cancelled());

  OnNextDialog([](QDialog& dialog) {
    auto* trays = dialog.findChild<QComboBox*>("CmbKyusi");
    ASSERT_EQ(trays->count(), 4);
    EXPECT_EQ(trays->currentText(), "自動");
    trays->setCurrentIndex(2);
    Q_EMIT trays->activated(2);
    auto* copyList = dialog.findChild<QComboBox*>("CmbCopy");
    copyList->setCurrentText("３");  // full-width, as a Japanese keyboard types it
    Q_EMIT copyList->activated(copyList->currentIndex());
    dialog.findChild<QPushButton*>("CmdOK")->click();
  });
  commands_.ShowPrinterSettings();
  EXPECT_EQ(commands_.Copies(), 3);

  Print();
  const CapturedJob job = WaitForNextJob();
  EXPECT_EQ(job.Copies, 3);
  EXPECT_EQ(job.Options.at("InputSlot"), "Tray2");
}

TEST_F(Printing, ARefusedJobIsReportedWithTheServicesReasonInJapanese) {
  Open(Sheet(9, true, 11907, 16840));
  RunTool("cupsreject", {"Office"});
  Print();
  RunTool("cupsaccept", {"Office"});
  EXPECT_EQ(prompts_.Shown,
            QStringList{"印刷できませんでした。\n宛先 \"Office\" はジョブを受け付けていません。"});
}

// Chooses the entry `text` of `combo` with the mouse: a click opens the list, a click on the entry takes it.
void ChooseWithMouse(QComboBox* combo, const QString& text) {
  const int row = combo->findText(text);
  ASSERT_GE(row, 0) << text.toStdString();
  QTest::mouseClick(combo, Qt::LeftButton);
  QAbstractItemView* list = combo->view();
  ASSERT_TRUE(list->isVisible());
  // The list takes no click in the moment after it opened.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  const QModelIndex entry = list->model()->index(row, 0);
  list->scrollTo(entry);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
}

TEST_F(Printing, ThePrinterTakesThePaperThatTheSizeListShows) {
  // On an A4 sheet there is no user size to take: the list goes back to what the printer has.
  Open(Sheet(9, true, 11907, 16840));
  OnNextDialog([this](QDialog& dialog) {
    auto* sizes = dialog.findChild<QComboBox*>("PrtSize");
    ChooseWithMouse(sizes, "ユーザ定義");
    EXPECT_EQ(sizes->currentText(), "A4");
    EXPECT_EQ(commands_.Printer().Settings().PaperCode, 9);
    dialog.reject();
  });
  commands_.ShowPrinterSettings();
  // The note on the user size is reached with the mouse, where a double click would open the list.
  EXPECT_EQ(prompts_.Shown, QStringList{"ユーザ用紙サイズの設定は「詳細設定」で行ってください"});

  // A sheet of the user's own size: another paper, then the user size again.
  Open(Sheet(256, true, 11340, 14175));
  prompts_.Shown.clear();
  OnNextDialog([this](QDialog& dialog) {
    auto* sizes = dialog.findChild<QComboBox*>("PrtSize");
    EXPECT_EQ(sizes->currentText(), "ユーザ定義");
    ChooseWithMouse(sizes, "A4");
    EXPECT_EQ(commands_.Printer().Settings().PaperCode, 9);
    ChooseWithMouse(sizes, "ユーザ定義");
    EXPECT_EQ(sizes->currentText(), "ユーザ定義");
    EXPECT_EQ(commands_.Printer().Settings().PaperCode, kCustomPaperCode);
    dialog.findChild<QPushButton*>("CmdOK")->click();
  });
  commands_.ShowPrinterSettings();
  EXPECT_EQ(prompts_.Shown, QStringList{"ユーザ用紙サイズの設定は「詳細設定」で行ってください"});
  Print();
  EXPECT_EQ(WaitForNextJob().Options["media"], "Custom.567.00x708.75pt");
}

TEST_F(Printing, APrinterRemovedMeanwhileIsSaidSoAndTheUserChoosesAnother) {
  // A queue of its own, which no other test needs.
  const QString ppd = QFileInfo(qEnvironmentVariable("CUPS_JOBS")).path() + "/Small.ppd";
  RunTool("lpadmin", {"-p", "Spare", "-E", "-v", "capture:/", "-P", ppd});
  Open(Sheet(9, true, 11907, 16840));
  ASSERT_TRUE(commands_.Printer().Select("Spare"));
  RunTool("lpadmin", {"-x", "Spare"});

  bool shownAsGone = false;
  OnNextDialog([&shownAsGone](QDialog& dialog) {
    auto* printers = dialog.findChild<QComboBox*>("PrtName");
    shownAsGone = printers->currentText().isEmpty() &&
                  dialog.findChild<QLabel*>("Label5")->text().contains("「Spare」が見つかりません");
    printers->setCurrentText("Office");
    Q_EMIT printers->activated(printers->currentIndex());
    dialog.findChild<QPushButton*>("CmdOK")->click();
  });
  Print();
  EXPECT_TRUE(shownAsGone);
  ASSERT_EQ(prompts_.Shown.size(), 1);
  EXPECT_EQ(
      prompts_.Shown[0],
      "プリンター「Spare」が見つかりません。「プリンターの設定」で印刷するプリンターを選んでください。");
  EXPECT_EQ(WaitForNextJob().Queue, "Office");
}

// The print server, stopped and let go again as a frozen one would be.
void FreezeServer() { ::kill(qEnvironmentVariable("CUPSD_PID").toInt(), SIGSTOP); }
void ThawServer() { ::kill(qEnvironmentVariable("CUPSD_PID").toInt(), SIGCONT); }

// The real service, whose server freezes the moment a job is sent to it, or whose PPDs come slowly.
class TroubledService : public PrintService {
 public:
  bool FreezeOnSubmit = false;
  std::chrono::milliseconds PpdDelay{0};

  std::optional<QStringList> Printers() override { return cups_.Printers(); }
  std::optional<QString> DefaultPrinter() override { return cups_.DefaultPrinter(); }
  std::optional<PrinterCapabilities> Capabilities(const QString& printer) override {
    std::this_thread::sleep_for(PpdDelay);
    return cups_.Capabilities(printer);
  }
  Result<int> Submit(const PrintJob& job, JobProgress& progress) override {
    if (FreezeOnSubmit) FreezeServer();
    return cups_.Submit(job, progress);
  }

 private:
  CupsPrintService cups_;
};

TEST(PrintingToAFrozenServer, KeepsTheWindowUsableTellsSoAndWithdrawsTheJob) {
  QTemporaryDir folder;
  Workspace workspace(folder.path());
  workspace.Open(Sheet(9, true, 11907, 16840), QString());
  ScriptedPrompts prompts;
  const auto troubled = std::make_shared<TroubledService>();
  PatientPrintService service(troubled, 1s, 2s);
  QWidget window;
  window.show();
  OutputCommands commands(workspace, prompts, service, &window);
  const int jobsBefore = JobsDone();

  troubled->FreezeOnSubmit = true;
  QElapsedTimer clock;
  clock.start();
  commands.PrintDocument();
  EXPECT_LT(clock.elapsed(), 1000) << "the window is not held while the job is sent";
  EXPECT_TRUE(commands.Sending());
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
  ticker.start(100);
  ProcessEventsUntil([&prompts] { return !prompts.Shown.isEmpty(); }, 10);
  EXPECT_GT(ticks, 10) << "the window's events ran meanwhile";
  EXPECT_TRUE(window.isEnabled());
  EXPECT_EQ(prompts.Shown, QStringList{"印刷できませんでした。\n印刷サービスが応答しません。"});
  EXPECT_FALSE(commands.Sending());

  // The service comes back: the job that the user was told about does not print after all, and the next one
  // does.
  ThawServer();
  troubled->FreezeOnSubmit = false;
  PrintAndWait(commands);
  EXPECT_EQ(prompts.Shown.size(), 1);
  // The server numbered the withdrawn job too.
  EXPECT_EQ(WaitForJob(jobsBefore + 2).Queue, "Office");
  EXPECT_EQ(JobsDone(), jobsBefore + 1);
}

TEST(PrintingToAFrozenServer, IsReportedAsNotAnsweringRatherThanAsNoPrinter) {
  QTemporaryDir folder;
  Workspace workspace(folder.path());
  workspace.Open(Sheet(9, true, 11907, 16840), QString());
  ScriptedPrompts prompts;
  PatientPrintService service(std::make_shared<CupsPrintService>(), 1s, 2s);
  OutputCommands commands(workspace, prompts, service, nullptr);

  FreezeServer();
  QString hint;
  OnNextDialog([&hint](QDialog& dialog) {
    hint = dialog.findChild<QLabel*>("Label5")->text();
    dialog.reject();
  });
  commands.ShowPrinterSettings();
  commands.PrintDocument();
  ThawServer();
  EXPECT_EQ(hint, "印刷サービスが応答しません。しばらくしてから開き直してください。");
  EXPECT_EQ(
      prompts.Shown,
      QStringList{"印刷サービスが応答しないため、印刷できません。しばらくしてからもう一度お試しください。"});
}

TEST(PrintingToASlowServer, AsksForThePapersAgainAndSaysThatThePrinterIsStillAnswering) {
  // Each PPD takes 3.5 s to come, more than the patience of 1 s.
  QTemporaryDir folder;
  Workspace workspace(folder.path());
  workspace.Open(Sheet(9, true, 11907, 16840), QString());
  ScriptedPrompts prompts;
  const auto slow = std::make_shared<TroubledService>();
  slow->PpdDelay = 3500ms;
  PatientPrintService service(slow, 1s, 5s);
  OutputCommands commands(workspace, prompts, service, nullptr);
  const int jobsBefore = JobsDone();

  bool propertiesShown = false;
  OnNextDialog([&propertiesShown](QDialog& dialog) {
    EXPECT_EQ(dialog.findChild<QLabel*>("Label5")->text(),
              "プリンターが応答中です。しばらくしてから開き直してください。");
    EXPECT_FALSE(dialog.findChild<QComboBox*>("PrtSize")->isEnabled());
    // ﾌﾟﾛﾊﾟﾃｨ does not pretend that the printer has nothing to set.
    QTimer::singleShot(0, [&propertiesShown] {
      if (QWidget* properties = QApplication::activeModalWidget();
          properties != nullptr && properties->objectName() == "PrtProperties") {
        propertiesShown = true;
        qobject_cast<QDialog*>(properties)->reject();
      }
    });
    dialog.findChild<QPushButton*>("CmdDetail")->click();
    dialog.reject();
  });
  commands.ShowPrinterSettings();
  EXPECT_FALSE(propertiesShown);

  // Once the PPD has come, the printer has its papers: the job goes out on A4.
  std::this_thread::sleep_for(1s);
  PrintAndWait(commands);
  EXPECT_EQ(prompts.Shown, QStringList());
  const CapturedJob job = WaitForJob(jobsBefore + 1);
  EXPECT_EQ(job.Queue, "Office");
  EXPECT_EQ(job.Options.at("media"), "A4");
}

TEST(PrintingWithoutPrinters, IsReportedAndAsksNothing) {
  // The queries run on threads of their own, each of which finds its server in the environment.
  const QByteArray server = qgetenv("CUPS_SERVER");
  qputenv("CUPS_SERVER", "/nonexistent/tovami-print-server");
  {
    QTemporaryDir folder;
    Workspace workspace(folder.path());
    ScriptedPrompts prompts;
    PatientPrintService service(std::make_shared<CupsPrintService>(), 5s, 5s);
    OutputCommands commands(workspace, prompts, service, nullptr);
    commands.PrintDocument();
    EXPECT_EQ(prompts.Shown, QStringList{"プリンターがインストールされていないため、印刷できません。"});
  }
  qputenv("CUPS_SERVER", server);
}

TEST(PrintingWithoutLibcups, LooksLikeNoPrinterAndRefusesAJobWithAReason) {
  const auto missing = std::make_shared<CupsPrintService>([]() -> const CupsLibrary* { return nullptr; });
  CupsPrintService& service = *missing;
  EXPECT_EQ(service.Printers(), QStringList());
  EXPECT_EQ(service.DefaultPrinter(), QString());
  EXPECT_TRUE(service.Capabilities("Office")->Papers.empty());
  JobProgress progress;
  const Result<int> submitted = service.Submit(PrintJob{"Office", "名簿", "%PDF-1.4"}, progress);
  ASSERT_FALSE(submitted);
  EXPECT_EQ(submitted.Error().Reason, "印刷の機能 (libcups) を読み込めません。");

  QTemporaryDir folder;
  Workspace workspace(folder.path());
  ScriptedPrompts prompts;
  PatientPrintService patient(missing, 1s, 1s);
  OutputCommands commands(workspace, prompts, patient, nullptr);
  commands.PrintDocument();
  EXPECT_EQ(prompts.Shown, QStringList{"プリンターがインストールされていないため、印刷できません。"});
}

}  // namespace
}  // namespace tovami

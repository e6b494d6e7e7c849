/*
 * Runs the print, printer settings and Word export commands, with their questions and messages.
 * Printing first secures a printer whose driver has answered, then puts the document's paper on it
 * and lets the user settle any difference. It then draws the PDF and hands the job to the service,
 * which sends it on another thread. The job waits in sending_ while a timer polls it through
 * FollowJobs, so the window stays usable. The export builds its document first and asks for a file
 * name only afterwards.
 */
#include "output/output_commands.h"

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

#include "engine/model/workspace.h"
#include "formats/files.h"
#include "output/printer_dialog.h"
#include "output/word_export.h"
#include "ui/prompts.h"

namespace tovami {
namespace {

constexpr auto kPaperQuestion =
    u"詳細設定で設定した用紙サイズ と プリンターの用紙サイズが違っていますが、よろしいですか？";
constexpr auto kOrientationQuestion = u"プリンターの印刷向きが違っていますが、よろしいですか？";
constexpr auto kNoPrinter = u"プリンターがインストールされていないため、印刷できません。";
constexpr auto kNoAnswer =
    u"印刷サービスが応答しないため、印刷できません。しばらくしてからもう一度お試しください。";

// Disables the main window and shows the hourglass for as long as it lives.
class BusyWindow {
 public:
  // Qt keeps override cursors on a stack, so each set needs exactly one restore. That is why the
  // class cannot be copied: a second destructor would restore once too often.
  explicit BusyWindow(QWidget* window) : window_(window) {
    if (window_ != nullptr) window_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~BusyWindow() {
    QApplication::restoreOverrideCursor();
    if (window_ != nullptr) window_->setEnabled(true);
  }
  BusyWindow(const BusyWindow&) = delete;
  BusyWindow& operator=(const BusyWindow&) = delete;

 private:
  QWidget* window_;
};

QString DocumentTitle(const Workspace& workspace) {
  // completeBaseName drops only the last suffix: "/a/list.new.abc" gives "list.new".
  const QString path = workspace.Paths.at(static_cast<size_t>(RememberedPath::Document));
  return path.isEmpty() ? QString("連絡網") : QFileInfo(path).completeBaseName();
}

}  // namespace

OutputCommands::OutputCommands(Workspace& workspace, Prompts& prompts, PatientPrintService& service,
                               QWidget* window)
    : QObject(window),
      workspace_(workspace),
      prompts_(prompts),
      service_(service),
      window_(window),
      printer_(service) {
  // The timer only gets its interval here; PrintDocument starts it with a job and FollowJobs stops
  // it after the last one.
  following_.setInterval(100);
  connect(&following_, &QTimer::timeout, this, &OutputCommands::FollowJobs);
}

// A job still being sent when the program ends gets its patience to reach the printer.
OutputCommands::~OutputCommands() {
  // The outcomes are dropped, so a failure at this point is not told.
  for (const std::shared_ptr<SentJob>& job : sending_) (void)job->Wait();
}

OutputCommands::PrinterState OutputCommands::FindPrinter() {
  const std::optional<QStringList> printers = service_.Printers();
  if (!printers) return PrinterState::NoAnswer;
  if (printers->isEmpty()) return PrinterState::NoPrinters;
  // A current printer is never exchanged here, even when it is missing from the list. The default
  // is taken only when there is none.
  if (printer_.Exists())
    return printers->contains(printer_.Settings().Name) ? PrinterState::Ready : PrinterState::Gone;
  const std::optional<QString> fallback = service_.DefaultPrinter();
  if (!fallback) return PrinterState::NoAnswer;
  // Select also fails when the default's name is not among the printers, which then counts as
  // having none.
  return printer_.Select(*fallback) ? PrinterState::Ready : PrinterState::NoPrinters;
}

bool OutputCommands::RunPrinterDialog() {
  PrinterDialog dialog(printer_, copies_, prompts_, window_);
  // Signal connected to signal: the main window hears of page changes while exec() is still
  // running.
  connect(&dialog, &PrinterDialog::PrinterPageChanged, this, &OutputCommands::PrinterPageChanged);
  dialog.exec();
  return !dialog.Cancelled();
}

void OutputCommands::ShowPrinterSettings() {
  // Only a ready printer takes the document's paper, but the dialog opens in every state.
  if (FindPrinter() == PrinterState::Ready) printer_.ApplyPaper(workspace_.Current().Header);
  RunPrinterDialog();
}

void OutputCommands::PrintDocument() {
  workspace_.ForgetSelection();
  // Each pass asks the service again, so a printer chosen in the dialog is checked as well. Only a
  // missing printer leads to another round; silence, an empty list or a cancelled dialog ends the
  // command.
  for (PrinterState state = FindPrinter(); state != PrinterState::Ready; state = FindPrinter()) {
    if (state == PrinterState::NoAnswer) {
      prompts_.Tell(window_, QString::fromUtf16(kNoAnswer));
      return;
    }
    if (state == PrinterState::NoPrinters) {
      prompts_.Tell(window_, QString::fromUtf16(kNoPrinter));
      return;
    }
    // Another printer is the user's choice, never a silent one.
    prompts_.Tell(window_,
                  "プリンター「" + printer_.Settings().Name +
                      "」が見つかりません。「プリンターの設定」で印刷するプリンターを選んでください。");
    if (!RunPrinterDialog()) return;
  }
  // Must precede ApplyPaper: a driver that has not answered has no papers, and the document's
  // would be refused.
  if (!printer_.AskAgain()) {
    prompts_.Tell(window_,
                  "プリンター「" + printer_.Settings().Name +
                      "」が応答しないため、印刷できません。しばらくしてからもう一度お試しください。");
    return;
  }
  const DocumentHeader& header = workspace_.Current().Header;
  printer_.ApplyPaper(header);

  // The paper is compared first; the orientation only once the paper matches.
  for (;;) {
    // ApplyPaper stays outside the loop, as it would undo what the user picks in the dialog. It
    // has just set the document's orientation, so the orientation question can arise only after a
    // dialog. If the document wants code 9 and the printer stayed at 43, the paper question comes
    // up.
    const PrinterSettings& settings = printer_.Settings();
    const Orientation wanted = header.Portrait ? Orientation::Portrait : Orientation::Landscape;
    QString question;
    if (settings.PaperCode != header.PaperCode)
      question = QString::fromUtf16(kPaperQuestion);
    else if (settings.Turn != wanted)
      question = QString::fromUtf16(kOrientationQuestion);
    if (question.isEmpty()) break;
    // Yes accepts the printer as it stands and leaves the loop, so after a Yes to the paper the
    // orientation is not asked about.
    if (prompts_.Ask(window_, question, Prompts::Choices::YesNo, Prompts::Answer::No) == Prompts::Answer::Yes)
      break;
    Q_EMIT PrinterPageChanged(printer_.PageSize());
    if (!RunPrinterDialog()) return;
    // The dialog may have switched to another printer, whose driver has to answer before its paper
    // can be compared.
    if (FindPrinter() != PrinterState::Ready || !printer_.AskAgain()) return;
  }

  const QSizeF page = printer_.PageSize();
  // Still possible after a Yes, for instance when the driver answered with no papers at all.
  if (page.isEmpty()) {
    prompts_.Tell(window_, "印刷できませんでした。\n用紙の大きさが分かりません。");
    return;
  }
  PrintJob job;
  {
    // The block ends before the message below, so the window is enabled again when that opens.
    const BusyWindow busy(window_);
    // A copy, because PrintablePdf takes a document that it may change, and the workspace's own
    // must stay as it is.
    Document document = workspace_.Current();
    job.Printer = printer_.Settings().Name;
    job.Title = DocumentTitle(workspace_);
    job.Pdf = PrintablePdf(document, page, job.Title);
    job.Copies = copies_;
    job.Media = printer_.Media();
    job.Landscape = printer_.Settings().Turn == Orientation::Landscape;
    job.Tray = printer_.Settings().Tray;
    job.Options = printer_.Settings().Options;
  }
  // PrintablePdf returns no bytes when the sheet could not be drawn.
  if (job.Pdf.isEmpty()) {
    prompts_.Tell(window_, "印刷できませんでした。\n印刷する頁を作れませんでした。");
    return;
  }
  sending_.push_back(service_.Send(std::move(job)));
  Q_EMIT Hint("印刷しています・・・");
  following_.start();
}

void OutputCommands::FollowJobs() {
  std::vector<Failure> failures;
  // Finished jobs leave the list in the same pass that reads them. A job without an outcome stays,
  // a successful one goes silently, and a failed one leaves its reason in failures. That list is
  // local, so a nested call during an open message has its own.
  std::erase_if(sending_, [&failures](const std::shared_ptr<SentJob>& job) {
    const std::optional<Result<int>> outcome = job->Outcome();
    if (outcome && !*outcome) failures.push_back(outcome->Error());
    return outcome.has_value();
  });
  if (sending_.empty()) {
    following_.stop();
    Q_EMIT Hint(QString());
  }
  // The messages come last: while one is open, the timer may find the next outcome.
  for (const Failure& failure : failures) prompts_.Tell(window_, "印刷できませんでした。\n" + failure.Reason);
}

void OutputCommands::ExportToWord() {
  Q_EMIT Hint("Word Loading・・・");
  // Remembered only after a Yes, so a No brings the question back at the next export.
  if (!wordConfirmed_) {
    if (prompts_.Ask(window_, "出力に数分から１０数分かかります\n\n本当に出力しますか?",
                     Prompts::Choices::YesNo, Prompts::Answer::Yes) != Prompts::Answer::Yes) {
      Q_EMIT Hint(QString());
      return;
    }
    prompts_.Tell(window_, "出力が完了したら、「保存しますか?」のメッセージが表示されます");
    wordConfirmed_ = true;
  }

  // The failure is only a starting value, needed because the result must outlive the busy block.
  Result<QByteArray> bytes = Failure{QString()};
  {
    const BusyWindow busy(window_);
    Q_EMIT Hint("Word出力中。 Word画面がなかなか表示されないときはタスクバーのWordをクリック");
    bytes = WordDocument(workspace_.Current());
  }
  Q_EMIT Hint(QString());
  if (!bytes) {
    prompts_.Tell(window_, bytes.Error().Reason);
    return;
  }

  // Where Word would ask on quitting whether to keep the new document.
  if (prompts_.Ask(window_, "保存しますか?", Prompts::Choices::YesNo, Prompts::Answer::Yes) !=
      Prompts::Answer::Yes)
    return;
  const QString documentPath = workspace_.Paths.at(static_cast<size_t>(RememberedPath::Document));
  // "/a/list.abc" suggests "/a/list.docx"; an unsaved document gets a bare name without a folder.
  const QString start = documentPath.isEmpty() ? QString("連絡網.docx")
                                               : QFileInfo(documentPath).path() + "/" +
                                                     QFileInfo(documentPath).completeBaseName() + ".docx";
  const std::optional<QString> path = prompts_.SaveFileName(window_, start, "Word文書 (*.docx)");
  if (!path) return;
  // "plan" becomes "plan.docx" and "plan.DOCX" stays, but "plan.doc" becomes "plan.doc.docx".
  const QString target = path->endsWith(".docx", Qt::CaseInsensitive) ? *path : *path + ".docx";
  if (const Result<> written = WriteFileAtomically(target, *bytes); !written)
    prompts_.Tell(window_, target + "\n" + written.Error().Reason);
}

}  // namespace tovami

// The paper of the default printer, which a new document starts with.
//
// The print service is asked on a thread of its own: a service that does not answer delays the start by the
// patience given and no more. libcups is loaded only then, so a start with a document named on the command
// line, which needs no new document, never loads it. A size that the paper table lacks keeps its measured
// width and height.

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <optional>

#include "engine/model/document.h"

namespace tovami {

struct PrinterPaper {
  std::int16_t Code = 0;  // the paper table's code; 1 Letter, 5 Legal, 256 any other size
  float Width = 0;        // twips, as the paper lies
  float Height = 0;
  bool Portrait = true;
};

// The paper for a medium of `widthMm` x `lengthMm` (either order), turned when `landscape`.
PrinterPaper PaperFromMedium(double widthMm, double lengthMm, bool landscape);

// The default printer's paper through CUPS: its "media" option, or else the medium that the printer
// reports as its default. Nothing when libcups is missing, there is no printer or it names no medium. Loads
// libcups on the calling thread, and blocks while CUPS does.
std::optional<PrinterPaper> QueryDefaultPrinterPaper();

// A question put to the print service at construction and answered on a thread of its own. That thread
// makes no QObject, since Qt would take it for the main thread, so the question may be put before the
// application object exists. The patience counts from the question. A late answer is dropped; the query then
// finishes on its own, so it must own whatever it uses.
class PrinterPaperQuestion {
 public:
  explicit PrinterPaperQuestion(std::function<std::optional<PrinterPaper>()> query = QueryDefaultPrinterPaper,
                                std::chrono::milliseconds patience = std::chrono::seconds(1));

  // What the query answered within the patience, or nothing; waits for what is left of the patience at most.
  // Only the first call can have an answer.
  std::optional<PrinterPaper> Answer();

 private:
  std::chrono::steady_clock::time_point deadline_;
  std::future<std::optional<PrinterPaper>> answer_;
};

// The default printer's paper, asked for at most one second from now.
std::optional<PrinterPaper> DefaultPrinterPaper();

// Puts `paper` on the header; with no paper the header keeps A4 upright, so that the sheet can be drawn.
void ApplyPrinterPaper(DocumentHeader& header, const std::optional<PrinterPaper>& paper);

}  // namespace tovami

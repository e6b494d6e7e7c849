// The paper of the default printer, which a new document starts with.
//
// The print service is asked on a thread of its own: a service that does not answer delays the start by the
// patience given and no more. A size that the paper table lacks keeps its measured width and height.

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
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

// What `query` answers within `patience`, or nothing. A late answer is dropped; the query then finishes on
// its own, so it must own whatever it uses.
std::optional<PrinterPaper> AskWithPatience(std::function<std::optional<PrinterPaper>()> query,
                                            std::chrono::milliseconds patience);

// The default printer's paper through CUPS: its "media" option, or else the medium that the printer
// reports as its default. Nothing when there is no printer or it names no medium. Blocks while CUPS does.
std::optional<PrinterPaper> QueryDefaultPrinterPaper();

// The default printer's paper, asked for at most one second.
std::optional<PrinterPaper> DefaultPrinterPaper();

// Puts `paper` on the header; with no paper the header keeps A4 upright, so that the sheet can be drawn.
void ApplyPrinterPaper(DocumentHeader& header, const std::optional<PrinterPaper>& paper);

}  // namespace tovami

#include "mainwindow/window/printer_paper.h"

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>

#include "engine/layout/paper_table.h"
#include "ui/cups_library.h"

namespace tovami {
namespace {

// Media the table does not list by their own size, and the codes printers give them.
struct KnownMedium {
  double Width = 0;  // mm, short side
  double Length = 0;
  std::int16_t Code = 0;
};
constexpr std::array kOtherMedia{
    KnownMedium{257, 364, 12},      // JIS B4, which the printers of this country load as "B4"
    KnownMedium{176, 250, 13},      // ISO B5
    KnownMedium{215.9, 279.4, 1},   // Letter
    KnownMedium{215.9, 355.6, 5}};  // Legal

// Printers round their media to a tenth of a millimetre or to points.
constexpr double kToleranceMm = 1.5;

bool Fits(double width, double length, double entryWidth, double entryLength) {
  return std::abs(width - entryWidth) <= kToleranceMm && std::abs(length - entryLength) <= kToleranceMm;
}

std::int16_t CodeOfMedium(double width, double length) {
  for (const PaperEntry& entry : PaperTable())
    if (entry.Code != kUserPaperCode && Fits(width, length, entry.Width, entry.Height)) return entry.Code;
  for (const KnownMedium& medium : kOtherMedia)
    if (Fits(width, length, medium.Width, medium.Length)) return medium.Code;
  return kUserPaperCode;
}

struct Medium {
  double Width = 0;  // mm
  double Length = 0;
};

std::optional<Medium> MediumNamed(const CupsLibrary& cups, const char* name) {
  const pwg_media_t* media = cups.pwgMediaForPWG(name);
  if (media == nullptr) media = cups.pwgMediaForLegacy(name);
  if (media == nullptr) media = cups.pwgMediaForPPD(name);
  if (media == nullptr || media->width <= 0 || media->length <= 0) return std::nullopt;
  return Medium{media->width / 100.0, media->length / 100.0};
}

// The medium that the printer states as its default. CUPS's own choice of a default comes last: it can be
// another medium that the printer takes, such as Letter or A5 for a printer set to A4.
std::optional<Medium> DefaultMediumOf(const CupsLibrary& cups, cups_dest_t* destination) {
  cups_dinfo_t* info = cups.cupsCopyDestInfo(CUPS_HTTP_DEFAULT, destination);
  if (info == nullptr) return std::nullopt;
  std::optional<Medium> medium;
  if (ipp_attribute_t* stated = cups.cupsFindDestDefault(CUPS_HTTP_DEFAULT, destination, info, "media"))
    if (const char* name = cups.ippGetString(stated, 0, nullptr)) medium = MediumNamed(cups, name);
  cups_size_t size{};
  if (!medium && cups.cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, destination, info, 0, &size) != 0 &&
      size.width > 0 && size.length > 0)
    medium = Medium{size.width / 100.0, size.length / 100.0};
  cups.cupsFreeDestInfo(info);
  return medium;
}

}  // namespace

PrinterPaper PaperFromMedium(double widthMm, double lengthMm, bool landscape) {
  const double shortSide = std::min(widthMm, lengthMm);
  const double longSide = std::max(widthMm, lengthMm);
  PrinterPaper paper;
  paper.Code = CodeOfMedium(shortSide, longSide);
  paper.Portrait = !landscape;
  // The table's user entry has a size of its own, not the printer's.
  const auto sheet =
      paper.Code == kUserPaperCode ? std::nullopt : SetSheetSizeFromPaper(paper.Code, paper.Portrait);
  if (sheet) {
    paper.Width = sheet->Width;
    paper.Height = sheet->Height;
  } else {
    // Whole twips, as a printer states its page.
    const auto twips = [](double mm) { return static_cast<float>(std::round(mm * kTwipsPerMillimetre)); };
    paper.Width = twips(landscape ? longSide : shortSide);
    paper.Height = twips(landscape ? shortSide : longSide);
  }
  return paper;
}

PrinterPaperQuestion::PrinterPaperQuestion(std::function<std::optional<PrinterPaper>()> query,
                                           std::chrono::milliseconds patience)
    : deadline_(std::chrono::steady_clock::now() + patience) {
  // The promise lives with the thread, so that an answer after the wait has somewhere to go.
  auto promise = std::make_shared<std::promise<std::optional<PrinterPaper>>>();
  answer_ = promise->get_future();
  std::thread([promise, query = std::move(query)] { promise->set_value(query()); }).detach();
}

std::optional<PrinterPaper> PrinterPaperQuestion::Answer() {
  if (!answer_.valid() || answer_.wait_until(deadline_) != std::future_status::ready) return std::nullopt;
  return answer_.get();
}

std::optional<PrinterPaper> QueryDefaultPrinterPaper() {
  const CupsLibrary* cups = Cups();
  if (cups == nullptr) return std::nullopt;
  cups_dest_t* destination = cups->cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (destination == nullptr) return std::nullopt;
  std::optional<Medium> medium;
  if (const char* name = cups->cupsGetOption("media", destination->num_options, destination->options))
    medium = MediumNamed(*cups, name);
  if (!medium) medium = DefaultMediumOf(*cups, destination);
  const char* orientation =
      cups->cupsGetOption("orientation-requested", destination->num_options, destination->options);
  // IPP's 4 and 5 are landscape and reverse landscape.
  const bool landscape =
      orientation != nullptr && (std::strcmp(orientation, "4") == 0 || std::strcmp(orientation, "5") == 0);
  cups->cupsFreeDests(1, destination);
  if (!medium) return std::nullopt;
  return PaperFromMedium(medium->Width, medium->Length, landscape);
}

std::optional<PrinterPaper> DefaultPrinterPaper() { return PrinterPaperQuestion().Answer(); }

void ApplyPrinterPaper(DocumentHeader& header, const std::optional<PrinterPaper>& paper) {
  if (!paper) {
    const DocumentHeader blank;
    header.PaperCode = blank.PaperCode;
    header.PaperWidth = blank.PaperWidth;
    header.PaperHeight = blank.PaperHeight;
    header.Portrait = blank.Portrait;
    return;
  }
  header.PaperCode = paper->Code;
  header.PaperWidth = paper->Width;
  header.PaperHeight = paper->Height;
  header.Portrait = paper->Height >= paper->Width;
}

}  // namespace tovami

#include <QFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <span>

#include "output/print_service.h"
#include "ui/cups_library.h"

namespace tovami {
namespace {

constexpr double kPointsPerMillimetre = 72 / 25.4;

struct KnownPaper {
  std::int16_t Code;
  double Width;  // mm, upright
  double Height;
};

// The Windows codes of the papers that the program's documents and the usual drivers name.
constexpr std::array kKnownPapers{
    KnownPaper{8, 297, 420},      // A3
    KnownPaper{9, 210, 297},      // A4
    KnownPaper{11, 148, 210},     // A5
    KnownPaper{12, 257, 364},     // B4 (JIS)
    KnownPaper{12, 250, 354},     // B4 as the paper table lists it
    KnownPaper{13, 182, 257},     // B5 (JIS)
    KnownPaper{43, 100, 148},     // postcard
    KnownPaper{1, 215.9, 279.4},  // Letter
    KnownPaper{5, 215.9, 355.6},  // Legal
    KnownPaper{34, 176, 250},     // B5 (ISO)
    KnownPaper{42, 250, 353},     // B4 (ISO)
};

struct DestsDeleter {
  const CupsLibrary* Library = nullptr;
  int Count = 0;
  void operator()(cups_dest_t* dests) const { Library->cupsFreeDests(Count, dests); }
};
// The destinations with their count, which the deleter keeps.
using Dests = std::unique_ptr<cups_dest_t, DestsDeleter>;

Dests AllDests(const CupsLibrary& cups) {
  cups_dest_t* dests = nullptr;
  const int count = cups.cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  return Dests(dests, DestsDeleter{&cups, count});
}

std::span<const cups_dest_t> Each(const Dests& dests) {
  return {dests.get(), static_cast<std::size_t>(std::max(0, dests.get_deleter().Count))};
}

struct PpdCloser {
  const CupsLibrary* Library = nullptr;
  void operator()(ppd_file_t* ppd) const { Library->ppdClose(ppd); }
};

// The printer's PPD, or nothing. The file that CUPS fetches is the caller's to remove.
std::unique_ptr<ppd_file_t, PpdCloser> OpenPpd(const CupsLibrary& cups, const QString& printer) {
  const char* path = cups.cupsGetPPD(printer.toUtf8().constData());
  if (path == nullptr) return nullptr;
  std::unique_ptr<ppd_file_t, PpdCloser> ppd(cups.ppdOpenFile(path), PpdCloser{&cups});
  QFile::remove(QString::fromLocal8Bit(path));
  return ppd;
}

QString Text(const char* text) { return QString::fromUtf8(text); }

DriverOption OptionOf(const ppd_option_t& option) {
  DriverOption result{Text(option.keyword), Text(option.text), {}, {}, Text(option.defchoice)};
  if (result.Name.isEmpty()) result.Name = result.Keyword;
  for (int at = 0; at < option.num_choices; ++at) {
    result.ChoiceKeywords << Text(option.choices[at].choice);
    result.ChoiceNames << Text(option.choices[at].text);
  }
  return result;
}

}  // namespace

std::int16_t PaperCodeForSize(QSizeF size) {
  const double shortSide = std::min(size.width(), size.height());
  const double longSide = std::max(size.width(), size.height());
  for (const KnownPaper& paper : kKnownPapers)
    if (std::abs(paper.Width * kPointsPerMillimetre - shortSide) <= 1.5 &&
        std::abs(paper.Height * kPointsPerMillimetre - longSide) <= 1.5)
      return paper.Code;
  return 0;
}

CupsPrintService::CupsPrintService() : CupsPrintService(Cups) {}

CupsPrintService::CupsPrintService(CupsLoader cups) : cups_(cups) {}

QStringList CupsPrintService::Printers() {
  const CupsLibrary* cups = cups_();
  if (cups == nullptr) return {};
  const Dests dests = AllDests(*cups);
  QStringList names;
  for (const cups_dest_t& dest : Each(dests))
    if (dest.instance == nullptr) names << Text(dest.name);
  return names;
}

QString CupsPrintService::DefaultPrinter() {
  const CupsLibrary* cups = cups_();
  if (cups == nullptr) return {};
  const Dests dests = AllDests(*cups);
  const auto all = Each(dests);
  for (const cups_dest_t& dest : all)
    if (dest.is_default != 0) return Text(dest.name);
  return all.empty() ? QString() : Text(all.front().name);
}

PrinterCapabilities CupsPrintService::Capabilities(const QString& printer) {
  PrinterCapabilities capabilities;
  const CupsLibrary* cups = cups_();
  if (cups == nullptr) return capabilities;
  const auto ppd = OpenPpd(*cups, printer);
  if (!ppd) return capabilities;
  cups->ppdMarkDefaults(ppd.get());

  std::int16_t nextOwnCode = kFirstDriverPaperCode;
  if (const ppd_option_t* sizes = cups->ppdFindOption(ppd.get(), "PageSize")) {
    capabilities.DefaultPaper = Text(sizes->defchoice);
    for (int at = 0; at < sizes->num_choices; ++at) {
      const ppd_choice_t& choice = sizes->choices[at];
      const ppd_size_t* size = cups->ppdPageSize(ppd.get(), choice.choice);
      // The driver's "Custom" stands for the sizes of the user's own, which have an entry of their own.
      if (size == nullptr || QByteArrayView(choice.choice) == "Custom") continue;
      const QSizeF points(std::min(size->width, size->length), std::max(size->width, size->length));
      std::int16_t code = PaperCodeForSize(points);
      if (code == 0) code = nextOwnCode++;
      capabilities.Papers.push_back({code, Text(choice.choice), Text(choice.text), points});
    }
  }
  if (const ppd_option_t* trays = cups->ppdFindOption(ppd.get(), "InputSlot")) {
    capabilities.DefaultTray = Text(trays->defchoice);
    for (int at = 0; at < trays->num_choices; ++at)
      capabilities.Trays.push_back({Text(trays->choices[at].choice), Text(trays->choices[at].text)});
  }
  capabilities.CustomSizes = ppd->variable_sizes != 0;
  capabilities.LargestCustomSize = QSizeF(ppd->custom_max[0], ppd->custom_max[1]);

  for (int group = 0; group < ppd->num_groups; ++group)
    for (int at = 0; at < ppd->groups[group].num_options; ++at) {
      const ppd_option_t& option = ppd->groups[group].options[at];
      const QString keyword = Text(option.keyword);
      if (keyword == "PageSize" || keyword == "PageRegion" || keyword == "InputSlot" ||
          option.num_choices < 2)
        continue;
      capabilities.Options.push_back(OptionOf(option));
    }
  return capabilities;
}

Result<int> CupsPrintService::Submit(const PrintJob& job) {
  const CupsLibrary* cups = cups_();
  if (cups == nullptr) return Failure{QStringLiteral("印刷の機能 (libcups) を読み込めません。")};
  cups_option_t* options = nullptr;
  int count = 0;
  const auto add = [&](const QString& name, const QString& value) {
    count = cups->cupsAddOption(name.toUtf8().constData(), value.toUtf8().constData(), count, &options);
  };
  for (const auto& [name, value] : job.Options) add(name, value);
  add("copies", QString::number(job.Copies));
  if (!job.Media.isEmpty()) add("media", job.Media);
  if (!job.Tray.isEmpty()) add("InputSlot", job.Tray);
  // The page already has the paper's size and lies the paper's way: nothing may be fitted or turned.
  add("print-scaling", "none");
  add("fit-to-page", "false");
  add("orientation-requested", job.Landscape ? "4" : "3");

  const QByteArray printer = job.Printer.toUtf8();
  const QByteArray title = job.Title.toUtf8();
  const int id =
      cups->cupsCreateJob(CUPS_HTTP_DEFAULT, printer.constData(), title.constData(), count, options);
  Result<int> result = Failure{Text(cups->cupsLastErrorString())};
  if (id > 0) {
    if (cups->cupsStartDocument(CUPS_HTTP_DEFAULT, printer.constData(), id, title.constData(),
                                CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE) {
      result = Failure{Text(cups->cupsLastErrorString())};
    } else {
      const bool written =
          cups->cupsWriteRequestData(CUPS_HTTP_DEFAULT, job.Pdf.constData(),
                                     static_cast<size_t>(job.Pdf.size())) == HTTP_STATUS_CONTINUE;
      const ipp_status_t finished = cups->cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.constData());
      if (written && finished <= IPP_STATUS_OK_EVENTS_COMPLETE)
        result = id;
      else
        result = Failure{Text(cups->cupsLastErrorString())};
    }
    if (!result) cups->cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.constData(), id, 0);
  }
  cups->cupsFreeOptions(count, options);
  return result;
}

}  // namespace tovami

#include <QFile>
#include <QLocale>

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

QString Text(const char* text) { return QString::fromUtf8(text); }

// The languages to take a driver's texts in, the first found first: the user's, or Japanese, which the
// program speaks, when the user's settings name none.
QList<QByteArray> UserLanguages() {
  const QString name = QLocale::system().name();  // "ja_JP", or "C"
  if (name == "C" || name.isEmpty()) return {"ja"};
  QList<QByteArray> languages{name.toLatin1()};
  if (const qsizetype underscore = name.indexOf('_'); underscore > 0)
    languages << name.left(underscore).toLatin1();
  return languages;
}

// A PPD's texts in `languages`, by "Translation PageSize" for an option's name and "PageSize Letter" for a
// choice's. A PPD lists them beside its own texts, always in UTF-8: "*ja.Translation PageSize/用紙サイズ: """
// and "*ja.PageSize Letter/レター: """. libcups keeps only those of the language of the process's locale.
std::map<QByteArray, QString> ReadTranslations(const QString& path, const QList<QByteArray>& languages) {
  std::map<QByteArray, QString> found;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return found;
  const QByteArray text = file.readAll();
  // Later languages of the list first, so that the earlier ones win.
  for (auto language = languages.rbegin(); language != languages.rend(); ++language) {
    const QByteArray prefix = "\n*" + *language + ".";
    for (qsizetype at = text.indexOf(prefix); at >= 0; at = text.indexOf(prefix, at + 1)) {
      const qsizetype end = text.indexOf('\n', at + 1);
      const QByteArray line = text.mid(at + prefix.size(), end < 0 ? -1 : end - at - prefix.size());
      const qsizetype space = line.indexOf(' ');
      const qsizetype slash = line.indexOf('/');
      const qsizetype colon = line.indexOf(':', slash);
      if (space <= 0 || slash <= space || colon <= slash) continue;
      const QByteArray key = line.left(space) + " " + line.mid(space + 1, slash - space - 1).trimmed();
      const QString translated = QString::fromUtf8(line.mid(slash + 1, colon - slash - 1)).trimmed();
      if (!translated.isEmpty()) found[key] = translated;
    }
  }
  return found;
}

struct Ppd {
  std::unique_ptr<ppd_file_t, PpdCloser> File;
  std::map<QByteArray, QString> Translations;  // in the user's languages
};

// The printer's PPD, or nothing. The file that CUPS fetches is the caller's to remove.
Ppd OpenPpd(const CupsLibrary& cups, const QString& printer) {
  const char* path = cups.cupsGetPPD(printer.toUtf8().constData());
  if (path == nullptr) return {};
  const QString file = QString::fromLocal8Bit(path);
  Ppd ppd{std::unique_ptr<ppd_file_t, PpdCloser>(cups.ppdOpenFile(path), PpdCloser{&cups}),
          ReadTranslations(file, UserLanguages())};
  QFile::remove(file);
  return ppd;
}

// The texts of one PPD in the user's language where it has them, else its own. libcups reads the PPD's own
// texts as UTF-8, whatever its encoding.
class DriverTexts {
 public:
  explicit DriverTexts(const std::map<QByteArray, QString>& translations) : translations_(translations) {}

  QString Option(const ppd_option_t& option) const {
    const QString own = Translated("Translation", option.keyword);
    if (!own.isEmpty()) return own;
    return option.text[0] != '\0' ? Text(option.text) : Text(option.keyword);
  }
  QString Choice(const ppd_option_t& option, const ppd_choice_t& choice) const {
    const QString own = Translated(option.keyword, choice.choice);
    if (!own.isEmpty()) return own;
    return choice.text[0] != '\0' ? Text(choice.text) : Text(choice.choice);
  }

 private:
  QString Translated(const char* keyword, const char* value) const {
    const auto found = translations_.find(QByteArray(keyword) + " " + value);
    return found != translations_.end() ? found->second : QString();
  }

  const std::map<QByteArray, QString>& translations_;
};

// The choice that the printer takes unless told: the user's own where they have set one, else the driver's.
QString DefaultChoice(const CupsLibrary& cups, ppd_file_t* ppd, const ppd_option_t& option) {
  if (const ppd_choice_t* marked = cups.ppdFindMarkedChoice(ppd, option.keyword)) return Text(marked->choice);
  return Text(option.defchoice);
}

DriverOption OptionOf(const CupsLibrary& cups, ppd_file_t* ppd, const DriverTexts& texts,
                      const ppd_option_t& option) {
  DriverOption result{Text(option.keyword), texts.Option(option), {}, {}, DefaultChoice(cups, ppd, option)};
  for (int at = 0; at < option.num_choices; ++at) {
    result.ChoiceKeywords << Text(option.choices[at].choice);
    result.ChoiceNames << texts.Choice(option, option.choices[at]);
  }
  return result;
}

struct DestDeleter {
  const CupsLibrary* Library = nullptr;
  void operator()(cups_dest_t* dest) const { Library->cupsFreeDests(1, dest); }
};

// The printer with the options that the user keeps for it (lpoptions), or nothing when it is gone.
std::unique_ptr<cups_dest_t, DestDeleter> NamedDest(const CupsLibrary& cups, const QByteArray& printer) {
  return {cups.cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.constData(), nullptr), DestDeleter{&cups}};
}

// Whether the destination's option `name` describes the printer rather than a job, or is one that every job
// sets itself: the paper, the orientation, the copies and the true size.
bool LeftToTheJob(const QString& name, bool jobHasTray) {
  static const QStringList own{"copies",
                               "media",
                               "PageSize",
                               "PageRegion",
                               "orientation-requested",
                               "landscape",
                               "print-scaling",
                               "fit-to-page",
                               "fitplot",
                               "scaling",
                               "device-uri",
                               "auth-info-required"};
  if (name.startsWith("printer-") || name.startsWith("marker-") || own.contains(name)) return true;
  return jobHasTray && (name == "InputSlot" || name == "media-source");
}

// An IPP request to `printer` in Japanese, so that the service gives its reasons in the user's language.
ipp_t* Request(const CupsLibrary& cups, ipp_op_t operation, const QByteArray& printer) {
  ipp_t* request = cups.ippNewRequest(operation);
  if (ipp_attribute_t* language =
          cups.ippFindAttribute(request, "attributes-natural-language", IPP_TAG_LANGUAGE))
    cups.ippSetString(request, &language, 0, "ja");
  std::array<char, HTTP_MAX_URI> uri{};
  cups.httpAssembleURIf(HTTP_URI_CODING_ALL, uri.data(), static_cast<int>(uri.size()), "ipp", nullptr,
                        "localhost", cups.ippPort(), "/printers/%s", printer.constData());
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.data());
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                    cups.cupsUser());
  return request;
}

// Why the last request failed, in the service's words or, when there was no service to answer, in ours.
Failure LastFailure(const CupsLibrary& cups) {
  if (cups.cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
    return Failure{QStringLiteral("印刷サービスにつながりません。")};
  return Failure{Text(cups.cupsLastErrorString())};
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

std::optional<QStringList> CupsPrintService::Printers() {
  const CupsLibrary* cups = cups_();
  if (cups == nullptr) return QStringList();
  const Dests dests = AllDests(*cups);
  QStringList names;
  for (const cups_dest_t& dest : Each(dests))
    if (dest.instance == nullptr) names << Text(dest.name);
  return names;
}

std::optional<QString> CupsPrintService::DefaultPrinter() {
  const CupsLibrary* cups = cups_();
  if (cups == nullptr) return QString();
  const Dests dests = AllDests(*cups);
  const auto all = Each(dests);
  for (const cups_dest_t& dest : all)
    if (dest.is_default != 0) return Text(dest.name);
  return all.empty() ? QString() : Text(all.front().name);
}

std::optional<PrinterCapabilities> CupsPrintService::Capabilities(const QString& printer) {
  PrinterCapabilities capabilities;
  const CupsLibrary* cups = cups_();
  if (cups == nullptr) return capabilities;
  const Ppd opened = OpenPpd(*cups, printer);
  const auto& ppd = opened.File;
  if (!ppd) return capabilities;
  cups->ppdMarkDefaults(ppd.get());
  // The user's own settings are marked one by one: cupsMarkOptions would also map IPP's names onto the
  // driver's, through a cache that libcups does not wholly free again.
  if (const auto dest = NamedDest(*cups, printer.toUtf8()))
    for (int at = 0; at < dest->num_options; ++at)
      if (cups->ppdFindOption(ppd.get(), dest->options[at].name) != nullptr)
        cups->ppdMarkOption(ppd.get(), dest->options[at].name, dest->options[at].value);
  const DriverTexts texts(opened.Translations);

  std::int16_t nextOwnCode = kFirstDriverPaperCode;
  if (const ppd_option_t* sizes = cups->ppdFindOption(ppd.get(), "PageSize")) {
    capabilities.DefaultPaper = DefaultChoice(*cups, ppd.get(), *sizes);
    for (int at = 0; at < sizes->num_choices; ++at) {
      const ppd_choice_t& choice = sizes->choices[at];
      const ppd_size_t* size = cups->ppdPageSize(ppd.get(), choice.choice);
      // The driver's "Custom" stands for the sizes of the user's own, which have an entry of their own.
      if (size == nullptr || QByteArrayView(choice.choice) == "Custom") continue;
      const QSizeF points(std::min(size->width, size->length), std::max(size->width, size->length));
      std::int16_t code = PaperCodeForSize(points);
      // A paper of its own size keeps its code when another of that size follows.
      if (code == 0) {
        for (const DriverPaper& earlier : capabilities.Papers)
          if (earlier.Code >= kFirstDriverPaperCode &&
              std::abs(earlier.Size.width() - points.width()) <= 1.5 &&
              std::abs(earlier.Size.height() - points.height()) <= 1.5)
            code = earlier.Code;
      }
      if (code == 0) code = nextOwnCode++;
      capabilities.Papers.push_back({code, Text(choice.choice), texts.Choice(*sizes, choice), points});
    }
  }
  if (const ppd_option_t* trays = cups->ppdFindOption(ppd.get(), "InputSlot")) {
    capabilities.DefaultTray = DefaultChoice(*cups, ppd.get(), *trays);
    for (int at = 0; at < trays->num_choices; ++at)
      capabilities.Trays.push_back(
          {Text(trays->choices[at].choice), texts.Choice(*trays, trays->choices[at])});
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
      capabilities.Options.push_back(OptionOf(*cups, ppd.get(), texts, option));
    }
  return capabilities;
}

Result<int> CupsPrintService::Submit(const PrintJob& job, JobProgress& progress) {
  const CupsLibrary* cups = cups_();
  if (cups == nullptr) return Failure{QStringLiteral("印刷の機能 (libcups) を読み込めません。")};
  const QByteArray printer = job.Printer.toUtf8();
  const QByteArray title = job.Title.toUtf8();
  const QByteArray resource = "/printers/" + printer;

  // What the program sets first, the user's own options for the printer after it, as lp adds them.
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
  if (const auto dest = NamedDest(*cups, printer))
    for (int at = 0; at < dest->num_options; ++at) {
      const cups_option_t& own = dest->options[at];
      if (!LeftToTheJob(Text(own.name), !job.Tray.isEmpty()) &&
          cups->cupsGetOption(own.name, count, options) == nullptr)
        count = cups->cupsAddOption(own.name, own.value, count, &options);
    }
  progress.Signal();

  ipp_t* create = Request(*cups, IPP_OP_CREATE_JOB, printer);
  cups->ippAddString(create, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.constData());
  cups->cupsEncodeOptions2(create, count, options, IPP_TAG_OPERATION);
  cups->cupsEncodeOptions2(create, count, options, IPP_TAG_JOB);
  cups->cupsFreeOptions(count, options);
  int id = 0;
  if (ipp_t* response = cups->cupsDoRequest(CUPS_HTTP_DEFAULT, create, resource.constData())) {
    if (ipp_attribute_t* number = cups->ippFindAttribute(response, "job-id", IPP_TAG_INTEGER))
      id = cups->ippGetInteger(number, 0);
    cups->ippDelete(response);
  }
  progress.Signal();
  if (id <= 0 || cups->cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) return LastFailure(*cups);

  const auto withdraw = [&](Failure failure) -> Result<int> {
    cups->cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.constData(), id, 0);
    return failure;
  };
  if (progress.Abandoned()) return withdraw(Failure{QStringLiteral("印刷を取りやめました。")});

  ipp_t* send = Request(*cups, IPP_OP_SEND_DOCUMENT, printer);
  cups->ippAddInteger(send, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
  cups->ippAddString(send, IPP_TAG_OPERATION, IPP_TAG_NAME, "document-name", nullptr, title.constData());
  cups->ippAddString(send, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_PDF);
  cups->ippAddBoolean(send, IPP_TAG_OPERATION, "last-document", 1);
  const http_status_t started =
      cups->cupsSendRequest(CUPS_HTTP_DEFAULT, send, resource.constData(), CUPS_LENGTH_VARIABLE);
  cups->ippDelete(send);
  if (started != HTTP_STATUS_CONTINUE) return withdraw(LastFailure(*cups));
  // In parts, so that a service that stops reading shows as silence.
  constexpr qsizetype kPart = 64 * 1024;
  bool written = true;
  for (qsizetype at = 0; written && at < job.Pdf.size() && !progress.Abandoned(); at += kPart) {
    const auto part = static_cast<size_t>(std::min(kPart, job.Pdf.size() - at));
    written =
        cups->cupsWriteRequestData(CUPS_HTTP_DEFAULT, job.Pdf.constData() + at, part) == HTTP_STATUS_CONTINUE;
    progress.Signal();
  }
  cups->ippDelete(cups->cupsGetResponse(CUPS_HTTP_DEFAULT, resource.constData()));
  progress.Signal();
  if (!written || cups->cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) return withdraw(LastFailure(*cups));
  if (progress.Abandoned()) return withdraw(Failure{QStringLiteral("印刷を取りやめました。")});
  return id;
}

}  // namespace tovami

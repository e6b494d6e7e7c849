/*
 * Keeps one printer's chosen settings in step with what its driver says it can take, and turns
 * them into a page size, a paper name and a one-page PDF for a job. Load and Select replace the
 * settings and the driver's lists together. The setters then check a paper against those lists and
 * change nothing when they refuse it. PageSize and Media read the result back. Until the driver
 * answers, its lists are empty and papers are refused, so ApplyPaper records the document's wish
 * for AskAgain to replay.
 */
#include "output/current_printer.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>

#include <cmath>

#include "engine/render/renderer.h"

namespace tovami {
namespace {

constexpr double kTwipsPerPoint = 20;

QSizeF Upright(QSizeF size) {
  return {std::min(size.width(), size.height()), std::max(size.width(), size.height())};
}

}  // namespace

CurrentPrinter::CurrentPrinter(PrintService& service) : service_(service) {
  Load(service.DefaultPrinter().value_or(QString()));
}

// Starts from blank settings, so a printer whose driver is silent keeps paper code 0. wanted_ and
// earlier_ survive, since they belong to the run and not to one printer.
void CurrentPrinter::Load(const QString& name) {
  settings_ = {};
  capabilities_ = {};
  answered_ = false;
  if (name.isEmpty()) return;
  settings_.Name = name;
  if (std::optional<PrinterCapabilities> capabilities = service_.Capabilities(name))
    TakeCapabilities(std::move(*capabilities));
}

void CurrentPrinter::TakeCapabilities(PrinterCapabilities capabilities) {
  capabilities_ = std::move(capabilities);
  answered_ = true;
  // Code 0 means that no paper has been chosen yet. A paper already put in, by Restore for
  // instance, is not replaced when the driver answers late.
  if (settings_.PaperCode == 0) {
    const DriverPaper* paper = Paper(capabilities_.DefaultPaper);
    if (paper == nullptr && !capabilities_.Papers.empty()) paper = &capabilities_.Papers.front();
    if (paper != nullptr) {
      settings_.Paper = paper->Keyword;
      settings_.PaperCode = paper->Code;
    }
  }
}

bool CurrentPrinter::AskAgain() {
  if (!Exists() || answered_) return answered_;
  std::optional<PrinterCapabilities> capabilities = service_.Capabilities(settings_.Name);
  if (!capabilities) return false;
  TakeCapabilities(std::move(*capabilities));
  // The earlier ApplyPaper met empty lists and its paper was refused. Running it again now lets
  // the document's paper replace the default that TakeCapabilities has just filled in.
  if (wanted_) {
    DocumentHeader header;
    header.PaperCode = wanted_->Code;
    header.PaperWidth = static_cast<float>(wanted_->Twips.width());
    header.PaperHeight = static_cast<float>(wanted_->Twips.height());
    header.Portrait = wanted_->Portrait;
    ApplyPaper(header);
  }
  return true;
}

bool CurrentPrinter::Select(const QString& name) {
  // A service that is slow to list its printers cannot say that this one is gone.
  if (const std::optional<QStringList> printers = service_.Printers(); printers && !printers->contains(name))
    return false;
  // Must come before Load, which clears settings_. Selecting the current name again thus keeps its
  // settings but asks the driver anew.
  if (Exists()) earlier_[settings_.Name] = settings_;
  Load(name);
  if (const auto earlier = earlier_.find(name); earlier != earlier_.end()) settings_ = earlier->second;
  return true;
}

void CurrentPrinter::Restore(const PrinterSettings& settings) {
  if (settings.Name != settings_.Name && !Select(settings.Name)) return;
  settings_ = settings;
}

// The pointer leads into capabilities_ and holds only until the next Load or TakeCapabilities.
const DriverPaper* CurrentPrinter::Paper(const QString& keyword) const {
  for (const DriverPaper& paper : capabilities_.Papers)
    if (paper.Keyword == keyword) return &paper;
  return nullptr;
}

bool CurrentPrinter::SetPaper(const QString& keyword) {
  const DriverPaper* paper = Paper(keyword);
  if (paper == nullptr) return false;
  settings_.Paper = paper->Keyword;
  settings_.PaperCode = paper->Code;
  return true;
}

bool CurrentPrinter::SetPaperCode(std::int16_t code) {
  if (code == kCustomPaperCode) {
    // The size comes from an earlier SetCustomSize. SetPaper leaves CustomSize alone, so a switch
    // to a driver paper and back finds it again.
    if (!capabilities_.CustomSizes || settings_.CustomSize.isEmpty()) return false;
    settings_.Paper.clear();
    settings_.PaperCode = kCustomPaperCode;
    return true;
  }
  // Papers of one size share a code. If the second of two papers with code 9 is current, asking
  // for 9 keeps it instead of falling back to the first.
  if (settings_.PaperCode == code && Paper(settings_.Paper) != nullptr) return true;
  for (const DriverPaper& paper : capabilities_.Papers)
    if (paper.Code == code) return SetPaper(paper.Keyword);
  return false;
}

bool CurrentPrinter::SetCustomSize(QSizeF twips) {
  // Compared upright, so either way up gives the same answer. The half point absorbs rounding:
  // with a largest width of 612 points, 12250 twips (612.5) pass and 12260 (613) do not.
  const QSizeF points = Upright(twips) / kTwipsPerPoint;
  const QSizeF largest = Upright(capabilities_.LargestCustomSize);
  if (!capabilities_.CustomSizes || points.isEmpty() || points.width() > largest.width() + 0.5 ||
      points.height() > largest.height() + 0.5)
    return false;
  settings_.Paper.clear();
  settings_.PaperCode = kCustomPaperCode;
  settings_.CustomSize = Upright(twips);
  return true;
}

void CurrentPrinter::SetOption(const QString& keyword, const QString& choice) {
  // Choosing the default removes the entry, so a job carries only choices that differ from it.
  for (const DriverOption& option : capabilities_.Options)
    if (option.Keyword == keyword && option.Default == choice) {
      settings_.Options.erase(keyword);
      return;
    }
  settings_.Options[keyword] = choice;
}

// Sizes are stored upright and turned only here: 595 x 842 points give 11900 x 16840 twips, or
// 16840 x 11900 in landscape. With no known paper the default QSizeF stays, which counts as empty.
QSizeF CurrentPrinter::PageSize() const {
  QSizeF upright;
  if (settings_.PaperCode == kCustomPaperCode)
    upright = settings_.CustomSize;
  else if (const DriverPaper* paper = Paper(settings_.Paper))
    upright = paper->Size * kTwipsPerPoint;
  return settings_.Turn == Orientation::Landscape ? upright.transposed() : upright;
}

QString CurrentPrinter::Media() const {
  if (settings_.PaperCode == kCustomPaperCode) {
    // Upright even in landscape, since the job carries its orientation separately. 5600 x 8000
    // twips become "Custom.280.00x400.00pt".
    const QSizeF points = settings_.CustomSize / kTwipsPerPoint;
    return QString("Custom.%1x%2pt").arg(points.width(), 0, 'f', 2).arg(points.height(), 0, 'f', 2);
  }
  const DriverPaper* paper = Paper(settings_.Paper);
  return paper != nullptr ? paper->Keyword : QString();
}

void CurrentPrinter::ApplyPaper(const DocumentHeader& header) {
  wanted_ = WantedPaper{header.PaperCode, QSizeF(header.PaperWidth, header.PaperHeight), header.Portrait};
  if (header.PaperCode == kCustomPaperCode) {
    // Whole twips, as the driver takes a custom size.
    (void)SetCustomSize({std::nearbyint(header.PaperWidth), std::nearbyint(header.PaperHeight)});
  } else {
    (void)SetPaperCode(header.PaperCode);
  }
  // Set even when the paper was refused, so the two are independent.
  SetOrientation(header.Portrait ? Orientation::Portrait : Orientation::Landscape);
}

QByteArray PrintablePdf(Document& document, QSizeF pageTwips, const QString& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // The writer is destroyed at the end of this block, before bytes is returned, so that what it
    // writes on closing is included.
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator("Tovami");
    // A twip is a device unit, so the sheet's coordinates reach the page unrounded.
    writer.setResolution(1440);
    const bool landscape = pageTwips.width() > pageTwips.height();
    // ExactMatch keeps Qt from replacing the size with a standard one close to it. The size goes
    // in upright, and the layout's orientation turns it back.
    const QPageSize size(Upright(pageTwips) / kTwipsPerPoint, QPageSize::Point, QString(),
                         QPageSize::ExactMatch);
    writer.setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(), QPageLayout::Point));
    if (!PrintSheet(document, writer)) return {};
  }
  return bytes;
}

}  // namespace tovami

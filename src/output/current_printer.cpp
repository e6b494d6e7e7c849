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

CurrentPrinter::CurrentPrinter(PrintService& service) : service_(service) { Load(service.DefaultPrinter()); }

void CurrentPrinter::Load(const QString& name) {
  settings_ = {};
  capabilities_ = {};
  if (name.isEmpty()) return;
  settings_.Name = name;
  capabilities_ = service_.Capabilities(name);
  for (const DriverPaper& paper : capabilities_.Papers)
    if (paper.Keyword == capabilities_.DefaultPaper) settings_.PaperCode = paper.Code;
  if (settings_.PaperCode == 0 && !capabilities_.Papers.empty())
    settings_.PaperCode = capabilities_.Papers.front().Code;
  settings_.Tray = capabilities_.DefaultTray;
  for (const DriverOption& option : capabilities_.Options) settings_.Options[option.Keyword] = option.Default;
}

bool CurrentPrinter::Select(const QString& name) {
  if (!service_.Printers().contains(name)) return false;
  if (Exists()) earlier_[settings_.Name] = settings_;
  Load(name);
  if (const auto earlier = earlier_.find(name); earlier != earlier_.end()) settings_ = earlier->second;
  return true;
}

void CurrentPrinter::Restore(const PrinterSettings& settings) {
  if (settings.Name != settings_.Name && !Select(settings.Name)) return;
  settings_ = settings;
}

const DriverPaper* CurrentPrinter::Paper(std::int16_t code) const {
  for (const DriverPaper& paper : capabilities_.Papers)
    if (paper.Code == code) return &paper;
  return nullptr;
}

bool CurrentPrinter::SetPaperCode(std::int16_t code) {
  if (code == kCustomPaperCode) return capabilities_.CustomSizes && !settings_.CustomSize.isEmpty();
  if (Paper(code) == nullptr) return false;
  settings_.PaperCode = code;
  return true;
}

bool CurrentPrinter::SetCustomSize(QSizeF twips) {
  const QSizeF points = Upright(twips) / kTwipsPerPoint;
  const QSizeF largest = Upright(capabilities_.LargestCustomSize);
  if (!capabilities_.CustomSizes || points.isEmpty() || points.width() > largest.width() + 0.5 ||
      points.height() > largest.height() + 0.5)
    return false;
  settings_.PaperCode = kCustomPaperCode;
  settings_.CustomSize = Upright(twips);
  return true;
}

QSizeF CurrentPrinter::PageSize() const {
  QSizeF upright;
  if (settings_.PaperCode == kCustomPaperCode)
    upright = settings_.CustomSize;
  else if (const DriverPaper* paper = Paper(settings_.PaperCode))
    upright = paper->Size * kTwipsPerPoint;
  return settings_.Turn == Orientation::Landscape ? upright.transposed() : upright;
}

QString CurrentPrinter::Media() const {
  if (settings_.PaperCode == kCustomPaperCode) {
    const QSizeF points = settings_.CustomSize / kTwipsPerPoint;
    return QString("Custom.%1x%2pt").arg(points.width(), 0, 'f', 2).arg(points.height(), 0, 'f', 2);
  }
  const DriverPaper* paper = Paper(settings_.PaperCode);
  return paper != nullptr ? paper->Keyword : QString();
}

void CurrentPrinter::ApplyPaper(const DocumentHeader& header) {
  if (header.PaperCode == kCustomPaperCode) {
    // Whole twips, as the driver takes a custom size.
    (void)SetCustomSize({std::nearbyint(header.PaperWidth), std::nearbyint(header.PaperHeight)});
  } else {
    (void)SetPaperCode(header.PaperCode);
  }
  SetOrientation(header.Portrait ? Orientation::Portrait : Orientation::Landscape);
}

QByteArray PrintablePdf(Document& document, QSizeF pageTwips, const QString& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator("Tovami");
    // A twip is a device unit, so the sheet's coordinates reach the page unrounded.
    writer.setResolution(1440);
    const bool landscape = pageTwips.width() > pageTwips.height();
    const QPageSize size(Upright(pageTwips) / kTwipsPerPoint, QPageSize::Point, QString(),
                         QPageSize::ExactMatch);
    writer.setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(), QPageLayout::Point));
    if (!PrintSheet(document, writer)) return {};
  }
  return bytes;
}

}  // namespace tovami

#include "engine/text/text_metrics.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>

#include <array>
#include <cmath>

namespace tovami {
namespace {

constexpr int kTwipsPerInch = 1440;
constexpr int kLargestFittedSize = 15;

}  // namespace

const QImage& TwipDevice() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    // QImage takes its resolution per metre: 1440 / 0.0254 is 56692.9, rounded to 56693, which Qt
    // turns back into 1440 dots per inch.
    const int dotsPerMetre = qRound(kTwipsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
  }();
  return device;
}

void InstallFontSubstitutes() {
  static const bool installed = [] {
    const std::array<std::pair<const char16_t*, const char*>, 8> substitutes{{
        {u"ＭＳ Ｐゴシック", "Ume P Gothic"},
        {u"ＭＳ ゴシック", "Ume Gothic"},
        {u"ＭＳ Ｐ明朝", "Ume P Mincho"},
        {u"ＭＳ 明朝", "Ume Mincho"},
        {u"MS PGothic", "Ume P Gothic"},
        {u"MS Gothic", "Ume Gothic"},
        {u"MS PMincho", "Ume P Mincho"},
        {u"MS Mincho", "Ume Mincho"},
    }};
    for (const auto& [windows, standIn] : substitutes)
      QFont::insertSubstitution(QString::fromUtf16(windows), standIn);
    return true;
  }();
  Q_UNUSED(installed)
}

const TextRecord& CellFontTemplate() {
  static const TextRecord font = [] {
    TextRecord record;
    record.FontName = QString::fromUtf16(kSheetFontName);
    record.FontSize = kSheetFontSize;
    record.TextColour = kBlack;
    return record;
  }();
  return font;
}

QFont FontOf(const TextRecord& record, double pointSize) {
  InstallFontSubstitutes();
  const QString& face = record.FontName ? *record.FontName : *CellFontTemplate().FontName;
  QFont font(face);
  // Qt refuses a point size of 0 or less, so such a size becomes 1.
  font.setPointSizeF(pointSize > 0 ? pointSize : 1);
  font.setBold(record.Bold);
  font.setItalic(record.Italic);
  font.setUnderline(record.Underline);
  font.setStrikeOut(record.Strikethrough);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  return font;
}

double DrawnPointSize(const TextRecord& record) {
  constexpr double kLargestPointSize = 1000;
  return std::isfinite(record.FontSize) ? qBound(1.0, double{record.FontSize}, kLargestPointSize) : 1;
}

QStringList TextLines(QStringView text) {
  // CR LF comes first, or it would count as two breaks. An empty text still gives one empty line,
  // so it measures one line high.
  static const QRegularExpression lineEnd("\r\n|\n|\r");
  return text.toString().split(lineEnd);
}

QSizeF MeasureText(const QFont& font, QStringView text) {
  const QFontMetricsF metrics(font, &TwipDevice());
  const QStringList lines = TextLines(text);
  qreal width = 0;
  for (const QString& line : lines) width = qMax(width, metrics.horizontalAdvance(line));
  return {width, metrics.height() * lines.size()};
}

int FitFontSize(const TextRecord& cell) {
  // Unhinted extents grow in proportion to the size, so one measurement at a large size serves them all.
  constexpr double kReferenceSize = 100;
  const QSizeF unit = MeasureText(FontOf(cell, kReferenceSize), cell.Text) / kReferenceSize;
  const auto fits = [](double extent, double room, int size) { return extent * size <= room; };
  // At 120 twips of width per point and a Width of 1500, 12 fits (1440) and 13 does not (1560), so
  // the heights are tried from 12 down.
  for (int width = kLargestFittedSize; width >= 1; --width) {
    if (!fits(unit.width(), cell.Width, width)) continue;
    for (int height = width; height >= 1; --height)
      if (fits(unit.height(), cell.Height, height)) return height;
  }
  return kLargestFittedSize;
}

}  // namespace tovami

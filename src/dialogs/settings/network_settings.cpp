/*
 * Compares, copies and checks the header fields that make up a network's settings. The comparisons
 * split them into counts with direction, and paper with margins; OnlyFrameChanged uses that split
 * to tell a moved frame from a new network. The readers of typed text return a refusal and leave
 * the header they are given unchanged.
 */
#include "dialogs/settings/network_settings.h"

#include <algorithm>

#include "engine/layout/paper_table.h"
#include "formats/numbers.h"

namespace tovami {
namespace {

bool SameCounts(const DocumentHeader& a, const DocumentHeader& b) {
  return a.RowColumns == b.RowColumns && a.VerticalLayout == b.VerticalLayout &&
         a.PeopleCount == b.PeopleCount && a.MaxColumns == b.MaxColumns && a.NetworkRows == b.NetworkRows;
}

bool SamePaperAndFrame(const DocumentHeader& a, const DocumentHeader& b) {
  return a.PaperCode == b.PaperCode && a.Portrait == b.Portrait && a.PaperHeight == b.PaperHeight &&
         a.PaperWidth == b.PaperWidth && a.Margins == b.Margins;
}

}  // namespace

// A setting added here must also join SameCounts or SamePaperAndFrame, or SameNetworkSettings will
// miss a difference in it.
void CopyNetworkSettings(const DocumentHeader& from, DocumentHeader& to) {
  to.PaperCode = from.PaperCode;
  to.Portrait = from.Portrait;
  to.PaperHeight = from.PaperHeight;
  to.PaperWidth = from.PaperWidth;
  to.VerticalLayout = from.VerticalLayout;
  to.Margins = from.Margins;
  to.PeopleCount = from.PeopleCount;
  to.NetworkRows = from.NetworkRows;
  to.MaxColumns = from.MaxColumns;
  to.RowColumns = from.RowColumns;
}

bool SameNetworkSettings(const DocumentHeader& a, const DocumentHeader& b) {
  return SameCounts(a, b) && SamePaperAndFrame(a, b);
}

bool OnlyFrameChanged(const DocumentHeader& current, const DocumentHeader& draft) {
  // The paper's size is not compared: a new size of the user's own paper, in the same orientation, is a new
  // network, as every change of the counts is.
  const bool frameMoved = current.PaperCode != draft.PaperCode || current.Portrait != draft.Portrait ||
                          current.Margins != draft.Margins;
  return SameCounts(current, draft) && frameMoved;
}

bool FrameHasArea(const DocumentHeader& header) {
  const Frame frame = DrawingFrame(header);
  return frame.Width > 0 && frame.Height > 0;
}

Result<float> ReadMargin(const DocumentHeader& header, Margin margin, QStringView text) {
  const std::optional<double> number = ParseNumber(text);
  if (!number) return Failure{"数字を入力してください"};
  const Failure wrong{"正しい値を入力してください"};
  const double twips = *number * kTwipsPerCentimetre;
  const bool across = margin == kLeftMargin || margin == kRightMargin;
  // Margins are typed and stored in centimetres but compared in twips. On paper 21 cm wide, a left
  // or right margin may be at most 10.5 cm.
  const double half = (across ? header.PaperWidth : header.PaperHeight) / 2.0;
  if (twips < 0 || twips > half) return wrong;
  // Each margin can pass the half-paper test and still leave nothing together with its opposite:
  // 10.5 cm left and right use up all of a 21 cm width. So the new margin is tried on a copy with
  // the other three.
  DocumentHeader trial = header;
  trial.Margins[margin] = static_cast<float>(*number);
  if (!FrameHasArea(trial)) return wrong;
  return static_cast<float>(*number);
}

bool RowCountsInListRanges(const std::array<QString, 4>& shownCounts) {
  for (size_t row = 0; row < shownCounts.size(); ++row) {
    // A text that is no number keeps that row's count.
    const std::optional<double> number = ParseNumber(shownCounts[row]);
    if (!number) continue;
    // The range is tested on the rounded count, so 20.4 passes as 20.
    const int count = RoundHalfEven(*number);
    // The index starts at 0, so indexes 0 and 1 are rows 1 and 2, which need at least one column.
    const int lowest = row < 2 ? 1 : 0;
    if (count < lowest || count > kMaxRowCount) return false;
  }
  return true;
}

QString GeneratedHint(const DocumentHeader& header) {
  return QStringLiteral("名前、電話番号は箱に直接入れるか、名簿から流し込んで下さい") + "   用紙サイズ：" +
         GetPaperName(header.PaperCode);
}

}  // namespace tovami

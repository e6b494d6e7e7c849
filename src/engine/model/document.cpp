/*
 * Closes the gaps that deleted records leave, and derives from the header the frame inside the
 * margins and the number of cells a box shows. An edit can thus delete a record by clearing InUse
 * alone.
 */
#include "engine/model/document.h"

namespace tovami {
namespace {

// Keeps the records in use, in their order, and gives each its new number.
template <typename Record, typename Renumber>
void Compact(Records<Record>& records, Renumber renumber) {
  auto& vector = records.Vector();
  std::erase_if(vector, [](const Record& record) { return !record.InUse; });
  for (int number = 1; number <= records.Count(); ++number) renumber(records(number), number);
}

}  // namespace

void CompactDocument(Document& document) {
  Compact(document.Boxes, [](BoxRecord& box, int number) {
    box.Index = static_cast<std::int16_t>(number);
    // Cells name their owner by number, so they move with it: when box 2 of 3 goes, box 3 and its
    // cells all become 2.
    for (TextRecord& cell : box.Cells) cell.Index = box.Index;
  });
  Compact(document.Lines,
          [](LineRecord& line, int number) { line.Index = static_cast<std::int16_t>(number); });
  Compact(document.Comments,
          [](TextRecord& comment, int number) { comment.Index = static_cast<std::int16_t>(number); });
}

Frame DrawingFrame(const DocumentHeader& header) {
  const auto& margins = header.Margins;
  // With the default margins of 1.5 cm, Left is 850.5 twips and Width 11907 - 3 * 567 = 10206.
  return {
      .Left = static_cast<float>(margins[kLeftMargin] * kTwipsPerCentimetre),
      .Top = static_cast<float>(margins[kTopMargin] * kTwipsPerCentimetre),
      .Width = static_cast<float>(header.PaperWidth - (double{margins[kLeftMargin]} + margins[kRightMargin]) *
                                                          kTwipsPerCentimetre),
      .Height = static_cast<float>(
          header.PaperHeight - (double{margins[kTopMargin]} + margins[kBottomMargin]) * kTwipsPerCentimetre),
  };
}

int ShownCellCount(const DocumentHeader& header, const BoxRecord& box) {
  // Tested before the cast, which would turn a negative pattern into a huge index.
  if (box.Pattern < 0 || box.Pattern >= kPatternSlots) return 0;
  return qBound(0, int{header.ItemCount[static_cast<size_t>(box.Pattern)]}, kCellsPerBox);
}

}  // namespace tovami

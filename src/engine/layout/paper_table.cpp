/*
 * Holds the built-in paper sizes and converts between their millimetres and the document's twips.
 * Callers pass in their own copy of the table, because FillPaperList writes the document's
 * user-defined size into it, and SetSheetSizeFromPaper then finds that size under the user code.
 */
#include "engine/layout/paper_table.h"

#include <algorithm>

#include "formats/numbers.h"

namespace tovami {
namespace {

// The pointer leads into `table` and is good only as long as that table lives; an unknown code
// gives null.
const PaperEntry* FindEntry(const PaperEntries& table, std::int16_t code) {
  const auto entry = std::ranges::find(table, code, &PaperEntry::Code);
  return entry == table.end() ? nullptr : &*entry;
}

float TwipsFromMillimetres(double millimetres) {
  return static_cast<float>(kTwipsPerCentimetre * millimetres / 10);
}

// Rounding to whole millimetres removes the small float error left by the conversion to twips.
float WholeMillimetresFromTwips(float twips) {
  return static_cast<float>(RoundHalfEven(double{twips} * 10 / kTwipsPerCentimetre));
}

}  // namespace

PaperEntries PaperTable() {
  // The user-defined entry must stay last, since FillPaperList reaches it through back().
  return {{
      {QStringLiteral("A3、297 x 420mm"), 297, 420, 8},
      {QStringLiteral("A4、210 x 297mm"), 210, 297, 9},
      {QStringLiteral("A5、148 x 210mm"), 148, 210, 11},
      {QStringLiteral("B4、250 x 354mm"), 250, 354, 12},
      {QStringLiteral("B5、182 x 257mm"), 182, 257, 13},
      {QStringLiteral("はがき、100 x 148mm"), 100, 148, 43},
      {QStringLiteral("ユーザ定義"), 210, 297, kUserPaperCode},
  }};
}

std::optional<SheetSize> SetSheetSizeFromPaper(std::int16_t code, bool portrait, const PaperEntries& table) {
  const PaperEntry* entry = FindEntry(table, code);
  if (entry == nullptr) return std::nullopt;
  // Only `portrait` decides the orientation, whichever way round the entry is stored: A4 is 210 mm
  // wide in portrait and 297 mm in landscape.
  const float longSide = TwipsFromMillimetres(std::max(entry->Width, entry->Height));
  const float shortSide = TwipsFromMillimetres(std::min(entry->Width, entry->Height));
  if (portrait) return SheetSize{.Width = shortSide, .Height = longSide};
  return SheetSize{.Width = longSide, .Height = shortSide};
}

QString GetPaperName(std::int16_t code) {
  static const PaperEntries table = PaperTable();
  const PaperEntry* entry = FindEntry(table, code);
  return entry == nullptr ? QString() : entry->Name;
}

std::vector<PaperListItem> FillPaperList(const DocumentHeader& header, PaperEntries& table) {
  std::vector<PaperListItem> items;
  items.reserve(table.size());
  for (const PaperEntry& entry : table) items.push_back({entry.Name, entry.Code});
  // With any other paper code the table keeps the user size it already had.
  if (header.PaperCode == kUserPaperCode) {
    PaperEntry& user = table.back();
    user.Height = WholeMillimetresFromTwips(header.PaperHeight);
    user.Width = WholeMillimetresFromTwips(header.PaperWidth);
  }
  return items;
}

}  // namespace tovami

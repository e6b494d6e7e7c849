// The paper sizes the program offers, and the sheet size that each gives in either orientation.
//
// Six standard sizes and the user's own size (code 256), whose entry follows the sheet of a document that
// uses it. The table is a value: whoever offers the paper lists keeps one for the run, since only the user
// entry ever changes. Sizes in the table are millimetres; the sheet sizes computed from them are twips
// (1 mm = 56.7 twips).

#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/model/document.h"

namespace tovami {

inline constexpr std::int16_t kUserPaperCode = 256;

struct PaperEntry {
  QString Name;           // as the paper lists show it
  float Width = 0;        // short side in mm
  float Height = 0;       // long side in mm
  std::int16_t Code = 0;  // the printer's paper code

  bool operator==(const PaperEntry&) const = default;
};

using PaperEntries = std::array<PaperEntry, 7>;

// The seven entries in list order: A3, A4, A5, B4 (250 x 354 mm), B5 (182 x 257 mm), the postcard and the
// user size, which starts at 210 x 297 mm.
PaperEntries PaperTable();

struct SheetSize {
  float Width = 0;  // twips
  float Height = 0;

  bool operator==(const SheetSize&) const = default;
};

// The sheet for the first entry with `code`: the long side becomes the height when upright and the width
// otherwise, whichever side the entry lists first. Nothing for a code that the table lacks, such as a
// printer's Letter size.
std::optional<SheetSize> SetSheetSizeFromPaper(std::int16_t code, bool portrait,
                                               const PaperEntries& table = PaperTable());

// The name of the first entry with `code`, or "" when there is none.
QString GetPaperName(std::int16_t code);

struct PaperListItem {
  QString Name;
  std::int16_t Code = 0;

  bool operator==(const PaperListItem&) const = default;
};

// The items of a paper list, in table order, each with its code. When the document uses the user size, the
// table's user entry first takes the sheet's size in whole millimetres (halves to even), so that turning the
// paper later starts from the sheet.
std::vector<PaperListItem> FillPaperList(const DocumentHeader& header, PaperEntries& table);

}  // namespace tovami

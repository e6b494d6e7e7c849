#include "engine/layout/paper_table.h"

#include <gtest/gtest.h>

#include <array>

#include "support/printers.h"

namespace tovami {
namespace {

TEST(PaperTable, ListsTheSevenPapersWithTheirCodes) {
  PaperEntries table = PaperTable();
  const std::vector<PaperListItem> expected = {
      {"A3、297 x 420mm", 8},  {"A4、210 x 297mm", 9},      {"A5、148 x 210mm", 11}, {"B4、250 x 354mm", 12},
      {"B5、182 x 257mm", 13}, {"はがき、100 x 148mm", 43}, {"ユーザ定義", 256},
  };
  EXPECT_EQ(FillPaperList(DocumentHeader{}, table), expected);
  EXPECT_EQ(table, PaperTable());  // the user entry follows only a sheet of the user size

  EXPECT_EQ(GetPaperName(43), "はがき、100 x 148mm");
  EXPECT_EQ(GetPaperName(256), "ユーザ定義");
  EXPECT_EQ(GetPaperName(1), "");
}

TEST(PaperTable, TurnsAPaperIntoASheetOfEitherOrientation) {
  struct Case {
    std::int16_t code;
    bool portrait;
    SheetSize sheet;
  };
  const auto cases = std::to_array<Case>({
      {9, true, {11907, 16839.9F}},
      {8, false, {23814, 16839.9F}},
      {43, true, {5670, 8391.6F}},
      {12, true, {14175, 20071.8F}},
      {12, false, {20071.8F, 14175}},  // 250 x 354 mm, not 257 x 364
      {256, true, {11907, 16839.9F}},
  });
  for (const Case& c : cases) {
    EXPECT_EQ(SetSheetSizeFromPaper(c.code, c.portrait), c.sheet) << c.code << (c.portrait ? " upright" : "");
  }
  EXPECT_EQ(SetSheetSizeFromPaper(1, true), std::nullopt);  // a printer's Letter
}

TEST(PaperTable, TheUserEntryTakesTheSheetInWholeMillimetres) {
  DocumentHeader header;
  header.PaperCode = kUserPaperCode;
  header.PaperHeight = 16838;
  header.PaperWidth = 11906;
  PaperEntries table = PaperTable();
  FillPaperList(header, table);
  EXPECT_EQ(table[6].Height, 297);
  EXPECT_EQ(table[6].Width, 210);
  // A later turn of the paper starts from those millimetres, not from the sheet's twips.
  EXPECT_EQ(SetSheetSizeFromPaper(kUserPaperCode, true, table), (SheetSize{11907, 16839.9F}));

  // Stored the other way round, the long side still becomes the height of an upright sheet; 2.5 mm and 7.5 mm
  // round to the even millimetre.
  header.PaperHeight = 141.75F;
  header.PaperWidth = 425.25F;
  FillPaperList(header, table);
  EXPECT_EQ(table[6].Height, 2);
  EXPECT_EQ(table[6].Width, 8);
  EXPECT_EQ(SetSheetSizeFromPaper(kUserPaperCode, true, table), (SheetSize{113.4F, 453.6F}));
}

}  // namespace
}  // namespace tovami

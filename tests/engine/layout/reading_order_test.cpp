#include <gtest/gtest.h>

#include <numeric>

#include "engine/boxes/box_order.h"
#include "engine/layout/network_generation.h"
#include "engine/layout/paper_table.h"
#include "engine/layout/row_counts.h"

namespace tovami {
namespace {

// The generator numbers its boxes in the order in which the sheet's reading order finds them, so that the
// cell editor's Enter and the name list's drops walk a fresh network from box 1 to the last.
TEST(GeneratedNetwork, IsNumberedInReadingOrder) {
  for (const bool portrait : {true, false}) {
    for (const bool vertical : {true, false}) {
      for (int people = 3; people <= 150; ++people) {
        Document document;
        DocumentHeader& header = document.Header;
        header.Portrait = portrait;
        header.VerticalLayout = vertical;
        const auto sheet = SetSheetSizeFromPaper(9, portrait);
        ASSERT_TRUE(sheet);
        header.PaperWidth = sheet->Width;
        header.PaperHeight = sheet->Height;
        header.PeopleCount = static_cast<qint16>(people);
        AutoRowLayout(header);
        ASSERT_TRUE(GenerateNetwork(document, 1));

        std::vector<int> numbers(static_cast<size_t>(people));
        std::iota(numbers.begin(), numbers.end(), 1);
        EXPECT_EQ(SortBoxesByPosition(document), numbers)
            << people << " people, " << (portrait ? "portrait" : "landscape") << ", "
            << (vertical ? "縦" : "横");
      }
    }
  }
}

}  // namespace
}  // namespace tovami

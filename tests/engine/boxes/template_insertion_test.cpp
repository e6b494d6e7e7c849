#include "engine/boxes/template_insertion.h"

#include <gtest/gtest.h>

#include "support/printers.h"

namespace tovami {
namespace {

TEST(InsertByTemplate, MergesTheTextIntoTheTemplate) {
  struct Case {
    QString value;
    QString template_;
    QString expected;
  };
  const std::vector<Case> cases = {
      {"334471", "xx-", "33-4471"},  // the rest of the value follows the template
      {"abcdefg", "xx-xx-", "ab-cd-efg"},
      {" 334471 ", "(xx)", "(33)4471"},  // outer half-width spaces go
      {"ab", "X-x", "a-b"},
      {"12", "xxx-xxx", "12-"},  // surplus x give nothing; the other characters stay
      {"abc", "", "abc"},
      {"", "xx-", "-"},
      {"ab", "Ｘ", "Ｘab"},              // a full-width X is an ordinary character
      {"　12 3　", "x-x", "　-12 3　"},  // full-width and inner spaces are characters of the value
      {"𠮷野家", "x・x", "𠮷・野家"},    // a character beyond the basic plane is one character
  };
  for (const auto& [value, template_, expected] : cases) {
    EXPECT_EQ(InsertByTemplate(value, template_), expected)
        << value.toStdString() << " / " << template_.toStdString();
  }
}

}  // namespace
}  // namespace tovami

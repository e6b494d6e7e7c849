/*
 * Tests the dialog for a paper size of the user's own, without the settings dialog around it. Each
 * dialog is built from the paper table, a starting sheet and an orientation; the tests then set
 * its boxes or pick a sample and click its buttons. The results are read from the text in the
 * boxes, the messages collected by the prompts and the size in Confirmed().
 */
#include "dialogs/settings/user_paper_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <array>

#include "support/scripted_prompts.h"

namespace tovami {
namespace {

constexpr SheetSize kA4Upright{.Width = 11907, .Height = 16839.9F};

struct Boxes {
  QLineEdit* Height;
  QLineEdit* Width;
};

Boxes BoxesOf(const UserPaperDialog& dialog) {
  // TxtLng(1) is the height and TxtLng(2) the width, while SheetSize names the width first.
  return {dialog.findChild<QLineEdit*>("TxtLng(1)"), dialog.findChild<QLineEdit*>("TxtLng(2)")};
}

void Press(const UserPaperDialog& dialog, const char* name) {
  QTest::mouseClick(dialog.findChild<QPushButton*>(name), Qt::LeftButton);
}

TEST(UserPaperDialog, StartsFromTheSheetAndTurnsSamplesTheWayShown) {
  ScriptedPrompts prompts;
  UserPaperDialog upright(PaperTable(), kA4Upright, true, prompts, nullptr);
  const Boxes boxes = BoxesOf(upright);
  EXPECT_EQ(boxes.Height->text(), "297");
  EXPECT_EQ(boxes.Width->text(), "210");

  // The flag turns the samples, not the starting sheet: B5 comes out as 182 high and 257 wide, yet
  // the dialog opens with 297 and 210.
  UserPaperDialog sideways(PaperTable(), kA4Upright, false, prompts, nullptr);
  auto* samples = sideways.findChild<QListWidget*>("Cmb用紙");
  ASSERT_EQ(samples->count(), 7);
  samples->setCurrentRow(4);  // B5、182 x 257mm
  EXPECT_EQ(BoxesOf(sideways).Height->text(), "182");
  EXPECT_EQ(BoxesOf(sideways).Width->text(), "257");

  // 戻す brings back what the boxes showed at opening.
  Press(sideways, "CmdCancel");
  EXPECT_EQ(BoxesOf(sideways).Height->text(), "297");
  EXPECT_EQ(BoxesOf(sideways).Width->text(), "210");
  EXPECT_TRUE(prompts.Shown.isEmpty());
}

TEST(UserPaperDialog, OkChecksTheHeightThenTheWidth) {
  struct Case {
    const char16_t* height;
    const char16_t* width;
    const char* message;  // nullptr when the size is taken
    SheetSize taken;
    const char16_t* heightAfter;
    const char16_t* widthAfter;
  };
  // A millimetre is 56.7 units, so the largest height, 1000, gives 56700 and the largest width,
  // 500, gives 28350. 500.5 is taken as 500 although its box keeps the typed text; 0.4 is refused
  // like 0. The height is checked first and a failure ends the check, so an empty height leaves
  // abc in the width box. A refused box goes back to its opening value, 297 or 210.
  const auto cases = std::to_array<Case>({
      {u"1000", u"500", nullptr, {.Width = 28350, .Height = 56700}, u"1000", u"500"},
      {u"400",
       u"182",
       nullptr,
       {.Width = static_cast<float>(182 * 567 / 10.0), .Height = 22680},
       u"400",
       u"182"},
      {u"400", u"500.5", nullptr, {.Width = 28350, .Height = 22680}, u"400", u"500.5"},
      {u"４００", u"２００", nullptr, {.Width = 11340, .Height = 22680}, u"４００", u"２００"},
      {u"1001", u"500", "1000mm以下を入力してください", {}, u"297", u"500"},
      {u"400", u"501", "500mm以下を入力してください", {}, u"400", u"210"},
      {u"400", u"abc", "数字を入力してください", {}, u"400", u"210"},
      {u"", u"abc", "数字を入力してください", {}, u"297", u"abc"},
      {u"0", u"200", "正しい値を入力してください", {}, u"297", u"200"},
      {u"400", u"-5", "正しい値を入力してください", {}, u"400", u"210"},
      {u"400", u"0.4", "正しい値を入力してください", {}, u"400", u"210"},
  });
  for (const Case& test : cases) {
    SCOPED_TRACE(QString::fromUtf16(test.height).toStdString() + " x " +
                 QString::fromUtf16(test.width).toStdString());
    ScriptedPrompts prompts;
    // A refused OK rewrites a box, so each case gets a dialog of its own.
    UserPaperDialog dialog(PaperTable(), kA4Upright, true, prompts, nullptr);
    const Boxes boxes = BoxesOf(dialog);
    boxes.Height->setText(QString::fromUtf16(test.height));
    boxes.Width->setText(QString::fromUtf16(test.width));
    Press(dialog, "CmdOK");
    if (test.message == nullptr) {
      EXPECT_TRUE(prompts.Shown.isEmpty());
      ASSERT_TRUE(dialog.Confirmed());
      EXPECT_EQ(*dialog.Confirmed(), test.taken);
    } else {
      EXPECT_EQ(prompts.Shown, QStringList{test.message});
      EXPECT_FALSE(dialog.Confirmed());
    }
    EXPECT_EQ(boxes.Height->text(), QString::fromUtf16(test.heightAfter));
    EXPECT_EQ(boxes.Width->text(), QString::fromUtf16(test.widthAfter));
  }
}

}  // namespace
}  // namespace tovami

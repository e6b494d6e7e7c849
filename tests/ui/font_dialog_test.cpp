#include "ui/font_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

namespace tovami {
namespace {

TEST(FontAndColourDialog, OffersTheTextsColourBesideItsEffects) {
  QFont font(QStringLiteral("Sans"));
  font.setPointSizeF(12);
  font.setUnderline(true);
  FontAndColourDialog dialog(font, Qt::red);
  EXPECT_TRUE(dialog.testOption(QFontDialog::DontUseNativeDialog));
  EXPECT_TRUE(dialog.testOption(QFontDialog::ScalableFonts));
  EXPECT_TRUE(dialog.currentFont().underline());
  EXPECT_EQ(dialog.Colour(), QColor(Qt::red));

  // The colour stands in the group of strikeout and underline, as a button that shows it.
  auto* colour = dialog.findChild<QPushButton*>(QStringLiteral("色"));
  ASSERT_NE(colour, nullptr);
  auto* effects = qobject_cast<QGroupBox*>(colour->parentWidget());
  ASSERT_NE(effects, nullptr);
  EXPECT_FALSE(effects->findChildren<QCheckBox*>().isEmpty());
  EXPECT_FALSE(colour->icon().isNull());

  dialog.SetColour(Qt::blue);
  EXPECT_EQ(dialog.Colour(), QColor(Qt::blue));
  // A text without a colour of its own starts black.
  EXPECT_EQ(FontAndColourDialog(font, QColor()).Colour(), QColor(Qt::black));
}

}  // namespace
}  // namespace tovami

#include "ui/font_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QPushButton>

#include "engine/text/text_metrics.h"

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

TEST(FontAndColourDialog, AWindowsFaceShowsAsItsStandInAndKeepsItsName) {
  FontOf(TextRecord{}, 10);  // the sheet's faces and their stand-ins are known once anything is drawn
  QFont windows(QString::fromUtf16(kSheetFontName));
  windows.setPointSizeF(11);
  ASSERT_FALSE(QFontDatabase::hasFamily(windows.family()));
  const QString standIn = QFont::substitute(windows.family());
  ASSERT_TRUE(QFontDatabase::hasFamily(standIn));

  FontAndColourDialog kept(windows, Qt::black);
  EXPECT_EQ(kept.currentFont().family().compare(standIn, Qt::CaseInsensitive), 0);
  kept.accept();
  EXPECT_EQ(kept.ChosenFont().family(), windows.family());
  EXPECT_EQ(kept.ChosenFont().pointSizeF(), 11);

  FontAndColourDialog changed(windows, Qt::black);
  changed.setCurrentFont(QFont(QStringLiteral("DejaVu Serif")));
  changed.accept();
  EXPECT_NE(changed.ChosenFont().family(), windows.family());
}

}  // namespace
}  // namespace tovami

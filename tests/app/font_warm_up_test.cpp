#include "app/font_warm_up.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>

namespace tovami {
namespace {

// An interface font that names an alias comes to name the face it shows, at its own size; one that names
// its face stays as it is.
TEST(FontWarmUp, NamesTheFaceThatTheInterfaceFontShows) {
  const QFont before = QGuiApplication::font();
  QFont alias = before;
  alias.setFamily(QStringLiteral("Sans Serif"));
  alias.setPointSizeF(11.5);
  QFont face = alias;
  face.setStyleStrategy(QFont::NoFontMerging);
  const QString shown = QFontInfo(face).family();
  ASSERT_FALSE(shown.isEmpty());
  ASSERT_NE(shown, alias.family());

  for (const QString& family : {alias.family(), shown}) {
    SCOPED_TRACE(family.toStdString());
    QFont given = alias;
    given.setFamily(family);
    QGuiApplication::setFont(given);
    FontWarmUp fonts;
    fonts.ApplicationStarted();
    fonts.NameInterfaceFace();
    fonts.Finish();
    EXPECT_EQ(QGuiApplication::font().family(), shown);
    EXPECT_EQ(QGuiApplication::font().pointSizeF(), 11.5);
  }
  QGuiApplication::setFont(before);
}

}  // namespace
}  // namespace tovami

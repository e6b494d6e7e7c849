// The program's look: the platform's own style, with Qt's arrows for a toolbar's extension button read as
// the PNG files they are.
//
// Qt's style reads those arrows through QIcon::addFile, which offers a file to every image plugin before its
// own PNG reader, and so loads all the plugins (SVG with QtSvg, JPEG, GIF and ICO) while the main window is
// built, for one arrow.

#pragma once

#include <QProxyStyle>

namespace tovami {

class ProgramStyle : public QProxyStyle {
 public:
  // The style that the application would take: the platform's, or the one the user asked for with -style
  // or QT_STYLE_OVERRIDE.
  ProgramStyle();

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace tovami

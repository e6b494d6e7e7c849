/*
 * Answers requests for a toolbar's two extension arrows with icons built from PNG resources
 * embedded in Qt, and passes other requests on to the base style, which also serves when the icon
 * is null.
 */
#include "app/program_style.h"

#include <QApplication>
#include <QStyleOption>

#include <initializer_list>

#include "ui/icons.h"

namespace tovami {
namespace {

// Qt's own picture in each of `sides`, "toolbar-ext-h-16.png" for a `name` of "toolbar-ext-h" and 16.
QIcon QtPicture(QLatin1StringView name, std::initializer_list<int> sides) {
  QStringList files;
  for (const int side : sides)
    files << QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png").arg(name).arg(side);
  return PngIcon(files);
}

}  // namespace

// Passing the name makes the proxy create a base style of its own; passing the style object would
// take over the one the application owns. The application must already exist.
ProgramStyle::ProgramStyle() : QProxyStyle(QApplication::style()->name()) {}

QIcon ProgramStyle::standardIcon(StandardPixmap which, const QStyleOption* option,
                                 const QWidget* widget) const {
  // The option's direction wins over the widget's, and that over the application's; only the
  // horizontal arrow depends on it.
  const Qt::LayoutDirection direction = option != nullptr   ? option->direction
                                        : widget != nullptr ? widget->layoutDirection()
                                                            : QApplication::layoutDirection();
  QIcon icon;
  if (which == SP_ToolBarHorizontalExtensionButton)
    icon = QtPicture(direction == Qt::RightToLeft ? QLatin1StringView("toolbar-ext-h-rtl")
                                                  : QLatin1StringView("toolbar-ext-h"),
                     {8, 16, 32});
  else if (which == SP_ToolBarVerticalExtensionButton)
    icon = QtPicture(QLatin1StringView("toolbar-ext-v"), {5, 10, 20});
  return icon.isNull() ? QProxyStyle::standardIcon(which, option, widget) : icon;
}

}  // namespace tovami

// The program's pictures: its own icon, the toolbar buttons' and the small buttons of its dialogs. Each is
// drawn at build time from its SVG (src/ui/icons/) into bitmaps at every size a window shows it at, times the
// device pixel ratios that desktops offer, so that it is sharp there without a renderer at run time; other
// ratios scale the nearest bitmap. A disabled button's picture is faded. One arrow means undo wherever it
// stands.

#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace tovami {

// The picture for the toolbar button `objectName` ("詳細設定", "CmdUndo", …); a null icon for any other name.
QIcon ToolbarIcon(const QString& objectName);

// A contact network: one box above three, joined by lines.
QIcon ProgramIcon();

// An arrow turning back: every button that undoes, the toolbar's "CmdUndo" included.
QIcon UndoIcon();

// A cross: a button that empties what it stands beside.
QIcon ClearIcon();

// A broad arrow pointing down, and the same arrow turned a quarter to the left so that it points right: where
// things drop, into columns or into rows.
QIcon DownArrowIcon();
QIcon RightArrowIcon();

// A folder of lined sheets: a roster to open.
QIcon RosterIcon();

// A box above a list with an arrow from the box down into the list: everything given back to the list.
QIcon ReturnIcon();

// A table with its middle column lifted, 28 x 28 at twice the pixel density: the column the user drags
// from a roster's preview, shown as the cursor while dragging.
QPixmap ColumnPicture();

// A picture of PNG resources (such as Qt's own), each read when it is first shown and then by Qt's PNG
// reader alone: Qt's usual reading first offers a file to every image plugin, which lists them all and loads
// some (the SVG plugin with QtSvg among them) for one bitmap. Files that are not there are left out.
QIcon PngIcon(const QStringList& files);

}  // namespace tovami

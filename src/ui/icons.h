// The program's pictures: its own icon, the toolbar buttons' and the small buttons of its dialogs, drawn as
// vectors so that they are sharp at every size and device pixel ratio. A disabled button's picture is drawn
// faded. One arrow means undo wherever it stands.

#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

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

}  // namespace tovami

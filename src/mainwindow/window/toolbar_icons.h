// The pictures of the toolbar buttons and the program's own icon, drawn as vectors so that they are sharp
// at every size and device pixel ratio. A disabled button's picture is drawn faded.

#pragma once

#include <QIcon>
#include <QString>

namespace tovami {

// The picture for the toolbar button `objectName` ("詳細設定", "CmdUndo", …); a null icon for any other name.
QIcon ToolbarIcon(const QString& objectName);

// The program's icon, a contact network: the head's box above three members' boxes, joined by lines.
QIcon ProgramIcon();

}  // namespace tovami

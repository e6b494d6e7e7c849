#include "ui/icons.h"

#include <QDir>
#include <QPixmap>

#include <map>

namespace tovami {
namespace {

// The picture's bitmaps in the folder of one mode, each added at the size its name gives ("36x36.png"), so
// that a file is read only when its size is first shown.
void AddBitmaps(QIcon& icon, const QString& folder, QIcon::Mode mode) {
  const QDir bitmaps(folder);
  for (const QString& name : bitmaps.entryList(QDir::Files, QDir::Unsorted)) {
    const QStringView base = QStringView(name).chopped(4);  // without ".png"
    const qsizetype x = base.indexOf(u'x');
    if (x < 0) continue;
    const QSize size(base.left(x).toInt(), base.mid(x + 1).toInt());
    if (size.isEmpty()) continue;
    icon.addFile(bitmaps.filePath(name), size, mode);
  }
}

// The picture drawn at build time into every size and device pixel ratio it is shown at, with its faded
// bitmaps for a disabled button. Qt picks the bitmap of the pixels asked for, so none is scaled.
QIcon Baked(QLatin1String picture) {
  QIcon icon;
  const QString folder = QStringLiteral(":/icons/") + picture;
  AddBitmaps(icon, folder + QStringLiteral("/normal"), QIcon::Normal);
  AddBitmaps(icon, folder + QStringLiteral("/disabled"), QIcon::Disabled);
  return icon;
}

// The picture of each toolbar button.
const std::map<QString, QLatin1String>& ToolbarPictures() {
  static const std::map<QString, QLatin1String> pictures{
      {"詳細設定", QLatin1String("settings")},     {"CmdDBOpen", QLatin1String("roster_table")},
      {"Cmd仕切り", QLatin1String("partition")},   {"CmdBoxType", QLatin1String("box_type")},
      {"Cmd名前一覧", QLatin1String("name_list")}, {"CmdUndo", QLatin1String("undo")},
      {"Font最適化", QLatin1String("fit_font")},   {"CmdCenter", QLatin1String("centre")},
      {"CmdLeft", QLatin1String("left")},          {"ファイルを開く", QLatin1String("open_file")},
      {"Cmd上書き", QLatin1String("save")},        {"印刷", QLatin1String("print")},
  };
  return pictures;
}

}  // namespace

QIcon ToolbarIcon(const QString& objectName) {
  const auto picture = ToolbarPictures().find(objectName);
  if (picture == ToolbarPictures().end()) return {};
  return Baked(picture->second);
}

// The same drawing that is installed for the desktop, desktop/tovami.svg.
QIcon ProgramIcon() { return Baked(QLatin1String("program")); }

QIcon UndoIcon() { return Baked(QLatin1String("undo")); }

QIcon ClearIcon() { return Baked(QLatin1String("clear")); }

QIcon DownArrowIcon() { return Baked(QLatin1String("down_arrow")); }

QIcon RightArrowIcon() { return Baked(QLatin1String("right_arrow")); }

QIcon RosterIcon() { return Baked(QLatin1String("roster_folder")); }

QIcon ReturnIcon() { return Baked(QLatin1String("return")); }

QPixmap ColumnPicture() {
  QPixmap picture(QStringLiteral(":/icons/column/normal/56x56.png"));
  picture.setDevicePixelRatio(2.0);
  return picture;
}

}  // namespace tovami

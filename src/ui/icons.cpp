#include "ui/icons.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <map>

namespace tovami {
namespace {

// An arrow turning back.
constexpr auto kUndoDrawing =
    R"svg(<path d="M9 14L4 9l5-5M4 9h10.5a5.5 5.5 0 0 1 0 11H10" fill="none" stroke="#2a5d9f" stroke-width="2"
             stroke-linejoin="round" stroke-linecap="round"/>)svg";

// Two strokes crossed.
constexpr auto kClearDrawing =
    R"svg(<path d="M7 7l10 10M17 7L7 17" fill="none" stroke="#a02020" stroke-width="2.5" stroke-linecap="round"/>)svg";

constexpr auto kDownArrowDrawing =
    R"svg(<path d="M9 3h6v10h5l-8 8-8-8h5z" fill="#3070d0" stroke="#204080" stroke-width="1.5"/>)svg";
constexpr auto kRightArrowDrawing = R"svg(<g transform="rotate(-90 12 12)">
       <path d="M9 3h6v10h5l-8 8-8-8h5z" fill="#3070d0" stroke="#204080" stroke-width="1.5"/></g>)svg";

constexpr auto kRosterDrawing =
    R"svg(<rect x="3" y="7" width="18" height="13" fill="#f0d070" stroke="#204080" stroke-width="1.5"/>
       <path d="M6 11h12M6 14h12M6 17h12" stroke="#204080" stroke-width="1.5"/>)svg";

constexpr auto kReturnDrawing =
    R"svg(<rect x="11" y="3" width="10" height="7" fill="#fff" stroke="#204080" stroke-width="1.5"/>
       <rect x="3" y="14" width="18" height="7" fill="#fff" stroke="#204080" stroke-width="1.5"/>
       <path d="M8 6v6M8 6h3M6 10l2 2M10 10l-2 2" fill="none" stroke="#204080" stroke-width="1.5"/>)svg";

// Every picture is drawn on a 24 x 24 grid with strokes of 1.5, which lands on whole pixels at 16, 24 and
// 32 pixels and at twice those.
const std::map<QString, QString>& Drawings() {
  static const std::map<QString, QString> drawings{
      // A gear over a small network: the settings that generate the network.
      {"詳細設定",
       R"svg(<rect x="9" y="2.5" width="6" height="4" rx="0.8" fill="#fff" stroke="#2a5d9f" stroke-width="1.5"/>
          <rect x="2.5" y="16" width="6" height="4" rx="0.8" fill="#fff" stroke="#2a5d9f" stroke-width="1.5"/>
          <path d="M12 6.5v4.5M5.5 16v-3h8" fill="none" stroke="#2a5d9f" stroke-width="1.5"/>
          <circle cx="17.5" cy="17" r="3" fill="none" stroke="#d07a12" stroke-width="1.5"/>
          <path d="M17.5 11.75v2.25M17.5 20v2.25M12.25 17h2.25M20.5 17h2.25M13.8 13.3l1.6 1.6M19.6 19.1l1.6 1.6
                   M13.8 20.7l1.6-1.6M19.6 14.9l1.6-1.6" stroke="#d07a12" stroke-width="1.5"/>)svg"},
      // A roster: a table with a header row.
      {"CmdDBOpen",
       R"svg(<rect x="3" y="3.5" width="18" height="17" rx="1" fill="#fff" stroke="#3b7d3b" stroke-width="1.5"/>
          <rect x="3.75" y="4.25" width="16.5" height="3.5" fill="#bfe0bf"/>
          <path d="M3 8h18M3 12.25h18M3 16.5h18M9 4v16" fill="none" stroke="#3b7d3b" stroke-width="1.5"/>)svg"},
      // A box split into cells.
      {"Cmd仕切り",
       R"svg(<rect x="2.75" y="5.75" width="18.5" height="12.5" rx="1" fill="#fff" stroke="#2a5d9f" stroke-width="1.5"/>
          <path d="M2.75 12h18.5M12 12v6.25" fill="none" stroke="#d07a12" stroke-width="1.5"/>)svg"},
      // A rounded box with its shadow.
      {"CmdBoxType",
       R"svg(<rect x="5.5" y="8.5" width="16" height="11" rx="3" fill="#9aa7b8"/>
          <rect x="2.75" y="5.25" width="16" height="11" rx="3" fill="#fff" stroke="#2a5d9f" stroke-width="1.5"/>)svg"},
      // A list of names.
      {"Cmd名前一覧",
       R"svg(<rect x="3" y="3" width="18" height="18" rx="1" fill="#fff" stroke="#3b7d3b" stroke-width="1.5"/>
          <path d="M6 7.5h2M10 7.5h8M6 12h2M10 12h8M6 16.5h2M10 16.5h8" fill="none" stroke="#333" stroke-width="1.5"/>)svg"},
      {"CmdUndo", kUndoDrawing},
      // A letter between two arrows: the font fitted to its cell.
      {"Font最適化",
       R"svg(<path d="M6.5 17L12 4l5.5 13M8.5 12.5h7" fill="none" stroke="#333" stroke-width="1.75"
                stroke-linejoin="round"/>
          <path d="M2.5 21h19M2.5 21l2-1.75M2.5 21l2 1.75M21.5 21l-2-1.75M21.5 21l-2 1.75" fill="none"
                stroke="#d07a12" stroke-width="1.25" transform="translate(0 -0.75)"/>)svg"},
      // Centred lines.
      {"CmdCenter",
       R"svg(<path d="M4 5.5h16M7 9.5h10M4 13.5h16M7 17.5h10" fill="none" stroke="#333" stroke-width="1.75"/>)svg"},
      // Lines flush left.
      {"CmdLeft",
       R"svg(<path d="M3.5 5.5h17M3.5 9.5h10M3.5 13.5h17M3.5 17.5h10" fill="none" stroke="#333" stroke-width="1.75"/>)svg"},
      // An open folder.
      {"ファイルを開く",
       R"svg(<path d="M2.75 19.25V5.75h6l2 2h8.5v3" fill="#f6d27a" stroke="#a07016" stroke-width="1.5"
                stroke-linejoin="round"/>
          <path d="M2.75 19.25l3-8.5h16l-3 8.5z" fill="#fbe3a4" stroke="#a07016" stroke-width="1.5"
                stroke-linejoin="round"/>)svg"},
      // A diskette.
      {"Cmd上書き",
       R"svg(<path d="M3.75 3.75h13l3.5 3.5v13h-16.5z" fill="#5b86c2" stroke="#24467a" stroke-width="1.5"
                stroke-linejoin="round"/>
          <rect x="7" y="3.75" width="8.5" height="5.5" fill="#fff"/>
          <rect x="12.5" y="4.75" width="2" height="3.5" fill="#24467a"/>
          <rect x="6.5" y="13" width="11" height="7.25" fill="#fff"/>)svg"},
      // A printer.
      {"印刷",
       R"svg(<rect x="6.75" y="3.25" width="10.5" height="6" fill="#fff" stroke="#444" stroke-width="1.5"/>
          <rect x="2.75" y="9.25" width="18.5" height="8" rx="1.5" fill="#9aa7b8" stroke="#444" stroke-width="1.5"/>
          <rect x="6.75" y="14.25" width="10.5" height="6.5" fill="#fff" stroke="#444" stroke-width="1.5"/>
          <path d="M9 17h6M9 19h4" stroke="#444" stroke-width="1"/>)svg"},
  };
  return drawings;
}

QByteArray Svg(const QString& body, int side = 24) {
  return (QStringLiteral(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %1 %1">)svg").arg(side) +
          body + "</svg>")
      .toUtf8();
}

// Four rows of three cells on a 28 x 28 grid, the header row grey and the middle column blue, over a short
// stroke that points at the column.
QString ColumnDrawing() {
  QString cells;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 3; ++column) {
      const char* fill = column == 1 ? "#4080ff" : (row == 0 ? "#e0e0e0" : "#fff");
      cells +=
          QStringLiteral(R"svg(<rect x="%1" y="%2" width="7" height="5" fill="%3" stroke="#606060"/>)svg")
              .arg(3.5 + column * 7)
              .arg(5.5 + row * 5)
              .arg(QLatin1String(fill));
    }
  }
  return cells + R"svg(<path d="M14 26v-3" stroke="#00f" stroke-width="2" stroke-linecap="round"/>)svg";
}

// Draws the picture afresh for every size asked, so that no scaled bitmap ever blurs it.
class VectorIconEngine : public QIconEngine {
 public:
  explicit VectorIconEngine(QByteArray svg) : svg_(std::move(svg)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State /*state*/) override {
    QSvgRenderer renderer(svg_);
    painter->save();
    // A disabled button fades its picture rather than losing its colours to a grey wash.
    if (mode == QIcon::Disabled) painter->setOpacity(0.3);
    renderer.render(painter, QRectF(rect));
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    QPixmap pixmap(size * scale);
    pixmap.fill(Qt::transparent);
    {
      QPainter painter(&pixmap);
      painter.setRenderHint(QPainter::Antialiasing);
      paint(&painter, QRect(QPoint(), pixmap.size()), mode, state);
    }
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
  }

  QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
    const int side = std::min(size.width(), size.height());
    return {side, side};
  }

  QIconEngine* clone() const override { return new VectorIconEngine(svg_); }

 private:
  QByteArray svg_;
};

}  // namespace

QIcon ToolbarIcon(const QString& objectName) {
  const auto drawing = Drawings().find(objectName);
  if (drawing == Drawings().end()) return {};
  return QIcon(new VectorIconEngine(Svg(drawing->second)));
}

// The same drawing that is installed for the desktop, built into the program from desktop/tovami.svg.
QIcon ProgramIcon() {
  QFile file(":/tovami.svg");
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QIcon(new VectorIconEngine(file.readAll()));
}

QIcon UndoIcon() { return QIcon(new VectorIconEngine(Svg(kUndoDrawing))); }

QIcon ClearIcon() { return QIcon(new VectorIconEngine(Svg(kClearDrawing))); }

QIcon DownArrowIcon() { return QIcon(new VectorIconEngine(Svg(kDownArrowDrawing))); }

QIcon RightArrowIcon() { return QIcon(new VectorIconEngine(Svg(kRightArrowDrawing))); }

QIcon RosterIcon() { return QIcon(new VectorIconEngine(Svg(kRosterDrawing))); }

QIcon ReturnIcon() { return QIcon(new VectorIconEngine(Svg(kReturnDrawing))); }

QPixmap ColumnPicture() {
  constexpr int kSide = 28;
  return QIcon(new VectorIconEngine(Svg(ColumnDrawing(), kSide))).pixmap(QSize(kSide, kSide), 2.0);
}

}  // namespace tovami

/*
 * Builds the usage window and the about box and finds the page that the help menu opens. The usage
 * text is kept as a sparse table of numbered lines; UsageLines spreads it into a full list, which
 * both fills the window and decides its width. Each dialog computes its fixed size at the end of
 * its constructor, because the size depends on the fonts and contents set up before. The two share
 * their window flags and the helper that colours their background.
 */
#include "mainwindow/window/help_windows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>

#include "ui/icons.h"

namespace tovami {

QUrl HelpPageAddress() {
  // The build's web page is taken unchecked whenever it is not empty. The guides are tried in
  // order, and one counts only if it exists as a file.
  if (const QString page = QStringLiteral(TOVAMI_HOME_PAGE); !page.isEmpty()) return QUrl(page);
  // Relative guide paths count from the program's own folder, so the result does not depend on the
  // working directory the program was started in.
  const QDir programFolder(QCoreApplication::applicationDirPath());
  for (const QString& guide : {programFolder.filePath(QStringLiteral(TOVAMI_GUIDE_FROM_PROGRAM)),
                               programFolder.filePath(QStringLiteral("README.md"))})
    if (QFileInfo(guide).isFile()) return QUrl::fromLocalFile(QDir::cleanPath(guide));
  return {};
}
namespace {

constexpr int kUsageLineCount = 64;

// Topics start at the margin; their steps stand one full-width blank in, and a step's further lines two or
// three, so that each line reads under the text it continues.
const std::map<int, QString>& UsageText() {
  // The keys are line numbers counted from 1. A number left out becomes a blank line, as 4 does
  // between 3 and 5, so moving a topic means renumbering its lines. The table is built on the
  // first call and kept.
  static const std::map<int, QString> text{
      {1, "◆使用方法"},
      {2, "　①まず、「連絡網詳細設定」ボタンをクリックして、連絡網の"},
      {3, "　　基本の形、用紙サイズ、表示枠等を決定して下さい"},
      {5, "　※詳細設定で作成される箱に後から追加するより、予め"},
      {6, "　　多めに設定しておき、後から削除したり、ｸﾞﾙｰﾌﾟ移動した"},
      {7, "　　方がきれいにできます。"},
      {10, "　②「更新OK」を押すと、連絡網が作成されます"},
      {12, "　③「名前」「電話番号」などの文字の記入は"},
      {14, "　　◇箱に直接、記入することができます"},
      {16, "　　◇mdb,mde,csv,txtﾌｧｲﾙの名簿を利用する場合は、"},
      {17, "　　　「名簿を開く」ボタンをクリックし、指示に"},
      {18, "　　　従って、箱の中の表示項目名を確定して下さい"},
      {20, "　　　名前一覧から箱にドロップするときは「ID」"},
      {21, "　　　をドラッグ＆ドロップして下さい"},
      {24, "◆詳細設定で作成した連絡網の描画枠の変更"},
      {25, "　①描画枠(薄灰色の点線枠線)上をクリック"},
      {26, "　②アクティブ線上の四角をドラックすると、拡大・縮小ができます。"},
      {27, "　③アクティブ線をゆっくりドラックすると、移動ができます。"},
      {32, "◆箱の形を変えたい時"},
      {33, "　①箱の線付近を右ボタンクリックすると、「箱の形」で"},
      {34, "　　箱の形、箱の塗り、枠線の色、枠線の太さが変えられます"},
      {37, "◆表示中の特定項目に変更を加えたいとき"},
      {38, "　①項目の上で右ボタンをクリックすると"},
      {39, "　　「文字の挿入」「フォント変更」「色の変更」等ができます"},
      {42, "◆箱の追加、コメント挿入、 画像挿入したい場合"},
      {43, "　①挿入したい場所で右ボタンをクリック。"},
      {46, "◆箱の中の文字を別の箱の中身と取り替えたい時"},
      {47, "　①箱の上で「ALTキー」を押しながらマウスの左ボタン"},
      {48, "　　でドラッグし、取替え先でドロップ"},
      {50, "◆移動"},
      {51, "　①コメント、画像、ライン、箱"},
      {52, "　　マウスの左ボタンでドラッグ"},
      {55, "◆画像の拡大・縮小"},
      {56, "　①拡大・・「ALTキー」を押しながらマウス右ボタンをクリック"},
      {57, "　①縮小・・「ALTキー」を押しながらマウス左ボタンをクリック"},
      {61, "◆複数の名簿から作成することができます。"},
      {62, "　※最大10個の仕切りパターンが登録可能です"},
  };
  return text;
}

// A title and a close button, and nothing to minimise or maximise.
constexpr Qt::WindowFlags kFixedWindow =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// Replaces only the window colour and keeps the rest of the palette. A child widget fills its
// background with that colour only when autoFillBackground is on, which the separating line of the
// about box depends on. The usage list draws on its base colour and so does not turn grey with its
// window.
void Paint(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

}  // namespace

QStringList UsageLines() {
  QStringList lines(kUsageLineCount);
  for (const auto& [entry, line] : UsageText()) lines[entry - 1] = line;
  return lines;
}

UsageWindow::UsageWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("Form6");
  setWindowTitle("使用方法");
  // Replaces the whole set of flags, so kFixedWindow has to name Qt::Dialog itself for this to
  // stay a dialog.
  setWindowFlags(kFixedWindow);
  Paint(this, QColor(0xE0, 0xE0, 0xE0));

  auto* list = new QListWidget(this);
  list->setObjectName("List1");
  list->addItems(UsageLines());
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  // The width computed below fits the longest line, so there is nothing to scroll sideways.
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(list);

  // As wide as the longest line and about two thirds of the text high, as the window was designed.
  const QFontMetrics metrics = list->fontMetrics();
  // Measured with the list's own font, since that is the one the lines are drawn in.
  int widest = 0;
  for (const QString& line : UsageLines()) widest = std::max(widest, metrics.horizontalAdvance(line));
  // Adds the list's border and the layout margin on both sides. The margins are equal all round,
  // so the same sum serves for width and height: a border of 1 gives 2 + 2 * 2 = 6.
  const int frame = 2 * list->frameWidth() + layout->contentsMargins().left() * 2;
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // Forty of the 64 rows are visible, so the vertical scroll bar is needed and its width is part
  // of the sum. The first row's height stands for every row.
  setFixedSize(widest + frame + scrollBar + 12, list->sizeHintForRow(0) * 40 + frame);
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  const QString title = QStringLiteral("Tovami");
  setObjectName("Form9");
  setWindowTitle(title + "のﾊﾞｰｼﾞｮﾝ情報");
  setWindowFlags(kFixedWindow);
  Paint(this, QColor(0xC0, 0xC0, 0xFF));

  auto* icon = new QLabel(this);
  icon->setObjectName("picIcon");
  icon->setPixmap(ProgramIcon().pixmap(48));
  auto* titleLabel = new QLabel(title, this);
  titleLabel->setObjectName("lblTitle");
  QFont titleFont = titleLabel->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
  titleFont.setBold(true);
  titleLabel->setFont(titleFont);
  // The background colour is fixed, so the text colour is fixed as well; a dark theme's light text
  // would be hard to read on it. The version label uses the same palette.
  QPalette black = titleLabel->palette();
  black.setColor(QPalette::WindowText, Qt::black);
  titleLabel->setPalette(black);
  auto* version = new QLabel(QStringLiteral("ﾊﾞｰｼﾞｮﾝ %1.%2.%3")
                                 .arg(TOVAMI_VERSION_MAJOR)
                                 .arg(TOVAMI_VERSION_MINOR)
                                 .arg(TOVAMI_VERSION_PATCH),
                             this);
  version->setObjectName("lblversion");
  version->setPalette(black);
  auto* line = new QFrame(this);
  line->setObjectName("Line1(1)");
  // With no frame shape the line consists of its filled background alone, one pixel high, and does
  // not depend on how a style draws frames.
  line->setFrameShape(QFrame::NoFrame);
  line->setFixedHeight(1);
  Paint(line, QColor(0x80, 0x80, 0x80));
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("cmdOK");
  // Enter reaches the default button; Esc closes the window through QDialog's own handling.
  ok->setDefault(true);
  ok->setAutoDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* texts = new QVBoxLayout;
  texts->addWidget(titleLabel);
  texts->addWidget(version);
  texts->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addSpacing(12);
  top->addLayout(texts, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(line);
  layout->addLayout(buttons);
  // Wide enough for the window manager to show the whole caption beside its buttons.
  const QSize fitting = layout->sizeHint();
  // Takes the wider of the layout and the caption with its allowance: a caption of 120 pixels asks
  // for 120 * 3 / 2 + 96 = 276. The height comes from the layout alone.
  setFixedSize(std::max(fitting.width(), fontMetrics().horizontalAdvance(windowTitle()) * 3 / 2 + 96),
               fitting.height());
  ok->setFocus();
}

}  // namespace tovami

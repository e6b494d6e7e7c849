// The two windows of the help menu: the usage text 使用方法 (Form6) and the about box (Form9).

#pragma once

#include <QDialog>
#include <QStringList>
#include <QUrl>

namespace tovami {

// What the help menu's HP(&W) opens: the web page that the build names, or else the program's guide as a
// file, installed with the program or, run from its build folder, beside it. Empty when neither is there.
QUrl HelpPageAddress();

// The 64 lines of the usage text; blank lines keep the gaps between its topics.
QStringList UsageLines();

// A list of the usage text, on grey, at a fixed size that shows its longest line whole.
class UsageWindow : public QDialog {
  Q_OBJECT

 public:
  explicit UsageWindow(QWidget* parent = nullptr);
};

// The program's icon, title and version, and an OK button that Enter and Esc press.
class AboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit AboutBox(QWidget* parent = nullptr);
};

}  // namespace tovami

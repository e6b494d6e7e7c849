// The two windows of the help menu: the usage text 使用方法 (Form6) and the about box (Form9).

#pragma once

#include <QDialog>
#include <QStringList>

namespace tovami {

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

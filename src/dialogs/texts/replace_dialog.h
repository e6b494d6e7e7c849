// 文字の置換: replaces a piece of text by another in the selected item cell, or in the cell with the same
// item number in every box.
//
// Modeless; OK acts on the cell selected by then, which may differ from the one whose text the dialog shows.

#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace tovami {

class Prompts;
class Workspace;

class ReplaceDialog : public QDialog {
  Q_OBJECT

 public:
  ReplaceDialog(Workspace& workspace, Prompts& prompts, QWidget* parent = nullptr);

 Q_SIGNALS:
  // The text of item `item` of box `box` was rewritten: an open cell editor on that cell shows it anew.
  void CellTextChanged(int box, int item);

 private:
  void Preview();
  void Confirm();

  Workspace& workspace_;
  Prompts& prompts_;
  QLabel* base_ = nullptr;
  QLineEdit* find_ = nullptr;
  QLineEdit* replacement_ = nullptr;
  QLabel* result_ = nullptr;
};

// Every occurrence of `find` in `text` replaced, characters compared exactly; an empty `find` changes
// nothing.
QString ReplacedText(const QString& text, const QString& find, const QString& replacement);

}  // namespace tovami

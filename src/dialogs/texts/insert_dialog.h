// 文字の挿入: inserts fixed characters into the text of an item cell by a template, in which each "x" stands
// for the next existing character ("xx-" on 334471 gives 33-4471); for the selected cell, or for the cell at
// the same row and column of every box.
//
// Modal, so the selection cannot change while it is open.

#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace tovami {

class Prompts;
class Workspace;

class InsertDialog : public QDialog {
  Q_OBJECT

 public:
  InsertDialog(Workspace& workspace, Prompts& prompts, QWidget* parent = nullptr);

 Q_SIGNALS:
  // The text of item `item` of box `box` was rewritten: an open cell editor on that cell shows it anew.
  void CellTextChanged(int box, int item);

 private:
  void Preview();
  void Restore();
  void Confirm();

  Workspace& workspace_;
  Prompts& prompts_;
  QString base_;  // the cell's text when the dialog opened
  QLineEdit* template_ = nullptr;
  QLabel* result_ = nullptr;
};

}  // namespace tovami

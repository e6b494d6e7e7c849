// 直線の座標: the two end points of the selected line typed in millimetres, to place a line exactly or to
// straighten one that the mouse left crooked.
//
// Modeless. Each activation reloads the boxes from the line that the selection names, the left end first;
// the return from one of its own messages is none, so a refused value leaves the other typed ones as they
// are. OK writes them back into whatever line is selected by then. 元に戻す puts back the values shown at
// the first activation, without an undo step. A selection of anything other than a line closes the dialog.

#pragma once

#include <QDialog>

#include <array>

#include "ui/call_once_later.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tovami {

class Prompts;
class Workspace;

class LineCoordinatesDialog : public QDialog {
  Q_OBJECT

 public:
  LineCoordinatesDialog(Workspace& workspace, Prompts& prompts, QWidget* parent = nullptr);

  // Fills the boxes from the selected line, as each activation does. Without a selected line the boxes
  // stay as they are.
  void Formset();

 Q_SIGNALS:
  // Line `number` has new end points: the sheet moves its edit line and end handles onto them.
  void LineMoved(int number);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // Whether the window now active, or the modal one now shown, is one of this dialog's own.
  bool OwnWindowActive() const;
  int SelectedLine() const;
  bool CheckCoordinate(int index);
  void Confirm();
  void Restore();
  void CloseUnlessLine();
  void Write(const std::array<double, 4>& millimetres, bool withUndo);

  Workspace& workspace_;
  Prompts& prompts_;
  int limitX_ = 0;
  int limitY_ = 0;
  std::array<QString, 4> startTexts_;
  bool startTextsTaken_ = false;
  bool awayInOwnWindow_ = false;  // the dialog lost the focus to a message of its own
  CallOnceLater closeUnlessLine_{this, [this] { CloseUnlessLine(); }};

  std::array<QLineEdit*, 4> texts_{};  // Text1(1) to Text1(4): X1, X2, Y1, Y2
  QLabel* limitXLabel_ = nullptr;
  QLabel* limitYLabel_ = nullptr;
};

}  // namespace tovami

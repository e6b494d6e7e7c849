// The in-place cell editor Text1: a rich-text box laid exactly over one item cell of the sheet, in the
// cell's font at the zoom, its colour and its alignment.
//
// The editor holds the box it edits by the record's identity, so that a delete or an undo never makes it
// write into another box: once its box is gone it closes without writing. Leaving a cell (a press on the
// sheet, the focus going elsewhere, a step to another cell) stores the text with the undo step "項目修正",
// and only when it differs from the stored text. Enter, and Shift or Alt with Right or Left, step through the
// cells of all boxes in reading order; a key that belongs to a conversion of the input method in progress
// does none of that.
//
// The editor follows the workspace: a change of the document moves it with its cell, restyles it when the
// cell's font, colour or alignment changed, and shows the cell's new text when one came from elsewhere and
// nothing has been typed since.

#pragma once

#include <QPointer>
#include <QTextEdit>

#include <functional>

#include "engine/model/document.h"

namespace tovami {

class SheetView;
class Workspace;

class CellEditor : public QTextEdit {
  Q_OBJECT

 public:
  // The editor lies on the sheet widget of `sheet`, hidden until a cell is opened. It opens on the sheet's
  // CellEditRequested, and is stored and closed by any press on the sheet (Pressed, which comes before the
  // press opens a cell again) and when the workspace lets go of the selection.
  CellEditor(Workspace& workspace, SheetView& sheet);

  // Leaves the cell being edited, storing it, and edits item `cell` of box `box`; selects that cell.
  void Open(int box, int cell);
  bool IsOpen() const { return open_; }

  // The number that the edited box has now and the edited item; 0 when closed or when the box is gone.
  int Box() const;
  int Cell() const { return Box() != 0 ? cell_ : 0; }

  // The editor's text as a cell stores it (lines separated by CR LF), and a new one for the editor alone.
  QString Text() const;
  void SetText(const QString& text);

  // Runs `command` with the editor kept open though a dialog of the command takes the focus; the editor
  // has the focus again afterwards.
  void KeepOpenDuring(const std::function<void()>& command);
  // Keeps the editor open while `window`, a modeless dialog of its menu, shows and has the focus.
  void KeepOpenBeside(QWidget* window) { keptBeside_ = window; }

 public Q_SLOTS:
  // Stores the text into the cell when it differs from the stored one, and stays open.
  void Store();
  // Hides the editor without storing anything.
  void Close();
  void MoveToNextCell();
  void MoveToPreviousCell();

 Q_SIGNALS:
  // The hint line shows `text`.
  void Hint(const QString& text);
  // A right press inside the editor asks for the popup menu Text編集.
  void MenuRequested(QPoint globalPosition);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  const TextRecord* EditedCell() const;
  void Load(const TextRecord& cell);
  void Place(const TextRecord& cell);
  void Restyle(const TextRecord& cell);
  void CentreDown();
  void FollowDocument();
  void Leave();
  void Step(int direction);
  void ShowOpeningHint();

  Workspace& workspace_;
  SheetView& sheet_;
  bool open_ = false;
  RunId box_;
  int cell_ = 0;
  // The stored text as loaded, and the editor's raw text right after loading it: the text counts as changed
  // only when the editor's raw text differs from the latter.
  QString loadedText_;
  QString shownText_;
  TextRecord styledAs_;  // the font, colour and alignment last given to the editor
  bool composing_ = false;
  int keptOpen_ = 0;
  QPointer<QWidget> keptBeside_;
  bool swapHintNext_ = true;
};

}  // namespace tovami

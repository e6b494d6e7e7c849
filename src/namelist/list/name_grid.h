// The table NameGrid of the name list: typing into a cell opens its editor with the key (the first key of
// a Japanese conversion too), Enter and Tab move on through the item columns of the row's pattern, a
// press on a row's ID cell marks it and a drag from there carries the row to a box of the sheet.
//
// A press on a heading makes that heading current, as a cell is: typing then opens an editor over it, and
// Enter and Tab move on through the headings to the first row, so that a list typed by hand has headings of
// its own.
//
// Keys that belong to a conversion in progress reach the input method, not the table, so Enter there only
// ends the conversion.

#pragma once

#include <QPoint>
#include <QTableView>

class QLineEdit;

namespace tovami {

class NameListModel;
class Workspace;

class NameGrid : public QTableView {
  Q_OBJECT

 public:
  NameGrid(Workspace& workspace, NameListModel& model, QWidget* parent = nullptr);

  // The editor Text2 while a cell or a heading is being edited, else null.
  QLineEdit* OpenEditor() const;
  // Writes an open editor back into its cell or heading and closes it.
  void CommitEditor();
  // The column whose heading is current after a press on it; -1 while a cell is current.
  int CurrentHeading() const { return heading_; }
  // The item count of the current row's pattern, or the last one found; 2 before any.
  int CurrentItemCount();

  // Moves on from the current cell as Enter or Tab does (`forward`), or as Shift+Tab does.
  void MoveOn(bool forward, bool fromEditor);

 Q_SIGNALS:
  // A right press on the ID cell of name row `number`, or on a heading of column `column`.
  void RowMenuRequested(int number, QPoint globalPosition);
  void HeadingMenuRequested(int column, QPoint globalPosition);
  // The status line and the hint line of the main window.
  void Status(const QString& text);
  // The status line shows the number of names.
  void CountRequested();
  void Hint(const QString& text);

 protected:
  void commitData(QWidget* editor) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  // Presses, releases and moves on the headings.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void StartRowDrag(int number);
  // Opens the editor on the cell's own text with the caret at its start. False when the cell takes none.
  bool EditOwnText(const QModelIndex& index);

  // The current heading's keys and its editor.
  bool HeadingKey(QKeyEvent* event);
  void OpenHeadingEditor(const QString& text, int caret);
  bool HeadingEditorKey(QKeyEvent* event);
  void CloseHeadingEditor(bool write);
  void MoveOnFromHeading(bool forward, bool fromEditor);

  Workspace& workspace_;
  NameListModel& model_;
  int itemCount_ = 0;
  int heading_ = -1;
  QLineEdit* headingEditor_ = nullptr;
  int pressedRow_ = 0;  // the name row whose ID cell the left button holds, 0 for none
  QPoint pressedAt_;
};

}  // namespace tovami

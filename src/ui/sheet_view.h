// The paper sheet 用紙 in its scrollable grey viewport 画面, with the marks that show a selection over it.
//
// The sheet keeps the drawing of the last change as a picture and draws it again only when the document
// changes, on the drawing thread, to be shown at the next paint: at once while in view and before its first
// paint, so that the first drawing goes on while the window is built and shown; when hidden again, as it
// shows. The marks (the
// selection outline, the edit line, the handles, the group rectangle and its members' outlines, the dotted
// drawing frame and the printer's page) are painted over that picture, so a drag repaints marks only.
// Positions on the sheet are twips of the paper, whatever the zoom. Presses, moves and releases go in paper
// twips to the SheetInput set with SetInput; the view itself knows no command. Near the viewport's edges
// every move scrolls the view a little, and a move with the middle button alone pans it.

#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QScrollArea>

#include <optional>

#include "ui/sheet/sheet_marks.h"

class QScrollBar;

namespace tovami {

class Workspace;
class SheetInput;

// The mime type of a name-list row dragged onto the sheet: the row's number as decimal text.
inline constexpr auto kNameRowMimeType = "application/x-tovami-name-row";

// The seven popup menus that a press on the sheet opens.
enum class PopupMenu { Comment, Box, Group, Text, Line, Paper, Picture };
// The menu's object name: "コメント編集", "Box編集", "グループ編集", "Text編集", "Line編集", "用紙編集",
// "画像編集".
QString PopupMenuName(PopupMenu menu);

class SheetView : public QScrollArea {
  Q_OBJECT

 public:
  explicit SheetView(Workspace& workspace, QWidget* parent = nullptr);

  // The sheet widget 用紙, on which the cell editor lies.
  QWidget* Paper() const;

  // Between twips of the paper and pixels of the sheet widget at the document's zoom.
  QPointF ToPaper(QPointF sheetPixel) const;
  QPointF FromPaper(QPointF twips) const;
  QRectF FromPaper(const QRectF& twips) const;
  // Twips of the paper per pixel of the sheet widget: 15 at 100 %.
  double TwipsPerPixel() const;

  // Who carries out the gestures; none leaves the sheet inert.
  void SetInput(SheetInput* input) { input_ = input; }

  // The marks; after changing them, UpdateMarks repaints them over the kept drawing.
  SheetMarks& Marks() { return marks_; }
  const SheetMarks& Marks() const { return marks_; }
  void UpdateMarks();
  // Hides the handles, the selection outline, the edit line and the group members' outlines; the group
  // rectangle stays.
  void HideSelectionMarks();
  // Shows `outline` as the selection with its eight resize handles.
  void ShowBoxHandles(const Outline& outline);
  // Shows `line` as the edit line with its two end handles.
  void ShowLineHandles(const EditLine& line);
  // Outlines the printer's page of `twips` twice, for the rest of the run: on the sheet from the paper's
  // top-left corner, where it follows the scrolling and the zoom; and whole over the grey viewport from its
  // top-left corner at the zoom shown now, which neither scrolls nor follows a later zoom. So a page larger
  // than the paper shows its full outline over the grey.
  void ShowPrinterPage(const QSizeF& twips);
  // Draws the document now, while a command is still filling it box by box.
  void RedrawNow();

  // A handle's side in twips of the paper: its screen size stays that of 90 twips at 100 %.
  float HandleSide() const;
  // The shown handle that holds `twips`, line ends before resize handles.
  std::optional<HandleHit> HandleAt(QPointF twips) const;

  // How often the document has been given a new drawing, to show that a drag repaints marks only.
  int DrawingsMade() const { return drawings_; }

 Q_SIGNALS:
  // Any press on the sheet; the hint line empties.
  void Pressed();
  // A press picked something new; the tool windows that do not fit it close.
  void SelectionChanged();
  // A press inside item cell `cell` of box `box` opens the cell editor there.
  void CellEditRequested(int box, int cell);
  void PopupRequested(tovami::PopupMenu menu, QPoint globalPosition);
  // A double click while a comment is selected.
  void CommentDoubleClicked();
  // The hint line shows `text`.
  void Hint(const QString& text);
  // An ALT click on picture `picture` asks for its scale to be multiplied by `factor`.
  void PictureScaleRequested(int picture, float factor);
  // Name-list row `row` was dropped at `twips` of the paper.
  void NameRowDropped(int row, QPointF twips);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  // The viewport's paint: the grey around the sheet, with the printer's page outline over it.
  void paintEvent(QPaintEvent* event) override;
  // The scroll area sets the bars' ranges and steps here; the steps are then set again.
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Sheet;
  friend class Sheet;
  void Redraw();
  // Scrolls to the paper's top-left corner, where a sheet set up anew is shown.
  void ScrollToCorner();
  // A click on a bar's track moves it by half the sheet's overhang, a click on an arrow by a fifth.
  void SetScrollSteps();
  static int TrackStep(const QScrollBar& bar);
  void StepAlongTrack(QScrollBar& bar, int action);
  void HandleMouse(QMouseEvent* event);
  void ScrollAtEdges(const QMouseEvent& event);
  // Over a handle the pointer shows the way in which it resizes.
  void ShowHandleCursor(QPointF twips);
  // Moves a scroll bar by `twips` of the viewport, keeping the fraction for the next step; a step that would
  // pass the bar's end is not taken.
  void Step(QScrollBar& bar, double& carried, double twips);

  Workspace& workspace_;
  Sheet* sheet_;
  SheetInput* input_ = nullptr;
  SheetMarks marks_;
  int drawings_ = 0;
  QPointF lastPan_;
  double carriedX_ = 0;
  double carriedY_ = 0;
};

}  // namespace tovami

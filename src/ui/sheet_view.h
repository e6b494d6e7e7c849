// The paper sheet 用紙 in its scrollable viewport 画面.
//
// The sheet keeps the drawing of the last change as a picture and repaints it only when the document
// changes. Positions on the sheet are twips of the paper, whatever the zoom.

#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QScrollArea>

namespace tovami {

class Workspace;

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

 private:
  class Sheet;
  void Redraw();

  Workspace& workspace_;
  Sheet* sheet_;
};

}  // namespace tovami

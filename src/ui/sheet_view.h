// The paper sheet as the screen shows it: the document drawn at the zoom, inside a scrollable grey viewport.

#pragma once

#include <QImage>
#include <QScrollArea>

namespace tovami {

class Workspace;

class SheetView : public QScrollArea {
  Q_OBJECT

 public:
  explicit SheetView(Workspace& workspace, QWidget* parent = nullptr);

 private:
  class Paper;
  void Redraw();

  Workspace& workspace_;
  Paper* paper_;
};

}  // namespace tovami

// An empty main window: what any Qt Widgets program costs to show, the yardstick for the program's own
// start-up. It takes the place and size that the program's main window takes, since drawing a window and
// holding its pixels cost by its area.

#include <QApplication>
#include <QMainWindow>
#include <QScreen>

int main(int argc, char** argv) {
  const QApplication application(argc, argv);
  QMainWindow window;
  const QRect area = window.screen()->availableGeometry();
  window.setGeometry(QRect(area.topLeft() + QPoint(0, 32), area.size() * 0.9));
  window.setWindowState(Qt::WindowMaximized);
  window.show();
  return QApplication::exec();
}

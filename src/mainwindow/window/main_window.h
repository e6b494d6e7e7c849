// The main window Form1: the toolbar with its hint line 座標, the menu bar, the seven popup menus of the
// sheet, and the sheet in the middle.
//
// Every button and menu item is a QAction named as the program names it (`CmdUndo`, `箱の削除`,
// `rate(50)`), so that the other windows and the tests find it with Action(). The window runs the document
// commands, the zoom, the undo and the help menu itself; the buttons that open the other windows are
// connected where the windows are made.

#pragma once

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <map>

#include "mainwindow/window/document_commands.h"
#include "ui/sheet_view.h"

class QLabel;
class QMenu;

namespace tovami {

class Prompts;
class Workspace;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // A window made for a document opened from a file shows it as opened: its edit tools enabled and the
  // opened hint. Otherwise the hint is the start hint for the workspace's paper.
  MainWindow(Workspace& workspace, Prompts& prompts, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Any toolbar button or menu item by its name; nullptr for an unknown name.
  QAction* Action(const QString& objectName) const;
  QMenu* Popup(PopupMenu menu) const;

  // The sheet in the middle of the window.
  void SetSheet(QWidget* sheet);
  // The one-line hint beside the toolbar.
  void SetHint(const QString& text);
  QString Hint() const;
  // Enables the buttons and items that need a network, once there is one.
  void EnableEditTools();

  // The document commands of the toolbar and the menus; each answers whether it went through.
  bool OpenFromDialog();
  bool OpenFromPath(const QString& path);
  bool Save(SaveMode mode);

  // Fills the work area of the window's screen.
  void PlaceOnScreen();

 Q_SIGNALS:
  // Emitted at once before a save, a print, an export, an open and the close: an editor still holding typed
  // text stores it into the document now.
  void StorePendingEdits();
  // The open from the dialog got past the save question: the name list closes, whether the user then picks
  // a file or not, and keeps its rows.
  void NameListCloseRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // The toolbar stays; no menu offers to hide it.
  QMenu* createPopupMenu() override { return nullptr; }

 private:
  void BuildToolbar();
  void BuildMenuBar();
  void BuildPopups();
  QAction* AddItem(QMenu* menu, const QString& caption, const QString& objectName);
  void Opened();
  // Checks the zoom item `percent` alone; an unlisted percentage checks none.
  void RateOn(int percent);
  void FollowUndo();
  void ShowUsage();
  void ShowAbout();

  Workspace& workspace_;
  Prompts& prompts_;
  QLabel* hint_ = nullptr;
  std::map<PopupMenu, QMenu*> popups_;
  QPointer<QDialog> usage_;
  QPointer<QDialog> about_;
};

}  // namespace tovami

// The program's windows made and connected by the program's own ProgramWindows, for tests of what one window
// does to another: the main window with its sheet, gestures and cell editor, every tool window behind its
// button, on the class network of the samples copied into a folder of the test's own.

#pragma once

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include "app/program_windows.h"
#include "engine/model/workspace.h"
#include "mainwindow/editor/cell_editor.h"
#include "mainwindow/gestures/sheet_gestures.h"
#include "mainwindow/window/main_window.h"
#include "support/scripted_prompts.h"
#include "ui/sheet_view.h"

namespace tovami {

class Program {
 public:
  Program();
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Presses the toolbar button or chooses the menu item `name` of the main window.
  void Trigger(const QString& name);

  // The shown top-level window of that object name, or nullptr.
  template <typename Window = QWidget>
  Window* Shown(const QString& objectName) const {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == objectName && widget->isVisible()) return qobject_cast<Window*>(widget);
    return nullptr;
  }

  // Writes a roster of four pupils into the folder as `fileName`, for the roster import.
  void WriteRoster(const QString& fileName) const;

  QTemporaryDir Folder;
  ScriptedPrompts Prompts;
  Workspace Work{Folder.path()};
  ProgramWindows Windows{Work, Prompts, new SheetView(Work)};
  MainWindow& Window = Windows.Window();
  SheetView* Sheet = &Windows.Sheet();
  SheetGestures& Gestures = Windows.Gestures();
  CellEditor* Editor = &Windows.Editor();
};

// Waits until `window` is the active window, as it is once the user can type into it. (Qt counts a
// dialog as active already while its owner is.)
bool BecomesActive(QWidget& window);

// Whether `window` stays above `owner` under a window manager. Qt hands the owner to the X11 window
// manager (WM_TRANSIENT_FOR) only for dialogs and tool windows; a plain window with a parent is told
// nothing, and a click on its parent buries it.
bool StaysAbove(const QWidget& window, const QWidget& owner);

}  // namespace tovami

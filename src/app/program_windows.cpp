/*
 * Builds the main window around an existing sheet in order of need: the window takes the sheet,
 * the gestures and the editor are made on it, and the connections that use the window and editor
 * follow.
 */
#include "app/program_windows.h"

#include "app/connect_windows.h"
#include "mainwindow/editor/cell_editor.h"
#include "mainwindow/editor/cell_editor_commands.h"
#include "mainwindow/gestures/sheet_gestures.h"
#include "mainwindow/window/main_window.h"
#include "ui/sheet_view.h"

namespace tovami {

ProgramWindows::ProgramWindows(Workspace& workspace, Prompts& prompts, SheetView* sheet)
    : sheet_(sheet), window_(new MainWindow(workspace, prompts)) {
  window_->SetSheet(sheet_);
  gestures_ = new SheetGestures(workspace, *sheet_);
  editor_ = new CellEditor(workspace, *sheet_);
  ConnectCellEditorCommands(*window_, *editor_, workspace, prompts);

  // The lambda copies the window pointer instead of reading a member, and the window as context
  // ends the connection when it is destroyed.
  QObject::connect(sheet_, &SheetView::Pressed, window_, [window = window_] { window->SetHint(QString()); });
  QObject::connect(sheet_, &SheetView::Hint, window_, &MainWindow::SetHint);
  QObject::connect(editor_, &CellEditor::Hint, window_, &MainWindow::SetHint);
  ConnectWindows(*window_, *sheet_, *editor_, workspace, prompts);
}

// The gestures leave the sheet first; the sheet and the editor go with the window that holds them.
ProgramWindows::~ProgramWindows() {
  delete gestures_;
  delete window_;
}

}  // namespace tovami

// The main window with the sheet in it, the sheet's gestures and the cell editor on it, connected to each
// other and to the tool windows as the program runs them.

#pragma once

namespace tovami {

class CellEditor;
class MainWindow;
class Prompts;
class SheetGestures;
class SheetView;
class Workspace;

class ProgramWindows {
 public:
  // `sheet`, made beforehand so that it starts drawing the document early, goes into the main window.
  ProgramWindows(Workspace& workspace, Prompts& prompts, SheetView* sheet);
  ~ProgramWindows();
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;

  MainWindow& Window() { return *window_; }
  SheetView& Sheet() { return *sheet_; }
  CellEditor& Editor() { return *editor_; }
  SheetGestures& Gestures() { return *gestures_; }

 private:
  SheetView* sheet_;
  MainWindow* window_;
  SheetGestures* gestures_;
  CellEditor* editor_;
};

}  // namespace tovami

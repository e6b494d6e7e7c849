// The window 名前一覧 (Form7): the name list in its table, the buttons that move names into the boxes and
// back, the row and heading popup menus, the CSV export and the deletion of the whole list.
//
// It belongs to the main window, its parent, and stays above it while the user works on the sheet.
// The window knows neither the main window nor the sheet: what they must do it asks through its signals,
// which the application connects. Every command first writes an open cell editor back, its own and the
// sheet's. The drops, the return, the row commands and the deletion are one undo step each, which restores
// the boxes and the list together; typing, marking, sorting and converting take none.

#pragma once

#include <QMainWindow>

#include <vector>

#include "engine/model/name_list.h"
#include "engine/names/name_sort.h"

class QAction;
class QLabel;
class QMenu;

namespace tovami {

class NameGrid;
class NameListModel;
class Prompts;
class Workspace;

class NameListWindow : public QMainWindow {
  Q_OBJECT

 public:
  NameListWindow(Workspace& workspace, Prompts& prompts, QWidget* parent = nullptr);

  NameGrid& Grid() { return *grid_; }
  NameListModel& Model() { return *model_; }
  QMenu& RowMenu() { return *rowMenu_; }
  QMenu& HeadingMenu() { return *headingMenu_; }

  // Writes the list's open cell editor back into its cell.
  void Store();

  // The buttons.
  void DropInRowOrder();
  void DropInColumnOrder();
  void ReturnAllBoxes();
  // The file menu.
  void ExportCsv();
  void DeleteAll();
  // The row menu, acting on the current row and the marked rows.
  void InsertRowBelow();
  void MarkRange();
  void ClearMarks();
  void CopyRows();
  void PasteRows();
  void DeleteRows();
  // The heading menu, acting on the chosen keys and on the column whose heading was pressed last.
  void Sort(SortOrder order);
  void ForgetSortKeys();
  void Convert(TextConversion conversion);

 Q_SIGNALS:
  // The sheet's cell editor stores its text and closes, before names go into boxes.
  void SheetEditorStoreRequested();
  void SelectionMarksHideRequested();
  // Box `box` was just filled: the sheet shows it now, before the next one is filled.
  void BoxFilled(int box);
  void ImportRequested();
  // The main window's hint line shows `text`.
  void Hint(const QString& text);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void BuildActions();
  void ShowStatus();
  // Columns 1 to `NameListColumns` are shown, the others hidden.
  void ShowColumns(bool setWidths);
  void ShowDropPictures();
  // Everything that a command does first.
  void StoreEditors();
  void FillBoxes(const QString& label, bool rowOrder);
  int CurrentNumber() const;

  Workspace& workspace_;
  Prompts& prompts_;
  NameListModel* model_;
  NameGrid* grid_;
  QLabel* status_;
  QMenu* rowMenu_;
  QMenu* headingMenu_;
  QAction* dropRows_ = nullptr;
  QAction* dropColumns_ = nullptr;
  QAction* paste_ = nullptr;
  QAction* ascending_ = nullptr;
  QAction* descending_ = nullptr;
  QAction* forgetKeys_ = nullptr;
  QList<NameRow> copied_;
  int headingColumn_ = 1;
};

}  // namespace tovami

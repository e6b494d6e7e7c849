// The roster import dialog (FormR): the user picks a roster file and, for an Access database or a workbook,
// one of its tables or sheets; sees its field names and first records; maps columns onto the item cells of
// a miniature box (name and telephone by themselves, others by dragging a column from the preview onto a
// cell, a mapped cell onto another to move or swap it); names the lines not to import; and starts the
// import with "インポート開始", or narrows the records first in the extraction dialog "抽出".
//
// The chosen table is kept as the work database for the preview, the extraction and the import. 閉じる only
// hides the window, which keeps its file, preview, mapping and lines to skip.

#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <functional>

#include "engine/boxes/partition_editor.h"
#include "formats/result.h"
#include "formats/roster.h"
#include "namelist/import/roster_paths.h"

class QComboBox;
class QFileSystemModel;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QToolButton;
class QTreeView;

namespace tovami {

class ExtractionDialog;
class MiniBox;
class Prompts;
class Workspace;

// How the dialog reads roster files.
struct RosterReader {
  std::function<Result<QStringList>(const QString& path)> ListTables;
  std::function<Result<RosterTable>(const QString& path, const QString& table)> ReadTable;
};

inline constexpr QStringView kImportLabel = u"名簿インポート";

// Where the dialog of frame size `dialog` goes beside the window `beside` (both as the window manager frames
// them) on a screen whose right edge lies at `screenRight`: top edges aligned, on the window's right, or on
// its left when the right side would run past the screen's edge.
QPoint PositionBeside(const QRect& beside, const QSize& dialog, int screenRight);

class ImportDialog : public QDialog {
  Q_OBJECT

 public:
  ImportDialog(Workspace& workspace, Prompts& prompts, RosterReader reader, QWidget* parent = nullptr);
  ~ImportDialog() override;

  // What an opener does before showing the window again: the pattern list is refilled, the start entry
  // (the last registered pattern, or "定型3") chosen and the columns mapped anew.
  void ChooseStartPattern();

  // Moves the window beside `window`, as the name list's 名簿を開く opens it.
  void PlaceBeside(const QWidget& window);

  // Shows `folder` in the folder and file lists, as a click in the folder list does.
  void ShowFolder(const QString& folder);
  // A click on the file `fileName` of the file list. False when the list has no such file.
  bool ChooseFile(const QString& fileName);
  // A click on the table or sheet `table` of the table list.
  void ChooseTable(const QString& table);

  // Appends the records of `statement` (the whole table, or the extraction's) to the name list with the
  // current mapping, in one undo step, then hides the window and asks for the name list. A layout whose
  // pattern is neither registered nor can be (ten are registered already) is refused with a message, and
  // nothing is added.
  void ImportRecords(const QString& statement);

  const PartitionEditor& Editor() const { return editor_; }
  QString StatusText() const;
  ExtractionDialog* Extraction() const;

 Q_SIGNALS:
  // Show the name list window.
  void NameListRequested();
  // The main window's 名簿を開く is usable exactly while this window is not shown.
  void OpenerEnabled(bool enabled);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* MakeSourceChoice();
  QWidget* MakeMappingArea();
  void ChooseDrive(int index);
  void ChooseFolder(const QString& folder);
  // Makes the shown folder the list's current row again where the model moved it away.
  void KeepShownFolderCurrent();
  void ScrollToShownFolder();
  void ChooseFileFromDialog();
  void ReadTable(const QString& table);
  void ShowPreview();
  void ClearPreview();
  // Empties the preview and the mapping and disables what needs them, keeping the list of tables.
  void ForgetPreview();
  void EnablePreviewControls(bool enabled);
  void UpdateImportButtons();
  void ChoosePattern(int row);
  void ShowEditor();
  void UndoMappingStep();
  void ClearCells();
  void DropColumnOn(int cell, int column);
  void OpenExtraction();
  int CellUnder(QPoint globalPosition) const;
  void SetStatus(const QString& text);

  Workspace& workspace_;
  Prompts& prompts_;
  RosterReader reader_;
  PartitionEditor editor_;

  QString folder_;      // shown by the folder and file lists
  QString rosterPath_;  // the chosen file
  RosterKind kind_ = RosterKind::None;
  bool previewed_ = false;  // a table is linked and shown
  QStringList headings_;    // its field names

  QComboBox* drives_;
  QTreeView* folders_;
  QFileSystemModel* folderModel_;
  bool followShownFolder_ = true;
  int rowsGoing_ = 0;  // inside the model's removal of rows
  QListWidget* files_;
  QListWidget* tables_;
  QTableWidget* preview_;
  QListWidget* patterns_;
  MiniBox* box_;
  QToolButton* clear_;
  QToolButton* undo_;
  QFrame* skipFrame_;
  QLineEdit* skipRows_;
  QPushButton* select_;
  QPushButton* import_;
  QLabel* status_;
  QList<QWidget*> previewEnabled_;
  QList<QWidget*> previewVisible_;
  QPointer<ExtractionDialog> extraction_;

  // A manual drag from the preview (a column) or from a mapped cell.
  int dragColumn_ = -1;
  int dragCell_ = 0;
};

}  // namespace tovami

/*
 * Finds the window's actions by object name and connects the cell editor's commands to them. A
 * popup command goes through onCell, which keeps the editor open around the command's dialogs and
 * picks the cell at the moment of the trigger. The alignment buttons instead store and close the
 * editor before the document changes. The connected lambdas have the editor as context and end
 * with it; they hold plain pointers to the workspace and the prompts, which must live as long as
 * those connections.
 */
#include "mainwindow/editor/cell_editor_commands.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "engine/model/workspace.h"
#include "mainwindow/editor/align_cells.h"
#include "mainwindow/editor/cell_editor.h"
#include "mainwindow/editor/change_cell_style.h"
#include "mainwindow/editor/copy_cell.h"

namespace tovami {
namespace {

// An open editor decides alone: when its box is gone, Box() and Cell() give 0 and the selection is
// not asked instead.
CellAddress EditedOrSelectedCell(const CellEditor& editor, const Workspace& workspace) {
  if (editor.IsOpen()) return {editor.Box(), editor.Cell()};
  if (workspace.Selected.Kind == SelectionKind::Cell)
    return {workspace.Selected.Index, workspace.Selected.Cell};
  return {};
}

}  // namespace

void ConnectCellEditorCommands(QWidget& window, CellEditor& editor, Workspace& workspace, Prompts& prompts) {
  const auto find = [&window](const QString& name) { return window.findChild<QAction*>(name); };
  QWidget* parent = &window;
  CellEditor* cellEditor = &editor;
  Workspace* space = &workspace;
  Prompts* dialogs = &prompts;

  // A popup command runs on the cell under the editor, whose dialogs must not make it leave the cell.
  const auto onCell = [&](const QString& name, std::function<void(CellAddress)> command) {
    QAction* action = find(name);
    if (!action) return;
    // Copies the pointers and `command`, since it runs long after this function and its references
    // are gone.
    QObject::connect(action, &QAction::triggered, cellEditor, [=] {
      cellEditor->KeepOpenDuring([&] {
        const CellAddress cell = EditedOrSelectedCell(*cellEditor, *space);
        // A deleted box under the open editor gives {0, 0}, and the command does not run.
        if (cell.Box != 0 && cell.Item != 0) command(cell);
      });
    });
  };

  onCell("Textフォント変更", [=](CellAddress cell) { ChangeCellFont(*space, *dialogs, parent, cell); });
  onCell("Text色変更", [=](CellAddress cell) { ChangeCellColour(*space, *dialogs, parent, cell); });

  QAction* paste = find("Text貼付");
  if (paste) paste->setEnabled(CanPasteCell(workspace));
  const auto copy = [=](CellAddress cell, bool cut) {
    CopyCell(
        *space, cell,
        cellEditor->IsOpen() ? cellEditor->Text() : space->Current().Boxes(cell.Box).Cell(cell.Item).Text);
    // The document's cell keeps its text until the editor is stored; with the editor closed, a cut
    // does no more than a copy.
    if (cut && cellEditor->IsOpen()) cellEditor->SetText(QString());
    if (paste) paste->setEnabled(true);
  };
  onCell("Textコピー", [=](CellAddress cell) { copy(cell, false); });
  onCell("Text切り取り", [=](CellAddress cell) { copy(cell, true); });
  onCell("Text貼付", [=](CellAddress cell) {
    // What was typed since the last store gives way to the pasted cell.
    cellEditor->Close();
    PasteCell(*space, cell);
  });

  QAction* centre = find("CmdCenter");
  QAction* left = find("CmdLeft");
  const auto align = [=](bool centred) {
    // Close drops what was typed, so Store has to come first.
    cellEditor->Store();
    cellEditor->Close();
    AlignAllCells(*space, centred);
  };
  if (centre) QObject::connect(centre, &QAction::triggered, cellEditor, [=] { align(true); });
  if (left) QObject::connect(left, &QAction::triggered, cellEditor, [=] { align(false); });
  // setChecked emits toggled, not triggered, so showing the state here does not run `align` again.
  const auto showAlignment = [=] {
    const bool centred = space->Current().Header.DefaultCentred;
    if (centre && centre->isCheckable()) centre->setChecked(centred);
    if (left && left->isCheckable()) left->setChecked(!centred);
  };
  QObject::connect(&workspace, &Workspace::DocumentChanged, cellEditor, showAlignment);
  showAlignment();

  QObject::connect(&editor, &CellEditor::MenuRequested, cellEditor, [parent](QPoint position) {
    if (auto* menu = parent->findChild<QMenu*>("Text編集")) menu->popup(position);
  });

  // The signal belongs to a subclass that QWidget does not know, hence the lookup by name;
  // connecting without it would make Qt print a warning.
  if (window.metaObject()->indexOfSignal("StorePendingEdits()") >= 0)
    QObject::connect(&window, SIGNAL(StorePendingEdits()), &editor, SLOT(Store()));
}

}  // namespace tovami

#include "app/connect_namelist.h"

#include <QAction>
#include <QPointer>

#include <utility>

#include "engine/boxes/box_content.h"
#include "engine/model/workspace.h"
#include "engine/names/name_rows.h"
#include "engine/sheet/hit_test.h"
#include "mainwindow/editor/cell_editor.h"
#include "mainwindow/window/main_window.h"
#include "namelist/list/name_list_window.h"
#include "ui/sheet_view.h"

namespace tovami {
namespace {

class NameListWiring : public QObject {
 public:
  NameListWiring(MainWindow& window, SheetView& sheet, CellEditor& editor, Workspace& workspace,
                 Prompts& prompts, ImportOpener openImport)
      : QObject(&window),
        window_(window),
        sheet_(sheet),
        editor_(editor),
        workspace_(workspace),
        prompts_(prompts),
        openImport_(std::move(openImport)) {
    if (QAction* open = window_.Action(QStringLiteral("Cmd名前一覧")))
      connect(open, &QAction::triggered, this, [this] { Show(); });
    connect(&sheet_, &SheetView::NameRowDropped, this, &NameListWiring::DropRow);
    connect(&window_, &MainWindow::NameListCloseRequested, this, [this] {
      if (list_) list_->close();
    });
  }

 private:
  void Show() {
    if (!list_) {
      list_ = new NameListWindow(workspace_, prompts_, &window_);
      list_->setAttribute(Qt::WA_DeleteOnClose);
      connect(list_, &NameListWindow::SheetEditorStoreRequested, this, [this] { StoreSheetEditor(); });
      connect(list_, &NameListWindow::SelectionMarksHideRequested, &sheet_, &SheetView::HideSelectionMarks);
      connect(list_, &NameListWindow::BoxFilled, &sheet_, [this] { sheet_.RedrawNow(); });
      connect(list_, &NameListWindow::Hint, &window_, &MainWindow::SetHint);
      // Also while the dialog is shown and the main window's 名簿を開く waits: the dialog comes forward.
      connect(list_, &NameListWindow::ImportRequested, this, [this] {
        if (list_ && openImport_) openImport_(*list_);
      });
    }
    list_->show();
    list_->raise();
    list_->activateWindow();
  }

  // The text being typed into a cell of the sheet is kept before names change the boxes.
  void StoreSheetEditor() {
    if (!editor_.IsOpen()) return;
    editor_.Store();
    editor_.Close();
  }

  void DropRow(int row, QPointF at) {
    if (row < 1 || row > workspace_.Names().Count()) return;
    const auto hit =
        HitTestBoxes(workspace_.Current(), static_cast<float>(at.x()), static_cast<float>(at.y()));
    if (!hit) return;
    if (list_) list_->Store();
    StoreSheetEditor();
    const int box = hit->Index;
    workspace_.Select(SelectionKind::Box, box);
    workspace_.ChangeBoth(QStringLiteral("箱へ転送"), [row, box](Document& document, NameList& names) {
      DropNameOnBox(document, names, row, box);
      RenumberNames(names);
    });
    // The box is the selection and shows as one, as a press on it shows it: no mark of the selection before
    // stays to resize the wrong object.
    sheet_.HideSelectionMarks();
    sheet_.ShowBoxHandles(*hit->Shown);
    window_.SetHint(QStringLiteral("ﾃﾞｰﾀの入れ替えは「ALTｷｰ」を押しながらﾄﾞﾗｯｸﾞﾄﾞﾛｯﾌﾟ"));
  }

  MainWindow& window_;
  SheetView& sheet_;
  CellEditor& editor_;
  Workspace& workspace_;
  Prompts& prompts_;
  ImportOpener openImport_;
  QPointer<NameListWindow> list_;
};

}  // namespace

void ConnectNameList(MainWindow& window, SheetView& sheet, CellEditor& editor, Workspace& workspace,
                     Prompts& prompts, ImportOpener openImport) {
  new NameListWiring(window, sheet, editor, workspace, prompts, std::move(openImport));
}

}  // namespace tovami

#include "app/connect_windows.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include "app/connect_import.h"
#include "app/connect_namelist.h"
#include "dialogs/patterns/box_position_dialog.h"
#include "dialogs/patterns/box_style_dialog.h"
#include "dialogs/patterns/partition_dialog.h"
#include "dialogs/settings/settings_dialog.h"
#include "dialogs/texts/comment_dialog.h"
#include "dialogs/texts/insert_dialog.h"
#include "dialogs/texts/line_coordinates_dialog.h"
#include "dialogs/texts/replace_dialog.h"
#include "engine/commands/scale_picture.h"
#include "engine/model/workspace.h"
#include "engine/sheet/reframe.h"
#include "mainwindow/commands/editing_commands.h"
#include "mainwindow/editor/cell_editor.h"
#include "mainwindow/window/main_window.h"
#include "output/output_commands.h"
#include "output/print_service.h"
#include "ui/sheet_view.h"

namespace tovami {
namespace {

// Shows the tool window held in `slot`, making it first when it is not open; an open one comes to the
// front and is not loaded again. A window that has just been closed is still held until it is deleted, and
// is made anew.
template <typename Window, typename Make>
Window* ShowTool(QPointer<Window>& slot, Make make) {
  if (!slot || !slot->isVisible()) {
    slot = make();
    slot->setAttribute(Qt::WA_DeleteOnClose);
  }
  slot->show();
  slot->raise();
  slot->activateWindow();
  return slot;
}

class WindowWiring : public QObject {
 public:
  WindowWiring(MainWindow& window, SheetView& sheet, CellEditor& editor, Workspace& workspace,
               Prompts& prompts)
      : QObject(&window),
        window_(window),
        sheet_(sheet),
        editor_(editor),
        workspace_(workspace),
        prompts_(prompts) {
    ConnectEditingCommands(window_, workspace_, prompts_);
    On("詳細設定", [this] { ShowSettings(); });
    On("Cmd仕切り", [this] {
      ForAllBoxes(partitions_);
      ShowPartitions(&window_);
    });
    On("仕切変更", [this] { ShowPartitions(&window_); });
    On("CmdBoxType", [this] {
      ForAllBoxes(boxStyles_);
      ShowBoxStyles();
    });
    On("箱の形", [this] {
      if (workspace_.Selected.Index != 0) ShowBoxStyles();
    });
    On("箱の座標", [this] { ShowBoxPosition(); });
    On("コメント挿入", [this] { ShowComment(); });
    On("線座標変更", [this] { ShowLineCoordinates(); });
    On("文字置換", [this] { ShowReplace(); });
    On("Text文字挿入", [this] { ShowInsert(); });

    // A deleted object leaves no outline or handles behind, which would offer to resize nothing.
    for (const char* name : {"箱の削除", "線の削除", "コメント削除", "画像削除"})
      On(name, [this] { sheet_.HideSelectionMarks(); });

    // A picture just inserted or pasted is the selection and shows as one. These run after the commands.
    for (const char* name : {"画像挿入", "画像貼付"}) On(name, [this] { ShowSelectedPicture(); });

    // After a group is pasted or deleted its rectangle goes; the list stays for another paste.
    for (const char* name : {"GroupPaste", "GroupDelete"})
      On(name, [this] {
        sheet_.Marks().Band.reset();
        sheet_.Marks().Members.clear();
        sheet_.UpdateMarks();
      });

    connect(&sheet_, &SheetView::CommentDoubleClicked, this, [this] {
      if (workspace_.Selected.Kind != SelectionKind::Comment || workspace_.Selected.Index == 0) return;
      ShowComment();
      sheet_.HideSelectionMarks();
    });
    connect(&sheet_, &SheetView::PictureScaleRequested, this, [this](int picture, float step) {
      if (!workspace_.Current().Pictures.Contains(picture)) return;
      workspace_.Select(SelectionKind::Picture, picture);
      if (!ScalePicture(workspace_, workspace_.Current().Pictures(picture).Scale * step)) return;
      const PictureRecord& scaled = workspace_.Current().Pictures(picture);
      sheet_.ShowBoxHandles({scaled.Left, scaled.Top, scaled.Width, scaled.Height});
    });
    connect(&sheet_, &SheetView::PopupRequested, this,
            [this](PopupMenu menu, QPoint at) { window_.Popup(menu)->exec(at); });

    On("印刷", [this] {
      Output().PrintDocument();
      window_.raise();
      window_.activateWindow();
    });
    On("プリンターの設定", [this] { Output().ShowPrinterSettings(); });
    On("Wordへ出力", [this] { Output().ExportToWord(); });
  }

 private:
  template <typename Slot>
  void On(const char* name, Slot slot) {
    if (QAction* action = window_.Action(QString::fromUtf8(name)))
      connect(action, &QAction::triggered, this, slot);
  }

  // The toolbar's all-boxes buttons: no box is selected any more, and the window, when it is open already,
  // stays and reloads itself for all boxes. Told as a new selection, that would close it instead.
  template <typename Window>
  void ForAllBoxes(const QPointer<Window>& open) {
    workspace_.SelectQuietly(SelectionKind::None, 0);
    // No box is shown as selected either: its handles would resize a box that the window does not name.
    sheet_.HideSelectionMarks();
    if (open && open->isVisible()) open->Formset();
  }

  void ShowSelectedPicture() {
    const Selection& selected = workspace_.Selected;
    if (selected.Kind != SelectionKind::Picture || !workspace_.Current().Pictures.Contains(selected.Index))
      return;
    const PictureRecord& picture = workspace_.Current().Pictures(selected.Index);
    sheet_.HideSelectionMarks();
    sheet_.ShowBoxHandles({picture.Left, picture.Top, picture.Width, picture.Height});
  }

  // Made at its first use, so that a print service that does not answer cannot hold up the start.
  OutputCommands& Output() {
    if (output_ == nullptr) {
      output_ = new OutputCommands(workspace_, prompts_, printService_, &window_);
      connect(output_, &OutputCommands::Hint, &window_, &MainWindow::SetHint);
      connect(output_, &OutputCommands::PrinterPageChanged, &sheet_, &SheetView::ShowPrinterPage);
    }
    return *output_;
  }

  void ShowSettings() {
    // The main window waits while the dialog loads, and is usable beside it afterwards.
    window_.setEnabled(false);
    ShowTool(settings_, [this] {
      auto* dialog = new SettingsDialog(workspace_, prompts_, ReframeDocument, &window_);
      connect(dialog, &SettingsDialog::Hint, &window_, &MainWindow::SetHint);
      connect(dialog, &SettingsDialog::NetworkGenerated, &window_, &MainWindow::EnableEditTools);
      connect(dialog, &SettingsDialog::PartitionDialogRequested, this,
              [this, dialog] { ShowPartitions(dialog); });
      return dialog;
    });
    window_.setEnabled(true);
  }

  // 仕切変更 belongs to the window it was opened from; open already for another, it moves over to this one
  // with what it shows, so that it stays above the window the user works in.
  void ShowPartitions(QWidget* owner) {
    if (partitions_ && partitions_->isVisible() && partitions_->parentWidget() != owner) {
      const QPoint place = partitions_->pos();
      partitions_->setParent(owner, partitions_->windowFlags());
      partitions_->move(place);
      partitions_->show();
    }
    ShowTool(partitions_, [this, owner] { return new PartitionDialog(workspace_, prompts_, owner); });
  }

  void ShowBoxStyles() {
    ShowTool(boxStyles_, [this] { return new BoxStyleDialog(workspace_, prompts_, &window_); });
  }

  void ShowBoxPosition() {
    ShowTool(boxPosition_, [this] {
      auto* dialog = new BoxPositionDialog(workspace_, prompts_, &window_);
      connect(dialog, &BoxPositionDialog::BoxHandlesRequested, &sheet_, [this](QRectF rectangle) {
        sheet_.ShowBoxHandles(
            Outline{static_cast<float>(rectangle.left()), static_cast<float>(rectangle.top()),
                    static_cast<float>(rectangle.width()), static_cast<float>(rectangle.height())});
      });
      return dialog;
    });
  }

  void ShowComment() {
    ShowTool(comment_, [this] {
      auto* dialog = new CommentDialog(workspace_, prompts_, &window_);
      connect(dialog, &CommentDialog::CommentWritten, &sheet_, [this](int number) {
        if (workspace_.Selected.Kind != SelectionKind::Comment ||
            !workspace_.Current().Comments.Contains(number))
          return;
        const TextRecord& comment = workspace_.Current().Comments(number);
        sheet_.Marks().Shown = Outline{comment.Left, comment.Top, comment.Width, comment.Height};
        sheet_.UpdateMarks();
      });
      return dialog;
    });
  }

  void ShowLineCoordinates() {
    ShowTool(lineCoordinates_, [this] {
      auto* dialog = new LineCoordinatesDialog(workspace_, prompts_, &window_);
      connect(dialog, &LineCoordinatesDialog::LineMoved, &sheet_, [this](int number) {
        if (!workspace_.Current().Lines.Contains(number)) return;
        const LineRecord& line = workspace_.Current().Lines(number);
        sheet_.ShowLineHandles(EditLine{line.X1, line.Y1, line.X2, line.Y2});
      });
      return dialog;
    });
  }

  // The cell editor shows what a dialog wrote into the cell that it is open on.
  void FollowCellText(int box, int item) {
    if (!editor_.IsOpen() || editor_.Box() != box || editor_.Cell() != item) return;
    editor_.SetText(workspace_.Current().Boxes(box).Cell(item).Text);
  }

  void ShowReplace() {
    // What was typed into the cell is what the dialog replaces in.
    editor_.Store();
    ShowTool(replace_, [this] {
      auto* dialog = new ReplaceDialog(workspace_, prompts_, &window_);
      connect(dialog, &ReplaceDialog::CellTextChanged, this, &WindowWiring::FollowCellText);
      // The dialog takes the keys while the editor stays open on the cell, to show the replaced text.
      editor_.KeepOpenBeside(dialog);
      return dialog;
    });
  }

  void ShowInsert() {
    // The dialog previews and punctuates what was typed into the cell, not the text stored before it.
    editor_.Store();
    InsertDialog dialog(workspace_, prompts_, &window_);
    connect(&dialog, &InsertDialog::CellTextChanged, this, &WindowWiring::FollowCellText);
    editor_.KeepOpenDuring([&dialog] { dialog.exec(); });
  }

  MainWindow& window_;
  SheetView& sheet_;
  CellEditor& editor_;
  Workspace& workspace_;
  Prompts& prompts_;
  // A frozen print server holds the window up for a second at most, and a job that it stops taking is given
  // up after ten seconds of silence.
  PatientPrintService printService_{std::make_shared<CupsPrintService>(), std::chrono::seconds(1),
                                    std::chrono::seconds(10)};
  OutputCommands* output_ = nullptr;
  QPointer<SettingsDialog> settings_;
  QPointer<PartitionDialog> partitions_;
  QPointer<BoxStyleDialog> boxStyles_;
  QPointer<BoxPositionDialog> boxPosition_;
  QPointer<CommentDialog> comment_;
  QPointer<LineCoordinatesDialog> lineCoordinates_;
  QPointer<ReplaceDialog> replace_;
};

}  // namespace

void ConnectWindows(MainWindow& window, SheetView& sheet, CellEditor& editor, Workspace& workspace,
                    Prompts& prompts) {
  new WindowWiring(window, sheet, editor, workspace, prompts);
  ConnectNameList(window, sheet, editor, workspace, prompts, ConnectImport(window, workspace, prompts));
}

}  // namespace tovami

// 詳細設定 (Form5): the settings from which a contact network is generated, with a live preview.
//
// The dialog shows the people count, the boxes of rows 1 to 3 and of every later row, the direction, the
// paper with its orientation and the margins. Every change goes into the dialog's own draft and is previewed
// at once (the per-row counts when their "OK" is pressed); the document changes only on 更新OK, as the one
// undo step "詳細変更". 更新OK then fits the drawing into the new frame when only the paper, its orientation
// or a margin changed, and otherwise generates the network anew. Closing the dialog, or 元に戻す, drops the
// draft.
//
// When the document's settings change while the dialog is open (another document opened, an undo, the frame
// moved on the sheet), the dialog shows them anew.

#pragma once

#include <QDialog>

#include <array>

#include "dialogs/settings/network_settings.h"
#include "engine/layout/paper_table.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tovami {

class NetworkPreview;
class Prompts;
class Workspace;

class SettingsDialog : public QDialog {
  Q_OBJECT

 public:
  // `reframe` maps the document onto a new drawing frame when 更新OK only moves the frame.
  SettingsDialog(Workspace& workspace, Prompts& prompts, ReframeFunction reframe, QWidget* parent = nullptr);

  // Shows the document's settings, dropping the draft. Done whenever the dialog is shown.
  void Formset();

  // The settings as the dialog shows them, not yet applied.
  const DocumentHeader& Draft() const { return draft_; }

 Q_SIGNALS:
  // The hint line of the main window shows `text`.
  void Hint(const QString& text);
  // A network was generated: the tools that need one can be enabled.
  void NetworkGenerated();
  // The button 仕切り設定 asks for the partition dialog, owned by this dialog.
  void PartitionDialogRequested();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* MakeNetworkColumn();
  QWidget* MakePaperBand();

  void ShowSettings();
  void ShowCounts();
  void Preview();
  void FollowDocument();

  void ChooseBoxCount(int people);
  void BoxCountEdited();
  bool ConfirmBoxReduction(int people);
  std::array<QString, 4> ShownRowCounts() const;
  void ChooseRowCount(int row);
  void ApplyRowCountsShown();
  void SaveCounts() { previousCounts_ = draft_; }
  void RestoreCounts();
  void ChooseDirection();
  void ChoosePaper(int index);
  void ChooseUserPaper();
  void ChooseOrientation();
  // Applies margin `margin`'s box; false when the margin was refused.
  bool ApplyMargin(Margin margin);
  bool ApplyPendingMargins();
  void PutBackOpeningSettings();
  void Confirm();

  Workspace& workspace_;
  Prompts& prompts_;
  ReframeFunction reframe_;

  DocumentHeader opening_;         // the document's settings when the dialog last read them
  DocumentHeader draft_;           // what the dialog shows
  DocumentHeader previousCounts_;  // the counts before the latest box-count choice or per-row OK
  PaperEntries paperTable_;
  int lastPaperIndex_ = -1;
  std::array<QString, 4> shownMargins_;
  bool busy_ = false;  // while a message is up or the document is being changed from here

  QRadioButton* vertical_;
  QRadioButton* horizontal_;
  QComboBox* boxCount_;
  std::array<QComboBox*, 4> rowCounts_{};
  QComboBox* rows_;
  NetworkPreview* preview_;
  QComboBox* paper_;
  QRadioButton* portrait_;
  QRadioButton* landscape_;
  std::array<QLineEdit*, 4> margins_{};
  QPushButton* partition_;
};

}  // namespace tovami

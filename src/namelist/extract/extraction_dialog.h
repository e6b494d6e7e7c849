// The extraction dialog データ抽出 (Form2): one row per field of the linked roster, where the user writes
// (AND) and (OR) conditions; 抽出開始 shows the records that meet them and their count, 復元 the whole table
// again, 条件リセット empties the conditions, and 名前一覧に追加 asks the import dialog to add the records
// shown to the name list. The panel 入力例 shows the kinds of condition.
//
// The conditions last until the dialog is closed by its close box: Esc only ever closes a condition's
// editor, forgetting what that held.

#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace tovami {

class Prompts;
class Workspace;

class ExtractionDialog : public QDialog {
  Q_OBJECT

 public:
  ExtractionDialog(Workspace& workspace, Prompts& prompts, QWidget* parent = nullptr);

  // The statement that 名前一覧に追加 hands over: the whole table, or the last extraction that could run.
  const QString& Query() const { return query_; }

  // Writes a condition as the user would type it; column 2 (AND) or 3 (OR) of the row of `field`.
  void SetCondition(const QString& field, int column, const QString& condition);

 Q_SIGNALS:
  void ImportRequested(const QString& statement);

 private:
  void Extract();
  void ResetConditions();
  void RestoreWholeTable();
  bool ShowRecords(const QString& statement);
  void MoveAfterEdit();

  Workspace& workspace_;
  Prompts& prompts_;
  QString query_;
  QTableWidget* conditions_;
  QTableWidget* results_;
  QLabel* count_;
  QPushButton* restore_;
};

}  // namespace tovami

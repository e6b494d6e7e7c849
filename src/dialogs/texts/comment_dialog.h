// The comment editor (コメント挿入 / コメント更新): writes a new comment at the point pressed on the sheet,
// or rewrites the comment that was selected when it opened, and loads and saves comment files.
//
// The dialog is modeless: the sheet stays usable while it is open. It decides its mode once, when it is
// made: update when the selection names a comment, insert otherwise. It writes only into the comment it was
// opened on, found again by its identity; when that comment is gone by the time of OK, the typed text is
// kept, the dialog turns into an insert and says so.

#pragma once

#include <QDialog>

#include "engine/model/document.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTextCharFormat;
class QTextEdit;
class QToolButton;

namespace tovami {

class Prompts;
class Workspace;

class CommentDialog : public QDialog {
  Q_OBJECT

 public:
  CommentDialog(Workspace& workspace, Prompts& prompts, QWidget* parent = nullptr);

  bool Updating() const { return updating_; }

 Q_SIGNALS:
  // Comment `number` was written. When the selection names a comment, the sheet outlines it at its new size.
  void CommentWritten(int number);

 private:
  void Build();
  void Load();
  void ShowMode();
  void LoadEditor(const TextRecord& record);
  QTextCharFormat EditorFormat() const;
  void ChooseFont();
  void OpenFile();
  void SaveFile();
  void Confirm();

  Workspace& workspace_;
  Prompts& prompts_;
  bool updating_ = false;
  RunId comment_;       // the comment being updated
  TextRecord working_;  // the position, size and spacing shown, and the font an insert starts with

  QToolButton* open_ = nullptr;
  QToolButton* save_ = nullptr;
  QToolButton* font_ = nullptr;
  QComboBox* spacing_ = nullptr;
  QTextEdit* editor_ = nullptr;
  QLabel* x_ = nullptr;
  QLabel* y_ = nullptr;
  QLabel* size_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace tovami

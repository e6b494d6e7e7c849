// 用紙のユーザ定義 (PszUser): a paper size of the user's own, in whole millimetres, optionally started from
// one of the paper table's sizes. 詳細設定 shows it modally when its paper "ユーザ定義" is chosen.
//
// The height may be up to 1000 mm and the width up to 500 mm; a size of zero or less is refused, as it would
// give a sheet without area. The result is in twips of the paper, mm x 567 / 10.

#pragma once

#include <QDialog>

#include <array>
#include <optional>

#include "engine/layout/paper_table.h"

class QLineEdit;
class QListWidget;

namespace tovami {

class Prompts;

class UserPaperDialog : public QDialog {
  Q_OBJECT

 public:
  // The boxes start from `current`; `table` offers the samples, each turned the way of `portraitShown`, the
  // paper orientation that 詳細設定 shows.
  UserPaperDialog(PaperEntries table, SheetSize current, bool portraitShown, Prompts& prompts,
                  QWidget* parent);

  // The size entered, once the user confirmed it with OK; nothing while the dialog is open or when it was
  // closed otherwise.
  const std::optional<SheetSize>& Confirmed() const { return confirmed_; }

 private:
  void ChooseSample(int row);
  void PutBackOpeningTexts();
  void Confirm();
  // The whole millimetres of `box`, or nothing after telling the user why not and resetting the box.
  std::optional<int> ReadLength(QLineEdit* box, int limit, const QString& openingText);

  PaperEntries table_;
  bool portraitShown_;
  Prompts& prompts_;
  QListWidget* samples_;
  QLineEdit* height_;
  QLineEdit* width_;
  std::array<QString, 2> openingTexts_;  // height, width
  std::optional<SheetSize> confirmed_;
};

}  // namespace tovami

// The box coordinates dialog 箱の座標 (FormE): the top-left corner of the selected box in millimetres with
// one decimal; "O K" moves the box there with all its cells. "元に戻す" puts back the corner shown when the
// window was opened, to be applied with "O K" again. The window stays open until the user closes it.

#pragma once

#include <QRectF>

#include <array>

#include "dialogs/patterns/box_tool_dialog.h"

class QLineEdit;

namespace tovami {

inline constexpr QStringView kNotANumberMessage = u"数字を入力してください";
inline constexpr QStringView kOutOfRangeMessage = u"値が変です";

class BoxPositionDialog : public BoxToolDialog {
  Q_OBJECT

 public:
  BoxPositionDialog(Workspace& workspace, Prompts& prompts, QWidget* parent = nullptr);

  // Shows the corner of the selected box; typed values that were not applied are replaced.
  void Formset() override;

 Q_SIGNALS:
  // The box moved to `rectangle`, in twips of the paper: the sheet shows its outline and handles there.
  void BoxHandlesRequested(QRectF rectangle);

 private:
  // Whether field `index` (1 for x, 2 for y) holds a corner on the sheet; otherwise the user is told why and
  // the field gets its start text back.
  bool CheckCoordinate(int index);
  void PutBack();
  void Confirm();
  QLineEdit* Field(int index) const { return fields_.at(static_cast<size_t>(index - 1)); }

  std::array<QLineEdit*, 2> fields_{};
  std::array<float, 2> limits_{};  // the sheet's width and height in mm, as the window was opened
  std::array<QString, 2> startTexts_;
  bool startTextsTaken_ = false;
};

}  // namespace tovami

// The box style dialog 箱の形 (FormB): the outline shape, border colour, fill colour and border width of the
// selected box, or of all boxes together with the defaults for new boxes. Four samples show the style being
// edited in each of the four shapes; "元に戻す" puts back the style last loaded.

#pragma once

#include <array>

#include "dialogs/patterns/box_tool_dialog.h"
#include "dialogs/patterns/restyle_boxes.h"

class QPushButton;
class QRadioButton;

namespace tovami {

inline constexpr QStringView kRestyleQuestion = u"全ての 箱 を変更しますか?";

class StyleSample;

class BoxStyleDialog : public BoxToolDialog {
  Q_OBJECT

 public:
  BoxStyleDialog(Workspace& workspace, Prompts& prompts, QWidget* parent = nullptr);

  // Loads the style of the selected box, or with nothing selected the default shape with the last box's
  // colours and border width.
  void Formset() override;

  const BoxStyle& Working() const { return working_; }

 private:
  void ChooseShape(int shape);
  void ChooseBorderWidth(int width);
  void ChooseColour(Rgb BoxStyle::*member);
  void PutBack();
  void Confirm();
  // The option buttons and the enabled controls as the working style asks, without running their handlers.
  void ShowWorkingStyle();
  void EnableStyleControls(BoxShape shape);
  void DrawSamples();

  BoxStyle working_;
  BoxStyle original_;
  std::array<StyleSample*, 4> samples_{};
  std::array<QRadioButton*, 4> shapes_{};
  std::array<QRadioButton*, 2> widths_{};
  QPushButton* fill_;
  QPushButton* border_;
};

}  // namespace tovami

// The font dialog of cells and comments: Qt's own, with the text's colour beside strikeout and underline, so
// that one dialog sets everything a text record keeps of its look. Only scalable faces are offered, since the
// sheet and the printer draw every size. A face that documents name but this machine lacks (the Windows
// faces) shows as the installed face that stands in for it, and keeps its own name unless the user picks
// another face.

#pragma once

#include <QColor>
#include <QFontDialog>

class QPushButton;

namespace tovami {

class FontAndColourDialog : public QFontDialog {
  Q_OBJECT

 public:
  FontAndColourDialog(const QFont& font, const QColor& colour, QWidget* parent = nullptr);

  QColor Colour() const { return colour_; }
  void SetColour(const QColor& colour);
  // The font accepted, under the face's own name when the user left the face as it was shown.
  QFont ChosenFont() const;

 private:
  void ChooseColour();

  QColor colour_;
  QPushButton* colourButton_;
  QString givenFamily_;
  QString shownFamily_;
};

}  // namespace tovami

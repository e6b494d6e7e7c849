// What the text dialogs share in their looks: the grey window, the light blue OK button, the light green
// preview and the downward arrow.

#pragma once

#include <QColor>

class QLabel;
class QPushButton;
class QWidget;

namespace tovami::text_dialogs {

inline const QColor kGreyWindow(0xE0, 0xE0, 0xE0);
inline const QColor kBlueButton(0xC0, 0xC0, 0xFF);
inline const QColor kGreenPreview(0xC0, 0xFF, 0xC0);

void SetWindowColour(QWidget* window, const QColor& colour);
void MakeOkButton(QPushButton* button);
// A framed label with the preview colour, its text centred.
void MakePreview(QLabel* label);
// A label that shows a downward arrow.
QLabel* ArrowLabel(QWidget* parent, const char* name);

}  // namespace tovami::text_dialogs

// Fonts of cells and comments, and the size of a text in them.
//
// Texts are measured unhinted on a device of 1440 dots per inch, so a size is the same in twips at every zoom
// and on the printer.

#pragma once

#include <QFont>
#include <QImage>
#include <QSizeF>
#include <QString>

#include "engine/model/document.h"

namespace tovami {

inline constexpr auto kSheetFontName = u"ＭＳ Ｐゴシック";
inline constexpr float kSheetFontSize = 9.75F;

// The font that a cell starts with: ＭＳ Ｐゴシック 9.75 pt, black, no styles.
const TextRecord& CellFontTemplate();

// The record's face and styles at `pointSize` points. A record that never had a font takes the face of
// CellFontTemplate(). The Windows faces that documents name resolve to the installed faces that stand in for
// them, unless the real ones are installed.
QFont FontOf(const TextRecord& record, double pointSize);

// Puts the installed faces that stand in for the Windows faces into Qt's table of substitutes, once. FontOf
// does it itself; a thread that draws while another uses fonts needs it done before it starts, since Qt
// reads the table without a lock.
void InstallFontSubstitutes();

// The size in points at which a record's text is drawn and measured: its FontSize, within 1 to 1,000 points,
// so that a damaged document still draws.
double DrawnPointSize(const TextRecord& record);

// A device whose dots are twips, so that metrics of a font on it come out in twips.
const QImage& TwipDevice();

// The block that `text` takes in `font`, in twips: its widest line by all its lines. Lines end with CR LF,
// LF or CR.
QSizeF MeasureText(const QFont& font, QStringView text);

// The largest whole size from 15 down to 1 at which the cell's text fits its width and, at that size or
// below, its height; 15 when none fits. Measured in the cell's own face and style.
int FitFontSize(const TextRecord& cell);

// Splits a text at CR LF, LF or CR.
QStringList TextLines(QStringView text);

}  // namespace tovami

// The three-way question whether a change goes to all objects (Yes), to the chosen one only (No) or nowhere
// (Cancel), and the name by which such questions call a cell.

#pragma once

#include <QString>

#include "ui/prompts.h"

namespace tovami {

struct DocumentHeader;

// The Y line that the question shows unless the command gives its own.
QString ApplyToAllYesLine();

// The question's text: the command's question line, a line of blanks, the Y line and the N line.
QString ApplyToAllQuestion(const QString& questionLine, const QString& yesLine = ApplyToAllYesLine());

// Asks with Yes, No and Cancel, Yes preselected.
Prompts::Answer AskApplyToAll(Prompts& prompts, QWidget* parent, const QString& questionLine,
                              const QString& yesLine = ApplyToAllYesLine());

// The cell's name in questions: the pattern's name for item `item` where the document brought one, else its
// row and column in the pattern, such as 1行2列.
QString CellName(const DocumentHeader& header, int pattern, int item);

}  // namespace tovami

// The three-way question whether a text change goes to the same cell of every box (Yes), to the chosen cell
// only (No) or nowhere (Cancel), and the name by which the question calls the cell.

#pragma once

#include <QString>

#include "ui/prompts.h"

namespace tovami {

struct DocumentHeader;

namespace text_dialogs {

// Asks the question `questionLine` followed by the fixed lines that explain Y and N; Yes is preselected.
Prompts::Answer AskApplyToAll(Prompts& prompts, QWidget* parent, const QString& questionLine);

// The pattern's name for item `item` where the document brought one, else its row and column in the
// pattern, such as 1行2列.
QString CellName(const DocumentHeader& header, int pattern, int item);

}  // namespace text_dialogs
}  // namespace tovami

// The question that applies a change to all objects (Yes), to the selected one alone (No) or to nothing
// (Cancel): the command's own question line, a blank line, and the two lines that say what Y and N do.

#pragma once

#include <QString>

#include "ui/prompts.h"

namespace tovami {

// "全て変更する場合は 「Y」", indented as the question shows it. A command may say what Y does otherwise.
QString ApplyToAllYesLine();
QString ApplyToAllQuestion(const QString& questionLine, const QString& yesLine = ApplyToAllYesLine());
// Yes preselected.
Prompts::Answer AskApplyToAll(Prompts& prompts, QWidget* parent, const QString& questionLine,
                              const QString& yesLine = ApplyToAllYesLine());

}  // namespace tovami

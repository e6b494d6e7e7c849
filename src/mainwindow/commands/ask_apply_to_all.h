// The three-way question of a change that can reach one object or all objects of its kind.

#pragma once

#include <QString>

#include <optional>

#include "engine/commands/apply_to.h"

class QWidget;

namespace tovami {

class Prompts;

// The usual line that explains Yes: "全て変更する場合は「Y」", set in from the left.
QString ApplyToAllYesLine();

// Asks `question`, followed by the lines that explain Yes (`yesLine`) and No, with Yes preselected. Yes
// reaches all objects, No the selected one; Cancel gives nothing.
std::optional<ApplyTo> AskApplyToAll(Prompts& prompts, QWidget* parent, const QString& question,
                                     const QString& yesLine = ApplyToAllYesLine());

}  // namespace tovami

// The question that applies a change to all objects (はい), only to the selected one (いいえ) or to nothing.

#pragma once

#include <QString>

#include "ui/prompts.h"

namespace tovami {

// The question of the command, then the lines that say what each answer does.
QString ApplyToAllQuestion(const QString& question);

Prompts::Answer AskApplyToAll(Prompts& prompts, QWidget* parent, const QString& question);

}  // namespace tovami

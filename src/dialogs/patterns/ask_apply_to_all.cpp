/*
 * Adds the key legend, 「Y」 for all and 「N」 for the current data only, to a command's question and
 * asks it with Yes, No and Cancel.
 */
#include "dialogs/patterns/ask_apply_to_all.h"

namespace tovami {

QString ApplyToAllQuestion(const QString& question) {
  return question + QStringLiteral(
                        "\n         \n         　　　全て変更する場合は     「Y」\n        　　　 "
                        "当データのみの場合は  「N」");
}

Prompts::Answer AskApplyToAll(Prompts& prompts, QWidget* parent, const QString& question) {
  return prompts.Ask(parent, ApplyToAllQuestion(question), Prompts::Choices::YesNoCancel,
                     Prompts::Answer::Yes);
}

}  // namespace tovami

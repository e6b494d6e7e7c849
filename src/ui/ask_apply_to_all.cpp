/*
 * Builds the apply-to-all question as four lines of text and puts it through Prompts with Yes, No
 * and Cancel.
 */
#include "ui/ask_apply_to_all.h"

namespace tovami {

QString ApplyToAllYesLine() { return QStringLiteral("         　　　全て変更する場合は     「Y」"); }

QString ApplyToAllQuestion(const QString& questionLine, const QString& yesLine) {
  // Fixed for every command; only the question and the Yes line can be replaced.
  const QString noLine = QStringLiteral("        　　　 当データのみの場合は  「N」");
  return questionLine + '\n' + QString(9, u' ') + '\n' + yesLine + '\n' + noLine;
}

Prompts::Answer AskApplyToAll(Prompts& prompts, QWidget* parent, const QString& questionLine,
                              const QString& yesLine) {
  return prompts.Ask(parent, ApplyToAllQuestion(questionLine, yesLine), Prompts::Choices::YesNoCancel,
                     Prompts::Answer::Yes);
}

}  // namespace tovami

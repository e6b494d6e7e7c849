/*
 * Builds the four-line question, with blanks that set the Yes and No lines in from the left, and
 * turns the button pressed into the reach of a change.
 */
#include "mainwindow/commands/ask_apply_to_all.h"

#include "ui/prompts.h"

namespace tovami {

QString ApplyToAllYesLine() {
  return QString(9, ' ') + QString(3, u'\u3000') + "全て変更する場合は" + QString(5, ' ') + "「Y」";
}

std::optional<ApplyTo> AskApplyToAll(Prompts& prompts, QWidget* parent, const QString& question,
                                     const QString& yesLine) {
  const QString noLine =
      QString(8, ' ') + QString(3, u'\u3000') + ' ' + "当データのみの場合は" + QString(2, ' ') + "「N」";
  const QString text = QStringList{question, QString(9, ' '), yesLine, noLine}.join('\n');
  switch (prompts.Ask(parent, text, Prompts::Choices::YesNoCancel, Prompts::Answer::Yes)) {
    case Prompts::Answer::Yes:
      return ApplyTo::All;
    case Prompts::Answer::No:
      return ApplyTo::Selected;
    // Cancel ends here; the empty result tells the caller to change nothing.
    default:
      return std::nullopt;
  }
}

}  // namespace tovami

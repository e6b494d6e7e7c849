/*
 * Composes the text of the three-way question and finds a cell's name for it, falling back on the
 * cell's position.
 */
#include "dialogs/texts/question_lines.h"

#include "engine/boxes/cell_addressing.h"

namespace tovami::text_dialogs {

Prompts::Answer AskApplyToAll(Prompts& prompts, QWidget* parent, const QString& questionLine) {
  const QString text = questionLine + '\n' + QString(9, u' ') + '\n' +
                       QStringLiteral("         　　　全て変更する場合は     「Y」") + '\n' +
                       QStringLiteral("        　　　 当データのみの場合は  「N」");
  return prompts.Ask(parent, text, Prompts::Choices::YesNoCancel, Prompts::Answer::Yes);
}

QString CellName(const DocumentHeader& header, int pattern, int item) {
  // The bounds are tested first because at() throws outside them; such numbers, like an empty
  // name, fall through to the row and column.
  if (pattern >= 0 && pattern < kPatternSlots && item >= 0 && item < kCellSlots) {
    const QString& name = header.ItemNames.at(static_cast<size_t>(pattern)).at(static_cast<size_t>(item));
    if (!name.isEmpty()) return name;
  }
  const CellPosition position = PositionInPattern(header, pattern, item);
  return QStringLiteral("%1行%2列").arg(position.Row).arg(position.Col);
}

}  // namespace tovami::text_dialogs

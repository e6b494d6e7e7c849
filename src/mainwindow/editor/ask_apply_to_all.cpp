/*
 * Composes the question about a change's reach, passes on the answer unaltered, and finds the name
 * by which a question calls a cell.
 */
#include "mainwindow/editor/ask_apply_to_all.h"

#include "engine/boxes/cell_addressing.h"

namespace tovami {

QString ApplyToAllYesLine() { return QStringLiteral("         　　　全て変更する場合は     「Y」"); }

QString ApplyToAllQuestion(const QString& questionLine, const QString& yesLine) {
  const QString noLine = QStringLiteral("        　　　 当データのみの場合は  「N」");
  return questionLine + '\n' + QString(9, u' ') + '\n' + yesLine + '\n' + noLine;
}

Prompts::Answer AskApplyToAll(Prompts& prompts, QWidget* parent, const QString& questionLine,
                              const QString& yesLine) {
  return prompts.Ask(parent, ApplyToAllQuestion(questionLine, yesLine), Prompts::Choices::YesNoCancel,
                     Prompts::Answer::Yes);
}

QString CellName(const DocumentHeader& header, int pattern, int item) {
  // Both indexes are checked first because at() throws outside its range. An index out of range or
  // an empty name falls through to the position: row 1, column 2 gives "1行2列". `item` indexes the
  // names directly, without subtracting 1.
  if (pattern >= 0 && pattern < kPatternSlots && item >= 0 && item < kCellSlots) {
    const QString& name = header.ItemNames.at(static_cast<size_t>(pattern)).at(static_cast<size_t>(item));
    if (!name.isEmpty()) return name;
  }
  const CellPosition position = PositionInPattern(header, pattern, item);
  return QStringLiteral("%1行%2列").arg(position.Row).arg(position.Col);
}

}  // namespace tovami

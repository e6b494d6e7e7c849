// Which roster columns go into which item cell of the import dialog's miniature box. A cell's caption shows
// the mapped field names joined by "+", its tag the same columns' numbers from 0 joined by "+"; the two
// always change together. Every change below is one step of the miniature box's undo stack.

#pragma once

#include <QString>
#include <QStringList>

#include "engine/boxes/partition_editor.h"

namespace tovami {

inline constexpr QStringView kAppendColumnQuestion = u"既に項目が入っています。後ろに追加しますか？";
inline constexpr QStringView kMappingReady = u"この設定でＯＫの場合は「ｲﾝﾎﾟｰﾄ開始」押下";

// Whether any shown cell holds a mapping: the import can start.
bool HasMapping(const PartitionEditor& editor);

// Every cell without a mapping, as a new table or a new pattern starts.
void ResetMapping(PartitionEditor& editor);

// Maps a name column ("氏名", "名前", "Name", blanks ignored) onto cell 1 and a telephone column ("電話",
// "電話番号", "TEL") onto cell 2, the later of several winning; nothing when a shown cell is mapped already.
// The result is the status line that says what is left to do.
QString MapNameAndTelephone(PartitionEditor& editor, const QStringList& headings);

// A column dropped on `cell`: appended to its mapping or replacing it.
void DropColumn(PartitionEditor& editor, int cell, int column, const QString& heading, bool append);

// A mapped cell dropped on another: the mapping moves onto an empty cell and swaps with a filled one.
// False, changing nothing, when `source` and `target` are the same cell.
bool DropMappedCell(PartitionEditor& editor, int source, int target);

// The clear button: every cell loses its mapping, undoably.
void ClearMapping(PartitionEditor& editor);

}  // namespace tovami

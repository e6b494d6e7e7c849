/*
 * Edits the captions and tags of a PartitionEditor's cells. The user's own changes (a dropped
 * column, a moved cell, the clear button) first store the old layout through KeepForUndo and then
 * write. ResetMapping and the automatic mapping write without an undo step of their own.
 */
#include "namelist/import/column_mapping.h"

#include <algorithm>
#include <utility>

namespace tovami {
namespace {

// Must run before the cells are touched, since it captures them as they stand.
void KeepForUndo(PartitionEditor& editor) {
  editor.CapturedLayout = CaptureCellLayout(editor);
  PushLayoutUndo(editor, editor.CapturedLayout);
}

}  // namespace

bool HasMapping(const PartitionEditor& editor) {
  const int shown = std::clamp(editor.ShownCellCount, 0, kCellsPerBox);
  for (int i = 1; i <= shown; ++i) {
    if (!editor.Cell(i).Caption.isEmpty()) return true;
  }
  return false;
}

void ResetMapping(PartitionEditor& editor) {
  for (EditorCell& cell : editor.Cells) {
    cell.Caption.clear();
    cell.Tag = kUntagged.toString();
  }
}

QString MapNameAndTelephone(PartitionEditor& editor, const QStringList& headings) {
  if (HasMapping(editor)) return kMappingReady.toString();
  bool name = false;
  bool telephone = false;
  // Cells count from 1 but tags from 0: with the headings "No", "氏 名", "TEL", cell 1 gets the
  // caption "氏 名" and tag "1", cell 2 gets "TEL" and "2". The caption keeps its blanks.
  for (qsizetype i = 0; i < headings.size(); ++i) {
    QString plain = headings.at(i);
    plain.remove(u' ').remove(u'　');
    const auto map = [&](int number) {
      editor.Cell(number).Caption = headings.at(i);
      editor.Cell(number).Tag = QString::number(i);
    };
    if (plain == u"氏名" || plain == u"名前" || plain == u"Name") {
      map(1);
      name = true;
    } else if (plain == u"電話" || plain == u"電話番号" || plain == u"TEL") {
      map(2);
      telephone = true;
    }
  }
  const QString dragRest = QStringLiteral(" ｲﾝﾎﾟｰﾄする列をﾄﾞﾗｯｸﾞﾄﾞﾛｯﾌﾟして下さい。");
  if (name && telephone) return kMappingReady.toString();
  if (name) return QStringLiteral("名前は自動設定済。") + dragRest;
  if (telephone) return QStringLiteral("電話番号は自動設定済。") + dragRest;
  return QStringLiteral(" ｲﾝﾎﾟｰﾄする列を上の一覧からﾄﾞﾗｯｸﾞﾄﾞﾛｯﾌﾟして下さい。");
}

void DropColumn(PartitionEditor& editor, int cell, int column, const QString& heading, bool append) {
  KeepForUndo(editor);
  EditorCell& target = editor.Cell(cell);
  // Appending column 4 to a cell tagged "3" gives "3+4". An empty cell takes the plain form even
  // when append is set, so that no "+" leads.
  if (append && !target.Caption.isEmpty()) {
    target.Caption += '+' + heading;
    target.Tag += '+' + QString::number(column);
  } else {
    target.Caption = heading;
    target.Tag = QString::number(column);
  }
}

bool DropMappedCell(PartitionEditor& editor, int source, int target) {
  // Checked before KeepForUndo, so a cell dropped on itself leaves no empty undo step.
  if (source == target) return false;
  KeepForUndo(editor);
  EditorCell& from = editor.Cell(source);
  EditorCell& to = editor.Cell(target);
  if (!to.Caption.isEmpty()) {
    std::swap(from.Caption, to.Caption);
    std::swap(from.Tag, to.Tag);
  } else {
    to.Caption = std::exchange(from.Caption, QString());
    to.Tag = std::exchange(from.Tag, QString());
  }
  return true;
}

void ClearMapping(PartitionEditor& editor) {
  KeepForUndo(editor);
  ResetMapping(editor);
}

}  // namespace tovami

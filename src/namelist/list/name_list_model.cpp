/*
 * Presents the workspace's names to a table view without keeping a copy: counts, texts and
 * headings are read from the workspace whenever the view asks, while the row marks and sort keys
 * live here. Edits go back through ChangeNamesWithoutUndo with ownChange_ set, so that FollowNames
 * ignores them and they are announced cell by cell or as one inserted row. A change from elsewhere
 * resets the whole model and drops the marks. Table rows count from 0, but name numbers and marks
 * count from 1.
 */
#include "namelist/list/name_list_model.h"

#include <algorithm>

#include "engine/model/workspace.h"
#include "engine/names/name_rows.h"

namespace tovami {

NameListModel::NameListModel(Workspace& workspace, QObject* parent)
    : QAbstractTableModel(parent), workspace_(workspace) {
  connect(&workspace_, &Workspace::NamesChanged, this, &NameListModel::FollowNames);
}

int NameListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : NameCount() + 1;
}

int NameListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kNameColumns;
}

int NameListModel::NameCount() const { return workspace_.Names().Count(); }

QVariant NameListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row();
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      // The entry row is tested first because the list has no row behind it: with 3 names, table
      // row 2 reads Row(3) and table row 3 gives an empty text.
      return IsEntryRow(row) ? QString() : workspace_.Names().Row(row + 1)[static_cast<size_t>(column)];
    case Qt::BackgroundRole:
      if (column == 0) return IsMarked(row + 1) ? kMarkColour : kPlainColour;
      return {};
    case Qt::TextAlignmentRole:
      if (column == 0) return int(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    default:
      return {};
  }
}

QVariant NameListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kNameColumns) return {};
  if (role == Qt::DisplayRole) {
    const QString& heading = workspace_.Names().Headings[static_cast<size_t>(section)];
    return section == 0 && heading.isEmpty() ? QStringLiteral("ID") : heading;
  }
  if (role == Qt::BackgroundRole)
    return std::ranges::find(sortKeys_, section) != sortKeys_.end() ? kMarkColour : kPlainColour;
  return {};
}

Qt::ItemFlags NameListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Every cell takes typing, the ID cells too until the next renumbering; only the blank entry row's ID
  // cell does not, since what is typed there is the list's own number.
  if (index.column() != 0 || !IsEntryRow(index.row())) flags |= Qt::ItemIsEditable;
  return flags;
}

void NameListModel::SetHeading(int column, const QString& text) {
  if (column < 0 || column >= kNameColumns) return;
  // Leaving a heading editor untouched changes nothing, except that a blank ID heading, shown as
  // "ID", is then stored as that text.
  if (workspace_.Names().Headings[static_cast<size_t>(column)] == text) return;
  ownChange_ = true;
  workspace_.ChangeNamesWithoutUndo(
      [&](NameList& names) { names.Headings[static_cast<size_t>(column)] = text; });
  ownChange_ = false;
  Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

bool NameListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  const QString text = value.toString();
  const int row = index.row();
  const auto column = static_cast<size_t>(index.column());
  ownChange_ = true;
  if (IsEntryRow(row)) {
    // Nothing typed keeps the entry row blank; the flag is taken back here because this return
    // skips the end of the method.
    if (text.isEmpty()) {
      ownChange_ = false;
      return true;
    }
    // The typed row becomes a name row in place and a new blank entry row follows it.
    beginInsertRows({}, row + 1, row + 1);
    // rowCount reads the workspace directly, so the append must fall between beginInsertRows and
    // endInsertRows. With 3 names, typing into row 3 announces row 4, and the count goes from 4 to
    // 5.
    workspace_.ChangeNamesWithoutUndo([&](NameList& names) {
      NameRow entry;
      entry[column] = text;
      names.Rows.append(entry);
      RenumberNames(names);
    });
    endInsertRows();
    Q_EMIT dataChanged(this->index(row, 0), this->index(row, kNameColumns - 1));
  } else if (workspace_.Names().Row(row + 1)[column] != text) {
    workspace_.ChangeNamesWithoutUndo([&](NameList& names) { names.Row(row + 1)[column] = text; });
    Q_EMIT dataChanged(index, index);
  }
  ownChange_ = false;
  return true;
}

void NameListModel::SetMarked(int number, bool marked) {
  if (number < 1 || number > NameCount() || IsMarked(number) == marked) return;
  if (marked)
    marked_.insert(number);
  else
    marked_.remove(number);
  Q_EMIT dataChanged(index(number - 1, 0), index(number - 1, 0), {Qt::BackgroundRole});
}

void NameListModel::ClearMarks() {
  marked_.clear();
  // NameCount() is the entry row's index, so the range is valid even for an empty list.
  Q_EMIT dataChanged(index(0, 0), index(NameCount(), 0), {Qt::BackgroundRole});
}

std::vector<int> NameListModel::MarkedRows() const {
  // A QSet has no order; DeleteRows and CopyRows count on ascending numbers.
  std::vector<int> rows(marked_.begin(), marked_.end());
  std::ranges::sort(rows);
  return rows;
}

void NameListModel::AddSortKey(int column) {
  // Choosing a heading again keeps its first place among the keys.
  if (column < 0 || column >= kNameColumns || std::ranges::find(sortKeys_, column) != sortKeys_.end()) return;
  sortKeys_.push_back(column);
  Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void NameListModel::ClearSortKeys() {
  sortKeys_.clear();
  Q_EMIT headerDataChanged(Qt::Horizontal, 0, kNameColumns - 1);
}

void NameListModel::FollowNames() {
  if (ownChange_) return;
  // The rows may have moved under the marks: a mark belongs to a row the user saw, so it goes.
  beginResetModel();
  // The sort keys stay, since they name columns and not rows.
  marked_.clear();
  endResetModel();
}

}  // namespace tovami

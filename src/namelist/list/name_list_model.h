// The name list as a table: the workspace's rows followed by the blank entry row in which the next person is
// typed, ten columns (the running number, the eight item texts, the pattern number), the headings as the
// table's header, and the marks of rows and of headings chosen as sort keys.
//
// The blank entry row never holds text: a text typed into it makes it a name row at once, with its running
// number, and a new blank entry row follows. So no command can lose or pass over what was typed there.

#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QSet>

#include <vector>

namespace tovami {

class Workspace;

inline const QColor kMarkColour(0x80, 0x80, 0xFF);   // a marked row's ID cell, a heading chosen as key
inline const QColor kPlainColour(0xE0, 0xE0, 0xE0);  // the unmarked ID cells and headings

class NameListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit NameListModel(Workspace& workspace, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // Writes the heading of column `column`, as typed over it.
  void SetHeading(int column, const QString& text);

  // The name rows, without the blank entry row.
  int NameCount() const;
  // Table row `row` (from 0) is the blank entry row.
  bool IsEntryRow(int row) const { return row == NameCount(); }

  // Marks of name rows, numbered from 1. The blank entry row takes no mark.
  bool IsMarked(int number) const { return marked_.contains(number); }
  void SetMarked(int number, bool marked);
  void ClearMarks();
  // The marked rows in list order.
  std::vector<int> MarkedRows() const;

  // The sort keys in the order they were chosen.
  const std::vector<int>& SortKeys() const { return sortKeys_; }
  void AddSortKey(int column);
  void ClearSortKeys();

 private:
  void FollowNames();

  Workspace& workspace_;
  QSet<int> marked_;
  std::vector<int> sortKeys_;
  // The change that the model itself makes is announced row by row, not as a reset.
  bool ownChange_ = false;
};

}  // namespace tovami

/*
 * Filters the linked table of the work database by conditions typed per field, shows the matching
 * records and passes the statement on for import. The constructor makes one grid row per field and
 * shows the whole table. An extraction gathers the grid into condition rows, has a statement built
 * from them and runs it through ShowRecords, which alone fills the result table. `query_` is the
 * state that ties this together: it is replaced only after its new statement has run, and it is
 * what ImportRequested carries.
 */
#include "namelist/extract/extraction_dialog.h"

#include <QAbstractItemDelegate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "engine/model/workspace.h"
#include "namelist/extract/extraction_query.h"
#include "namelist/import/work_database.h"
#include "ui/keep_open_on_escape.h"
#include "ui/prompts.h"

namespace tovami {
namespace {

// Step() relies on this order: (OR) must directly follow (AND), since it goes forward by adding
// one to the column.
constexpr int kFieldColumn = 0;
constexpr int kAndColumn = 1;
constexpr int kOrColumn = 2;
constexpr QColor kFieldColour(0xFF, 0xFF, 0xC0);
constexpr QColor kExampleBand(0xFF, 0xFF, 0xCF);

QPushButton* Button(const QString& name, const QString& text) {
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  // A push button in a QDialog is auto-default otherwise, and Enter pressed in the grid could then
  // click it.
  button->setAutoDefault(false);
  return button;
}

QLabel* ExampleCell(const QString& text, QColor background) {
  auto* label = new QLabel(text);
  // Without this the label would let its parent's background show, and the palette colour set
  // below would not be seen.
  label->setAutoFillBackground(true);
  label->setContentsMargins(4, 1, 4, 1);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, background);
  label->setPalette(palette);
  return label;
}

// Enter and Tab in a condition walk the cells (AND), (OR), the next row's (AND), and so on, and stop on the
// last (OR); Shift+Tab walks back and stops on the first (AND). The field names are passed over. A key that
// an input method is composing with never reaches here.
class ConditionGrid : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;

  // Writes an edit still open into its cell.
  void CommitOpenEdit() {
    // For the current cell indexWidget() gives the open editor, or null when none is open, and
    // then there is nothing to do. The text is committed before the editor closes, since closing
    // alone would drop it. The base class's closeEditor is called by name so that the current cell
    // does not move on.
    if (QWidget* editor = indexWidget(currentIndex())) {
      commitData(editor);
      QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
  }

 protected:
  // The walk moves on without opening the next cell: the next key typed there opens it.
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
    // Qt's delegate reports Enter as SubmitModelCache, Tab as EditNextItem and Shift+Tab as
    // EditPreviousItem.
    const bool forward =
        hint == QAbstractItemDelegate::SubmitModelCache || hint == QAbstractItemDelegate::EditNextItem;
    const bool back = hint == QAbstractItemDelegate::EditPreviousItem;
    // With the original hint the base class would move by itself and open the next cell. Other
    // hints, such as the one for Escape, pass through unchanged.
    QTableWidget::closeEditor(editor, forward || back ? QAbstractItemDelegate::NoHint : hint);
    if (forward || back) {
      // At either end of the walk Step() gives no cell, and the current one stays.
      if (const QModelIndex next = Step(currentIndex(), forward); next.isValid()) setCurrentIndex(next);
    }
  }
  // Tab and Shift+Tab in the grid itself; past either end the focus leaves the grid.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
    if (action == MoveNext || action == MovePrevious) return Step(currentIndex(), action == MoveNext);
    return QTableWidget::moveCursor(action, modifiers);
  }
  void keyPressEvent(QKeyEvent* event) override {
    // Enter opens an editable cell that is not yet being edited; on a field name it falls through
    // to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
      if (QTableWidgetItem* item = currentItem(); item && (item->flags() & Qt::ItemIsEditable)) {
        editItem(item);
        return;
      }
    }
    QTableWidget::keyPressEvent(event);
  }

 private:
  // The condition cell after or before `from`, or none at the ends.
  QModelIndex Step(const QModelIndex& from, bool forward) const {
    if (!from.isValid()) return {};
    const int row = from.row();
    const int column = from.column();
    // With four rows, (AND) of row 0 leads to (OR) of row 0, then to (AND) of row 1, and (OR) of
    // row 3 leads nowhere. A field name leads to the (AND) beside it.
    if (forward) {
      if (column == kOrColumn)
        return row + 1 < rowCount() ? model()->index(row + 1, kAndColumn) : QModelIndex();
      return model()->index(row, column + 1);
    }
    // Backwards, (AND) of row 1 leads to (OR) of row 0. The first (AND) and the field names have
    // nothing before them.
    if (column == kOrColumn) return model()->index(row, kAndColumn);
    if (column == kAndColumn && row > 0) return model()->index(row - 1, kOrColumn);
    return {};
  }
};

}  // namespace

ExtractionDialog::ExtractionDialog(Workspace& workspace, Prompts& prompts, QWidget* parent)
    : QDialog(parent), workspace_(workspace), prompts_(prompts), query_(WholeTableQuery()) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("データ抽出"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  KeepOpenOnEscape(*this);

  auto* label2 = new QLabel(QStringLiteral("右の入力例を参考に条件を設定してください"));
  label2->setObjectName(QStringLiteral("Label2"));

  conditions_ = new ConditionGrid;
  conditions_->setObjectName(QStringLiteral("MSFlexGrid2"));
  conditions_->setColumnCount(3);
  conditions_->setHorizontalHeaderLabels(
      {QStringLiteral("ﾌｨｰﾙﾄﾞ名"), QStringLiteral("抽出条件\n(AND)"), QStringLiteral("抽出条件\n(OR)")});
  conditions_->verticalHeader()->hide();
  conditions_->setColumnWidth(kFieldColumn, 90);
  conditions_->setColumnWidth(kAndColumn, 80);
  conditions_->setColumnWidth(kOrColumn, 80);
  // AnyKeyPressed is what lets typing open the cell that the walk has just reached.
  conditions_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked);
  conditions_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The width repeats the three column widths set above, so a change to one of them belongs here
  // too.
  conditions_->setFixedSize(90 + 80 + 80 + 2 * conditions_->frameWidth() + 18, 200);

  // The fields of the linked table, in order; without one the grid stays empty.
  if (const Result<QList<RosterColumn>> columns = WorkTableColumns(workspace_.WorkDatabasePath); columns) {
    conditions_->setRowCount(static_cast<int>(columns->size()));
    for (int row = 0; row < columns->size(); ++row) {
      auto* field = new QTableWidgetItem(columns->at(row).Name);
      // Neither editable nor selectable: Extract and SetCondition find a row's field by this text,
      // so the user must not change it.
      field->setFlags(Qt::ItemIsEnabled);
      field->setBackground(kFieldColour);
      field->setTextAlignment(Qt::AlignCenter);
      conditions_->setItem(row, kFieldColumn, field);
      for (const int column : {kAndColumn, kOrColumn}) {
        // Each condition cell gets an item even while blank, because item() is null for a cell
        // without one and the other methods read and write these cells without a test.
        auto* condition = new QTableWidgetItem;
        condition->setTextAlignment(Qt::AlignCenter);
        conditions_->setItem(row, column, condition);
      }
    }
    // The walk needs a current cell to start from.
    conditions_->setCurrentCell(0, kAndColumn);
  }

  // The example panel: what each kind of condition selects.
  auto* exampleCaption = new QLabel(QStringLiteral("入力例"));
  auto* example = new QFrame;
  example->setObjectName(QStringLiteral("Picture3"));
  auto* exampleLayout = new QGridLayout(example);
  exampleLayout->setSpacing(1);
  exampleLayout->setContentsMargins(0, 0, 0, 0);
  exampleLayout->addWidget(ExampleCell(QStringLiteral("ﾌｨｰﾙﾄﾞ名"), kExampleBand), 0, 1);
  exampleLayout->addWidget(ExampleCell(QStringLiteral("条件"), Qt::white), 0, 2);
  // Fixed illustrations; the linked table need not have these fields.
  const QList<std::array<QString, 3>> examples = {
      {QStringLiteral("男子のみ"), QStringLiteral("性別"), QStringLiteral("男")},
      {QStringLiteral("5年生以外"), QStringLiteral("学年"), QStringLiteral("<>5")},
      {QStringLiteral("11歳以上"), QStringLiteral("年齢"), QStringLiteral(">=11")},
      {QStringLiteral("世田谷以外"), QStringLiteral("住所"), QStringLiteral("<>世田谷")}};
  // Row 0 holds the headings, so example 0 (性別, 男) lies in row 1.
  for (int i = 0; i < examples.size(); ++i) {
    exampleLayout->addWidget(new QLabel(examples.at(i)[0]), i + 1, 0);
    exampleLayout->addWidget(ExampleCell(examples.at(i)[1], kExampleBand), i + 1, 1);
    exampleLayout->addWidget(ExampleCell(examples.at(i)[2], Qt::white), i + 1, 2);
  }
  auto* label3 = new QLabel(QStringLiteral("ﾃｷｽﾄ形式データの場合は指定文字が含まれれば、抽出します"));
  label3->setObjectName(QStringLiteral("Label3"));
  label3->setWordWrap(true);
  auto* side = new QVBoxLayout;
  side->addWidget(exampleCaption, 0, Qt::AlignRight);
  side->addWidget(example);
  side->addStretch();
  side->addWidget(label3);

  restore_ = Button(QStringLiteral("Cmd復元"), QStringLiteral("復  元"));
  // Off until the first successful extraction, as the whole table is what is shown until then.
  restore_->setEnabled(false);
  auto* reset = Button(QStringLiteral("CmdReset"), QStringLiteral("条件リセット"));
  auto* extract = Button(QStringLiteral("Cmd抽出開始"), QStringLiteral("抽出開始"));
  auto* conditionButtons = new QHBoxLayout;
  conditionButtons->addWidget(restore_);
  conditionButtons->addWidget(reset);
  conditionButtons->addWidget(extract);
  conditionButtons->addStretch();

  results_ = new QTableWidget;
  results_->setObjectName(QStringLiteral("MSFlexGrid1"));
  results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  results_->setMinimumSize(400, 200);
  count_ = new QLabel;
  count_->setObjectName(QStringLiteral("Label1"));
  auto* add = Button(QStringLiteral("Cmd名前一覧"), QStringLiteral("名前一覧に追加"));
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(count_, 1);
  bottom->addWidget(add);

  auto* top = new QHBoxLayout;
  auto* conditionColumn = new QVBoxLayout;
  conditionColumn->addWidget(conditions_);
  conditionColumn->addLayout(conditionButtons);
  top->addLayout(conditionColumn);
  top->addLayout(side, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label2);
  layout->addLayout(top);
  layout->addWidget(results_, 1);
  layout->addLayout(bottom);

  // Set once the layouts have put the widgets into this window, as Qt wants both widgets of a pair
  // in the same one. The extract button comes straight after the conditions, although it stands
  // last of its row.
  setTabOrder(conditions_, extract);
  setTabOrder(extract, restore_);
  setTabOrder(restore_, reset);
  setTabOrder(reset, add);
  setTabOrder(add, results_);

  connect(extract, &QPushButton::clicked, this, &ExtractionDialog::Extract);
  connect(reset, &QPushButton::clicked, this, &ExtractionDialog::ResetConditions);
  connect(restore_, &QPushButton::clicked, this, &ExtractionDialog::RestoreWholeTable);
  // `query_` is read at the click, so conditions typed but not yet extracted have no part in the
  // import.
  connect(add, &QPushButton::clicked, this, [this] { Q_EMIT ImportRequested(query_); });

  (void)ShowRecords(WholeTableQuery());
  // ShowRecords has just written a count; the dialog opens without one.
  count_->clear();
}

// `column` counts from 1: 2 is (AND), which is grid column 1, and 3 is (OR). An unknown field
// changes nothing, and a name found in several rows is set in each.
void ExtractionDialog::SetCondition(const QString& field, int column, const QString& condition) {
  for (int row = 0; row < conditions_->rowCount(); ++row) {
    if (conditions_->item(row, kFieldColumn)->text() == field)
      conditions_->item(row, column - 1)->setText(condition);
  }
}

// The query runs before anything is touched, so on failure the earlier records and count remain
// and the caller only has to leave `query_` alone.
bool ExtractionDialog::ShowRecords(const QString& statement) {
  const Result<RosterTable> table = QueryWorkDatabase(workspace_.WorkDatabasePath, statement);
  if (!table) return false;
  // clear() removes the items and headings but keeps the table's dimensions, so both counts are
  // set anew. The column count must precede the headings, which are applied only to existing
  // columns.
  results_->clear();
  results_->setColumnCount(static_cast<int>(table->Columns.size()));
  QStringList headings;
  for (const RosterColumn& column : table->Columns) headings << column.Name;
  results_->setHorizontalHeaderLabels(headings);
  results_->setRowCount(static_cast<int>(table->Rows.size()));
  for (int row = 0; row < table->Rows.size(); ++row) {
    for (int column = 0; column < table->Columns.size(); ++column)
      results_->setItem(row, column, new QTableWidgetItem(table->Rows.at(row).value(column)));
  }
  results_->resizeColumnsToContents();
  count_->setText(QStringLiteral("ﾚｺｰﾄﾞ数=") + QString::number(table->Rows.size()));
  return true;
}

void ExtractionDialog::Extract() {
  // A condition still being typed counts.
  static_cast<ConditionGrid*>(conditions_)->CommitOpenEdit();
  // Read again for the kinds of the columns, which the grid does not keep. If this fails, the
  // conditions keep their default class and the statement is still built and tried.
  const Result<QList<RosterColumn>> columns = WorkTableColumns(workspace_.WorkDatabasePath);
  std::vector<ConditionRow> rows;
  for (int row = 0; row < conditions_->rowCount(); ++row) {
    ConditionRow condition;
    condition.FieldName = conditions_->item(row, kFieldColumn)->text();
    condition.And = conditions_->item(row, kAndColumn)->text();
    condition.Or = conditions_->item(row, kOrColumn)->text();
    if (columns) {
      for (const RosterColumn& column : *columns) {
        if (column.Name == condition.FieldName) condition.Class = ClassOfColumn(column.Kind);
      }
    }
    // Every field is passed on, including those whose conditions are blank.
    rows.push_back(condition);
  }
  const QString statement = BuildExtractionQuery(rows);
  // A statement that cannot run is said to be so; the records and the statement shown stay.
  if (!ShowRecords(statement)) {
    prompts_.Tell(this, QStringLiteral("この条件では抽出できません。条件を確かめて下さい。"));
    return;
  }
  // Assigned only now that the statement has run, so that an import takes the records on display.
  query_ = statement;
  restore_->setEnabled(true);
  raise();
}

// Only the typed conditions go; the records shown and `query_` stay until the next extraction or
// restore.
void ExtractionDialog::ResetConditions() {
  for (int row = 0; row < conditions_->rowCount(); ++row) {
    conditions_->item(row, kAndColumn)->setText(QString());
    conditions_->item(row, kOrColumn)->setText(QString());
  }
}

// The opposite of ResetConditions: the records return to the whole table while the typed
// conditions stay, ready to be extracted again. If the query fails, `query_` still belongs to the
// records shown.
void ExtractionDialog::RestoreWholeTable() {
  if (!ShowRecords(WholeTableQuery())) return;
  query_ = WholeTableQuery();
}

}  // namespace tovami

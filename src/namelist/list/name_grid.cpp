#include "namelist/list/name_grid.h"

#include <QApplication>
#include <QDrag>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QStyledItemDelegate>

#include "engine/model/workspace.h"
#include "engine/names/name_rows.h"
#include "namelist/list/name_list_model.h"
#include "ui/input_composition.h"
#include "ui/sheet_view.h"

namespace tovami {
namespace {

constexpr int kRowHeight = 18;  // 270 twips
constexpr int kIdWidth = 40;

// The cell editor: Enter, Tab, Shift+Tab, Up and Down write the text back and move on; Esc forgets it.
class CellDelegate : public QStyledItemDelegate {
 public:
  explicit CellDelegate(NameGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    editor->setObjectName(QStringLiteral("Text2"));
    editor->setStyleSheet(QStringLiteral("background: #FFFFC0"));
    return editor;
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor == nullptr || event->type() != QEvent::KeyPress)
      return QStyledItemDelegate::eventFilter(object, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const int code = key->key();
    const bool move = code == Qt::Key_Return || code == Qt::Key_Enter || code == Qt::Key_Tab ||
                      code == Qt::Key_Backtab || code == Qt::Key_Up || code == Qt::Key_Down;
    if (!move) return QStyledItemDelegate::eventFilter(object, event);
    // Look at the row before the text goes back: a typed entry row is a name row afterwards.
    const QModelIndex current = grid_.currentIndex();
    Q_EMIT const_cast<CellDelegate*>(this)->commitData(editor);
    Q_EMIT const_cast<CellDelegate*>(this)->closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (code == Qt::Key_Up) {
      if (current.row() > 0) grid_.setCurrentIndex(current.sibling(current.row() - 1, current.column()));
    } else if (code == Qt::Key_Down) {
      if (current.row() + 1 < grid_.model()->rowCount())
        grid_.setCurrentIndex(current.sibling(current.row() + 1, current.column()));
    } else {
      grid_.MoveOn(code != Qt::Key_Backtab, true);
    }
    return true;
  }

 private:
  NameGrid& grid_;
};

}  // namespace

NameGrid::NameGrid(Workspace& workspace, NameListModel& model, QWidget* parent)
    : QTableView(parent), workspace_(workspace), model_(model) {
  setObjectName(QStringLiteral("NameGrid"));
  setModel(&model_);
  setItemDelegate(new CellDelegate(*this));
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::SelectedClicked);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setTabKeyNavigation(false);
  setMouseTracking(true);
  setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(kRowHeight);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->viewport()->installEventFilter(this);
  horizontalHeader()->setMouseTracking(true);
  setColumnWidth(0, kIdWidth);
  InputComposition::Watch();
}

QLineEdit* NameGrid::OpenEditor() const {
  if (headingEditor_ != nullptr && headingEditor_->isVisible()) return headingEditor_;
  // A closed editor lingers until it is deleted later: only a shown one is open.
  for (auto* editor : viewport()->findChildren<QLineEdit*>(QStringLiteral("Text2")))
    if (editor->isVisible()) return editor;
  return nullptr;
}

void NameGrid::CommitEditor() {
  CloseHeadingEditor(true);
  if (QLineEdit* editor = OpenEditor()) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

void NameGrid::commitData(QWidget* editor) {
  // Every way out of a cell writes the editor back through here; what is being composed belongs to the cell.
  InputComposition::Watch().Finish(*editor);
  QTableView::commitData(editor);
}

int NameGrid::CurrentItemCount() {
  const int row = currentIndex().row();
  if (row >= 0 && row < model_.NameCount())
    itemCount_ = RowItemCount(workspace_.Current().Header, workspace_.Names().Row(row + 1), itemCount_);
  return itemCount_ == 0 ? 2 : itemCount_;
}

void NameGrid::MoveOn(bool forward, bool fromEditor) {
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return;
  const int count = CurrentItemCount();
  const int row = current.row();
  const int column = current.column();
  const int lastRow = model_.rowCount() - 1;
  if (forward) {
    if (column == count) {
      // From the editor the typed entry row has become a name row, so a new entry row waits below.
      if (row < lastRow) setCurrentIndex(model_.index(row + 1, 1));
    } else if (column < count || (!fromEditor && column + 1 < kNameColumns && !isColumnHidden(column + 1))) {
      setCurrentIndex(model_.index(row, column + 1));
    }
  } else if (column == 1) {
    if (row > 0) setCurrentIndex(model_.index(row - 1, count));
  } else if (column > 1) {
    setCurrentIndex(model_.index(row, column - 1));
  }
}

void NameGrid::MoveOnFromHeading(bool forward, bool fromEditor) {
  const int count = itemCount_ == 0 ? 2 : itemCount_;
  const int column = heading_;
  if (!forward) {
    // Nothing lies before the first heading of the items, or before the ID heading.
    if (column > 1) heading_ = column - 1;
    return;
  }
  if (column == count) {
    // The last heading of the items leads to the first row.
    heading_ = -1;
    setCurrentIndex(model_.index(0, 1));
  } else if (column < count || (!fromEditor && column + 1 < kNameColumns && !isColumnHidden(column + 1))) {
    heading_ = column + 1;
  }
}

void NameGrid::OpenHeadingEditor(const QString& text, int caret) {
  if (heading_ < 0 || heading_ >= kNameColumns) return;
  if (headingEditor_ == nullptr) {
    headingEditor_ = new QLineEdit(this);
    headingEditor_->setObjectName(QStringLiteral("Text2"));
    headingEditor_->setStyleSheet(QStringLiteral("background: #FFFFC0"));
    headingEditor_->installEventFilter(this);
  }
  const QHeaderView* headings = horizontalHeader();
  headingEditor_->setGeometry(headings->x() + headings->sectionViewportPosition(heading_), headings->y(),
                              headings->sectionSize(heading_), headings->height());
  headingEditor_->setText(text);
  headingEditor_->setCursorPosition(caret);
  headingEditor_->show();
  headingEditor_->raise();
  headingEditor_->setFocus(Qt::OtherFocusReason);
}

void NameGrid::CloseHeadingEditor(bool write) {
  if (headingEditor_ == nullptr || headingEditor_->isHidden()) return;
  const QString text = headingEditor_->text();
  // The grid takes the focus back from the editor, not from where a press elsewhere put it.
  const bool focused = headingEditor_->hasFocus();
  // Hidden first: the focus leaving it on the way must not close it again.
  headingEditor_->hide();
  if (write) model_.SetHeading(heading_, text);
  if (focused) setFocus(Qt::OtherFocusReason);
}

bool NameGrid::HeadingKey(QKeyEvent* event) {
  const int key = event->key();
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Backspace:
    case Qt::Key_F2:
      // As on a cell: the heading's own text, with the caret at its start.
      OpenHeadingEditor(model_.headerData(heading_, Qt::Horizontal, Qt::DisplayRole).toString(), 0);
      return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      MoveOnFromHeading(key == Qt::Key_Tab, false);
      return true;
    case Qt::Key_Left:
      if (heading_ > 0) --heading_;
      return true;
    case Qt::Key_Right:
      if (heading_ + 1 < kNameColumns && !isColumnHidden(heading_ + 1)) ++heading_;
      return true;
    case Qt::Key_Down:
      setCurrentIndex(model_.index(0, heading_));
      heading_ = -1;
      return true;
    case Qt::Key_Up:
    case Qt::Key_Escape:
      return true;
    default:
      break;
  }
  const QString text = event->text();
  if (!text.isEmpty() && text.at(0).isPrint() &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    OpenHeadingEditor(text, static_cast<int>(text.size()));
    return true;
  }
  // Any other key works on the cells again.
  heading_ = -1;
  return false;
}

bool NameGrid::HeadingEditorKey(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      CloseHeadingEditor(false);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
      CloseHeadingEditor(true);
      MoveOnFromHeading(true, true);
      return true;
    case Qt::Key_Backtab:
      CloseHeadingEditor(true);
      MoveOnFromHeading(false, true);
      return true;
    case Qt::Key_Up:
      CloseHeadingEditor(true);
      return true;
    case Qt::Key_Down:
      CloseHeadingEditor(true);
      setCurrentIndex(model_.index(0, heading_));
      heading_ = -1;
      return true;
    default:
      return false;
  }
}

void NameGrid::keyPressEvent(QKeyEvent* event) {
  if (heading_ >= 0 && HeadingKey(event)) return;
  switch (event->key()) {
    case Qt::Key_Tab:
      MoveOn(true, false);
      return;
    case Qt::Key_Backtab:
      MoveOn(false, false);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Backspace:
    case Qt::Key_F2:
      // These open the editor on the cell's own text with the caret at its start, typing nothing.
      if (EditOwnText(currentIndex())) return;
      break;
    default:
      break;
  }
  QTableView::keyPressEvent(event);
}

void NameGrid::inputMethodEvent(QInputMethodEvent* event) {
  // The first key of a conversion over the current heading opens its editor, which takes the conversion.
  if (heading_ >= 0 && !(event->commitString().isEmpty() && event->preeditString().isEmpty())) {
    OpenHeadingEditor(QString(), 0);
    QApplication::sendEvent(headingEditor_, event);
    return;
  }
  QTableView::inputMethodEvent(event);
}

void NameGrid::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  CommitEditor();
  heading_ = -1;
  pressedRow_ = 0;
  if (!index.isValid()) {
    QTableView::mousePressEvent(event);
    return;
  }
  setCurrentIndex(index);
  setFocus(Qt::MouseFocusReason);
  const int number = index.row() + 1;
  if (index.column() == 0) {
    if (model_.IsEntryRow(index.row())) return;
    if (event->button() == Qt::LeftButton) {
      model_.SetMarked(number, !model_.IsMarked(number));
      pressedRow_ = number;
      pressedAt_ = event->position().toPoint();
    } else if (event->button() == Qt::RightButton) {
      model_.SetMarked(number, true);
      Q_EMIT RowMenuRequested(number, event->globalPosition().toPoint());
    }
    return;
  }
  EditOwnText(index);
}

bool NameGrid::EditOwnText(const QModelIndex& index) {
  if (!index.isValid() || !edit(index, QAbstractItemView::EditKeyPressed, nullptr)) return false;
  // The editor opens with its text selected; a key typed next would replace the whole name.
  if (QLineEdit* editor = OpenEditor()) editor->setCursorPosition(0);
  return true;
}

void NameGrid::mouseMoveEvent(QMouseEvent* event) {
  if (pressedRow_ != 0 && (event->buttons() & Qt::LeftButton) &&
      (event->position().toPoint() - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
    const int number = pressedRow_;
    pressedRow_ = 0;
    StartRowDrag(number);
    return;
  }
  // Over the item cells the main window says how names reach the boxes; over the ID cells, and while a
  // button or a modifier is held, the status line shows the count again.
  if (event->buttons() == Qt::NoButton && event->modifiers() == Qt::NoModifier &&
      columnAt(event->position().toPoint().x()) >= 1)
    Q_EMIT Hint(QStringLiteral("名前の落とし込みは「ID]をDrag & Drop"));
  else
    Q_EMIT CountRequested();
  QTableView::mouseMoveEvent(event);
}

void NameGrid::mouseReleaseEvent(QMouseEvent* event) {
  pressedRow_ = 0;
  QTableView::mouseReleaseEvent(event);
}

void NameGrid::scrollContentsBy(int dx, int dy) {
  CommitEditor();
  QTableView::scrollContentsBy(dx, dy);
}

bool NameGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == headingEditor_) {
    if (event->type() == QEvent::KeyPress) return HeadingEditorKey(static_cast<QKeyEvent*>(event));
    // A press elsewhere writes the heading, as it writes a cell.
    if (event->type() == QEvent::FocusOut) CloseHeadingEditor(true);
    return QTableView::eventFilter(watched, event);
  }
  if (watched != horizontalHeader()->viewport()) return QTableView::eventFilter(watched, event);
  if (event->type() == QEvent::MouseMove) {
    horizontalHeader()->setToolTip(QStringLiteral("見出をｸﾘｯｸした順にｿｰﾄが可能"));
    Q_EMIT Status(QStringLiteral("列の操作は右ボタンクリック"));
  } else if (event->type() == QEvent::MouseButtonPress) {
    CommitEditor();
    return true;
  } else if (event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const int column = horizontalHeader()->logicalIndexAt(mouse->position().toPoint());
    if (column < 0) return true;
    setCurrentIndex(model_.index(currentIndex().isValid() ? currentIndex().row() : 0, column));
    heading_ = column;
    setFocus(Qt::MouseFocusReason);
    if (mouse->button() == Qt::LeftButton)
      model_.AddSortKey(column);
    else
      Q_EMIT HeadingMenuRequested(column, mouse->globalPosition().toPoint());
    return true;
  }
  return QTableView::eventFilter(watched, event);
}

void NameGrid::StartRowDrag(int number) {
  if (number < 1 || number > model_.NameCount()) return;
  auto* drag = new QDrag(this);
  auto* mime = new QMimeData;
  mime->setData(QString::fromLatin1(kNameRowMimeType), QByteArray::number(number));
  drag->setMimeData(mime);
  drag->exec(Qt::CopyAction);
}

}  // namespace tovami

#include "mainwindow/editor/cell_editor.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextDocument>

#include <cmath>

#include "engine/boxes/box_order.h"
#include "engine/boxes/cell_addressing.h"
#include "engine/model/workspace.h"
#include "engine/text/rich_text_fonts.h"
#include "engine/text/text_metrics.h"
#include "ui/input_composition.h"
#include "ui/sheet_view.h"

namespace tovami {
namespace {

const QColor kEditorBackground(0xFF, 0xFF, 0xC0);  // light yellow
constexpr double kScreenDotsPerInch = 96;          // the sheet's 15 twips to the pixel at 100 %

const QString kStoredHint = QStringLiteral("箱の中身の移動は「ALT」ｷｰを押しながらﾄﾞﾗｯｸﾞｱﾝﾄﾞﾄﾞﾛｯﾌﾟ");
const QString kSwapHint = QStringLiteral("項目間の入れ替えは「Altｷｰ」を押しながらﾄﾞﾗｯｸﾞ＆ﾄﾞﾛｯﾌﾟ");
const QString kMoveHint = QStringLiteral("次の項目への移動は「Enterｷｰ」か、「Altｷｰ」+ (「→」OR「←」)");

bool SameStyle(const TextRecord& a, const TextRecord& b) {
  return a.FontName == b.FontName && a.FontSize == b.FontSize && a.Bold == b.Bold && a.Italic == b.Italic &&
         a.Underline == b.Underline && a.Strikethrough == b.Strikethrough && a.TextColour == b.TextColour &&
         a.Centred == b.Centred;
}

int CellsOf(const Document& document, int box) {
  const BoxRecord& record = document.Boxes(box);
  return record.InUse ? ShownCellCount(document.Header, record) : 0;
}

// The cell after (direction 1) or before (-1) `from` in reading order, over the boxes that show cells; the
// last cell of the last box is followed by the first cell of the first.
CellAddress CellBeside(const Document& document, CellAddress from, int direction) {
  const int here = CellsOf(document, from.Box);
  if (direction > 0 && from.Item + 1 <= here) return {from.Box, from.Item + 1};
  if (direction < 0 && from.Item >= 2 && here > 0) return {from.Box, qMin(from.Item - 1, here)};

  const std::vector<int> order = SortBoxesByPosition(document);
  const int count = static_cast<int>(order.size());
  const auto position = static_cast<int>(std::ranges::find(order, from.Box) - order.begin());
  for (int step = 1; step <= count; ++step) {
    const int box = order[static_cast<size_t>(((position + direction * step) % count + count) % count)];
    const int cells = CellsOf(document, box);
    if (cells > 0) return {box, direction > 0 ? 1 : cells};
  }
  return {};
}

}  // namespace

CellEditor::CellEditor(Workspace& workspace, SheetView& sheet)
    : QTextEdit(sheet.Paper()), workspace_(workspace), sheet_(sheet) {
  setObjectName("Text1");
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QTextEdit::NoWrap);
  setAcceptRichText(false);
  setTabChangesFocus(true);
  document()->setDocumentMargin(0);
  QPalette yellow = palette();
  yellow.setColor(QPalette::Base, kEditorBackground);
  yellow.setColor(QPalette::Window, kEditorBackground);
  setPalette(yellow);
  setAutoFillBackground(true);
  hide();
  InputComposition::Watch();

  connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
          &CellEditor::CentreDown);
  connect(&sheet, &SheetView::CellEditRequested, this, &CellEditor::Open);
  connect(&sheet, &SheetView::Pressed, this, &CellEditor::Leave);
  connect(&workspace, &Workspace::SelectionForgotten, this, &CellEditor::Leave);
  connect(&workspace, &Workspace::DocumentChanged, this, &CellEditor::FollowDocument);
}

int CellEditor::Box() const { return open_ ? workspace_.NumberOf(SelectionKind::Box, box_) : 0; }

const TextRecord* CellEditor::EditedCell() const {
  const int box = Box();
  return box != 0 ? &workspace_.Current().Boxes(box).Cell(cell_) : nullptr;
}

QString CellEditor::Text() const { return RecordTextOf(*document()); }

void CellEditor::SetText(const QString& text) {
  QTextCursor cursor = textCursor();
  cursor.select(QTextCursor::Document);
  cursor.insertText(RichTextOf(text));
}

void CellEditor::Open(int box, int cell) {
  const Document& current = workspace_.Current();
  if (!current.Boxes.Contains(box) || cell < 1 || cell > kCellsPerBox) return;
  // Storing the cell being left may renumber the boxes: hold the one asked for by its identity.
  const RunId id = current.Boxes(box).Id;
  Store();
  const int number = workspace_.NumberOf(SelectionKind::Box, id);
  if (number == 0) return;
  open_ = true;
  box_ = id;
  cell_ = cell;
  workspace_.Select(SelectionKind::Cell, number, cell);
  const TextRecord& record = workspace_.Current().Boxes(number).Cell(cell);
  Place(record);
  Load(record);
  show();
  raise();
  setFocus(Qt::OtherFocusReason);
  ShowOpeningHint();
}

void CellEditor::Load(const TextRecord& cell) {
  composing_ = false;
  setPlainText(RichTextOf(cell.Text));
  loadedText_ = cell.Text;
  shownText_ = document()->toRawText();
  Restyle(cell);
  moveCursor(QTextCursor::End);
}

void CellEditor::Place(const TextRecord& cell) {
  const QRectF twips = QRectF(cell.Left, cell.Top, cell.Width, cell.Height).normalized();
  const QRectF pixels = sheet_.FromPaper(twips);
  const QPoint topLeft(qRound(pixels.left()), qRound(pixels.top()));
  const QPoint bottomRight(qRound(pixels.right()), qRound(pixels.bottom()));
  setGeometry(QRect(topLeft, bottomRight - QPoint(1, 1)));
}

void CellEditor::Restyle(const TextRecord& cell) {
  // The sheet draws a point as 20 twips of paper at the zoom; the editor's screen may count other dots
  // to the inch.
  const double dotsPerInch = logicalDpiY() > 0 ? logicalDpiY() : kScreenDotsPerInch;
  const double pointSize = (cell.FontSize > 0 ? cell.FontSize : kSheetFontSize) *
                           workspace_.Current().Header.Zoom * kScreenDotsPerInch / dotsPerInch;
  const QTextCharFormat format = CharFormatOf(cell, pointSize);
  const QTextCursor kept = textCursor();
  // A restyle is no edit that Ctrl+Z should take back.
  document()->setUndoRedoEnabled(false);
  FormatAllText(*document(), format);
  AlignAllText(*document(), cell.Centred);
  document()->setUndoRedoEnabled(true);
  setTextCursor(kept);
  QPalette coloured = palette();
  coloured.setColor(QPalette::Text, QColorOf(cell.TextColour));
  setPalette(coloured);
  styledAs_ = cell;
  CentreDown();
}

void CellEditor::CentreDown() {
  // The sheet draws a cell's text centred down the cell; so does the editor.
  const double free = height() - document()->size().height();
  setViewportMargins(0, free > 0 ? static_cast<int>(std::floor(free / 2)) : 0, 0, 0);
}

void CellEditor::resizeEvent(QResizeEvent* event) {
  QTextEdit::resizeEvent(event);
  CentreDown();
}

void CellEditor::Store() {
  if (!open_) return;
  const int box = Box();
  if (box == 0) {
    Close();
    return;
  }
  // What is being composed belongs to this cell too.
  InputComposition::Watch().Finish(*this);
  const QString raw = document()->toRawText();
  if (raw == shownText_) return;
  const QString text = Text();
  loadedText_ = text;
  shownText_ = raw;
  const int item = cell_;
  workspace_.Change(QStringLiteral("項目修正"),
                    [&](Document& document) { document.Boxes(box).Cell(item).Text = text; });
  Q_EMIT Hint(kStoredHint);
}

void CellEditor::Close() {
  if (!open_) return;
  open_ = false;
  composing_ = false;
  box_ = {};
  cell_ = 0;
  hide();
  clear();
}

void CellEditor::Leave() {
  Store();
  Close();
}

void CellEditor::FollowDocument() {
  if (!open_) return;
  const TextRecord* cell = EditedCell();
  if (!cell) {
    Close();
    return;
  }
  Place(*cell);
  if (cell->Text != loadedText_ && document()->toRawText() == shownText_)
    Load(*cell);
  else if (!SameStyle(*cell, styledAs_))
    Restyle(*cell);
}

void CellEditor::MoveToNextCell() { Step(1); }
void CellEditor::MoveToPreviousCell() { Step(-1); }

void CellEditor::Step(int direction) {
  Store();
  const int box = Box();
  if (box == 0) return;
  const CellAddress target = CellBeside(workspace_.Current(), {box, cell_}, direction);
  if (target.Box != 0) Open(target.Box, target.Item);
}

void CellEditor::ShowOpeningHint() {
  Q_EMIT Hint(swapHintNext_ ? kSwapHint : kMoveHint);
  swapHintNext_ = !swapHintNext_;
}

void CellEditor::KeepOpenDuring(const std::function<void()>& command) {
  ++keptOpen_;
  command();
  --keptOpen_;
  if (open_) setFocus(Qt::OtherFocusReason);
}

void CellEditor::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  // While the input method converts, its keys are its own; Enter above all inserts no line break either.
  if (composing_ || !open_) {
    if (enter) return;
    QTextEdit::keyPressEvent(event);
    return;
  }
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const bool stepping = modifiers == Qt::ShiftModifier || modifiers == Qt::AltModifier;
  if (enter || (key == Qt::Key_Right && stepping)) {
    MoveToNextCell();
  } else if (key == Qt::Key_Left && stepping) {
    MoveToPreviousCell();
  } else {
    QTextEdit::keyPressEvent(event);
  }
}

void CellEditor::inputMethodEvent(QInputMethodEvent* event) {
  composing_ = !event->preeditString().isEmpty();
  QTextEdit::inputMethodEvent(event);
}

QVariant CellEditor::inputMethodQuery(Qt::InputMethodQuery query) const {
  // The text edit answers in the coordinates of its viewport, which lies lower than the editor's top by the
  // margin that centres the text down the cell; the input method places its candidates by the editor's.
  const QVariant answer = QTextEdit::inputMethodQuery(query);
  if (query != Qt::ImCursorRectangle && query != Qt::ImAnchorRectangle) return answer;
  return answer.toRectF().translated(viewport()->pos());
}

void CellEditor::focusOutEvent(QFocusEvent* event) {
  QTextEdit::focusOutEvent(event);
  // A popup menu over the editor, or a dialog of one of its commands, leaves the cell open.
  const bool dialogBeside = keptBeside_ && keptBeside_->isVisible();
  if (open_ && keptOpen_ == 0 && !dialogBeside && event->reason() != Qt::PopupFocusReason) Leave();
}

// A click inside the editor is the editor's alone. Passed on to the sheet under it, a right press would
// leave the cell, open it again and show the menu Text編集 once more besides the editor's own.
void CellEditor::mousePressEvent(QMouseEvent* event) {
  QTextEdit::mousePressEvent(event);
  event->accept();
}

void CellEditor::mouseReleaseEvent(QMouseEvent* event) {
  QTextEdit::mouseReleaseEvent(event);
  event->accept();
}

void CellEditor::mouseDoubleClickEvent(QMouseEvent* event) {
  QTextEdit::mouseDoubleClickEvent(event);
  event->accept();
}

void CellEditor::contextMenuEvent(QContextMenuEvent* event) {
  Q_EMIT MenuRequested(event->globalPos());
  event->accept();
}

}  // namespace tovami

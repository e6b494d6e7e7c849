/*
 * Edits the text, font and line spacing of one comment and writes them to the document on OK.
 * Loading settles whether a selected comment is updated or a new one inserted, and fills the
 * editor and working_, which holds the position and the starting values. Choosing a font or
 * opening a file changes only the editor. On OK the comment is looked up again by identity, the
 * editor's content is captured into a record, and that record is written in one workspace change.
 * If the comment has gone, nothing is written and the next OK inserts.
 */
#include "dialogs/texts/comment_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

#include "dialogs/texts/comment_files.h"
#include "engine/model/workspace.h"
#include "engine/text/rich_text_fonts.h"
#include "engine/text/text_metrics.h"
#include "formats/numbers.h"
#include "ui/input_composition.h"
#include "ui/keep_open_on_escape.h"
#include "ui/prompts.h"

namespace tovami {
namespace {

constexpr auto kUpdateCaption = u"コメント更新";
constexpr auto kInsertCaption = u"コメント挿入";
constexpr auto kUpdateButton = u"更新ＯＫ";
constexpr auto kInsertButton = u"挿入ＯＫ";
// Percent of the character height, for the first comment of a document, which has no earlier one
// to copy from.
constexpr int kFirstSpacing = 100;

// With 567 twips to the centimetre, 5670 twips show as 100.0mm.
QString Millimetres(float twips) { return FormatOneDecimal(twips * 10.0 / 567) + "mm"; }

// The font button's picture: a letter over a colour bar, drawn at the screen's pixel ratio.
QIcon FontIcon(qreal ratio) {
  // The pixmap is sized in device pixels, 48 by 48 at a ratio of 2, while the painter goes on in
  // 24 by 24 units because the ratio is set before it starts.
  QPixmap pixmap(QSize(24, 24) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  // A new pixmap holds undefined pixels until it is filled.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = QApplication::font();
  font.setBold(true);
  font.setPixelSize(17);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QRect(0, 0, 24, 20), Qt::AlignCenter, "A");
  painter.fillRect(QRectF(4, 19, 16, 3), QColor(0xC0, 0x20, 0x20));
  return QIcon(pixmap);
}

// Gives nothing for text that is no number or a value that does not fit the record's 16-bit field:
// 120.4 gives 120, 40000 gives nothing. Confirm then skips the assignment without a message.
std::optional<std::int16_t> SpacingOf(const QString& text) {
  const auto value = ParseNumber(text);
  if (!value) return std::nullopt;
  const int rounded = RoundHalfEven(*value);
  using Limits = std::numeric_limits<std::int16_t>;
  if (*value < Limits::min() - 0.5 || *value > Limits::max() + 0.5) return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

}  // namespace

CommentDialog::CommentDialog(Workspace& workspace, Prompts& prompts, QWidget* parent)
    : QDialog(parent), workspace_(workspace), prompts_(prompts) {
  setObjectName("FormF");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  KeepOpenOnEscape(*this);
  setModal(false);
  // Load fills the widgets that Build creates, so the order is fixed.
  Build();
  Load();
}

void CommentDialog::Build() {
  setAutoFillBackground(true);
  QPalette yellow = palette();
  yellow.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
  setPalette(yellow);

  const auto toolButton = [this](const char* name, const QString& tip, const QIcon& icon) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(false);
    return button;
  };
  open_ = toolButton("CmdOpen", "コメントを開く", style()->standardIcon(QStyle::SP_DialogOpenButton));
  save_ = toolButton("CmdSave", "コメントの保存", style()->standardIcon(QStyle::SP_DialogSaveButton));
  font_ = toolButton("CmdFont", "フォント", FontIcon(devicePixelRatioF()));

  auto* spacingLabel = new QLabel("行間：文字高の", this);
  spacingLabel->setObjectName("Label2");
  spacing_ = new QComboBox(this);
  spacing_->setObjectName("Cmb行間");
  spacing_->setEditable(true);
  // A typed percentage stays in the edit field only; Enter does not add it to the list.
  spacing_->setInsertPolicy(QComboBox::NoInsert);
  spacing_->setMinimumContentsLength(4);
  spacingLabel->setBuddy(spacing_);
  auto* percent = new QLabel("％", this);
  percent->setObjectName("Label3");

  editor_ = new QTextEdit(this);
  editor_->setObjectName("RTextBox1");
  editor_->setMinimumSize(420, 220);
  // Tab moves on to the spacing box instead of putting a tab character into the comment.
  editor_->setTabChangesFocus(true);
  // A composition ended by a click elsewhere reaches the comment once, whatever the input method repeats.
  InputComposition::Watch();

  const auto label = [this](const QString& name, const QString& text) {
    auto* created = new QLabel(text, this);
    created->setObjectName(name);
    return created;
  };
  x_ = label("TxtX", {});
  y_ = label("TxtY", {});
  size_ = label("TxtFont", {});
  for (QLabel* value : {x_, y_, size_}) {
    value->setFrameShape(QFrame::StyledPanel);
    value->setMinimumWidth(fontMetrics().horizontalAdvance("0000.0mm") + 8);
  }

  ok_ = new QPushButton(this);
  ok_->setObjectName("CmdOK");
  // Keeps Enter in the spacing box from pressing OK and writing the comment early.
  ok_->setAutoDefault(false);
  ok_->setAutoFillBackground(true);
  QPalette blue = ok_->palette();
  blue.setColor(QPalette::Button, QColor(0xC0, 0xC0, 0xFF));
  ok_->setPalette(blue);

  auto* top = new QHBoxLayout;
  top->addWidget(open_);
  top->addWidget(save_);
  top->addWidget(font_);
  top->addSpacing(16);
  top->addWidget(spacingLabel);
  top->addWidget(spacing_);
  top->addWidget(percent);
  top->addStretch();

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(label("Label1(0)", "X座標"));
  bottom->addWidget(x_);
  bottom->addSpacing(8);
  bottom->addWidget(label("Label1(1)", "Y座標"));
  bottom->addWidget(y_);
  bottom->addSpacing(8);
  bottom->addWidget(label("Label1(2)", "ﾌｫﾝﾄｻｲｽﾞ"));
  bottom->addWidget(size_);
  bottom->addStretch();
  bottom->addWidget(ok_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(editor_, 1);
  layout->addLayout(bottom);

  setTabOrder(editor_, spacing_);
  setTabOrder(spacing_, ok_);

  connect(open_, &QToolButton::clicked, this, &CommentDialog::OpenFile);
  connect(save_, &QToolButton::clicked, this, &CommentDialog::SaveFile);
  connect(font_, &QToolButton::clicked, this, &CommentDialog::ChooseFont);
  connect(ok_, &QPushButton::clicked, this, &CommentDialog::Confirm);
}

// An update starts from the selected comment. An insert takes over the look of the document's last
// comment without its text, or the cell font template at 100 percent when there is none.
void CommentDialog::Load() {
  for (int percent = 0; percent <= 200; percent += 10) spacing_->addItem(QString::number(percent));

  const Document& document = workspace_.Current();
  const Selection& selected = workspace_.Selected;
  // The selection's number is checked against the document before it is used to fetch a record.
  updating_ = selected.Kind == SelectionKind::Comment && document.Comments.Contains(selected.Index);
  if (updating_) {
    working_ = document.Comments(selected.Index);
    // The number may come to mean another comment while this modeless dialog is open, so Confirm
    // relies on the identity.
    comment_ = workspace_.IdOf(SelectionKind::Comment, selected.Index);
    LoadEditor(working_);
  } else {
    if (!document.Comments.IsEmpty()) {
      // Comments are numbered from one, so the count is also the last one's number.
      working_ = document.Comments(document.Comments.Count());
      working_.Text.clear();
    } else {
      working_ = CellFontTemplate();
      working_.LineSpacing = kFirstSpacing;
    }
    // Must precede LoadEditor, which aligns the text by this flag; a new comment starts
    // left-aligned even after a centred one.
    working_.Centred = false;
    LoadEditor(working_);
    const Frame frame = DrawingFrame(document.Header);
    // Zero counts as no press, and each axis is decided alone: a press of 1200 and 0 puts the
    // comment at 1200 across and at the frame's top.
    working_.Left = selected.PressX != 0 ? selected.PressX : frame.Left;
    working_.Top = selected.PressY != 0 ? selected.PressY : frame.Top;
  }
  ShowMode();
  x_->setText(Millimetres(working_.Left));
  y_->setText(Millimetres(working_.Top));
  size_->setText(QString::number(RoundHalfEven(working_.FontSize)) + "P");
  // Sets the text rather than a list entry, so a spacing between the steps of ten, such as 115, is
  // shown too.
  spacing_->setEditText(QString::number(working_.LineSpacing));
  editor_->setFocus();
}

// Called again when Confirm turns an update into an insert, so caption and button follow
// updating_.
void CommentDialog::ShowMode() {
  setWindowTitle(QString::fromUtf16(updating_ ? kUpdateCaption : kInsertCaption));
  ok_->setText(QString::fromUtf16(updating_ ? kUpdateButton : kInsertButton));
}

// The format a plain text file takes on when it is opened. A cursor reports the character before
// it, hence position 1; an empty document has no such position, so the format set for the next
// typing is used.
QTextCharFormat CommentDialog::EditorFormat() const {
  QTextCursor cursor(editor_->document());
  if (editor_->document()->isEmpty()) return editor_->currentCharFormat();
  cursor.setPosition(1);  // the format of the first character
  return cursor.charFormat();
}

void CommentDialog::LoadEditor(const TextRecord& record) {
  QTextDocument& document = *editor_->document();
  LoadComment(record, document);
  AlignAllText(document, record.Centred);
  QTextCursor start(&document);
  // The cursor goes first, because moving it resets the current format. Setting that format
  // afterwards makes typing into an empty comment start in the record's font.
  editor_->setTextCursor(start);
  editor_->setCurrentCharFormat(start.charFormat());
}

void CommentDialog::ChooseFont() {
  const QTextDocument& document = *editor_->document();
  const QFont font = DialogFontOfText(document);
  const auto chosen = prompts_.ChooseFont(this, {font, DialogColourOfText(document)});
  if (!chosen) return;

  QTextCharFormat whole;
  whole.setFontFamilies({chosen->Font.family()});
  // A font sized in pixels reports no point size; the size the font dialog started from is then
  // kept.
  whole.setFontPointSize(chosen->Font.pointSizeF() > 0 ? chosen->Font.pointSizeF() : font.pointSizeF());
  whole.setFontWeight(chosen->Font.bold() ? QFont::Bold : QFont::Normal);
  whole.setFontItalic(chosen->Font.italic());
  whole.setFontUnderline(chosen->Font.underline());
  whole.setFontStrikeOut(chosen->Font.strikeOut());
  whole.setForeground(chosen->Colour.isValid() ? chosen->Colour : QColor(Qt::black));
  // The choice applies to the whole text, whatever is selected. Characters, paragraph formats and
  // the format for the next typing are merged separately, as an empty paragraph or an empty
  // comment has no characters to carry the font.
  QTextCursor all(editor_->document());
  all.select(QTextCursor::Document);
  all.mergeCharFormat(whole);
  all.mergeBlockCharFormat(whole);
  editor_->mergeCurrentCharFormat(whole);
  // The default font follows, so text that names no family or size of its own falls back on the
  // chosen font, also when RichTextOf resolves it for saving.
  QFont base = editor_->document()->defaultFont();
  base.setFamilies({chosen->Font.family()});
  base.setPointSizeF(whole.fontPointSize());
  editor_->document()->setDefaultFont(base);
}

void CommentDialog::OpenFile() {
  QString& remembered = workspace_.Path(RememberedPath::CommentFile);
  const auto chosen = prompts_.OpenFileName(this, remembered, QString::fromUtf16(kCommentFileFilter));
  if (!chosen) return;
  // Writes through the reference into the workspace, before the file is read, so the path is
  // remembered even when loading fails.
  remembered = *chosen;
  // A file that cannot be read leaves the editor as it was, and says why.
  if (const auto loaded = LoadCommentFile(*chosen, *editor_->document(), EditorFormat()); !loaded) {
    prompts_.Tell(this, *chosen + "\n" + loaded.Error().Reason);
    return;
  }
  editor_->moveCursor(QTextCursor::Start);
}

void CommentDialog::SaveFile() {
  QString& remembered = workspace_.Path(RememberedPath::CommentFile);
  const auto chosen = prompts_.SaveFileName(this, remembered, QString::fromUtf16(kCommentFileFilter));
  if (!chosen) return;
  // The name is remembered as chosen, without the ".txt" that the target may add.
  remembered = *chosen;
  const CommentSaveTarget target = CommentSaveTargetFor(*chosen);
  // The file dialog asked about the name as chosen, not about the one with ".txt" added.
  if (target.Path != *chosen && QFile::exists(target.Path) &&
      prompts_.Ask(this, target.Path + " は既に存在します。上書きしますか?", Prompts::Choices::YesNo,
                   Prompts::Answer::No) != Prompts::Answer::Yes)
    return;
  if (const auto saved = SaveCommentFile(target, *editor_->document()); !saved)
    prompts_.Tell(this, target.Path + "\n" + saved.Error().Reason);
}

void CommentDialog::Confirm() {
  const std::optional<std::int16_t> spacing = SpacingOf(spacing_->currentText());
  int number = 0;
  if (updating_) {
    // Zero means that no comment has this identity any more.
    number = workspace_.NumberOf(SelectionKind::Comment, comment_);
    if (number == 0) {
      // Deleted or undone meanwhile: the text is kept, and may go onto the sheet as a new comment.
      updating_ = false;
      ShowMode();
      prompts_.Tell(this,
                    "編集していたコメントはもうありません。「挿入ＯＫ」で新しいコメントとして挿入できます。");
      return;
    }
  }
  // Text in several colours (from a file) cannot be one comment's colour: the comment keeps its own.
  TextRecord comment = updating_ ? workspace_.Current().Comments(number) : TextRecord{};
  // Only an insert takes its place from working_. An update starts from the record as it stands
  // now, so it does not go back to the position read at opening. After a lost update, working_
  // still holds the old comment's place, and the insert lands there.
  if (!updating_) {
    comment.Left = working_.Left;
    comment.Top = working_.Top;
  }
  const bool oneColour = CaptureComment(*editor_->document(), comment);
  if (spacing) comment.LineSpacing = *spacing;
  workspace_.Change("ｺﾒﾝﾄ変更", [&](Document& document) {
    if (updating_) {
      document.Comments(number) = comment;
    } else {
      // The new record must carry its own number, known only after Add. The capture by reference
      // also passes that number on to CommentWritten.
      number = document.Comments.Add(comment);
      document.Comments(number).Index = static_cast<std::int16_t>(number);
    }
  });
  if (!oneColour)
    prompts_.Tell(this, QStringLiteral("文字の色が一つではないため、コメントの色は元のままです。"));
  // Emitted after the change, so a receiver finds the comment stored under this number.
  Q_EMIT CommentWritten(number);
  if (QWidget* owner = parentWidget()) {
    owner->raise();
    owner->activateWindow();
  }
  close();
}

}  // namespace tovami

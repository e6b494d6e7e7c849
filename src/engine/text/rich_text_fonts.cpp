/*
 * Translates between text records and Qt's rich text documents: fonts, colours, line ends and
 * whole comments. LoadComment fills an editor from a record, and CaptureComment reads it back into
 * one font, one colour and plain text, since a record has room for no more. The smaller functions
 * serve these two and the font and colour choices of a dialog.
 */
#include "engine/text/rich_text_fonts.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

#include "engine/text/text_metrics.h"

namespace tovami {
namespace {

constexpr double kDialogFallbackSize = 10;

QColor ColourOfFormat(const QTextCharFormat& format) {
  const QBrush brush = format.foreground();
  // A format without a foreground brush has no colour of its own and is read as black.
  return brush.style() == Qt::NoBrush ? QColor(Qt::black) : brush.color();
}

QTextCursor WholeText(QTextDocument& document) {
  QTextCursor cursor(&document);
  cursor.select(QTextCursor::Document);
  return cursor;
}

}  // namespace

// Red sits in the lowest byte: 0xFF8000 is red 0, green 128, blue 255. RgbOf packs in the same
// order, so the two must change together.
QColor QColorOf(Rgb rgb) { return {rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF}; }

Rgb RgbOf(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}

QString RichTextOf(QStringView recordText) {
  QString text = recordText.toString();
  // The pair goes first; otherwise the lone-CR step would turn one CR LF into two line breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

QString RecordTextOf(const QTextDocument& document) {
  // The raw text keeps every character as typed (toPlainText would turn a no-break space into a space).
  QString text = document.toRawText();
  text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  // A line break within a paragraph is stored like a paragraph end, so it comes back from
  // RichTextOf and setPlainText as a new paragraph.
  text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
  return text;
}

QFont DialogFontOf(const TextRecord& record) {
  QFont font(record.FontName ? *record.FontName : *CellFontTemplate().FontName);
  // Qt accepts only point sizes above zero, so a record without one gets the sheet's size.
  font.setPointSizeF(record.FontSize > 0 ? record.FontSize : kSheetFontSize);
  font.setBold(record.Bold);
  font.setItalic(record.Italic);
  font.setStrikeOut(record.Strikethrough);
  font.setUnderline(record.Underline);
  return font;
}

void StoreFont(const QFont& font, const QColor& colour, TextRecord& record) {
  record.FontName = font.family();
  // Qt reports -1 for a font sized in pixels; the record then keeps its earlier size.
  if (font.pointSizeF() > 0) record.FontSize = static_cast<float>(font.pointSizeF());
  record.Bold = font.bold();
  record.Italic = font.italic();
  record.Strikethrough = font.strikeOut();
  record.Underline = font.underline();
  record.TextColour = RgbOf(colour);
}

QTextCharFormat CharFormatOf(const TextRecord& record, double pointSize) {
  QTextCharFormat format;
  // FontPropertiesAll writes out even the properties that are off, so merging this format also
  // clears bold or italic from text that had it.
  format.setFont(FontOf(record, pointSize), QTextCharFormat::FontPropertiesAll);
  format.setForeground(QColorOf(record.TextColour));
  return format;
}

void FormatAllText(QTextDocument& document, const QTextCharFormat& format) {
  document.setDefaultFont(format.font());
  QTextCursor cursor = WholeText(document);
  cursor.mergeCharFormat(format);
  // Paragraphs that are empty, or become so, type in their block's format.
  cursor.mergeBlockCharFormat(format);
}

void AlignAllText(QTextDocument& document, bool centred) {
  QTextBlockFormat block;
  block.setAlignment(centred ? Qt::AlignHCenter : Qt::AlignLeft);
  // Merging sets the alignment and leaves the paragraphs' other properties alone.
  WholeText(document).mergeBlockFormat(block);
}

QFont FontOfText(const QTextDocument& document) {
  QTextCursor cursor(const_cast<QTextDocument*>(&document));
  // The cursor's format is that of the character before it, so step over the first one.
  if (!document.isEmpty()) cursor.movePosition(QTextCursor::NextCharacter);
  // The first character speaks for the whole text, so mixed fonts reduce to that one. Properties
  // its format does not set are filled in from the default font.
  return cursor.charFormat().font().resolve(document.defaultFont());
}

std::optional<QColor> SingleColourOf(const QTextDocument& document) {
  std::optional<QColor> colour;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QColor here = ColourOfFormat(fragment.fragment().charFormat());
      // The first colour that differs ends the search: red text with one blue word gives no single
      // colour. Empty paragraphs have no fragments and do not count.
      if (colour && *colour != here) return std::nullopt;
      colour = here;
    }
  }
  // Without any fragment there is no text to ask, so the first paragraph's typing format supplies
  // the colour.
  if (!colour) return ColourOfFormat(document.begin().charFormat());
  return colour;
}

QFont DialogFontOfText(const QTextDocument& document) {
  QFont font = FontOfText(document);
  const double size = font.pointSizeF();
  if (!std::isfinite(size) || size <= 0) font.setPointSizeF(kDialogFallbackSize);
  return font;
}

QColor DialogColourOfText(const QTextDocument& document) {
  // Mixed colours show as black in the dialog, whereas CaptureComment keeps the record's colour.
  return SingleColourOf(document).value_or(QColor(Qt::black));
}

void LoadComment(const TextRecord& comment, QTextDocument& editor) {
  // The text goes in first because FormatAllText formats the content present when it runs.
  editor.setPlainText(RichTextOf(comment.Text));
  FormatAllText(editor, CharFormatOf(comment, comment.FontSize > 0 ? comment.FontSize : kSheetFontSize));
}

// Returns false when the text has several colours; the record is filled in all the same, with its
// previous TextColour.
bool CaptureComment(const QTextDocument& editor, TextRecord& comment) {
  const QFont font = FontOfText(editor);
  const std::optional<QColor> colour = SingleColourOf(editor);
  StoreFont(font, colour.value_or(QColorOf(comment.TextColour)), comment);
  comment.Text = RecordTextOf(editor);
  // Measuring reads the font and text back from the record, so both must be stored before this
  // step.
  const QSizeF extent = MeasureText(FontOf(comment, comment.FontSize), comment.Text);
  comment.Width = static_cast<float>(extent.width());
  comment.Height = static_cast<float>(extent.height());
  comment.Kind = QStringLiteral("C");
  comment.InUse = true;
  return colour.has_value();
}

// Left, Top and ItemNo are not copied, so the target keeps its own place and number. InUse is
// copied, so a source not in use marks the target the same way.
void CopyCommentContent(const TextRecord& source, TextRecord& target) {
  target.Width = source.Width;
  target.Height = source.Height;
  target.Text = source.Text;
  target.Kind = source.Kind;
  target.FontName = source.FontName;
  target.FontSize = source.FontSize;
  target.Bold = source.Bold;
  target.Italic = source.Italic;
  target.Strikethrough = source.Strikethrough;
  target.Underline = source.Underline;
  target.InUse = source.InUse;
  target.TextColour = source.TextColour;
}

}  // namespace tovami

/*
 * Converts comment text between the editor's document and files, with RichText as the form in
 * between for RTF. Loading goes by content first and by file ending second, and leaves the
 * document untouched until the file has been read and, for RTF, parsed. Saving goes by the file
 * name alone: plain text for ".txt", RTF otherwise.
 */
#include "dialogs/texts/comment_files.h"

#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "engine/text/text_metrics.h"
#include "formats/files.h"
#include "formats/shift_jis.h"

namespace tovami {
namespace {

// Tests single bits, since the value can carry other flags as well; whatever matches none counts
// as left.
RichTextAlignment AlignmentOf(Qt::Alignment alignment) {
  if (alignment & Qt::AlignHCenter) return RichTextAlignment::Centre;
  if (alignment & Qt::AlignRight) return RichTextAlignment::Right;
  if (alignment & Qt::AlignJustify) return RichTextAlignment::Justify;
  return RichTextAlignment::Left;
}

Qt::Alignment QtAlignmentOf(RichTextAlignment alignment) {
  switch (alignment) {
    case RichTextAlignment::Centre:
      return Qt::AlignHCenter;
    case RichTextAlignment::Right:
      return Qt::AlignRight;
    case RichTextAlignment::Justify:
      return Qt::AlignJustify;
    case RichTextAlignment::Left:
      break;
  }
  return Qt::AlignLeft;
}

// An empty font name or an invalid colour leaves the base's own in place; size, weight, slant and
// lines come from the style in every case.
QTextCharFormat FormatOf(const RichTextStyle& style, const QTextCharFormat& base) {
  QTextCharFormat format = base;
  if (!style.FontName.isEmpty()) format.setFontFamilies({style.FontName});
  format.setFontPointSize(style.PointSize);
  format.setFontWeight(style.Bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(style.Italic);
  format.setFontUnderline(style.Underline);
  format.setFontStrikeOut(style.Strikethrough);
  if (style.Colour.isValid()) format.setForeground(style.Colour);
  return format;
}

}  // namespace

// A path without a dot, such as "memo", becomes "memo.txt" and plain text, while "memo.rtf" stays
// as it is and is written as RTF.
CommentSaveTarget CommentSaveTargetFor(const QString& chosen) {
  CommentSaveTarget target{chosen, false};
  if (!chosen.contains(u'.')) target.Path += ".txt";
  target.PlainText = target.Path.endsWith(".txt", Qt::CaseSensitive);
  return target;
}

RichText RichTextOf(const QTextDocument& document) {
  RichText text;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    RichTextParagraph paragraph;
    paragraph.Alignment = AlignmentOf(block.blockFormat().alignment());
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextFragment piece = fragment.fragment();
      if (!piece.isValid()) continue;
      const QTextCharFormat format = piece.charFormat();
      // A fragment states only what was set on it; the document's default font supplies the rest.
      const QFont font = format.font().resolve(document.defaultFont());
      RichTextStyle style;
      style.FontName = font.family();
      // Pixel-sized fonts report a point size of -1, hence the fallback.
      style.PointSize = font.pointSizeF() > 0 ? font.pointSizeF() : document.defaultFont().pointSizeF();
      style.Bold = font.bold();
      style.Italic = font.italic();
      style.Underline = font.underline();
      style.Strikethrough = font.strikeOut();
      style.Colour =
          format.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : format.foreground().color();
      QString runText = piece.text();
      // A line break inside a paragraph becomes a space, so each block stays one paragraph.
      runText.replace(QChar::LineSeparator, u' ');
      paragraph.Runs.push_back({runText, style});
    }
    text.Paragraphs.push_back(std::move(paragraph));
  }
  if (text.Paragraphs.empty()) text.Paragraphs.emplace_back();
  return text;
}

void SetRichText(QTextDocument& document, const RichText& text, const QTextCharFormat& base) {
  document.clear();
  QTextCursor cursor(&document);
  bool first = true;
  for (const RichTextParagraph& paragraph : text.Paragraphs) {
    QTextBlockFormat block;
    block.setAlignment(QtAlignmentOf(paragraph.Alignment));
    const QTextCharFormat start =
        paragraph.Runs.empty() ? base : FormatOf(paragraph.Runs.front().Style, base);
    // A cleared document still has one block, which the first paragraph takes over. Inserting a
    // block for it too would leave an empty line at the top.
    if (first)
      cursor.setBlockFormat(block), cursor.setBlockCharFormat(start), cursor.setCharFormat(start);
    else
      cursor.insertBlock(block, start);
    first = false;
    for (const RichTextRun& run : paragraph.Runs) cursor.insertText(run.Text, FormatOf(run.Style, base));
  }
}

Result<> LoadCommentFile(const QString& path, QTextDocument& document, const QTextCharFormat& base) {
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return bytes.Error();
  // The content decides before the ending, so RTF stored under a ".txt" name still opens with its
  // formatting.
  if (LooksLikeRtf(*bytes)) {
    const auto text = ReadRtf(*bytes);
    if (!text) return text.Error();
    SetRichText(document, *text, base);
    return {};
  }
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix != "txt" && suffix != "csv") return Failure{"RTFのファイルではありません。"};
  // The plain text takes the editor's own format whole.
  document.clear();
  QTextCursor cursor(&document);
  cursor.setBlockCharFormat(base);
  // Each line feed in the inserted text starts a new paragraph, so every line of the file becomes
  // one.
  cursor.insertText(TextLines(DecodeUtf8OrShiftJis(*bytes)).join(u'\n'), base);
  return {};
}

Result<> SaveCommentFile(const CommentSaveTarget& target, const QTextDocument& document) {
  if (!target.PlainText) return WriteFileAtomically(target.Path, WriteRtf(RichTextOf(document)));
  const QString text = RichTextOf(document).PlainText("\r\n");
  // A single character that Shift_JIS lacks, an emoji for example, switches the whole file to
  // UTF-8. The byte order mark then tells readers which encoding it is.
  const QByteArray bytes = CharactersLackingInShiftJis(text).isEmpty()
                               ? EncodeShiftJis(text)
                               : QByteArray("\xEF\xBB\xBF") + text.toUtf8();
  return WriteFileAtomically(target.Path, bytes);
}

}  // namespace tovami

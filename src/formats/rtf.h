// Rich Text Format: the comment files that other word processors exchange with the comment editor.
//
// The reader keeps what a comment editor can show: paragraphs, their alignment, and runs of text with a font
// face, a size, bold, italic, underline, strikethrough and a colour. A list paragraph keeps the number or
// bullet that the writer gave it; a table's cells are separated by tabs and its rows are paragraphs.
// Everything else in a file (pictures, fields' instructions, style sheets, document information) is passed
// over, and so is whatever follows the document's closing brace.
//
// Text beyond ASCII arrives in three ways and all three are understood: as \uN escapes, and as \'xx bytes
// or raw bytes in the code page of the font (its \cpg, else its character set: Shift-JIS for 128), or of
// the document (\ansicpg) where the font names none. In a double-byte code page a lead byte takes the byte
// after it as its trail, even where that is a backslash or a brace.

#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

#include <vector>

#include "formats/result.h"

namespace tovami {

struct RichTextStyle {
  QString FontName;  // empty where the file names no face
  double PointSize = 12;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strikethrough = false;
  QColor Colour;  // invalid: the reader's automatic colour

  bool operator==(const RichTextStyle&) const = default;
};

struct RichTextRun {
  QString Text;  // no line breaks: those end a paragraph
  RichTextStyle Style;

  bool operator==(const RichTextRun&) const = default;
};

enum class RichTextAlignment { Left, Centre, Right, Justify };

struct RichTextParagraph {
  std::vector<RichTextRun> Runs;
  RichTextAlignment Alignment = RichTextAlignment::Left;

  bool operator==(const RichTextParagraph&) const = default;
};

// At least one paragraph, which may be empty.
struct RichText {
  std::vector<RichTextParagraph> Paragraphs;

  // The text alone, paragraphs joined by `lineEnd`.
  QString PlainText(const QString& lineEnd = "\r\n") const;

  bool operator==(const RichText&) const = default;
};

// Whether the bytes are an RTF file: they start with "{\rtf", after blanks.
bool LooksLikeRtf(QByteArrayView bytes);

// Fails with a short Japanese reason only for bytes that are not RTF at all; a damaged file gives what could
// be read of it.
Result<RichText> ReadRtf(QByteArrayView bytes);

// RTF that Word and LibreOffice read: every character beyond ASCII as \uN, followed by its Shift-JIS bytes
// for readers that know no Unicode; faces in a font table of character set 128.
QByteArray WriteRtf(const RichText& text);

}  // namespace tovami

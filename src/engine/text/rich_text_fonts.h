// Fonts, colours and texts between text records and rich text.
//
// A cell or comment record keeps its face, size in points at 100 %, four styles and one colour. A rich text
// (the cell editor, the comment editor) holds the same as character formats over all of its text, and the
// font dialog as a QFont and a colour. These functions move exactly those members and leave every other
// member of a record alone: position, size of the rectangle, numbers, Centred and LineSpacing stay, unless a
// function says otherwise.
//
// Records keep their lines separated by CR LF; a QTextDocument keeps paragraphs. Texts cross over with
// RichTextOf and RecordTextOf, which keep every other character as it is.

#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringView>
#include <QTextCharFormat>

#include <optional>

#include "engine/model/document.h"

class QTextDocument;

namespace tovami {

// Colours of records are 0x00BBGGRR.
QColor QColorOf(Rgb rgb);
Rgb RgbOf(const QColor& colour);

// The record's text as a rich text takes it, and back: CR LF, LF and CR are paragraph breaks.
QString RichTextOf(QStringView recordText);
QString RecordTextOf(const QTextDocument& document);

// The record's font as the font dialog starts from it: the face as the record names it, the size at 100 %
// and the four styles. A record that never had a font has the cell font's face.
QFont DialogFontOf(const TextRecord& record);

// Face, size, bold, italic, strikethrough, underline and the text colour into the record, as the font dialog
// or an editor's font gives them. A size of no use (0 or less) leaves the record's size.
void StoreFont(const QFont& font, const QColor& colour, TextRecord& record);

// The record's face and styles at `pointSize`, in its colour, as a character format.
QTextCharFormat CharFormatOf(const TextRecord& record, double pointSize);

// Gives all of the document's text, and what is typed into it later, `format`.
void FormatAllText(QTextDocument& document, const QTextCharFormat& format);
// Centres or left-aligns every paragraph.
void AlignAllText(QTextDocument& document, bool centred);

// The font that the text starts in, and its colour where all of the text has one colour.
QFont FontOfText(const QTextDocument& document);
std::optional<QColor> SingleColourOf(const QTextDocument& document);

// How the font dialog starts for a rich text: its font, at 10 points where the size is of no use, and its
// colour, black where the text has several.
QFont DialogFontOfText(const QTextDocument& document);
QColor DialogColourOfText(const QTextDocument& document);

// The comment into the editor: its text, all of it in the comment's font (at 100 %) and colour.
void LoadComment(const TextRecord& comment, QTextDocument& editor);

// The editor's comment into the record: Width and Height as measured in the editor's font, Text, Kind "C",
// the font, InUse, and the colour. Where the text has several colours the record keeps its own and the
// result is false, so that the caller can say so; everything else is still taken.
bool CaptureComment(const QTextDocument& editor, TextRecord& comment);

// What a pasted comment takes from the copied one: Width, Height, Text, Kind, the font, InUse and the
// colour. The target keeps its numbers, its place, Centred and LineSpacing.
void CopyCommentContent(const TextRecord& source, TextRecord& target);

}  // namespace tovami

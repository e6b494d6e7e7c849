// The files of the comment editor: RTF, which other word processors read and write, and plain text.
//
// A file is read as RTF whatever its ending; a .txt or .csv that is not RTF is read as plain text. Saving
// writes plain text for a name that ends in ".txt" and RTF for every other name.

#pragma once

#include <QColor>
#include <QString>
#include <QTextCharFormat>

#include "engine/model/document.h"
#include "formats/result.h"
#include "formats/rtf.h"

class QTextDocument;

namespace tovami {

inline constexpr auto kCommentFileFilter = u"テキスト (*.rtf *.txt *.csv)";

// The file that a save writes for the name `chosen`: ".txt" is added when the path holds no "." at all
// (its folders included), and plain text is written exactly when the name ends in ".txt", in that case.
struct CommentSaveTarget {
  QString Path;
  bool PlainText = false;
};
CommentSaveTarget CommentSaveTargetFor(const QString& chosen);

// The paragraphs and runs of `document`, and the other way round. A run without a face or a colour takes
// those of `base`.
RichText RichTextOf(const QTextDocument& document);
void SetRichText(QTextDocument& document, const RichText& text, const QTextCharFormat& base);

// Replaces the content of `document` with the file's; a plain text takes the format `base`. On failure the
// document is left as it was.
Result<> LoadCommentFile(const QString& path, QTextDocument& document, const QTextCharFormat& base);

// Plain text is Shift-JIS with CR LF; a text with characters that Shift-JIS lacks is written as UTF-8 with a
// byte-order mark instead, so that they are kept.
Result<> SaveCommentFile(const CommentSaveTarget& target, const QTextDocument& document);

}  // namespace tovami

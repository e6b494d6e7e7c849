// The document file (.kvz) and the undo snapshot, both in the file's binary layout.
//
// A document file holds the header, the boxes, eight cell records per box, the lines, the comments and the
// pictures in use with their pixels; its texts are Shift-JIS. A snapshot holds the same without pixels, with
// every picture record, deleted ones included, and keeps every character of its texts.

#pragma once

#include <QByteArray>
#include <QStringList>

#include "engine/model/document.h"
#include "formats/result.h"

namespace tovami {

enum class DocumentFileKind { Document, Snapshot };

// The document in the file's layout. Fails, before anything is produced, for a text or a picture too large
// for the format. A character that Shift-JIS lacks becomes "?" in a Document file: ask
// CharactersLackingInDocument first.
Result<QByteArray> EncodeDocument(const Document& document, DocumentFileKind kind);

// A whole document, or the reason why the bytes are not one. Bytes after the last section are ignored. The
// appended boxes and lines of the earlier layout are folded in. A snapshot's pictures come without bitmaps.
// Refused: a file cut short; a negative count or one the rest of the file cannot hold; a pattern count,
// cell count or box pattern outside its table; a number that is not finite or lies beyond ±1,000,000; a
// paper side not within 0 to 3 m; a zoom not within 1 % to 1000 % or showing the paper larger than 3 m; a
// negative font or pen, or one beyond 1,000 points or 100 pixels. Reserved members, unknown box shapes and
// pen styles, unlisted zooms and paper codes are kept as they are.
Result<Document> DecodeDocument(QByteArrayView bytes, DocumentFileKind kind);

// Each character of the document's texts that Shift-JIS lacks, once, in the order of first appearance.
QStringList CharactersLackingInDocument(const Document& document);

}  // namespace tovami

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
Result<Document> DecodeDocument(QByteArrayView bytes, DocumentFileKind kind);

// Each character of the document's texts that Shift-JIS lacks, once, in the order of first appearance.
QStringList CharactersLackingInDocument(const Document& document);

}  // namespace tovami

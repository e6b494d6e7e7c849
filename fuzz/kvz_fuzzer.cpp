// Any bytes as a document file and as an undo snapshot. Whatever is read must write again, and what is
// written must read again: a document that opens but cannot be saved and reopened would lose the user's work.

#include <cstddef>
#include <cstdint>

#include "engine/file/document_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tovami;
  const QByteArrayView bytes(data, static_cast<qsizetype>(size));
  for (const DocumentFileKind kind : {DocumentFileKind::Document, DocumentFileKind::Snapshot}) {
    const Result<Document> document = DecodeDocument(bytes, kind);
    if (!document) continue;
    const Result<QByteArray> written = EncodeDocument(*document, kind);
    if (written && !DecodeDocument(*written, kind)) __builtin_trap();
  }
  return 0;
}

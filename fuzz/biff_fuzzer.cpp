// Any bytes as the workbook stream of an Excel workbook, every sheet it lists read cell by cell; and the same
// bytes as a compound file, whose workbook stream is read likewise.

#include <cstddef>
#include <cstdint>

#include "reader/biff.h"
#include "reader/compound_file.h"

namespace {

void ReadWorkbook(const QByteArray& stream) {
  using namespace tovami;
  const Result<BiffWorkbook> book = BiffWorkbook::Parse(stream);
  if (!book) return;
  for (const BiffSheet& sheet : book->Sheets()) (void)book->ReadCells(sheet);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  ReadWorkbook(bytes);
  const tovami::Result<QByteArray> stream = tovami::ReadCompoundFileStream(bytes, {"Workbook", "Book"});
  if (stream) ReadWorkbook(*stream);
  return 0;
}

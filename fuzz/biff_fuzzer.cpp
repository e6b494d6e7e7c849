// Any bytes as the workbook stream of an Excel workbook, every sheet it lists read cell by cell.

#include <cstddef>
#include <cstdint>

#include "reader/biff.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tovami;
  const Result<BiffWorkbook> book =
      BiffWorkbook::Parse(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  if (!book) return 0;
  for (const BiffSheet& sheet : book->Sheets()) (void)book->ReadCells(sheet);
  return 0;
}

// Any bytes as a comment file in Rich Text Format. What is read must write again as RTF that reads again.

#include <cstddef>
#include <cstdint>

#include "formats/rtf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tovami;
  const Result<RichText> text = ReadRtf(QByteArrayView(data, static_cast<qsizetype>(size)));
  if (text && !ReadRtf(WriteRtf(*text))) __builtin_trap();
  return 0;
}

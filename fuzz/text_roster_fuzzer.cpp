// Any bytes as a comma or tab separated roster, in whatever encoding the reader takes them for.

#include <cstddef>
#include <cstdint>

#include "formats/roster_values.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(data, static_cast<qsizetype>(size));
  (void)tovami::ParseTextRoster(bytes, QStringLiteral("名簿"));
  return 0;
}

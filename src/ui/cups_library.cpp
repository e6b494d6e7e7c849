#include "ui/cups_library.h"

#include <optional>

#include "formats/loaded_library.h"

namespace tovami {

const CupsLibrary* Cups() {
  // Trivially destructible, so that a query still running on its own thread at exit finds it intact.
  static const std::optional<CupsLibrary> table = LoadLibraryTable<CupsLibrary>("libcups.so.2");
  return table ? &*table : nullptr;
}

}  // namespace tovami

#include "ui/cups_library.h"

#include <dlfcn.h>

#include <optional>

namespace tovami {
namespace {

// dlopen rather than QLibrary: the paper of a new document is asked for on a thread of its own before the
// application object exists, and Qt takes the thread that makes its first QObject for the main thread.
std::optional<CupsLibrary> Load() {
  // Never closed: the library stays for the rest of the run, as a linked one would.
  void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return std::nullopt;
  CupsLibrary table;
  bool complete = true;
#define TOVAMI_CUPS_RESOLVE(name)                                             \
  table.name = reinterpret_cast<decltype(table.name)>(dlsym(library, #name)); \
  complete = complete && table.name != nullptr;
  TOVAMI_CUPS_FUNCTIONS(TOVAMI_CUPS_RESOLVE)
#undef TOVAMI_CUPS_RESOLVE
  if (!complete) return std::nullopt;
  return table;
}

}  // namespace

const CupsLibrary* Cups() {
  // Trivially destructible, so that a query still running on its own thread at exit finds it intact.
  static const std::optional<CupsLibrary> table = Load();
  return table ? &*table : nullptr;
}

}  // namespace tovami

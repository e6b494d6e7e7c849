// Libraries that the program loads when it first uses them rather than when it starts: linked, each would
// bring its own dependencies and constructors into every start, while most runs never print, import a roster
// or build a Word document.
//
// A library's functions are a table, a struct with one pointer per function, each named after its function
// and typed from the library's header, so that the compiler checks every call as before. The struct lists
// them once more for the loader:
//
//   template <typename Visit>
//   void ForEachFunction(Visit visit) { visit("cupsGetDests2", cupsGetDests2); … }
//
// which an X-macro of the names writes for it.

#pragma once

#include <dlfcn.h>

#include <optional>
#include <type_traits>

namespace tovami {

// The table of the library `file` ("libcups.so.2"), or nothing when it cannot be loaded or lacks one of the
// functions. The library is never closed: it stays for the rest of the run, as a linked one would. Loaded
// with dlopen rather than QLibrary, a QObject: Qt takes the thread that makes its first QObject for the main
// thread, and a table may be loaded on another thread before the application exists.
template <typename Table>
std::optional<Table> LoadLibraryTable(const char* file) {
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return std::nullopt;
  Table table;
  bool complete = true;
  table.ForEachFunction([&](const char* name, auto& function) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
    complete = complete && function != nullptr;
  });
  if (!complete) return std::nullopt;
  return table;
}

}  // namespace tovami

// libcups, loaded when it is first used rather than when the program starts.
//
// Linked, libcups would bring some twenty libraries (TLS, Kerberos, service discovery) and their
// constructors into every start, while most runs never print. The printing and the paper of a new document
// call CUPS through this table instead. Its headers still describe the functions, so the compiler checks
// every call as before.

#pragma once

#include <cups/cups.h>
#include <cups/ppd.h>

namespace tovami {

// The functions of libcups that the program calls, each under its own name.
#define TOVAMI_CUPS_FUNCTIONS(X) \
  X(cupsAddOption)               \
  X(cupsCancelJob2)              \
  X(cupsCopyDestInfo)            \
  X(cupsDoRequest)               \
  X(cupsEncodeOptions2)          \
  X(cupsFindDestDefault)         \
  X(cupsFreeDestInfo)            \
  X(cupsFreeDests)               \
  X(cupsFreeOptions)             \
  X(cupsGetDestMediaDefault)     \
  X(cupsGetDests2)               \
  X(cupsGetNamedDest)            \
  X(cupsGetOption)               \
  X(cupsGetPPD)                  \
  X(cupsGetResponse)             \
  X(cupsLastError)               \
  X(cupsLastErrorString)         \
  X(cupsSendRequest)             \
  X(cupsSetServer)               \
  X(cupsUser)                    \
  X(cupsWriteRequestData)        \
  X(httpAssembleURIf)            \
  X(ippAddBoolean)               \
  X(ippAddInteger)               \
  X(ippAddString)                \
  X(ippDelete)                   \
  X(ippFindAttribute)            \
  X(ippGetInteger)               \
  X(ippGetString)                \
  X(ippNewRequest)               \
  X(ippPort)                     \
  X(ippSetString)                \
  X(ppdClose)                    \
  X(ppdFindMarkedChoice)         \
  X(ppdFindOption)               \
  X(ppdMarkDefaults)             \
  X(ppdMarkOption)               \
  X(ppdOpenFile)                 \
  X(ppdPageSize)                 \
  X(pwgMediaForLegacy)           \
  X(pwgMediaForPPD)              \
  X(pwgMediaForPWG)

// The driver's labels of papers and trays are found only in its PPD, whose functions CUPS marks as
// deprecated in favour of IPP attributes that carry keywords alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
struct CupsLibrary {
// A member's name, which takes no parentheses.
#define TOVAMI_CUPS_POINTER(name) decltype(&::name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
  TOVAMI_CUPS_FUNCTIONS(TOVAMI_CUPS_POINTER)
#undef TOVAMI_CUPS_POINTER

  // For LoadLibraryTable (formats/loaded_library.h).
  template <typename Visit>
  void ForEachFunction(Visit visit) {
#define TOVAMI_CUPS_VISIT(name) visit(#name, name);
    TOVAMI_CUPS_FUNCTIONS(TOVAMI_CUPS_VISIT)
#undef TOVAMI_CUPS_VISIT
  }
};
#pragma GCC diagnostic pop

// The table, or nullptr when libcups.so.2 cannot be loaded or lacks one of the functions; then there is
// no printer. The first call loads the library and blocks every other caller until it is done; the later
// ones only look. Safe on any thread, even before the application object exists.
const CupsLibrary* Cups();

}  // namespace tovami

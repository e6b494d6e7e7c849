/*
 * Diverts addresses of the chosen schemes into a list for as long as the object lives.
 */
#include "support/opened_addresses.h"

#include <QDesktopServices>

namespace tovami {

OpenedAddresses::OpenedAddresses(const QStringList& schemes) : schemes_(schemes) {
  // Qt finds the slot by this name, so renaming Open means changing the string too.
  for (const QString& scheme : schemes_) QDesktopServices::setUrlHandler(scheme, this, "Open");
}

OpenedAddresses::~OpenedAddresses() {
  for (const QString& scheme : schemes_) QDesktopServices::unsetUrlHandler(scheme);
}

void OpenedAddresses::Open(const QUrl& address) { Opened << address; }

}  // namespace tovami

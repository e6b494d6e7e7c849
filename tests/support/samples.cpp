/*
 * Builds sample paths and reads files, giving an empty value for an unset folder or failed read.
 */
#include "support/samples.h"

#include "formats/files.h"

namespace tovami {

// TOVAMI_TEST_DATA must be a string literal, as it is joined to the slash at compile time.
QString SamplePath(const QString& name) { return TOVAMI_TEST_DATA "/" + name; }

QString ExtraSamplePath(const QString& name) {
  const QString folder = qEnvironmentVariable("TOVAMI_EXTRA_SAMPLES");
  return folder.isEmpty() ? QString() : folder + '/' + name;
}

QByteArray FileBytes(const QString& path) {
  const auto bytes = ReadWholeFile(path);
  return bytes ? *bytes : QByteArray();
}

}  // namespace tovami

#pragma once

#include <QByteArray>
#include <QString>

#include "support/printers.h"

namespace tovami {

// A file below tests/data: SamplePath("documents/class-25.kvz").
QString SamplePath(const QString& name);

// A file in the folder that TOVAMI_EXTRA_SAMPLES names. Empty without that variable; the test then skips.
QString ExtraSamplePath(const QString& name);

// Empty where the file cannot be read.
QByteArray FileBytes(const QString& path);

}  // namespace tovami

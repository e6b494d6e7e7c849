// Reading and writing files so that every failure has a reason and no file is left half written.

#pragma once

#include <QByteArray>
#include <QFile>

#include <functional>

#include "formats/result.h"

namespace tovami {

// Opens a regular file for reading. Folders, pipes and devices are refused, since reading them may never end.
Result<> OpenForReading(QFile& file);

// Reads a regular file whole, refusing what OpenForReading refuses. It makes no QObject, so that it may run
// on any thread before the application exists.
Result<QByteArray> ReadWholeFile(const QString& path);

// Replaces the file at `path` with what `write` produces, or leaves it as it was. `write` returns false as
// soon as the device refuses something.
Result<> WriteFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write);
Result<> WriteFileAtomically(const QString& path, QByteArrayView bytes);

}  // namespace tovami

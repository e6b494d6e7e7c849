// Excel 97 to 2003 workbooks encrypted with RC4. Excel encrypts a workbook that is only protected against
// changes with its built-in password "VelvetSweatshop" and opens it without asking; those are decrypted
// here. A workbook that needs a password of its own is refused.

#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include "formats/result.h"

namespace tovami {

// The workbook stream with its records decrypted, `filePass` the data of its FILEPASS record.
Result<QByteArray> DecryptWorkbookStream(const QByteArray& stream, QByteArrayView filePass);

}  // namespace tovami

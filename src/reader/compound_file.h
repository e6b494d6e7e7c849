// A forgiving reader of the compound files that hold Excel 5 to 2003 workbooks, for the files libgsf refuses:
// counts in the header that disagree with the file, chains cut short. It takes what the file holds.

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include "formats/result.h"

namespace tovami {

// The first stream of the root storage named as one of `names`, compared without regard to case.
Result<QByteArray> ReadCompoundFileStream(QByteArrayView file, const QStringList& names);

}  // namespace tovami

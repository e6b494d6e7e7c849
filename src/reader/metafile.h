// Drawing Windows metafiles into pictures, inside the reader program only, so that the main program never
// loads the metafile libraries and a damaged file costs at most this process.

#pragma once

#include <QByteArray>
#include <QImage>

#include "formats/result.h"

namespace tovami {

// The largest side of a drawn metafile, in pixels: a header that claims more is drawn at this size.
inline constexpr int kLargestMetafileSide = 4000;

// A device-independent bitmap as metafiles hold it: a BMP file without its file header. Null if unreadable.
QImage DibImage(const QByteArray& dib);

// WMF, placeable or not: its native size at 96 dots per inch, texts in their fonts' character sets, a
// double-byte character rejoined where the file splits it into single bytes.
Result<QImage> DrawWmf(const QByteArray& bytes);

// EMF: its native size from the header's frame (0.01 mm) at 96 dots per inch. Pattern brushes are filled
// with their pattern's mean colour.
Result<QImage> DrawEmf(const QByteArray& bytes);

// Either kind, told apart by the bytes; white where the metafile draws nothing.
Result<QImage> DrawMetafile(const QByteArray& bytes);

}  // namespace tovami

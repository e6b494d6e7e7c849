// The pixels of a picture as a document file stores them: 32-bit colours with red in the lowest byte and the
// top byte 0, row by row from the top, with no padding.

#pragma once

#include <QByteArray>
#include <QImage>

namespace tovami {

inline constexpr qsizetype kPixelBytes = 4;

// The picture as opaque 32-bit pixels, ready for WritePixelBlock. Transparent parts are laid on white, as
// they show on the paper.
QImage OpaquePixels(const QImage& image);

// Fills the block of `opaque`, which OpaquePixels gave; `block` has room for width × height pixels.
void WritePixelBlock(const QImage& opaque, char* block);

// The opaque picture of `width` × `height` pixels in `block`, whose top bytes are ignored. Null when the
// memory for it cannot be had.
QImage ReadPixelBlock(QByteArrayView block, int width, int height);

}  // namespace tovami

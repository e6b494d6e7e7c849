// Reading pictures from files and from the clipboard's data.
//
// GIF, BMP, ICO and JPEG are read here (an ICO by its largest frame, a JPEG turned upright by its
// orientation). WMF and EMF are drawn by the reader program in a process of its own, with a time and a memory
// limit, so that a damaged or hostile metafile costs a message and never the open document. Every picture
// comes out opaque, flattened onto white, so that what is shown is what is saved.

#pragma once

#include <QImage>
#include <QString>

#include "formats/reader_program.h"
#include "formats/result.h"

class QMimeData;

namespace tovami {

// Whether `path` ends in one of the picture endings, in any letter case.
bool IsPictureFileName(const QString& path);

// The picture in file `path`; the failure says why in a short Japanese sentence.
Result<QImage> ReadPictureFile(const QString& path, const ReaderLimits& limits = {});

// A WMF or EMF drawn by the reader program.
Result<QImage> DrawMetafileBytes(const QByteArray& bytes, const ReaderLimits& limits = {});

// Whether the clipboard's data holds a picture: an image, or a metafile under one of its MIME types.
bool HasPicture(const QMimeData& data);
// The clipboard's picture: its image, else a metafile drawn by the reader program.
Result<QImage> PictureFromMimeData(const QMimeData& data, const ReaderLimits& limits = {});

}  // namespace tovami

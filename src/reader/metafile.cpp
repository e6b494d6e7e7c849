#include "reader/metafile.h"

#include <QtEndian>

namespace tovami {
namespace {

bool IsEmf(const QByteArray& bytes) {
  // The header record (type 1) carries the signature " EMF" at offset 40.
  return bytes.size() >= 88 && qFromLittleEndian<quint32>(bytes.constData()) == 1 &&
         bytes.mid(40, 4) == QByteArray(" EMF");
}

bool IsWmf(const QByteArray& bytes) {
  if (bytes.size() < 18) return false;
  if (qFromLittleEndian<quint32>(bytes.constData()) == 0x9AC6CDD7U) return true;  // placeable header
  const auto type = qFromLittleEndian<quint16>(bytes.constData());
  const auto headerWords = qFromLittleEndian<quint16>(bytes.constData() + 2);
  return (type == 1 || type == 2) && headerWords == 9;
}

// The EMF that a WMF carries in its comment records, as Office writes beside the WMF's own rougher drawing;
// empty when the WMF holds none or only a part of one.
QByteArray EmbeddedEmf(const QByteArray& bytes) {
  constexpr quint16 kEscape = 0x0626;
  constexpr quint16 kComment = 0x000F;
  constexpr quint32 kIdentifier = 0x43464D57;  // "WMFC"
  constexpr qsizetype kChunkHeader = 34;       // from the identifier to the chunk's bytes
  qsizetype at = qFromLittleEndian<quint32>(bytes.constData()) == 0x9AC6CDD7U ? 22 : 0;
  if (at + 18 > bytes.size()) return {};
  at += qsizetype{qFromLittleEndian<quint16>(bytes.constData() + at + 2)} * 2;
  QByteArray emf;
  quint32 total = 0;
  while (at + 6 <= bytes.size()) {
    const qint64 size = qint64{qFromLittleEndian<quint32>(bytes.constData() + at)} * 2;
    const auto function = qFromLittleEndian<quint16>(bytes.constData() + at + 4);
    if (size < 6 || size > bytes.size() - at || function == 0) break;
    const char* record = bytes.constData() + at + 6;
    if (function == kEscape && size >= 6 + 4 + kChunkHeader &&
        qFromLittleEndian<quint16>(record) == kComment &&
        qFromLittleEndian<quint32>(record + 4) == kIdentifier &&
        qFromLittleEndian<quint32>(record + 8) == 1) {
      const char* comment = record + 4;
      const quint32 chunk = qFromLittleEndian<quint32>(comment + 22);
      total = qFromLittleEndian<quint32>(comment + 30);
      if (chunk > size - 6 - 4 - kChunkHeader || total > static_cast<quint32>(bytes.size())) return {};
      emf.append(comment + kChunkHeader, chunk);
    }
    at += size;
  }
  if (emf.isEmpty() || static_cast<quint32>(emf.size()) != total || !IsEmf(emf)) return {};
  return emf;
}

}  // namespace

QImage DibImage(const QByteArray& dib) {
  if (dib.size() < 40) return {};
  const char* info = dib.constData();
  const auto headerSize = qFromLittleEndian<quint32>(info);
  const auto bitCount = qFromLittleEndian<quint16>(info + 14);
  auto colours = qFromLittleEndian<quint32>(info + 32);
  if (colours == 0 && bitCount <= 8) colours = 1U << bitCount;
  if (headerSize > static_cast<quint32>(dib.size()) || colours > 256) return {};
  const quint32 offset = 14 + headerSize + colours * 4;
  QByteArray file("BM");
  file.resize(14);
  qToLittleEndian<quint32>(static_cast<quint32>(14 + dib.size()), file.data() + 2);
  qToLittleEndian<quint32>(0, file.data() + 6);
  qToLittleEndian<quint32>(offset, file.data() + 10);
  file.append(dib);
  QImage image;
  if (!image.loadFromData(file, "BMP")) return {};
  return image;
}

Result<QImage> DrawMetafile(const QByteArray& bytes) {
  if (IsEmf(bytes)) return DrawEmf(bytes);
  if (IsWmf(bytes)) {
    // The embedded EMF is the picture as its writer meant it; the WMF's own records stand in for it only
    // where it cannot be drawn.
    if (const QByteArray emf = EmbeddedEmf(bytes); !emf.isEmpty())
      if (Result<QImage> drawn = DrawEmf(emf)) return drawn;
    return DrawWmf(bytes);
  }
  return Failure{"メタファイルではありません。"};
}

}  // namespace tovami

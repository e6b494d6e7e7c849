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

}  // namespace

Result<QImage> DrawMetafile(const QByteArray& bytes) {
  if (IsEmf(bytes)) return DrawEmf(bytes);
  if (IsWmf(bytes)) return DrawWmf(bytes);
  return Failure{"メタファイルではありません。"};
}

}  // namespace tovami

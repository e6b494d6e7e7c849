/*
 * Pulls one named stream out of a compound file by following chains of sectors through the
 * allocation table. ReadHeader has to succeed first: it sets the sector size and collects the
 * table that Chain follows. Stream then reads the directory as a chain, looks for the name, and
 * gathers the bytes either from full sectors or, for small streams, from the 64-byte sectors of
 * the mini stream. Each chain walk remembers the sectors it has seen, so a loop in a damaged file
 * ends it.
 */
#include "reader/compound_file.h"

#include <QSet>
#include <QtEndian>

#include <algorithm>

namespace tovami {
namespace {

constexpr quint32 kLastSector = 0xFFFFFFFA;  // numbers above this one mark ends and special sectors
constexpr qsizetype kEntrySize = 128;

const Failure kDamaged{"ファイルが壊れています。"};

// Past the end it gives 0xFFFFFFFF, which is above kLastSector, so a chain whose link cannot be
// read simply ends.
quint32 Long(QByteArrayView data, qsizetype at) {
  return at >= 0 && at + 4 <= data.size() ? qFromLittleEndian<quint32>(data.data() + at) : 0xFFFFFFFF;
}

// Holds a view of the file, whose bytes must outlive the object.
class CompoundFile {
 public:
  explicit CompoundFile(QByteArrayView file) : file_(file) {}

  bool ReadHeader() {
    // The size check covers the fixed header fields read below, the last of which ends at byte
    // 512.
    if (file_.size() < 512 || !file_.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return false;
    const quint16 shift = qFromLittleEndian<quint16>(file_.data() + 30);
    const quint16 miniShift = qFromLittleEndian<quint16>(file_.data() + 32);
    // Shifts of 9 and 12 mean sectors of 512 and 4096 bytes.
    if (shift != 9 && shift != 12) return false;
    // Stream counts on mini sectors of 64 bytes, which is a shift of 6.
    if (miniShift != 6) return false;
    sectorSize_ = qsizetype{1} << shift;
    directoryStart_ = Long(file_, 48);
    cutoff_ = Long(file_, 56);
    miniFatStart_ = Long(file_, 60);
    // The sectors of the allocation table: 109 in the header, the rest in a chain of their own.
    QList<quint32> fatSectors;
    // Unused slots hold special numbers above kLastSector, which the loop over fatSectors passes
    // over.
    for (int i = 0; i < 109; ++i) fatSectors << Long(file_, 76 + 4 * i);
    quint32 more = Long(file_, 68);
    QSet<quint32> seen;
    while (more <= kLastSector && !seen.contains(more) && SectorAt(more) >= 0) {
      seen.insert(more);
      const qsizetype at = SectorAt(more);
      // The last 4 bytes of each such sector link to the next one: at 512 bytes there are 127
      // table sectors and the link at offset 508.
      const qsizetype count = sectorSize_ / 4 - 1;
      for (qsizetype i = 0; i < count; ++i) fatSectors << Long(file_, at + 4 * i);
      more = Long(file_, at + 4 * count);
    }
    for (const quint32 sector : fatSectors) {
      const qsizetype at = SectorAt(sector);
      if (sector > kLastSector || at < 0) continue;
      // The entry at index n of fat_ is the sector that follows sector n in its chain.
      for (qsizetype i = 0; i < sectorSize_ / 4; ++i) fat_ << Long(file_, at + 4 * i);
    }
    return !fat_.isEmpty();
  }

  // The bytes of a chain of sectors, up to `size` bytes; a chain that ends early or runs back into
  // itself gives what it held until then.
  QByteArray Chain(quint32 start, qint64 size) const {
    QByteArray bytes;
    QSet<quint32> seen;
    // A sector number beyond the table gets 0xFFFFFFFE as its successor, which ends the loop.
    for (quint32 sector = start; sector <= kLastSector && !seen.contains(sector) && bytes.size() < size;
         sector = sector < fat_.size() ? fat_[sector] : 0xFFFFFFFE) {
      seen.insert(sector);
      const qsizetype at = SectorAt(sector);
      if (at < 0) break;
      // The file may stop within its last sector; what is left of it is taken.
      bytes += file_.sliced(at, qMin(sectorSize_, file_.size() - at));
    }
    // Sectors are added whole: 700 bytes from 512-byte sectors gather 1024 and are then cut.
    if (bytes.size() > size) bytes.truncate(static_cast<qsizetype>(size));
    return bytes;
  }

  // The names are in order of preference, since the outer loop runs over them: an earlier name
  // wins even if a later one stands first in the directory. The entries are read as a flat array,
  // without following the directory's tree.
  Result<QByteArray> Stream(const QStringList& names) const {
    // The directory's size is not read from the header, so its chain is followed to its end, with
    // 64 MiB as the upper limit.
    const QByteArray directory = Chain(directoryStart_, qint64{1} << 26);
    if (directory.size() < kEntrySize) return kDamaged;
    for (const QString& wanted : names) {
      for (qsizetype at = 0; at + kEntrySize <= directory.size(); at += kEntrySize) {
        const QByteArrayView entry = QByteArrayView(directory).sliced(at, kEntrySize);
        if (entry[66] != 2) continue;  // a stream
        const quint16 nameBytes = qFromLittleEndian<quint16>(entry.data() + 64);
        // The stored length is in bytes and includes the closing null: "Workbook" has 18, and 18 /
        // 2 - 1 is 8. The clamp keeps a wrong length within the 64-byte name field.
        const qsizetype length = std::clamp<qsizetype>(qsizetype{nameBytes} / 2 - 1, 0, 31);
        const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(entry.data()), length);
        if (name.compare(wanted, Qt::CaseInsensitive) != 0) continue;
        const quint32 start = Long(entry, 116);
        const qint64 size = Long(entry, 120);
        // A stream whose chain ends before its size, or runs into itself, is damaged beyond reading.
        if (size >= cutoff_) {
          QByteArray bytes = Chain(start, size);
          if (bytes.size() < size) return kDamaged;
          return bytes;
        }
        // A small stream lives in the root's mini stream, by the mini allocation table.
        const QByteArrayView root = QByteArrayView(directory).sliced(0, kEntrySize);
        // The root is the directory's first entry, and its start and size describe the mini
        // stream, itself a chain of normal sectors.
        const QByteArray mini = Chain(Long(root, 116), Long(root, 120));
        const QByteArray miniFat = Chain(miniFatStart_, qint64{1} << 26);
        QByteArray bytes;
        QSet<quint32> seen;
        for (quint32 sector = start; sector <= kLastSector && !seen.contains(sector) && bytes.size() < size;
             sector = Long(miniFat, qsizetype{4} * sector)) {
          seen.insert(sector);
          // Mini sectors count from the start of the mini stream with no header before them:
          // number 3 is bytes 192 to 255.
          const qsizetype from = qsizetype{64} * sector;
          if (from + 64 > mini.size()) break;
          bytes += QByteArrayView(mini).sliced(from, 64);
        }
        // An empty stream passes this check and comes back as empty bytes, not as a failure.
        if (bytes.size() < size) return kDamaged;
        bytes.truncate(static_cast<qsizetype>(size));
        return bytes;
      }
    }
    return Failure{"ブックのシートが見つかりません。"};
  }

 private:
  QByteArrayView file_;
  qsizetype sectorSize_ = 512;
  quint32 directoryStart_ = 0;
  quint32 cutoff_ = 4096;
  quint32 miniFatStart_ = 0;
  QList<quint32> fat_;

  qsizetype SectorAt(quint32 sector) const {
    // The header takes the place of one sector, hence the + 1: with 512-byte sectors, sector 0
    // starts at 512 and sector 1 at 1024. A sector counts as present if at least its first byte is
    // in the file.
    const qsizetype at = (qsizetype{sector} + 1) * sectorSize_;
    return sector <= kLastSector && at + 1 <= file_.size() ? at : -1;
  }
};

}  // namespace

// The result is a copy of the stream's bytes, so it does not depend on `file` afterwards. A failed
// header check is reported as a wrong format, not as damage.
Result<QByteArray> ReadCompoundFileStream(QByteArrayView file, const QStringList& names) {
  CompoundFile compound(file);
  if (!compound.ReadHeader())
    return Failure{"Excel 97-2003 または Excel 5.0/95 形式のブックではありません。"};
  return compound.Stream(names);
}

}  // namespace tovami

#include "formats/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>

#include <cerrno>

namespace tovami {
namespace {

// No text file or picture that the program takes comes near this.
constexpr qint64 kLargestWholeFile = qint64{1} << 30;

Failure SystemFailure(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return {"ファイルまたはフォルダがありません。"};
    case EACCES:
    case EPERM:
      return {"アクセスが許可されていません。"};
    case EROFS:
      return {"書き込みのできないディスクです。"};
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return {"ディスクの空き容量が足りません。"};
    case ENAMETOOLONG:
      return {"ファイル名が長すぎます。"};
    default:
      return {"ディスクの読み書きに失敗しました。"};
  }
}

Result<> CheckRegularFile(const QString& path) {
  struct stat status {};
  if (stat(QFile::encodeName(path).constData(), &status) != 0) return SystemFailure(errno);
  if (!S_ISREG(status.st_mode)) return Failure{"通常のファイルではありません。"};
  return {};
}

}  // namespace

Result<> OpenForReading(QFile& file) {
  if (auto regular = CheckRegularFile(file.fileName()); !regular) return regular;
  if (!file.open(QIODevice::ReadOnly)) return SystemFailure(errno);
  return {};
}

Result<QByteArray> ReadWholeFile(const QString& path) {
  // Without a QFile, which is a QObject: the program reads its first document before the application exists.
  // Opened without waiting, which a pipe would make it do, and then refused unless it is a regular file.
  const int file = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (file < 0) return SystemFailure(errno);
  const auto closing = qScopeGuard([file] { close(file); });
  struct stat status {};
  if (fstat(file, &status) != 0) return SystemFailure(errno);
  if (!S_ISREG(status.st_mode)) return Failure{"通常のファイルではありません。"};
  if (status.st_size > kLargestWholeFile) return Failure{"ファイルが大きすぎます。"};

  // Read to its end, which may differ from the size it had a moment ago.
  QByteArray bytes(static_cast<qsizetype>(status.st_size) + 1, Qt::Uninitialized);
  qsizetype filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (bytes.size() > kLargestWholeFile) return Failure{"ファイルが大きすぎます。"};
      bytes.resize(bytes.size() * 2);
    }
    const ssize_t got = read(file, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return SystemFailure(errno);
    if (got == 0) break;
    filled += got;
  }
  bytes.truncate(filled);
  return bytes;
}

Result<> WriteFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write) {
  if (QFileInfo::exists(path)) {
    if (auto regular = CheckRegularFile(path); !regular) return regular;
    if (access(QFile::encodeName(path).constData(), W_OK) != 0) return SystemFailure(errno);
  }
  QSaveFile file(path);
  // commit() overlooks a failure of its own flush and sync, and would put a short file in place.
  const bool written = file.open(QIODevice::WriteOnly) && write(file) && file.flush() &&
                       (fsync(file.handle()) == 0 || errno == EINVAL) && file.commit();
  if (!written) return SystemFailure(errno);
  return {};
}

Result<> WriteFileAtomically(const QString& path, QByteArrayView bytes) {
  return WriteFileAtomically(
      path, [bytes](QIODevice& file) { return file.write(bytes.data(), bytes.size()) == bytes.size(); });
}

}  // namespace tovami

#include "formats/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QSaveFile>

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
  QFile file(path);
  if (const auto opened = OpenForReading(file); !opened) return opened.Error();
  if (file.size() > kLargestWholeFile) return Failure{"ファイルが大きすぎます。"};
  QByteArray bytes = file.readAll();
  if (file.error() != QFile::NoError) return SystemFailure(errno);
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

#include "engine/model/undo_ring.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include "engine/file/document_file.h"

namespace tovami {
namespace {

const Failure kUnwritable{"元に戻すための一時ファイルに書き込めませんでした。"};
const Failure kUnreadable{"元に戻すための一時ファイルを読めませんでした。"};

}  // namespace

Result<std::unique_ptr<UndoRing>> UndoRing::Create(const QString& folder) {
  std::unique_ptr<UndoRing> ring(new UndoRing);
  for (QString& path : ring->paths_) {
    // QTemporaryFile creates its file readable and writable by the owner only.
    QTemporaryFile file(QDir(folder).filePath("qmxXXXXXX.tmp"));
    file.setAutoRemove(false);
    if (!file.open()) return Failure{"一時ファイルを作れませんでした。"};
    path = file.fileName();
  }
  return ring;
}

Result<> UndoRing::Take(const QString& label, const Document& document, const NameList& names) {
  const int slot = After(lastSlot_);
  // A document that cannot be encoded leaves every level as it was; the oldest goes only when its slot is
  // about to be overwritten.
  const auto bytes = EncodeDocument(document, DocumentFileKind::Snapshot);
  if (!bytes) return bytes.Error();
  if (depth_ == kLevels) DropOldest();

  QFile file(SlotPath(slot));
  const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                       file.write(*bytes) == bytes->size() && file.flush();
  file.close();
  if (!written) return kUnwritable;

  lastSlot_ = slot;
  names_.at(static_cast<size_t>(slot - 1)) = names;
  stack_.at(static_cast<size_t>(depth_++)) = slot;
  lastLabel_ = label;
  return {};
}

Result<Snapshot> UndoRing::Pop() {
  Q_ASSERT(depth_ > 0);
  const int slot = stack_.at(static_cast<size_t>(--depth_));
  // The next snapshot goes into the slot just restored, never into one that a remaining level uses.
  lastSlot_ = Before(slot);
  NameList names = std::exchange(names_.at(static_cast<size_t>(slot - 1)), {});

  QFile file(SlotPath(slot));
  if (!file.open(QIODevice::ReadOnly)) return kUnreadable;
  const QByteArray bytes = file.readAll();
  file.close();
  auto document = DecodeDocument(bytes, DocumentFileKind::Snapshot);
  if (!document) return kUnreadable;
  return Snapshot{.Contents = std::move(*document), .Names = std::move(names)};
}

UndoRing::~UndoRing() {
  for (const QString& path : paths_)
    if (!path.isEmpty()) QFile::remove(path);
}

void UndoRing::Clear() {
  depth_ = 0;
  names_ = {};
}

void UndoRing::DropOldest() {
  std::move(stack_.begin() + 1, stack_.end(), stack_.begin());
  --depth_;
}

}  // namespace tovami

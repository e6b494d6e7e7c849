// Five levels of undo, no redo.
//
// Each level is a snapshot of the document, without picture bitmaps, in one of five slot files used in turn,
// together with the name list as it was. The slot files are readable by their owner only and are removed
// when the ring goes.

#pragma once

#include <QString>

#include <array>
#include <memory>

#include "engine/model/document.h"
#include "engine/model/name_list.h"
#include "formats/result.h"

namespace tovami {

struct Snapshot {
  Document Contents;  // pictures without bitmaps
  NameList Names;
};

class UndoRing {
 public:
  static constexpr int kLevels = 5;

  // Creates the slot files in `folder`.
  static Result<std::unique_ptr<UndoRing>> Create(const QString& folder);
  ~UndoRing();
  Q_DISABLE_COPY_MOVE(UndoRing)

  // Stores a new newest level; a sixth level drops the oldest. A snapshot that cannot be written costs the
  // level whose slot it was written into, and nothing else; one that cannot be encoded costs no level.
  Result<> Take(const QString& label, const Document& document, const NameList& names);

  // Takes the newest level off the ring. A level that cannot be read is dropped all the same.
  Result<Snapshot> Pop();

  void Clear();

  int Depth() const { return depth_; }
  // The label of the newest snapshot taken, kept by an undo; empty before the first.
  const QString& LastLabel() const { return lastLabel_; }
  const QString& SlotPath(int slot) const { return paths_.at(static_cast<size_t>(slot - 1)); }

 private:
  UndoRing() = default;
  static int After(int slot) { return slot % kLevels + 1; }
  static int Before(int slot) { return (slot + kLevels - 2) % kLevels + 1; }
  void DropOldest();

  std::array<QString, kLevels> paths_;
  std::array<NameList, kLevels> names_;
  std::array<int, kLevels> stack_{};  // slots of the levels, oldest first
  int depth_ = 0;
  int lastSlot_ = 0;
  QString lastLabel_;
};

}  // namespace tovami

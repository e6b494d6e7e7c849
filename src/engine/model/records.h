// A list of records numbered from 1, as the document and its users count them.

#pragma once

#include <QtGlobal>

#include <vector>

namespace tovami {

template <typename Record>
class Records {
 public:
  Records() = default;
  explicit Records(std::vector<Record> records) : records_(std::move(records)) {}

  int Count() const { return static_cast<int>(records_.size()); }
  bool IsEmpty() const { return records_.empty(); }
  bool Contains(int number) const { return number >= 1 && number <= Count(); }

  // Record `number`, 1 to Count().
  Record& operator()(int number) {
    Q_ASSERT(Contains(number));
    return records_[static_cast<size_t>(number - 1)];
  }
  const Record& operator()(int number) const {
    Q_ASSERT(Contains(number));
    return records_[static_cast<size_t>(number - 1)];
  }

  // Appends a record and returns its number.
  int Add(Record record) {
    records_.push_back(std::move(record));
    return Count();
  }
  // Keeps records 1 to `count`; records added beyond the old count start as `Record{}`.
  void Resize(int count) { records_.resize(static_cast<size_t>(qMax(0, count))); }
  void Clear() { records_.clear(); }
  void Reserve(int count) { records_.reserve(static_cast<size_t>(qMax(0, count))); }

  auto begin() { return records_.begin(); }
  auto end() { return records_.end(); }
  auto begin() const { return records_.begin(); }
  auto end() const { return records_.end(); }

  std::vector<Record>& Vector() { return records_; }
  const std::vector<Record>& Vector() const { return records_; }

  bool operator==(const Records&) const = default;

 private:
  std::vector<Record> records_;
};

}  // namespace tovami

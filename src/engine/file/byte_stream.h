// Little-endian values read from the front of a byte string, and appended to one.
//
// Both sides remember the first reason to give up, so that the record code reads as a list of members and
// checks once at the end. After a failure the reader consumes nothing more and yields zeros, and the writer
// appends nothing more.

#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#include "formats/result.h"

namespace tovami {

inline constexpr const char* kShortFile = "ファイルが途中で切れています。";
inline constexpr const char* kDamagedFile = "ファイルが壊れています。";

// Remembers the first failure of a sequence of steps.
class FirstFailure {
 public:
  explicit operator bool() const { return !failure_; }
  void Fail(const QString& reason) {
    if (!failure_) failure_ = Failure{reason};
  }
  // Fails with `reason` unless `condition` holds; returns `condition`. The reason is a text constant, made a
  // QString only on failure: a file is checked at every field.
  bool Require(bool condition, const char* reason) {
    if (!condition) Fail(QString::fromUtf8(reason));
    return condition;
  }
  const Failure& Error() const { return *failure_; }

 private:
  std::optional<Failure> failure_;
};

class ByteReader : public FirstFailure {
 public:
  explicit ByteReader(QByteArrayView bytes) : bytes_(bytes) {}

  qsizetype Remaining() const { return bytes_.size() - position_; }

  // The next `size` bytes; empty, and a failure, when the file ends before them.
  QByteArrayView Bytes(qsizetype size) {
    if (!*this) return {};
    if (size < 0 || size > Remaining()) {
      Fail(size < 0 ? kDamagedFile : kShortFile);
      return {};
    }
    const QByteArrayView bytes = bytes_.sliced(position_, size);
    position_ += size;
    return bytes;
  }

  std::int16_t Int16() { return Value<std::int16_t>(); }
  std::int32_t Int32() { return Value<std::int32_t>(); }
  bool Bool() { return Int16() != 0; }  // true is stored as -1; any other non-zero value counts as true

  float Float() { return std::bit_cast<float>(Value<std::uint32_t>()); }

  template <size_t size>
  std::array<char, size> Block() {
    std::array<char, size> block{};
    const QByteArrayView bytes = Bytes(size);
    if (!bytes.isEmpty()) std::memcpy(block.data(), bytes.data(), size);
    return block;
  }

 private:
  template <typename T>
  T Value() {
    const QByteArrayView bytes = Bytes(sizeof(T));
    return bytes.isEmpty() ? T{} : qFromLittleEndian<T>(bytes.data());
  }

  QByteArrayView bytes_;
  qsizetype position_ = 0;
};

class ByteWriter : public FirstFailure {
 public:
  void Reserve(qsizetype size) { bytes_.reserve(size); }

  void Int16(std::int16_t value) { Value(value); }
  void Int32(std::int32_t value) { Value(value); }
  void Bool(bool value) { Int16(value ? -1 : 0); }
  void Float(float value) { Value(std::bit_cast<std::uint32_t>(value)); }
  void Bytes(QByteArrayView bytes) {
    if (*this) bytes_.append(bytes);
  }

  // Appends `size` bytes for the caller to fill, or returns null after a failure.
  char* Extend(qsizetype size) {
    if (!*this) return nullptr;
    const qsizetype start = bytes_.size();
    bytes_.resize(start + size);
    return bytes_.data() + start;
  }

  Result<QByteArray> Take() {
    if (!*this) return Error();
    return std::move(bytes_);
  }

 private:
  template <typename T>
  void Value(T value) {
    if (*this) qToLittleEndian(value, Extend(sizeof(T)));
  }

  QByteArray bytes_;
};

}  // namespace tovami

#pragma once

#include <QString>

#include <utility>
#include <variant>

namespace tovami {

// Why something could not be done, as a short Japanese sentence for the user: "ファイルがありません。".
struct Failure {
  QString Reason;
};

// A value or a Failure, never both. Result<> carries no value.
template <typename T = std::monostate>
class [[nodiscard]] Result {
 public:
  Result() = default;
  Result(T value) : state_(std::move(value)) {}
  Result(Failure failure) : state_(std::move(failure)) {}

  explicit operator bool() const { return state_.index() == 0; }

  T& operator*() { return std::get<0>(state_); }
  const T& operator*() const { return std::get<0>(state_); }
  T* operator->() { return &**this; }
  const T* operator->() const { return &**this; }

  const Failure& Error() const { return std::get<1>(state_); }

 private:
  std::variant<T, Failure> state_;
};

}  // namespace tovami

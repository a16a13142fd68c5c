// The outcome of a file operation: its value, or the reason it failed as the system words
// it ("Permission denied"). [[nodiscard]], so a failure is never dropped unseen; a caller
// that drops one on purpose says so with Ignore().
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace ratiokit {

struct IoError {
  std::string reason;
};

// The error for a system error number (errno).
IoError SystemError(int error);

template <typename T = void>
class [[nodiscard]] IoResult {
 public:
  IoResult(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  IoResult(IoError error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool Ok() const { return state_.index() == 0; }
  explicit operator bool() const { return Ok(); }
  // Only for a result that is Ok().
  const T& Value() const& { return std::get<0>(state_); }
  T&& Value() && { return std::get<0>(std::move(state_)); }
  // Empty for a result that is Ok().
  std::string Reason() const { return Ok() ? std::string() : std::get<1>(state_).reason; }
  void Ignore() const {}

 private:
  std::variant<T, IoError> state_;
};

template <>
class [[nodiscard]] IoResult<void> {
 public:
  IoResult() = default;
  IoResult(IoError error) : error_(std::move(error)) {}

  bool Ok() const { return !error_; }
  explicit operator bool() const { return Ok(); }
  std::string Reason() const { return error_ ? error_->reason : std::string(); }
  void Ignore() const {}

 private:
  std::optional<IoError> error_;
};

}  // namespace ratiokit

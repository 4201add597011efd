#pragma once
// The result of a call that can fail. The message is CP874 text fit to show to the operator
// (Thai) or to log; the code lets callers tell the kinds of failure apart without parsing text.

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace vemba {

enum class StatusCode {
  Ok,
  NotFound,      // a file, record, key, name … that is not there
  Busy,          // held by another station (a lock, an exclusive open): try again
  Invalid,       // input that does not fit (a bad value, a malformed file, a syntax error)
  Corrupt,       // stored data that breaks its own format
  IoError,       // the operating system refused a read, write, sync …
  Unsupported,   // a form or feature this program does not handle
};

class [[nodiscard]] Status {
 public:
  Status() = default;
  static Status ok() { return Status(); }
  static Status error(StatusCode code, std::string message) {
    return Status(code, std::move(message));
  }

  bool isOk() const { return m_code == StatusCode::Ok; }
  explicit operator bool() const { return isOk(); }
  StatusCode code() const { return m_code; }
  const std::string& message() const { return m_message; }

 private:
  Status(StatusCode code, std::string message) : m_code(code), m_message(std::move(message)) {}
  StatusCode m_code = StatusCode::Ok;
  std::string m_message;
};

// A value or the Status that explains why there is none.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : m_value(std::move(value)) {}  // NOLINT: implicit by design
  Result(Status status) : m_value(std::move(status)) {}  // NOLINT: must not be ok

  bool isOk() const { return std::holds_alternative<T>(m_value); }
  explicit operator bool() const { return isOk(); }

  // REQUIRES: isOk()
  T& value() & { return std::get<T>(m_value); }
  const T& value() const& { return std::get<T>(m_value); }
  T&& value() && { return std::get<T>(std::move(m_value)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  // The failure; an ok Status when there is a value.
  Status status() const { return isOk() ? Status::ok() : std::get<Status>(m_value); }

 private:
  std::variant<T, Status> m_value;
};

}  // namespace vemba

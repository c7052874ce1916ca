#pragma once
// The result of reading one composite cell: the typed value, or a message saying what is
// wrong with the cell ("group 2 \"1|10001\": an item group needs an amount").
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace cfg::readers {

// Raised by CellRead::value() on a cell that did not read.
class CellFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
class CellRead {
 public:
  static CellRead Ok(T value) {
    CellRead read;
    read.value_.emplace(std::move(value));
    return read;
  }
  static CellRead Fail(std::string error) {
    CellRead read;
    read.error_ = std::move(error);
    return read;
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  // Empty when the cell read.
  const std::string& error() const { return error_; }

  // The value; throws CellFormatError with the message when the cell did not read.
  const T& value() const {
    if (!value_) throw CellFormatError(error_);
    return *value_;
  }
  const T& operator*() const { return value(); }
  const T* operator->() const { return &value(); }

  // A failure of another type carrying this one's message, prefixed.
  template <class U>
  CellRead<U> As(const std::string& prefix = {}) const {
    return CellRead<U>::Fail(prefix + error_);
  }

 private:
  CellRead() = default;
  std::optional<T> value_;
  std::string error_;
};

}  // namespace cfg::readers

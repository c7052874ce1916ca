#pragma once
// One positional argument of an event, a panel or a view: any copyable value (numbers, enumerations,
// texts, records, pointers to scene objects). The receiver reads it by index and type test; a wrong
// type or a missing index reads as nothing rather than failing.
//
// Types are kept exactly: an int stays an int (not a long or a float), and a text literal is stored
// as std::string.
#include <any>
#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace core {

class BoxedValue {
 public:
  BoxedValue() = default;
  BoxedValue(const char* text) : value_(std::string(text)) {}
  template <typename T>
  requires(!std::is_same_v<std::decay_t<T>, BoxedValue> && !std::is_same_v<std::decay_t<T>, std::any> &&
           std::is_copy_constructible_v<std::decay_t<T>>) BoxedValue(T&& value)
      : value_(std::forward<T>(value)) {}

  bool HasValue() const { return value_.has_value(); }
  const std::type_info& Type() const { return value_.type(); }

  template <typename T>
  bool Is() const {
    return value_.type() == typeid(T);
  }
  // The value when it has type T, else nullptr.
  template <typename T>
  const T* Get() const {
    return std::any_cast<T>(&value_);
  }
  template <typename T>
  T* Get() {
    return std::any_cast<T>(&value_);
  }
  // The value when it has type T, else `fallback`.
  template <typename T>
  T As(T fallback = T{}) const {
    const T* p = Get<T>();
    return p ? *p : fallback;
  }

 private:
  std::any value_;
};

using BoxedArray = std::vector<BoxedValue>;

// The argument at `index` when it exists and has type T, else nullptr.
template <typename T>
const T* ArgAt(const BoxedArray& args, std::size_t index) {
  return index < args.size() ? args[index].Get<T>() : nullptr;
}

}  // namespace core

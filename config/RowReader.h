#pragma once
// Strict reader of one row object. Only the row and table builders include this header.
#include <simdjson.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "config/FieldInfo.h"
#include "config/RowError.h"

namespace cfg {

const char* JsonKindName(simdjson::dom::element_type type);

class RowReader {
 public:
  explicit RowReader(simdjson::dom::object object) : object_(object), next_(object.begin()), end_(object.end()) {}

  // The member under `key`, converted to the field's type, into `out`. Absent, null or another
  // kind of value raises RowError; integers keep the integer part of the number (toward zero);
  // a number the field cannot hold is out of range.
  template <class T, std::size_t L>
  void ReadInto(T& out, const char (&name)[L]) {
    const std::string_view key(name, L - 1);
    simdjson::dom::element value = Find(name);
    constexpr FieldKind kind = KindOf<T>();
    if constexpr (kind == FieldKind::String) {
      std::string_view text;
      if (value.get(text) != simdjson::SUCCESS) Fail(key, "a string", value);
      out.assign(text);
    } else if constexpr (kind == FieldKind::Bool) {
      bool flag = false;
      if (value.get(flag) != simdjson::SUCCESS) Fail(key, "true or false", value);
      out = flag;
    } else if constexpr (kind == FieldKind::Float) {
      const float number = static_cast<float>(Number(key, value));
      if (std::isinf(number)) throw RowError(std::string(key), "number out of range");
      out = number;
    } else if constexpr (kind == FieldKind::Long) {
      std::int64_t exact = 0;
      if (Exact(value, exact)) {
        out = exact;
        return;
      }
      // 2^63 itself is a double but no int64: the upper bound is exclusive.
      out = static_cast<std::int64_t>(Whole(key, value, -9223372036854775808.0, 9223372036854775808.0));
    } else {  // Int or a 32-bit enum
      std::int64_t exact = 0;
      if (Exact(value, exact) && exact >= std::numeric_limits<std::int32_t>::min() &&
          exact <= std::numeric_limits<std::int32_t>::max()) {
        out = static_cast<T>(static_cast<std::int32_t>(exact));
        return;
      }
      out = static_cast<T>(static_cast<std::int32_t>(Whole(key, value, -2147483648.0, 2147483648.0)));
    }
  }

 private:
  // Rows usually list their members in field order: the next member is tried first, with a
  // comparison the compiler sees the length of.
  template <std::size_t L>
  simdjson::dom::element Find(const char (&name)[L]) {
    if (next_ != end_ && next_.key_length() == L - 1 && std::memcmp(next_.key_c_str(), name, L - 1) == 0) {
      simdjson::dom::element value = next_.value();
      ++next_;
      return value;
    }
    return FindAnywhere(std::string_view(name, L - 1));
  }

  simdjson::dom::element FindAnywhere(std::string_view key) {
    simdjson::dom::element value;
    if (object_.at_key(key).get(value) != simdjson::SUCCESS) throw RowError(std::string(key), "missing member");
    return value;
  }

  // The value as an int64, when the parser holds it as one.
  static bool Exact(simdjson::dom::element value, std::int64_t& exact) {
    return value.type() == simdjson::dom::element_type::INT64 && value.get(exact) == simdjson::SUCCESS;
  }

  static double Number(std::string_view key, simdjson::dom::element value) {
    double number = 0;
    if (!value.is_number() || value.get(number) != simdjson::SUCCESS) Fail(key, "a number", value);
    return number;
  }

  // The whole part of the number, in [low, high): both bounds are powers of two, exact as doubles.
  static double Whole(std::string_view key, simdjson::dom::element value, double low, double high) {
    double whole = std::trunc(Number(key, value));
    if (!(whole >= low && whole < high)) throw RowError(std::string(key), "number out of range");
    return whole;
  }

  [[noreturn]] static void Fail(std::string_view key, const char* wanted, simdjson::dom::element value) {
    throw RowError(std::string(key), std::string("expected ") + wanted + ", got " + JsonKindName(value.type()));
  }

  simdjson::dom::object object_;
  simdjson::dom::object::iterator next_;
  simdjson::dom::object::iterator end_;
};

}  // namespace cfg

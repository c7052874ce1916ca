#pragma once
// What a row field is: its name, its JSON key, the kind of JSON value it needs and what the
// content validator knows of it (a text shown to the player, an id naming another table's row).
#include <cstdint>
#include <string>
#include <type_traits>

namespace cfg {

// Cell types of the row classes. An enum field is read like an Int.
using Int = std::int32_t;
using Long = std::int64_t;
using Float = float;
using Bool = bool;
using String = std::string;

enum class FieldKind { Int, Long, Float, Bool, String, Enum };

template <class T>
constexpr FieldKind KindOf() {
  if constexpr (std::is_same_v<T, Int>)
    return FieldKind::Int;
  else if constexpr (std::is_same_v<T, Long>)
    return FieldKind::Long;
  else if constexpr (std::is_same_v<T, Float>)
    return FieldKind::Float;
  else if constexpr (std::is_same_v<T, Bool>)
    return FieldKind::Bool;
  else if constexpr (std::is_same_v<T, String>)
    return FieldKind::String;
  else {
    static_assert(std::is_enum_v<T> && sizeof(T) == 4,
                  "row fields are Int, Long, Float, Bool, String or a 32-bit enum");
    return FieldKind::Enum;
  }
}

const char* KindName(FieldKind kind);

// The mark of a field in its field list (config/Row.h).
enum class FieldUse {
  Plain,
  ShownText,  // Text: shown to the player, so it needs an English row in TbLanguage
  Reference,  // Ref(Tb) / OptRef(Tb): the id of a row of the table Tb
};

struct FieldInfo {
  const char* name;  // field name, e.g. "HitRateHead"
  const char* key;   // JSON key, e.g. "hitRate_head"
  FieldKind kind;
  FieldUse use = FieldUse::Plain;
  const char* target = nullptr;  // Reference: the table the id names ("TbItem")
  bool zeroIsNone = false;       // Reference: 0 names no row (OptRef)
};

// 32-bit hash of a row class's name below the namespace cfg ("item.ItemSetting"):
// h = h * 31 + c with signed 32-bit wrap-around.
constexpr std::int32_t TypeIdOf(const char* name) {
  std::uint32_t h = 0;
  for (const char* p = name; *p != '\0'; ++p) h = h * 31u + static_cast<unsigned char>(*p);
  return static_cast<std::int32_t>(h);
}

}  // namespace cfg

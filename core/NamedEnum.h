#pragma once
// An enumeration whose members and their names are written once, as a list:
//
//   #define RUINCITY_SCENE_TYPES(X) X(None, 0) X(Main) X(Home) X(ChooseTalent, 14)
//   RUINCITY_NAMED_ENUM(SceneType, std::int32_t, RUINCITY_SCENE_TYPES)
//
// X(Name) takes the next value, X(Name, value) a fixed one (lists with gaps keep their values).
// Comments inside a list are /* */ comments: a // comment would swallow the line's backslash.
// The macro stands in the enumeration's namespace and makes the `enum class` and the entries
// that core::NamedEnum<E> reads:
//
//   NamedEnum<SceneType>::Name(SceneType::Home)   // "Home"; "" for a value without a member
//   NamedEnum<SceneType>::FromName("Home")        // SceneType::Home; nothing for an unknown name
//   NamedEnum<SceneType>::Contains(value)         // whether a member has the value
//   NamedEnum<SceneType>::kCount                  // number of members
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace core {

template <class E>
struct EnumEntry {
  E value;
  std::string_view name;
};

namespace named_enum_detail {

// The entries RUINCITY_NAMED_ENUM wrote next to the enumeration, found by argument lookup.
template <class E>
inline constexpr auto kEntries = RuinCityNamedEnumEntries(E{});

template <class E>
constexpr auto Raw(E value) {
  return static_cast<std::underlying_type_t<E>>(value);
}

// Whether the members run 0, 1, 2, ... in list order, so a value is its entry's index.
template <class E>
constexpr bool IsDense() {
  for (std::size_t i = 0; i < kEntries<E>.size(); ++i) {
    if (Raw(kEntries<E>[i].value) != static_cast<std::underlying_type_t<E>>(i)) return false;
  }
  return true;
}

// Entry indices sorted by name.
template <class E>
constexpr auto SortedByName() {
  std::array<std::size_t, kEntries<E>.size()> order{};
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [](std::size_t a, std::size_t b) { return kEntries<E>[a].name < kEntries<E>[b].name; });
  return order;
}

template <class E>
inline constexpr auto kByName = SortedByName<E>();

template <class E>
constexpr bool ValuesDistinct() {
  const auto& entries = kEntries<E>;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    for (std::size_t j = i + 1; j < entries.size(); ++j) {
      if (entries[i].value == entries[j].value) return false;
    }
  }
  return true;
}

}  // namespace named_enum_detail

template <class E>
struct NamedEnum {
  static_assert(std::is_enum_v<E>, "NamedEnum needs an enumeration made by RUINCITY_NAMED_ENUM");
  static_assert(named_enum_detail::ValuesDistinct<E>(), "two members of a named enumeration share a value");

  static constexpr const auto& kEntries = named_enum_detail::kEntries<E>;
  static constexpr std::size_t kCount = kEntries.size();

  static constexpr std::string_view Name(E value) {
    if (const EnumEntry<E>* entry = Find(value)) return entry->name;
    return {};
  }

  static constexpr std::optional<E> FromName(std::string_view name) {
    const auto& byName = named_enum_detail::kByName<E>;
    const auto it = std::lower_bound(byName.begin(), byName.end(), name,
                                     [](std::size_t i, std::string_view n) { return kEntries[i].name < n; });
    if (it == byName.end() || kEntries[*it].name != name) return std::nullopt;
    return kEntries[*it].value;
  }

  static constexpr bool Contains(E value) { return Find(value) != nullptr; }

 private:
  static constexpr const EnumEntry<E>* Find(E value) {
    if constexpr (named_enum_detail::IsDense<E>()) {
      const auto raw = named_enum_detail::Raw(value);
      if constexpr (std::is_signed_v<decltype(raw)>) {
        if (raw < 0) return nullptr;
      }
      if (static_cast<std::size_t>(raw) >= kCount) return nullptr;
      return &kEntries[static_cast<std::size_t>(raw)];
    } else {
      for (const EnumEntry<E>& entry : kEntries) {
        if (entry.value == value) return &entry;
      }
      return nullptr;
    }
  }
};

}  // namespace core

// X(Name) or X(Name, value): the second argument picks the form.
#define RUINCITY_ENUM_PICK(_1, _2, NAME, ...) NAME
#define RUINCITY_ENUM_MEMBER_1(N) N,
#define RUINCITY_ENUM_MEMBER_2(N, V) N = V,
#define RUINCITY_ENUM_MEMBER(...) \
  RUINCITY_ENUM_PICK(__VA_ARGS__, RUINCITY_ENUM_MEMBER_2, RUINCITY_ENUM_MEMBER_1, )(__VA_ARGS__)
#define RUINCITY_ENUM_FIRST(N, ...) N
#define RUINCITY_ENUM_STRING(N) #N
#define RUINCITY_ENUM_ENTRY_OF(N) {RuinCityEnumType::N, RUINCITY_ENUM_STRING(N)},
#define RUINCITY_ENUM_ENTRY(...) RUINCITY_ENUM_ENTRY_OF(RUINCITY_ENUM_FIRST(__VA_ARGS__, ))

#define RUINCITY_NAMED_ENUM(Enum, Underlying, LIST)                             \
  enum class Enum : Underlying { LIST(RUINCITY_ENUM_MEMBER) };                  \
  constexpr auto RuinCityNamedEnumEntries(Enum) {                               \
    using RuinCityEnumType = Enum;                                              \
    return std::to_array<::core::EnumEntry<Enum>>({LIST(RUINCITY_ENUM_ENTRY)}); \
  }

/*
 * Lets the record visitors pick a branch by field type at compile time: each test is false by
 * default and true only for its exact template, so a const or reference type tests false.
 */
#pragma once
// Type tests shared by the record visitors (saving, loading, comparing, re-linking).
#include <type_traits>

#include "state/records/RecordTypes.h"

namespace state::detail {

template <class T>
struct IsPtr : std::false_type {};
template <class T>
struct IsPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V>
struct IsMap<OrderedMap<K, V>> : std::true_type {};

template <class T>
struct IsLink : std::false_type {};
template <RowKind K>
struct IsLink<Link<K>> : std::true_type {};

// Enums count as scalars, so a visitor that treats them apart must test for them first.
template <class T>
inline constexpr bool kIsScalar = std::is_arithmetic_v<T> || std::is_enum_v<T>;

}  // namespace state::detail

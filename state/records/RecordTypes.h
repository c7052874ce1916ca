#pragma once
// Building blocks of the saved records: texts that may be null, shared records,
// ordered lists and maps, links to configuration rows, and the field-list macro.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "state/records/OrderedMap.h"
#include "state/save/ConfigLink.h"

namespace state {

// A text that may be null (null and empty are different values in the save).
using Text = std::optional<std::string>;

// Records are shared: two fields may name the same record, and the save keeps that.
template <class T>
using Ptr = std::shared_ptr<T>;

template <class T>
using List = std::vector<T>;

template <class T>
Ptr<T> Make() {
  return std::make_shared<T>();
}

}  // namespace state

// A record's fields are written once, as a list of X(type, name, initial value),
// in declared order. The list declares the members and gives the visitor from which
// saving, loading, comparing and re-linking all come (VisitFields walks one record,
// VisitFieldPairs two records of the same kind side by side):
//
//   #define MY_RECORD_FIELDS(X) X(int32_t, id, 0) X(Text, name, {})
//   struct MyRecord { STATE_RECORD(MyRecord, MY_RECORD_FIELDS) };
//
// A type with a comma in it needs an alias first (maps).
#define STATE_FIELD_DECL_(type, name, init) type name = init;
#define STATE_FIELD_VISIT_(type, name, init) v(#name, self.name);
#define STATE_FIELD_VISIT_PAIR_(type, name, init) v(#name, a.name, b.name);
#define STATE_RECORD(Record, LIST)                            \
  LIST(STATE_FIELD_DECL_)                                     \
  static constexpr const char* kRecordName = #Record;         \
  template <class Self, class Visitor>                        \
  static void VisitFields(Self& self, Visitor& v) {           \
    (void)self;                                               \
    (void)v;                                                  \
    LIST(STATE_FIELD_VISIT_)                                  \
  }                                                           \
  template <class Self, class Visitor>                        \
  static void VisitFieldPairs(Self& a, Self& b, Visitor& v) { \
    (void)a;                                                  \
    (void)b;                                                  \
    (void)v;                                                  \
    LIST(STATE_FIELD_VISIT_PAIR_)                             \
  }

// The bodies of the row classes, generated from their field lists.
#include <fmt/format.h>

#include "config/RowReader.h"
#include "config/Tables.h"

namespace cfg {

const char* KindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int: return "int";
    case FieldKind::Long: return "long";
    case FieldKind::Float: return "float";
    case FieldKind::Bool: return "bool";
    case FieldKind::String: return "string";
    case FieldKind::Enum: return "enum";
  }
  return "?";
}

const char* JsonKindName(simdjson::dom::element_type type) {
  switch (type) {
    case simdjson::dom::element_type::ARRAY: return "an array";
    case simdjson::dom::element_type::OBJECT: return "an object";
    // The parser's three number types share one name, so a message never depends on how the parser
    // stored the number.
    case simdjson::dom::element_type::INT64:
    case simdjson::dom::element_type::UINT64:
    case simdjson::dom::element_type::DOUBLE: return "a number";
    case simdjson::dom::element_type::STRING: return "a string";
    case simdjson::dom::element_type::BOOL: return "a boolean";
    case simdjson::dom::element_type::NULL_VALUE: return "null";
  }
  return "an unknown value";
}

// Value texts of ToString: integers in decimal, booleans as True/False, floats in their
// shortest round-trip form, enums by member name (the number when there is none).
void AppendValueText(std::string& text, Int value) { text += std::to_string(value); }
void AppendValueText(std::string& text, Long value) { text += std::to_string(value); }
void AppendValueText(std::string& text, Float value) { text += fmt::format("{}", value); }
void AppendValueText(std::string& text, Bool value) { text += value ? "True" : "False"; }
// Copied without quotes or escapes: a comma inside the text looks the same as the one that ends a
// field.
void AppendValueText(std::string& text, const String& value) { text += value; }
template <class E>
requires std::is_enum_v<E>
void AppendValueText(std::string& text, E value) {
  // An empty name means the value has no member; a cell holding 7 with no such member shows as
  // "7".
  const std::string_view name = core::NamedEnum<E>::Name(value);
  text += name.empty() ? std::to_string(static_cast<std::int32_t>(value)) : std::string(name);
}

// Stands after the AppendValueText overloads: for a built-in type the call below finds only those
// declared before this template. Id 1 appends "Id:1,", and the comma stays after the last field
// too.
template <class T>
void AppendFieldText(std::string& text, const char* name, const T& value) {
  text += name;
  text += ':';
  AppendValueText(text, value);
  text += ',';
}

}  // namespace cfg

// Of the five columns only the namespace and the row class matter here; the leading :: names the
// class from outside cfg. The generated constructor reads fields in declared order, the order in
// which RowReader::Find can match the next member without a search.
#define CFG_ROW_BODIES(NS, TB, ROW, FILE, REG) CFG_ROW_IMPL(::NS::ROW, ROW)
CFG_TABLES(CFG_ROW_BODIES)
#undef CFG_ROW_BODIES

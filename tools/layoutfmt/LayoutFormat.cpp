/*
 * Parses JSON into a tree that keeps the key order and writes it back with fixed spacing and line
 * breaks. Format starts Write at the root, and Write calls itself for each value, choosing between
 * the one-line text from Inline and an opened block. The choice rests on the width left in the
 * line and on whether HasChildren finds nested nodes.
 */
#include "tools/layoutfmt/LayoutFormat.h"

#include <nlohmann/json.hpp>

namespace layoutfmt {

namespace {

using Json = nlohmann::ordered_json;

std::string Inline(const Json& v) {
  if (v.is_object()) {
    if (v.empty()) return "{}";
    std::string s = "{";
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
      s += first ? "" : ", ";
      first = false;
      s += Json(it.key()).dump(-1, ' ', false) + ": " + Inline(it.value());
    }
    return s + "}";
  }
  if (v.is_array()) {
    if (v.empty()) return "[]";
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + Inline(v[i]);
    return s + "]";
  }
  // Strict handling throws on text that is not valid UTF-8; Format catches this and returns the
  // message.
  return v.dump(-1, ' ', false, Json::error_handler_t::strict);
}

bool HasChildren(const Json& v) {
  if (v.is_object()) {
    if (v.contains("children") && v["children"].is_array() && !v["children"].empty()) return true;
    for (const auto& item : v)
      if (HasChildren(item)) return true;
  } else if (v.is_array()) {
    for (const auto& item : v)
      if (HasChildren(item)) return true;
  }
  return false;
}

// Columns of UTF-8 text: one per code point.
int Columns(const std::string& s) {
  int n = 0;
  // Continuation bytes have the form 10xxxxxx and are not counted, so a two-byte "é" takes one
  // column.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// Writes `v`, which starts at column `column` of a line indented by `indent`.
void Write(const Json& v, int indent, int column, bool forceOpen, std::string& out) {
  if (!v.is_structured() || v.empty()) {
    out += Inline(v);
    return;
  }
  if (!forceOpen && !HasChildren(v)) {
    std::string one = Inline(v);
    // Starting at column 4, a text of 105 columns just fits, as 4 + 105 + 1 is 110; one of 106 is
    // opened.
    if (column + Columns(one) + 1 <= kLineWidth) {  // +1 for a comma after it
      out += one;
      return;
    }
  }
  const std::string pad(std::size_t(indent + 2), ' ');
  out += v.is_object() ? "{\n" : "[\n";
  std::size_t i = 0;
  if (v.is_object()) {
    for (auto it = v.begin(); it != v.end(); ++it, ++i) {
      std::string key = Json(it.key()).dump(-1, ' ', false) + ": ";
      out += pad + key;
      // The value starts after its key, so the key's width counts towards the limit.
      Write(it.value(), indent + 2, indent + 2 + Columns(key), it.key() == "children", out);
      out += i + 1 < v.size() ? ",\n" : "\n";
    }
  } else {
    for (const auto& item : v) {
      out += pad;
      Write(item, indent + 2, indent + 2, false, out);
      out += ++i < v.size() ? ",\n" : "\n";
    }
  }
  out += std::string(std::size_t(indent), ' ') + (v.is_object() ? "}" : "]");
}

}  // namespace

std::optional<std::string> Format(std::string_view json, std::string* error) {
  Json root = Json::parse(json, nullptr, false);
  if (root.is_discarded()) {
    if (error) *error = "not valid JSON";
    return std::nullopt;
  }
  std::string out;
  try {
    Write(root, 0, 0, false, out);
  } catch (const Json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
  return out + "\n";
}

}  // namespace layoutfmt

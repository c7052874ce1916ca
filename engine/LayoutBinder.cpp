/*
 * Looks up the settings and child references that a component asks for in Bind. Both kinds of
 * lookup try the component's own entry first and the node's data second; a reference without an
 * entry is then searched for by name. Problems are collected as messages instead of stopping the
 * binding, so the caller has to look at Ok or Errors afterwards.
 */
#include "engine/LayoutBinder.h"

#include "engine/LayoutNodeInfo.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace engine {

// Keeps plain pointers to the object, its layout info and props, so all three must outlive the
// binder.
LayoutBinder::LayoutBinder(GameObject& object, const nlohmann::json* props)
    : object_(&object), props_(props), node_(object.LayoutInfo()) {
  asset_ = node_ ? node_->asset : std::string("(no layout)");
}

// A key in the component entry hides the node's key of the same name, even when its value is null
// or of the wrong type.
const nlohmann::json* LayoutBinder::Find(std::string_view key) const {
  std::string k(key);
  if (props_ && props_->is_object()) {
    auto it = props_->find(k);
    if (it != props_->end()) return &*it;
  }
  if (node_ && node_->settings.is_object()) {
    auto it = node_->settings.find(k);
    if (it != node_->settings.end()) return &*it;
  }
  return nullptr;
}

// Builds messages such as "UIPanel/Shop at 'Close' (Button): ..."; the node path is left out for
// the root.
void LayoutBinder::Fail(std::string message) {
  std::string where = asset_;
  if (node_ && !node_->nodePath.empty()) where += " at '" + node_->nodePath + "'";
  if (!component_.empty()) where += " (" + component_ + ")";
  errors_.push_back(where + ": " + message);
}

namespace {
std::string typeError(std::string_view key, const char* want) {
  return fmt::format("setting '{}' must be {}", key, want);
}
}  // namespace

bool LayoutBinder::Setting(std::string_view key, int& value) {
  auto* v = Find(key);
  if (!v) return false;
  // JSON 2.0 is a floating-point number and is refused. As in the other overloads, a false return
  // leaves value untouched, so the component's default survives.
  if (v->is_number_integer() || v->is_number_unsigned()) {
    value = v->get<int>();
    return true;
  }
  // Lets true and false stand for 1 and 0, also for enum settings, which are read through this
  // overload.
  if (v->is_boolean()) {
    value = v->get<bool>() ? 1 : 0;
    return true;
  }
  Fail(typeError(key, "an integer"));
  return false;
}

bool LayoutBinder::Setting(std::string_view key, float& value) {
  auto* v = Find(key);
  if (!v) return false;
  // Integers count as numbers, so 2 is accepted as 2.0.
  if (v->is_number()) {
    value = v->get<float>();
    return true;
  }
  Fail(typeError(key, "a number"));
  return false;
}

bool LayoutBinder::Setting(std::string_view key, bool& value) {
  auto* v = Find(key);
  if (!v) return false;
  if (v->is_boolean()) {
    value = v->get<bool>();
    return true;
  }
  if (v->is_number_integer()) {
    value = v->get<int>() != 0;
    return true;
  }
  Fail(typeError(key, "true or false"));
  return false;
}

bool LayoutBinder::Setting(std::string_view key, std::string& value) {
  auto* v = Find(key);
  if (!v) return false;
  if (v->is_string()) {
    value = v->get<std::string>();
    return true;
  }
  Fail(typeError(key, "a string"));
  return false;
}

bool LayoutBinder::Setting(std::string_view key, Vec2& value) {
  auto* v = Find(key);
  if (!v) return false;
  if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
    value = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    return true;
  }
  Fail(typeError(key, "[x, y]"));
  return false;
}

bool LayoutBinder::Setting(std::string_view key, Color& value) {
  auto* v = Find(key);
  if (!v) return false;
  if (v->is_string()) {
    value = Color::FromHex(v->get<std::string>());
    return true;
  }
  if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
    // Alpha starts at 1, so [1, 0, 0] gives opaque red. Filling a local array keeps value
    // unchanged when a later element is not a number.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v->size(); ++i) {
      if (!(*v)[i].is_number()) {
        Fail(typeError(key, "a colour"));
        return false;
      }
      c[i] = (*v)[i].get<float>();
    }
    value = {c[0], c[1], c[2], c[3]};
    return true;
  }
  Fail(typeError(key, "a colour (\"#RRGGBBAA\" or [r, g, b, a])"));
  return false;
}

// The choice is made field by field: a component's "fields" map that lacks this name still falls
// through to the node's map.
const nlohmann::json* LayoutBinder::FieldEntry(std::string_view field) const {
  std::string k(field);
  if (props_ && props_->is_object()) {
    auto f = props_->find("fields");
    if (f != props_->end() && f->is_object()) {
      auto it = f->find(k);
      if (it != f->end()) return &*it;
    }
  }
  if (node_ && node_->fields.is_object()) {
    auto it = node_->fields.find(k);
    if (it != node_->fields.end()) return &*it;
  }
  return nullptr;
}

GameObject* LayoutBinder::ByPath(const nlohmann::json& v, std::string& path) const {
  // The raw JSON goes into `path` so that the error message can show what was written, for example
  // 5.
  if (!v.is_string()) {
    path = v.dump();
    return nullptr;
  }
  path = v.get<std::string>();
  if (path == ".") return object_;
  return object_->Find(path);
}

// Has three outcomes. A null or empty entry sets `unset`, which an optional field accepts
// silently; a path sets `given`, so failing to resolve it is an error even for an optional field;
// without an entry the field's own name is searched for among the descendants.
GameObject* LayoutBinder::Resolve(std::string_view field, std::string& path, bool& unset, bool& given) const {
  unset = false;
  given = false;
  if (const nlohmann::json* v = FieldEntry(field)) {
    if (v->is_null() || (v->is_string() && v->get_ref<const std::string&>().empty())) {
      unset = true;
      path.clear();
      return nullptr;
    }
    given = true;
    return ByPath(*v, path);
  }
  path = std::string(field);
  return object_->FindDescendant(field);
}

void LayoutBinder::Missing(std::string_view field, std::string_view kind, std::string_view path, bool required,
                           bool hasObject) {
  std::string msg = fmt::format("{} field '{}' ({}): ", required ? "required" : "optional", field, kind);
  // An empty path stands for an entry that was deliberately left unset. Otherwise hasObject
  // separates a child that lacks the wanted component from a child that was not found.
  if (path.empty())
    msg += "not set";
  else if (hasObject)
    msg += fmt::format("'{}' has no {}", path, kind);
  else
    msg += fmt::format("no child at '{}'", path);
  Fail(std::move(msg));
}

bool LayoutBinder::ListObjects(std::string_view field, std::vector<std::pair<GameObject*, std::string>>& out) {
  out.clear();
  const nlohmann::json* v = FieldEntry(field);
  // An absent list is valid and stays empty; unlike single fields, there is no search by name.
  if (!v) return true;
  if (!v->is_array()) {
    Fail(std::string("field '") + std::string(field) + "' must be a list of paths");
    return false;
  }
  for (auto& item : *v) {
    std::string path;
    GameObject* o = ByPath(item, path);
    // Unresolved paths are kept as null entries, so that List can report each one by its path.
    out.emplace_back(o, path);
  }
  return true;
}

}  // namespace engine

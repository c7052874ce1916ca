#pragma once
// Binding a component to its layout asset: one Bind() override per class declares, in one place,
// the settings it reads and the children it needs:
//
//   void Bind(engine::LayoutBinder& b) override {
//     b.Setting("layerWeight", layerWeight);        // absent: the field keeps its default
//     b.Required("txt_name", txt_name);             // Text*: a missing child is a load error
//     b.Optional("btn_close", btn_close);           // Button*: stays null when absent
//     b.List("npcViewList", npcViewList);           // std::vector<SingleNPCView*>
//   }
//
// A field resolves through the "fields" map of the component entry, then of its node
// ({"txt_name": "Content/Name"}, paths relative to the node), then to the first descendant
// named like the field. An empty path means "not set". The kind comes from the C++ type:
// a Component class, GameObject or Transform. Optional means "may be left out": an optional
// field found by its name may be missing, but a path the layout gives must resolve.
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LayoutNodeInfo;  // engine/LayoutNodeInfo.h

class LayoutBinder {
 public:
  // `props`: the component's own entry in the asset (may be null); node info from the object.
  LayoutBinder(GameObject& object, const nlohmann::json* props);

  GameObject& Object() const { return *object_; }
  const std::string& AssetName() const { return asset_; }
  void SetComponentName(std::string name) { component_ = std::move(name); }

  // Settings: return true when the key was present and readable (a wrong type is an error).
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  bool Setting(std::string_view key, int& value);
  bool Setting(std::string_view key, float& value);
  bool Setting(std::string_view key, bool& value);
  bool Setting(std::string_view key, std::string& value);
  bool Setting(std::string_view key, Vec2& value);
  bool Setting(std::string_view key, Color& value);
  template <class E>
  requires std::is_enum_v<E>
  bool Setting(std::string_view key, E& value) {
    int v = int(value);
    if (!Setting(key, v)) return false;
    value = E(v);
    return true;
  }
  const nlohmann::json* Find(std::string_view key) const;

  // References.
  template <class T>
  bool Required(std::string_view field, T*& out) {
    return Ref(field, out, true);
  }
  template <class T>
  bool Optional(std::string_view field, T*& out) {
    return Ref(field, out, false);
  }
  template <class T>
  bool Required(std::string_view field, Handle<T>& out) {
    T* p = nullptr;
    bool ok = Ref(field, p, true);
    out = p;
    return ok;
  }
  template <class T>
  bool Optional(std::string_view field, Handle<T>& out) {
    T* p = nullptr;
    bool ok = Ref(field, p, false);
    out = p;
    return ok;
  }
  // A list of paths: {"npcViewList": ["A", "B"]}; every listed path must resolve.
  template <class T>
  bool List(std::string_view field, std::vector<T*>& out) {
    out.clear();
    std::vector<std::pair<GameObject*, std::string>> objects;
    if (!ListObjects(field, objects)) return false;
    bool ok = true;
    for (auto& [o, path] : objects) {
      T* t = o ? Pick<T>(o) : nullptr;
      if (!t) {
        Missing(field, ShortTypeName(typeid(T)), path, true, o != nullptr);
        ok = false;
      } else {
        out.push_back(t);
      }
    }
    return ok;
  }

  bool Ok() const { return errors_.empty(); }
  const std::vector<std::string>& Errors() const { return errors_; }
  void Fail(std::string message);

 private:
  // Returns the object the field names (null when absent); `path` receives the path tried,
  // `given` whether the layout named it (a path in "fields") rather than the field's own name.
  GameObject* Resolve(std::string_view field, std::string& path, bool& explicitlyUnset, bool& given) const;
  const nlohmann::json* FieldEntry(std::string_view field) const;
  GameObject* ByPath(const nlohmann::json& v, std::string& path) const;
  // The objects (null where a path does not resolve) and paths of a list field; false when the
  // field is not a list.
  bool ListObjects(std::string_view field, std::vector<std::pair<GameObject*, std::string>>& out);
  void Missing(std::string_view field, std::string_view kind, std::string_view path, bool required, bool hasObject);

  template <class T>
  static T* Pick(GameObject* o) {
    if constexpr (std::is_same_v<T, GameObject>)
      return o;
    else if constexpr (std::is_same_v<T, Transform>)
      return &o->transform();
    else
      return o->GetComponent<T>();
  }
  template <class T>
  bool Ref(std::string_view field, T*& out, bool required) {
    std::string path;
    bool unset = false, given = false;
    GameObject* o = Resolve(field, path, unset, given);
    T* t = o ? Pick<T>(o) : nullptr;
    if (!t && !(unset && !required)) {
      if (required || o || given) Missing(field, ShortTypeName(typeid(T)), path, required, o != nullptr);
    }
    out = t;
    return t != nullptr || !required;
  }

  GameObject* object_;
  const nlohmann::json* props_;
  const LayoutNodeInfo* node_;
  std::string asset_;
  std::string component_;
  std::vector<std::string> errors_;
};

}  // namespace engine

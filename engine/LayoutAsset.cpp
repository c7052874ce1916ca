/*
 * Turns layout JSON into a checked tree and the tree into live objects. Parse expands styles and
 * shared sub-layouts first and checks the structure of the result, which is why build can read
 * names, vectors and lists without testing their types again. Instantiate works in two passes on
 * an inactive root: build creates the objects and components, then each component is bound, and
 * only a run without errors activates the root. BindToLayout does the binding step alone for a
 * single component.
 */
#include "engine/LayoutAsset.h"

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/LayoutBinder.h"
#include "engine/LayoutNodeInfo.h"
#include "engine/LayoutStyles.h"
#include "engine/Log.h"
#include "engine/Scene.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;

bool isNumArray(const json& v, size_t n) {
  if (!v.is_array() || v.size() != n) return false;
  for (auto& x : v)
    if (!x.is_number()) return false;
  return true;
}

// Structure check of one node; returns the first problem.
std::string checkNode(const json& n, const std::string& where) {
  // For the root `where` is empty, so the message begins with ':'; Parse tests for that when it
  // puts the asset path in front.
  if (!n.is_object()) return where + ": a node must be an object";
  if (n.contains("name") && !n["name"].is_string()) return where + ": 'name' must be a string";
  if (n.contains("active") && !n["active"].is_boolean()) return where + ": 'active' must be true or false";
  if (n.contains("rect")) {
    const json& r = n["rect"];
    if (!r.is_object()) return where + ": 'rect' must be an object";
    for (const char* k : {"anchorMin", "anchorMax", "pivot", "pos", "size"})
      if (r.contains(k) && !isNumArray(r[k], 2)) return fmt::format("{}: rect.{} must be [x, y]", where, k);
  }
  // Two numbers pass as well; v3 and build fill in the missing z.
  for (const char* k : {"position", "scale", "rotation"})
    if (n.contains(k) && !isNumArray(n[k], 3) && !isNumArray(n[k], 2))
      return fmt::format("{}: '{}' must be [x, y, z]", where, k);
  for (const char* k : {"settings", "fields"})
    if (n.contains(k) && !n[k].is_object()) return fmt::format("{}: '{}' must be an object", where, k);
  if (n.contains("components")) {
    if (!n["components"].is_array()) return where + ": 'components' must be a list";
    for (auto& c : n["components"])
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        return where + ": every component needs a string 'type'";
  }
  if (n.contains("children")) {
    if (!n["children"].is_array()) return where + ": 'children' must be a list";
    for (size_t i = 0; i < n["children"].size(); ++i) {
      const json& ch = n["children"][i];
      // A child without a usable name is reported by its index, so the third one under 'Content'
      // appears as Content/#2.
      std::string name = ch.is_object() && ch.contains("name") && ch["name"].is_string() ? ch["name"].get<std::string>()
                                                                                         : fmt::format("#{}", i);
      auto e = checkNode(ch, where.empty() ? name : where + "/" + name);
      if (!e.empty()) return e;
    }
  }
  return {};
}

Vec2 v2(const json& a) { return {a[0].get<float>(), a[1].get<float>()}; }
// A missing z becomes 0, which suits positions and angles; build corrects it for scales.
Vec3 v3(const json& a) { return {a[0].get<float>(), a[1].get<float>(), a.size() > 2 ? a[2].get<float>() : 0.f}; }

// props points into the JSON tree of the asset and is not owned, so that tree must stay alive
// until the binding pass is over.
struct Pending {
  Component* component;
  const json* props;
};

// Creates the whole subtree but binds nothing, because a component may refer to children that do
// not exist yet when it is added. Unknown component types are collected in `errors` and the walk
// goes on, so one run reports them all.
void build(const json& n, GameObject& o, const std::string& asset, const std::string& nodePath,
           std::vector<Pending>& pending, std::vector<std::string>& errors) {
  Transform& t = o.transform();
  if (auto it = n.find("rect"); it != n.end()) {
    const json& r = *it;
    t.MakeRect();
    if (r.contains("anchorMin")) t.SetAnchorMin(v2(r["anchorMin"]));
    if (r.contains("anchorMax")) t.SetAnchorMax(v2(r["anchorMax"]));
    if (r.contains("pivot")) t.SetPivot(v2(r["pivot"]));
    if (r.contains("size")) t.SetSizeDelta(v2(r["size"]));
    if (r.contains("pos")) t.SetAnchoredPosition(v2(r["pos"]));
  }
  if (n.contains("position")) t.SetLocalPosition(v3(n["position"]));
  if (n.contains("scale")) {
    Vec3 s = v3(n["scale"]);
    // A scale of [2, 3] becomes (2, 3, 1); the 0 from v3 would flatten the object.
    if (n["scale"].size() == 2) s.z = 1;
    t.SetLocalScale(s);
  }
  if (n.contains("rotation")) t.SetLocalEulerAngles(v3(n["rotation"]));

  // LayoutBinder reads the node's settings, fields and path from this record, so it has to be on
  // the object before the binding pass.
  auto info = std::make_shared<LayoutNodeInfo>();
  info->asset = asset;
  info->nodePath = nodePath;
  if (n.contains("settings")) info->settings = n["settings"];
  if (n.contains("fields")) info->fields = n["fields"];
  o.SetLayoutInfo(info);

  if (n.contains("components"))
    for (auto& c : n["components"]) {
      const std::string& type = c["type"].get_ref<const std::string&>();
      Component* comp = ComponentFactory::AddTo(o, type);
      if (!comp) {
        errors.push_back(fmt::format("{} at '{}': unknown component type '{}'", asset, nodePath, type));
        continue;
      }
      // c is a reference into the asset's own tree, not a copy, so its address stays valid after
      // this loop.
      pending.push_back({comp, &c});
    }
  if (n.contains("children"))
    for (auto& ch : n["children"]) {
      std::string name = ch.value("name", std::string("GameObject"));
      GameObject* child = o.CreateChild(name);
      // Only children get their active flag here; Instantiate handles the root's, since the root
      // must stay inactive until binding is done.
      if (ch.contains("active") && !ch["active"].get<bool>()) child->SetActive(false);
      build(ch, *child, asset, nodePath.empty() ? name : nodePath + "/" + name, pending, errors);
    }
}

// ---- styles and shared sub-layouts ----

struct Expander {
  const std::string& asset;
  const LayoutSources* sources;
  std::string error;

  // Keeps the first error only and returns false, so that callers can report and leave in one
  // statement.
  bool Fail(const std::string& where, const std::string& what) {
    if (error.empty()) error = (where.empty() ? std::string("the root") : "'" + where + "'") + ": " + what;
    return false;
  }

  bool Components(json& n, const std::string& where) {
    auto it = n.find("components");
    // A malformed list passes through untouched; checkNode reports it after the expansion.
    if (it == n.end() || !it->is_array()) return true;
    for (json& c : *it) {
      if (!c.is_object()) continue;
      std::string why;
      // Runs for entries without a style too, and without a style table ApplyNone takes over, so
      // each entry object goes through one of the two.
      bool ok = sources && sources->styles ? sources->styles->Apply(c, why) : LayoutStyles::ApplyNone(c, why);
      if (!ok) return Fail(where, c.value("type", std::string("component")) + " " + why);
    }
    return true;
  }

  // Lays `over` onto `base` (both expanded).
  static void Merge(json& base, const json& over) {
    for (auto& [key, value] : over.items()) {
      if (key == "rect" || key == "settings" || key == "fields") {
        if (!base.contains(key) || !base[key].is_object()) base[key] = json::object();
        // With a base rect of pos [0, 0] and size [10, 5], an overlay that holds only pos [3, 4]
        // leaves the size at [10, 5].
        for (auto& [k, v] : value.items()) base[key][k] = v;
      } else if (key == "components") {
        if (!base.contains(key)) base[key] = json::array();
        std::vector<bool> taken(base[key].size(), false);
        for (const json& c : value) {
          bool merged = false;
          for (size_t i = 0; i < base[key].size() && !merged; ++i) {
            json& b = base[key][i];
            if (taken[i] || b.value("type", std::string()) != c.value("type", std::string())) continue;
            for (auto& [k, v] : c.items()) b[k] = v;
            taken[i] = merged = true;
          }
          if (!merged) base[key].push_back(c);
        }
      } else if (key == "children") {
        if (!base.contains(key)) base[key] = json::array();
        for (const json& c : value) base[key].push_back(c);
      } else {
        base[key] = value;
      }
    }
  }

  // Walks one name per step and takes the first child that matches. For "Close/Icon" the first
  // part ends at the slash at index 5, the search goes on from index 6, and the missing second
  // slash ends the loop at Icon. Returns null as soon as a part has no match.
  static json* Descendant(json& n, const std::string& path) {
    json* at = &n;
    size_t start = 0;
    while (start <= path.size()) {
      size_t slash = path.find('/', start);
      std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      json* next = nullptr;
      if (at->contains("children"))
        for (json& c : (*at)["children"])
          if (c.is_object() && c.value("name", std::string()) == part) {
            next = &c;
            break;
          }
      if (!next) return nullptr;
      at = next;
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    return at;
  }

  // Expands bottom-up: children, then this node's components, then its "set" overlays, and last
  // its own "use". Both sides of each Merge are therefore already free of styles and sub-layout
  // references. After a failure the tree may be half expanded, and Parse drops it.
  bool Node(json& n, const std::string& where) {
    if (!n.is_object()) return true;  // checkNode reports it
    if (n.contains("children") && n["children"].is_array()) {
      size_t i = 0;
      for (json& c : n["children"]) {
        std::string name = c.is_object() && c.contains("name") && c["name"].is_string() ? c["name"].get<std::string>()
                                                                                        : fmt::format("#{}", i);
        if (!Node(c, where.empty() ? name : where + "/" + name)) return false;
        ++i;
      }
    }
    if (!Components(n, where)) return false;
    if (n.contains("set")) {
      if (!n.contains("use")) return Fail(where, "'set' needs 'use'");
      if (!n["set"].is_object()) return Fail(where, "'set' must be an object of paths");
      for (auto& [path, over] : n["set"].items()) {
        if (!over.is_object()) return Fail(where, "set." + path + " must be a node");
        // Overlays are nodes themselves and may name styles or sub-layouts, so they are expanded
        // before they are merged.
        if (!Node(over, where + "/" + path)) return false;
      }
    }
    if (!n.contains("use")) return true;
    if (!n["use"].is_string()) return Fail(where, "'use' must name a layout asset");
    const std::string path = n["use"].get<std::string>();
    if (!sources || !sources->use) return Fail(where, "'use' of " + path + ": shared layouts cannot be loaded here");
    auto used = sources->use(path);
    if (!used) return Fail(where, "'use' names " + path + ", which does not load (see the log)");
    // A copy, because the loaded asset is const and may be used by other layouts as well.
    json result = used->Root();
    json over = n;
    // "use" and "set" are instructions, not node data; they are taken out so that Merge does not
    // carry them into the result.
    over.erase("use");
    json sets = over.contains("set") ? over["set"] : json::object();
    over.erase("set");
    // The root keeps the asset's own name unless the file gives one.
    if (!where.empty() && !over.contains("name") && !result.contains("name"))
      over["name"] = path.substr(path.rfind('/') + 1);
    Merge(result, over);
    // Applied after the node's own keys, so a path can also reach a child that this node adds. If
    // names clash, the sub-layout's child is found first, since added children stand behind it.
    for (auto& [p, o] : sets.items()) {
      json* target = Descendant(result, p);
      if (!target) return Fail(where, "set." + p + ": " + path + " has no node at that path");
      Merge(*target, o);
    }
    n = std::move(result);
    return true;
  }
};

// The assets being read on this thread, for refusing a sub-layout that uses itself.
thread_local std::vector<std::string> parsing;

}  // namespace

std::shared_ptr<LayoutAsset> LayoutAsset::Parse(std::string assetPath, std::string_view text, std::string* error,
                                                const LayoutSources* sources) {
  // The last argument turns exceptions off; bad text comes back as a discarded value instead.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    if (error) *error = assetPath + ": not valid JSON";
    return nullptr;
  }
  // If A uses B and B uses A, the list holds A and B when A is asked for again, and the second A
  // is refused here instead of recursing without end.
  if (std::find(parsing.begin(), parsing.end(), assetPath) != parsing.end()) {
    if (error) *error = assetPath + ": uses itself through its shared layouts";
    return nullptr;
  }
  parsing.push_back(assetPath);
  Expander expander{assetPath, sources, {}};
  bool expanded = false;
  try {
    expanded = expander.Node(root, "");
  } catch (const json::exception& e) {
    // A value of the wrong kind where a name was expected: the structure check below says
    // which, and when it finds nothing the reader's message stands.
    expanded = !checkNode(root, "").empty();
    expander.error = "the root: " + std::string(e.what());
  }
  // Also reached after a caught JSON exception; a path left in the list would make the next parse
  // of this asset on the thread look like a cycle.
  parsing.pop_back();
  if (!expanded) {
    if (error) *error = assetPath + " at " + expander.error;
    return nullptr;
  }
  // Checks the expanded tree, so values that came in through styles, overlays and sub-layouts are
  // covered too.
  std::string problem = checkNode(root, "");
  if (!problem.empty()) {
    // A root problem reads "asset: a node must be an object", a deeper one "asset at Close/Icon:
    // ...".
    if (error) *error = assetPath + (problem.front() == ':' ? "" : " at ") + problem;
    return nullptr;
  }
  auto a = std::make_shared<LayoutAsset>();
  a->path_ = std::move(assetPath);
  a->root_ = std::make_shared<const nlohmann::json>(std::move(root));
  return a;
}

GameObject* LayoutAsset::Instantiate(Scene& scene, GameObject* parent, std::string* error) const {
  std::string rootName = root_->value("name", std::string());
  if (rootName.empty()) {
    auto slash = path_.rfind('/');
    // "UIPanel/Shop" gives "Shop"; a path without a slash is used whole.
    rootName = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  }
  GameObject* root = scene.CreateObject(rootName, parent);
  root->SetActive(false);  // nothing wakes before every field is bound
  std::vector<Pending> pending;
  std::vector<std::string> errors;
  build(*root_, *root, path_, "", pending, errors);
  // All components are bound even after an error, so the log lists the problems of the whole
  // layout at once.
  for (auto& p : pending) {
    LayoutBinder b(p.component->gameObject(), p.props);
    b.SetComponentName(p.component->TypeName());
    try {
      p.component->Bind(b);
    } catch (const std::exception& e) {
      // An exception becomes an ordinary binding error and so takes the same clean-up path below.
      b.Fail(std::string("binding threw: ") + e.what());
    }
    errors.insert(errors.end(), b.Errors().begin(), b.Errors().end());
  }
  if (!errors.empty()) {
    std::string all;
    for (auto& e : errors) all += (all.empty() ? "" : "\n") + e;
    log::Error("layout {} failed: {}", path_, all);
    if (error) *error = all;
    root->Destroy();
    return nullptr;
  }
  // The last step, since activation may wake components; a layout with "active": false is returned
  // bound but inactive.
  if (root_->value("active", true)) root->SetActive(true);
  return root;
}

// Passes no component entry, so settings and references come from the node's own "settings" and
// "fields" or from child names. After a failure the component stays on its object, and the caller
// has to deal with it.
bool BindToLayout(Component& component, std::string* error) {
  LayoutBinder b(component.gameObject(), nullptr);
  b.SetComponentName(component.TypeName());
  try {
    component.Bind(b);
  } catch (const std::exception& e) {
    b.Fail(std::string("binding threw: ") + e.what());
  }
  if (b.Ok()) return true;
  std::string all;
  for (auto& e : b.Errors()) all += (all.empty() ? "" : "\n") + e;
  log::Error("{}", all);
  if (error) *error = all;
  return false;
}

}  // namespace engine

// The walkable scenes as shipped are laid out to be read: in every scene layout no two name tags
// overlap, no standing view's tag or figure overlaps another standing view's, a wanderer's tag
// and figure and the player's figure sit in height bands no standing tag reaches (so wherever
// they walk they cover none), and everything fits one screen (19.2 scene units, centred on the
// ground).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/ContentFiles.h"

namespace {

using nlohmann::json;

struct SceneTagRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Overlaps(const SceneTagRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool SharesHeight(const SceneTagRect& o) const { return y0 < o.y1 && o.y0 < y1; }
};

struct SceneTagView {
  std::string name;
  bool wanders = false;  // it walks (a wanderer, the player's figure)
  bool hasTag = true;
  SceneTagRect tag, figure;
};

float SceneTagAt(const json& rect, const char* key, int i, float fallback) {
  return rect.contains(key) ? rect[key][i].get<float>() : fallback;
}

// A child's rect inside its parent's rect (both in the parent's units), by the layout's
// anchors, pivot, position and size.
SceneTagRect SceneTagChildRect(const SceneTagRect& parent, const json& rect) {
  SceneTagRect out;
  float* lo[2] = {&out.x0, &out.y0};
  float* hi[2] = {&out.x1, &out.y1};
  const float pmin[2] = {parent.x0, parent.y0};
  const float psize[2] = {parent.x1 - parent.x0, parent.y1 - parent.y0};
  for (int i = 0; i < 2; ++i) {
    const float amin = SceneTagAt(rect, "anchorMin", i, 0.5f), amax = SceneTagAt(rect, "anchorMax", i, 0.5f);
    const float pivot = SceneTagAt(rect, "pivot", i, 0.5f);
    const float size = (amax - amin) * psize[i] + SceneTagAt(rect, "size", i, 0);
    const float ref = pmin[i] + (amin + (amax - amin) * pivot) * psize[i];
    *lo[i] = ref + SceneTagAt(rect, "pos", i, 0) - pivot * size;
    *hi[i] = *lo[i] + size;
  }
  return out;
}

const json* SceneTagChild(const json& node, const std::string& name) {
  if (!node.is_object() || !node.contains("children") || !node["children"].is_array()) return nullptr;
  for (const json& c : node["children"])
    if (c.is_object() && c.value("name", "") == name) return &c;
  return nullptr;
}

std::set<int> SceneTagStandingPeople() {
  std::set<int> ids;
  const json rows = json::parse(testsupport::ReadText(testsupport::ShippedContent() / "tables" / "tbnpc.json"));
  for (const json& r : rows)
    if (r.value("cannotMove", false)) ids.insert(r.value("id", 0));
  return ids;
}

// The NPC views and the player's figure on a layout's Ground, in scene units (their insides are
// scaled back).
std::vector<SceneTagView> SceneTagViews(const json& layout, const std::set<int>& standing) {
  std::vector<SceneTagView> out;
  const json* ground = SceneTagChild(layout, "Ground");
  if (!ground) return out;
  for (const json& node : ground->value("children", json::array())) {
    if (!node.is_object()) continue;
    bool view = false, wanderer = false;
    for (const json& c : node.value("components", json::array())) {
      const std::string type = c.value("type", "");
      view = view || type == "SingleNPCView" || type == "RdmMoveNPCView";
      wanderer = wanderer || type == "RdmMoveNPCView";
    }
    const bool player = node.value("use", "") == "UIPanel/RoleView";
    if (!view && !player) continue;
    json rect = node.value("rect", json::object());
    if (player) {
      // The figure's size comes from its own layout; the node places it.
      json own = json::parse(testsupport::ReadText(testsupport::ShippedContent() / "UIPanel" / "RoleView.json"));
      json merged = own.value("rect", json::object());
      merged.update(rect);
      rect = merged;
    }
    const float scale = node.contains("scale") ? node["scale"][0].get<float>() : 1.0f;
    // The node's own rect, in its own (unscaled) units with its pivot at the origin.
    const float w = SceneTagAt(rect, "size", 0, 0), h = SceneTagAt(rect, "size", 1, 0);
    const float left = -SceneTagAt(rect, "pivot", 0, 0.5f) * w, bottom = -SceneTagAt(rect, "pivot", 1, 0.5f) * h;
    const SceneTagRect self{left, bottom, left + w, bottom + h};
    const float fx = SceneTagAt(rect, "pos", 0, 0), fy = SceneTagAt(rect, "pos", 1, 0);
    auto toScene = [&](const SceneTagRect& r) {
      return SceneTagRect{fx + r.x0 * scale, fy + r.y0 * scale, fx + r.x1 * scale, fy + r.y1 * scale};
    };
    if (player) {
      out.push_back({"the player's figure", true, false, {}, toScene(self)});
      continue;
    }
    const json* tag = SceneTagChild(node, "Name");
    const json* figure = SceneTagChild(node, "Icon");
    if (!tag || !figure) {
      ADD_FAILURE() << node.value("name", "") << " has no Name tag or Icon figure";
      continue;
    }
    const int id = node.value("settings", json::object()).value("npcIDType", 0);
    out.push_back({node.value("name", ""), wanderer && !standing.count(id), true,
                   toScene(SceneTagChildRect(self, tag->at("rect"))),
                   toScene(SceneTagChildRect(self, figure->at("rect")))});
  }
  return out;
}

TEST(SceneTagLayout, TagsAndFiguresOfEverySceneLayoutStayClearOfEachOtherWithinOneScreen) {
  const std::set<int> standing = SceneTagStandingPeople();
  int scenes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(testsupport::ShippedContent() / "UIPanel")) {
    if (entry.path().extension() != ".json") continue;
    const json layout = json::parse(testsupport::ReadText(entry.path()), nullptr, false);
    if (layout.is_discarded()) continue;
    const std::vector<SceneTagView> views = SceneTagViews(layout, standing);
    if (views.empty()) continue;
    ++scenes;
    const std::string scene = entry.path().stem().string();
    for (std::size_t i = 0; i < views.size(); ++i) {
      const SceneTagView& a = views[i];
      for (const SceneTagRect& r : {a.tag, a.figure})
        EXPECT_TRUE(r.x0 >= -9.6f && r.x1 <= 9.6f) << scene << ": " << a.name << " leaves the screen";
      for (std::size_t j = i + 1; j < views.size(); ++j) {
        const SceneTagView& b = views[j];
        if (a.hasTag && b.hasTag) {
          EXPECT_FALSE(a.tag.Overlaps(b.tag)) << scene << ": the tags of " << a.name << " and " << b.name;
        }
        if (a.wanders && b.wanders) continue;  // wanderers bunch as they walk
        if (a.wanders || b.wanders) {
          // Wherever a walker goes, its tag meets no standing tag and its figure covers none.
          const SceneTagView& w = a.wanders ? a : b;
          const SceneTagView& s = a.wanders ? b : a;
          if (w.hasTag) {
            EXPECT_FALSE(w.tag.SharesHeight(s.tag))
                << scene << ": wandering " << w.name << "'s tag may meet " << s.name;
          }
          EXPECT_FALSE(w.figure.SharesHeight(s.tag)) << scene << ": " << w.name << " may cover " << s.name << "'s tag";
          continue;
        }
        EXPECT_FALSE(a.figure.Overlaps(b.figure)) << scene << ": the figures of " << a.name << " and " << b.name;
        EXPECT_FALSE(a.tag.Overlaps(b.figure)) << scene << ": the tag of " << a.name << " over " << b.name;
        EXPECT_FALSE(b.tag.Overlaps(a.figure)) << scene << ": the tag of " << b.name << " over " << a.name;
      }
    }
  }
  EXPECT_GE(scenes, 9) << "the walkable places' layouts were not found";
}

}  // namespace

/*
 * Collects the NPC views out of the layout trees that the scene rows name, then compares them with
 * the NPC table in both directions. ReadSceneLayouts parses each scene's panel and hands its root
 * to SceneViewsOf, which yields a node path and an id per view. CheckSceneViews works on that list
 * alone and opens no file itself. It goes from view to row first, then from row back to the
 * placements gathered on the way.
 */
#include "config/validate/SceneLayoutCheck.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "engine/BuiltinAssets.h"
#include "engine/FileSource.h"
#include "engine/LayoutAsset.h"
#include "engine/LayoutStyles.h"
#include "engine/Resources.h"

namespace cfg::validate {

namespace fs = std::filesystem;

std::vector<SceneView> SceneViewsOf(const nlohmann::json& root) {
  std::vector<SceneView> out;
  std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& n,
                                                                            const std::string& where) {
    if (n.contains("components") && n["components"].is_array()) {
      for (const auto& c : n["components"]) {
        const std::string type = c.is_object() ? c.value("type", std::string()) : std::string();
        if (type != "SingleNPCView" && type != "RdmMoveNPCView") continue;
        // The id stays 0 when neither place holds an integer; the view is still listed, so the
        // check can report it.
        int id = 0;
        if (n.contains("settings") && n["settings"].is_object() &&
            n["settings"].value("npcIDType", nlohmann::json()).is_number_integer())
          id = n["settings"]["npcIDType"].get<int>();
        // The component's id is read last and wins: with 5 in the node's settings and 7 on the
        // component, the view gets 7. A missing key reads as null, which is no integer, so the
        // earlier id stays.
        if (c.value("npcIDType", nlohmann::json()).is_number_integer()) id = c["npcIDType"].get<int>();
        out.push_back({where, id});
      }
    }
    if (n.contains("children") && n["children"].is_array())
      for (const auto& child : n["children"]) {
        // The root's own name is left out of the path, so a grandchild reads as "Panel/Npc".
        const std::string name = child.value("name", std::string("GameObject"));
        walk(child, where.empty() ? name : where + "/" + name);
      }
  };
  walk(root, "");
  return out;
}

void CheckSceneViews(const Tables& tables, const std::vector<SceneLayout>& layouts, ValidationReport& report) {
  if (!tables.Loaded(tables.TbNPC().Name())) return;
  std::set<int> placed;
  for (const SceneLayout& layout : layouts) {
    for (const SceneView& view : layout.views) {
      const std::string at = "at '" + view.node + "': npcIDType ";
      const NPCSetting* row = tables.TbNPC().GetOrDefault(view.npcId);
      if (!row) {
        report.AddTable(layout.layout, at + std::to_string(view.npcId) + " names no TbNPC row");
        continue;
      }
      // Noted before the scene comparison, so an NPC standing in the wrong scene gets that finding
      // and not also the one for standing nowhere.
      placed.insert(view.npcId);
      if (row->BelongScene != layout.sceneId)
        report.AddTable(layout.layout, at + std::to_string(view.npcId) + " stands in scene " +
                                           std::to_string(layout.sceneId) + ", but its BelongScene is " +
                                           std::to_string(row->BelongScene));
    }
  }
  // Runs after all layouts, because placed is complete only then.
  for (const NPCSetting* row : tables.TbNPC().DataList()) {
    if (row->Abandon || placed.count(row->Id)) continue;
    report.AddTable("TbNPC", "NPC " + std::to_string(row->Id) + " stands in no scene layout (its BelongScene is " +
                                 std::to_string(row->BelongScene) + ")");
  }
}

std::vector<SceneLayout> ReadSceneLayouts(const Tables& tables, const std::string& assets) {
  std::vector<SceneLayout> out;
  if (!tables.Loaded(tables.TbScene().Name())) return out;
  std::error_code ec;
  if (!fs::is_directory(fs::path(assets) / "UIPanel", ec)) return out;
  engine::Resources resources(std::make_shared<engine::DirectoryFileSource>(assets));
  engine::RegisterBuiltinLoaders(resources);
  engine::LayoutSources sources;
  if (resources.Exists<engine::LayoutStyles>(engine::kLayoutStylesPath))
    sources.styles = resources.Load<engine::LayoutStyles>(engine::kLayoutStylesPath);
  // The lambda holds resources by reference, so sources must not be used after this function
  // returns. A path without an asset gives null instead of a load.
  sources.use = [&resources](const std::string& p) -> std::shared_ptr<const engine::LayoutAsset> {
    return resources.Exists<engine::LayoutAsset>(p) ? resources.Load<engine::LayoutAsset>(p) : nullptr;
  };
  for (const SceneSetting* row : tables.TbScene().DataList()) {
    const std::string path = "UIPanel/" + std::string(row->PrefabName);
    auto text = resources.Source()->Read(path + ".json");
    if (!text) continue;
    std::string error;
    auto asset = engine::LayoutAsset::Parse(path, *text, &error, &sources);
    if (!asset) continue;  // reported by the layout check
    std::vector<SceneView> views = SceneViewsOf(asset->Root());
    if (views.empty()) continue;  // not a walkable scene
    out.push_back({path, row->Id, std::move(views)});
  }
  return out;
}

}  // namespace cfg::validate

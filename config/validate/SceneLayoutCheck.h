#pragma once
// The NPC views placed in the walkable scenes' layouts against the tables:
//   - every view's npcIDType names a TbNPC row (reported by layout, node and field);
//   - a view stands in the layout of its row's BelongScene (the layout a TbScene row names by
//     its PrefabName);
//   - every NPC that is not Abandon stands in some scene layout.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "config/Tables.h"
#include "config/validate/ValidationReport.h"

namespace cfg::validate {

// One NPC view of a layout: the node's path and the id it names.
struct SceneView {
  std::string node;
  int npcId = 0;
};

// The views of a layout tree (after its shared parts are merged): nodes carrying a
// SingleNPCView or RdmMoveNPCView, with npcIDType from the node's or the component's settings.
std::vector<SceneView> SceneViewsOf(const nlohmann::json& root);

// One scene layout: its asset path, the scene row that names it and its views.
struct SceneLayout {
  std::string layout;
  int sceneId = 0;
  std::vector<SceneView> views;
};

void CheckSceneViews(const Tables& tables, const std::vector<SceneLayout>& layouts, ValidationReport& report);

// The layouts of every TbScene row whose PrefabName has an asset under <assets>/UIPanel/.
std::vector<SceneLayout> ReadSceneLayouts(const Tables& tables, const std::string& assets);

}  // namespace cfg::validate

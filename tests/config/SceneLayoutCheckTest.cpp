// The NPC views of the scene layouts against TbNPC and TbScene: an id without a row, a view in
// another scene than its BelongScene, an NPC placed nowhere (abandoned ones may be), and the
// views read off a layout tree.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "TableFixture.h"
#include "config/DataTable.h"
#include "config/validate/SceneLayoutCheck.h"

namespace cfg::validate {
namespace {

using test::Row;
using test::Rows;

// Row takes each value as JSON text, so the numbers and the true or false are passed without
// quotes.
std::string SceneCheckNpcRow(int id, int scene, bool abandon = false) {
  return Row(
      "TbNPC",
      {{"id", std::to_string(id)}, {"belongScene", std::to_string(scene)}, {"abandon", abandon ? "true" : "false"}});
}

TEST(SceneLayoutCheck, ReportsAnUnknownIdAViewInTheWrongSceneAndAnNpcPlacedNowhere) {
  test::TableFixture fixture;
  fixture.files["tbscene"] = Rows({Row("TbScene", {{"id", "3"}, {"prefabName", "\"TestStreetPanel1\""}}),
                                   Row("TbScene", {{"id", "6"}, {"prefabName", "\"JiuXiFangPanel\""}})});
  // One NPC per outcome: 10027 stands where it belongs, 10003 belongs to scene 6 but is placed in
  // scene 3, 10002 is placed nowhere, and 10072 is placed nowhere but abandoned.
  fixture.files["tbnpc"] = Rows({SceneCheckNpcRow(10027, 3), SceneCheckNpcRow(10003, 6), SceneCheckNpcRow(10002, 3),
                                 SceneCheckNpcRow(10072, 6, true)});
  auto error = fixture.Load();
  // Stops here on a failed load, because the table is dereferenced on the next line.
  ASSERT_FALSE(error.has_value()) << error->ToString();
  const Tables& tables = *DataTable::table;

  // Each layout gives its path, its scene id and its views as node path and NPC id. 99999 has no
  // row in the table above.
  std::vector<SceneLayout> layouts = {
      {"UIPanel/TestStreetPanel1", 3, {{"Ground/NPC_10027", 10027}, {"Ground/NPC_10003", 10003}}},
      {"UIPanel/JiuXiFangPanel", 6, {{"Ground/NPC_99999", 99999}}},
  };
  ValidationReport report;
  CheckSceneViews(tables, layouts, report);
  std::vector<std::string> lines;
  for (const Violation& v : report.Violations()) lines.push_back(v.ToString());
  auto has = [&](const std::string& part) {
    for (const std::string& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(
      has("UIPanel/TestStreetPanel1: at 'Ground/NPC_10003': npcIDType 10003 stands in scene 3, but its "
          "BelongScene is 6"));
  EXPECT_TRUE(has("UIPanel/JiuXiFangPanel: at 'Ground/NPC_99999': npcIDType 99999 names no TbNPC row"));
  EXPECT_TRUE(has("NPC 10002 stands in no scene layout"));
  EXPECT_FALSE(has("10027"));
  EXPECT_FALSE(has("10072")) << "an abandoned NPC needs no place";
  // The exact count also shows that 10003 is reported once, for the wrong scene, and not again as
  // placed nowhere.
  EXPECT_EQ(lines.size(), 3u);
  // The loaded tables are static state that would otherwise outlast this test.
  DataTable::Reset();
}

TEST(SceneLayoutCheck, ViewsAreTheNodesWithAnNpcViewAndTheirIdFromTheSettings) {
  // A carries its id in settings and B on the component itself, and both are found. C has an id
  // but only an Image, so it is no view. The unnamed root adds nothing to the node paths.
  const auto root = nlohmann::json::parse(R"({"children": [
    {"name": "Ground", "children": [
      {"name": "A", "settings": {"npcIDType": 10027}, "components": [{"type": "SingleNPCView"}]},
      {"name": "B", "components": [{"type": "RdmMoveNPCView", "npcIDType": 10026}]},
      {"name": "C", "settings": {"npcIDType": 10001}, "components": [{"type": "Image"}]}]}]})");
  const std::vector<SceneView> views = SceneViewsOf(root);
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[0].node, "Ground/A");
  EXPECT_EQ(views[0].npcId, 10027);
  EXPECT_EQ(views[1].node, "Ground/B");
  EXPECT_EQ(views[1].npcId, 10026);
}

}  // namespace
}  // namespace cfg::validate

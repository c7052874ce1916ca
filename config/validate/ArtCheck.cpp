/*
 * Verifies that picture names in config tables, code constants and UI layouts lead to real picture
 * files, and that the icon catalog and the SVG files agree. SpritesInFolder builds the existence
 * test that the table and layout checks take as an argument, so they can run against another
 * source of pictures. CheckLayouts parses each layout, walks its node tree and hands
 * SkeletonAnimation components to CheckSkeleton. CheckVendoredIcons works on the content folder
 * without that test. The checks share nothing but the report they add to, so they can be called in
 * any order.
 */
#include "config/validate/ArtCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string_view>

#include "config/validate/RowCheck.h"
#include "core/ConstantVal.h"
#include "engine/AssetPath.h"
#include "engine/BuiltinAssets.h"
#include "engine/FileSource.h"
#include "engine/LayoutAsset.h"
#include "engine/LayoutStyles.h"
#include "engine/Resources.h"
#include "engine/SkeletonAnimation.h"

namespace cfg::validate {

namespace fs = std::filesystem;

namespace {

// The values of a cell that names pictures: one name, or a bar list of names.
std::vector<std::string> Names(const std::string& cell, bool barList) {
  // Empty pieces are dropped: "a||b" gives a and b, and "|" gives nothing, so a cell of bars alone
  // counts as blank for the caller. Spaces are not trimmed and stay part of the name.
  std::vector<std::string> out;
  // Without barList a '|' is an ordinary character of the single name.
  if (!barList) {
    if (!cell.empty()) out.push_back(cell);
    return out;
  }
  std::stringstream s(cell);
  std::string part;
  while (std::getline(s, part, '|'))
    if (!part.empty()) out.push_back(part);
  return out;
}

// One column of pictures: the folder its names are loaded from, and whether a blank cell or a
// bar list is allowed.
struct Column {
  // The columns are filled in by position, as in {"icon", "Plant/", false, true}, so reordering
  // these fields would silently swap the two flags.
  const char* field;  // JSON key
  // Joined to the name by plain concatenation, so it must end with a slash.
  const char* folder;
  bool blankAllowed = false;
  bool barList = false;
};

// The table comes in as a pointer to its getter on Tables, and Cell picks the string out of a row,
// so one template serves tables with unrelated row types. Each name that does not resolve gets its
// own report entry, so a list cell can produce several.
template <class TableT, class Cell>
void CheckColumn(const Tables& tables, const TableT& (Tables::*get)() const, const Column& column, Cell cell,
                 const SpriteExists& exists, ValidationReport& report) {
  const TableT& table = (tables.*get)();
  // A table that did not load is left out here rather than judged on its rows.
  if (!tables.Loaded(table.Name())) return;
  ForEachRow(table, report, [&](const RowAt& at, const auto& row) {
    const std::string& value = cell(row);
    std::vector<std::string> names = Names(value, column.barList);
    if (names.empty()) {
      if (!column.blankAllowed) at(column.field, "names no picture (the cell is blank)");
      // Leaves the lambda for this row only; the walk goes on with the next row.
      return;
    }
    for (const std::string& name : names) {
      const std::string path = std::string(column.folder) + name;
      if (!exists(path)) at(column.field, "names the picture \"" + path + "\", which does not exist");
    }
  });
}

// A skeleton a layout names: its data file reads, the animation it starts is in it, and every
// sprite its animations draw exists.
void CheckSkeleton(const std::string& assets, const std::string& layout, const std::string& where,
                   const nlohmann::json& component, const SpriteExists& exists, ValidationReport& report) {
  // An absent key reads as an empty string, and a component without skeleton data has nothing to
  // check.
  const std::string data = component.value("skeletonData", std::string());
  if (data.empty()) return;
  const std::string at = "at '" + where + "': SkeletonAnimation skeletonData \"" + data + "\" ";
  // The layout names the skeleton without its suffix: "Anim/a" opens Anim/a.skel.json below the
  // assets folder.
  std::ifstream in(fs::path(assets) / (data + ".skel.json"), std::ios::binary);
  if (!in) {
    report.AddTable(layout, at + "has no skeleton data file");
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  engine::SkeletonData skeleton;
  // A parse exception becomes a report entry, so one broken skeleton does not end the check of the
  // remaining layouts.
  try {
    skeleton = engine::SkeletonData::Parse(text.str(), data + ".skel.json");
  } catch (const std::exception& e) {
    report.AddTable(layout, at + "does not read: " + e.what());
    return;
  }
  const std::string start = component.value("animation", std::string());
  // An empty start animation is accepted; only a name that the skeleton lacks is reported.
  if (!start.empty() && !skeleton.Find(start)) report.AddTable(layout, at + "has no animation \"" + start + "\"");
  // Goes through all animations, not just the starting one, because others may be played later.
  // One without a sprite draws nothing to look up.
  for (const auto& a : skeleton.animations)
    if (!a.sprite.empty() && !exists(a.sprite))
      report.AddTable(layout, at + "animation \"" + a.name + "\" draws \"" + a.sprite + "\", which has no picture");
}

}  // namespace

SpriteExists SpritesInFolder(const std::string& assets) {
  // The lambda owns its copy of the root path, so the returned test stays valid after the caller's
  // string is gone.
  return [root = fs::path(assets)](const std::string& path) {
    // A path that cannot be normalized counts as having no picture.
    auto norm = engine::NormalizeAssetPath(path);
    if (!norm) return false;
    // With an error code is_regular_file does not throw, and a failed lookup simply counts as not
    // found.
    std::error_code ec;
    // One matching extension is enough: "icon/item/money" is found as money.png, money.jpg or
    // money.jpeg in icon/item.
    for (const char* ext : {".png", ".jpg", ".jpeg"})
      if (fs::is_regular_file(root / (*norm + ext), ec)) return true;
    return false;
  };
}

// Runs one CheckColumn call per picture column. The folder given here must match the one the game
// loads that column from, or good names are reported as having no picture. With codeConstants
// false the check ends after the tables, which suits a folder that does not hold the complete art.
void CheckTableSprites(const Tables& t, const SpriteExists& exists, ValidationReport& report, bool codeConstants) {
  // The folders of the pictures each column names. Columns that nothing shows yet (TbEnemy's
  // icon and portrait, TbScene's smallIcon) get the folder the art is drawn into.
  CheckColumn(
      t, &Tables::TbItem, {"icon", "icon/item/"}, [](const auto& r) -> auto& { return r.Icon; }, exists, report);
  CheckColumn(
      t, &Tables::TbProperty, {"icon", "icon/item/"}, [](const auto& r) -> auto& { return r.Icon; }, exists, report);
  CheckColumn(
      t, &Tables::TbWeapon, {"icon", "icon/item/"}, [](const auto& r) -> auto& { return r.Icon; }, exists, report);
  CheckColumn(
      t, &Tables::TbBuilding, {"icon", "icon/item/"}, [](const auto& r) -> auto& { return r.Icon; }, exists, report);
  CheckColumn(
      t, &Tables::TbUpgrade, {"icon", "BaseUI/"}, [](const auto& r) -> auto& { return r.Icon; }, exists, report);
  CheckColumn(
      t, &Tables::TbWeather, {"icon", "BaseUI/"}, [](const auto& r) -> auto& { return r.Icon; }, exists, report);
  // A bar list: the cell "a|b" needs both Plant/a and Plant/b.
  CheckColumn(
      t, &Tables::TbPlant, {"icon", "Plant/", false, true}, [](const auto& r) -> auto& { return r.Icon; }, exists,
      report);
  CheckColumn(
      t, &Tables::TbNPC, {"jiaoHuIcon", "BaseUI/", true}, [](const auto& r) -> auto& { return r.JiaoHuIcon; }, exists,
      report);
  CheckColumn(
      t, &Tables::TbNPC, {"portrait", "NPC/", true}, [](const auto& r) -> auto& { return r.Portrait; }, exists, report);
  CheckColumn(
      t, &Tables::TbAccompany, {"uiName", "BaseUI/"}, [](const auto& r) -> auto& { return r.UiName; }, exists, report);
  CheckColumn(
      t, &Tables::TbFishingPos, {"uiName", "Fishing/"}, [](const auto& r) -> auto& { return r.UiName; }, exists,
      report);
  CheckColumn(
      t, &Tables::TbFishingPos, {"sceneBgName", "Fishing/"}, [](const auto& r) -> auto& { return r.SceneBgName; },
      exists, report);
  // Both flags are set, so a scene may have no background, one, or several parted by bars.
  CheckColumn(
      t, &Tables::TbScene, {"bg", "Pos/", true, true}, [](const auto& r) -> auto& { return r.Bg; }, exists, report);
  CheckColumn(
      t, &Tables::TbScene, {"smallIcon", "BaseUI/", true}, [](const auto& r) -> auto& { return r.SmallIcon; }, exists,
      report);
  CheckColumn(
      t, &Tables::TbStartStory, {"bg", "StartStory/", true}, [](const auto& r) -> auto& { return r.Bg; }, exists,
      report);
  CheckColumn(
      t, &Tables::TbLimitAD, {"ske", "Anim/"}, [](const auto& r) -> auto& { return r.Ske; }, exists, report);
  CheckColumn(
      t, &Tables::TbEnemy, {"icon", "icon/enemy/"}, [](const auto& r) -> auto& { return r.Icon; }, exists, report);
  CheckColumn(
      t, &Tables::TbEnemy, {"portrait", "icon/enemy/"}, [](const auto& r) -> auto& { return r.Portrait; }, exists,
      report);

  // The pictures the code names.
  if (!codeConstants) return;
  using core::ConstantVal;
  // Full paths are collected first, so the constants and the numbered rarity pictures go through
  // one lookup loop.
  std::vector<std::string> code;
  for (std::string_view n :
       {ConstantVal::xuanZhongStudyBtnName, ConstantVal::weiXuanZhongStudyBtnName,
        ConstantVal::xuanZhongKnapsackBtnName, ConstantVal::weiXuanZhongKnapsackBtnName, ConstantVal::xuanZhongBtnName,
        ConstantVal::weiXuanZhongBtnName, ConstantVal::xuanZhongTianFuName, ConstantVal::weiXuanZhongTianFuName,
        ConstantVal::commonStudyIconPath, ConstantVal::shuiHuIcon, ConstantVal::chanChuIcon, ConstantVal::shouHuoIcon,
        ConstantVal::dialogSpeakerFrameName, ConstantVal::dialogNarrationFrameName})
    code.push_back("BaseUI/" + std::string(n));
  for (std::string_view n : {ConstantVal::genderMaleIconName, ConstantVal::genderFemaleIconName})
    code.push_back(std::string(ConstantVal::npcPortraitPath) + std::string(n));
  // Builds the names ending in 1 to 5, one for each rarity; a further rarity needs this bound
  // raised.
  for (int rarity = 1; rarity <= 5; ++rarity)
    code.push_back(std::string(ConstantVal::itemIconPath) + "img_game_dengjik_" + std::to_string(rarity));
  // No row stands behind these names, so they are reported at table level under the constants'
  // name.
  for (const std::string& path : code)
    if (!exists(path)) report.AddTable("core::ConstantVal", "names the picture \"" + path + "\", which does not exist");
}

// Collects the layout paths first and then parses them one by one, so a layout that does not parse
// is reported and skipped while the rest are still checked.
void CheckLayouts(const std::string& assets, const SpriteExists& exists, ValidationReport& report) {
  const fs::path root = fs::path(assets) / "UIPanel";
  std::error_code ec;
  // An assets folder without UIPanel has no layouts and is not an error.
  if (!fs::is_directory(root, ec)) return;
  // Styles and shared layouts are loaded through this object, so its loaders must be registered
  // before the first Load.
  engine::Resources resources(std::make_shared<engine::DirectoryFileSource>(assets));
  engine::RegisterBuiltinLoaders(resources);
  std::vector<std::string> paths;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    // Turns <assets>/UIPanel/Main.json into "UIPanel/Main", the form used for resource paths.
    // generic_string keeps forward slashes on Windows, which the comparison with the styles path
    // relies on.
    std::string rel = fs::relative(e.path(), assets).replace_extension().generic_string();
    if (rel != engine::kLayoutStylesPath) paths.push_back(rel);
  }
  // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
  std::sort(paths.begin(), paths.end());
  // A styles file that is present but does not load is reported once here, apart from the layouts
  // that use it.
  if (resources.Exists<engine::LayoutStyles>(engine::kLayoutStylesPath) &&
      !resources.Load<engine::LayoutStyles>(engine::kLayoutStylesPath))
    report.AddTable(engine::kLayoutStylesPath, "does not read (see the log)");
  for (const std::string& path : paths) {
    // Parsed here again (not through the resources) so the reason can be reported.
    auto text = resources.Source()->Read(path + ".json");
    engine::LayoutSources sources;
    if (resources.Exists<engine::LayoutStyles>(engine::kLayoutStylesPath))
      sources.styles = resources.Load<engine::LayoutStyles>(engine::kLayoutStylesPath);
    // A shared layout that does not exist gives a null pointer to the parser instead of a load
    // attempt.
    sources.use = [&resources](const std::string& p) -> std::shared_ptr<const engine::LayoutAsset> {
      return resources.Exists<engine::LayoutAsset>(p) ? resources.Load<engine::LayoutAsset>(p) : nullptr;
    };
    std::string error;
    // An unreadable file skips the parser and leaves the error empty, which ends up as "cannot be
    // read" below.
    auto asset = text ? engine::LayoutAsset::Parse(path, *text, &error, &sources) : nullptr;
    if (!asset) {
      // The report already carries the layout path, so a leading copy is cut: "UIPanel/Main: bad
      // node" becomes "bad node".
      std::string why = error.rfind(path, 0) == 0 ? error.substr(path.size()) : error;
      // If only spaces and colons are left, find_first_not_of gives npos and the whole text is
      // erased, so the fallback message applies.
      why.erase(0, why.find_first_not_of(" :"));
      report.AddTable(path, why.empty() ? "cannot be read" : why);
      continue;
    }
    // Every sprite named in the tree, with the node that names it.
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& n,
                                                                              const std::string& where) {
      for (const char* key : {"components"}) {
        if (!n.contains(key) || !n[key].is_array()) continue;
        for (const auto& c : n[key]) {
          if (!c.is_object()) continue;
          for (const char* spriteKey : {"sprite", "normal", "hover", "pressed", "disabled", "focused"}) {
            auto it = c.find(spriteKey);
            // Absent, non-string and empty values name no sprite and are passed over.
            if (it == c.end() || !it->is_string() || it->get<std::string>().empty()) continue;
            const std::string sprite = it->get<std::string>();
            if (!exists(sprite))
              report.AddTable(path, "at '" + where + "': " + c.value("type", std::string("component")) + " " +
                                        spriteKey + " \"" + sprite + "\" has no picture");
          }
          if (c.value("type", std::string()) == "SkeletonAnimation")
            CheckSkeleton(assets, path, where, c, exists, report);
        }
      }
      if (n.contains("children") && n["children"].is_array())
        for (const auto& child : n["children"]) {
          const std::string name = child.value("name", std::string("GameObject"));
          // Child names are joined with slashes, as in "Panel/Button". The root adds no name of
          // its own, so its components are reported at an empty place.
          walk(child, where.empty() ? name : where + "/" + name);
        }
    };
    walk(asset->Root(), "");
  }
}

// Compares both directions: a catalog entry naming an icon without an SVG is an error in the
// report, while an SVG that no entry uses is only a returned warning. Without a usable catalog
// there is nothing to compare, so the early exits return no warnings.
std::vector<std::string> CheckVendoredIcons(const std::string& content, ValidationReport& report) {
  std::vector<std::string> warnings;
  const fs::path dir = fs::path(content) / "art" / "icons";
  const std::string mapping = "art/icons/icons.json";
  std::ifstream in(dir / "icons.json");
  if (!in) {
    report.AddTable(mapping, "is missing");
    return warnings;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The false argument turns parse exceptions off; broken JSON then gives a discarded value,
  // tested next.
  auto root = nlohmann::json::parse(text.str(), nullptr, false);
  // The object test must come before value(), which throws on any other JSON type. Absent
  // "sprites" defaults to an empty object and passes.
  if (root.is_discarded() || !root.is_object() || !root.value("sprites", nlohmann::json::object()).is_object()) {
    report.AddTable(mapping, "is not a JSON object with \"sprites\"");
    return warnings;
  }
  std::set<std::string> vendored, used;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".svg") vendored.insert(e.path().stem().string());
  // If "sprites" is absent, operator[] yields null, which iterates as empty, so every SVG is then
  // listed as unused.
  const nlohmann::json sprites = root["sprites"];
  for (auto it = sprites.begin(); it != sprites.end(); ++it) {
    // An entry that is not an object, or has no icon, is treated as naming the empty icon and so
    // is reported below.
    const std::string icon = it->is_object() ? it->value("icon", std::string()) : std::string();
    used.insert(icon);
    if (!vendored.count(icon))
      report.AddTable(mapping, "sprite \"" + it.key() + "\" names the icon \"" + icon + "\", which is not vendored");
  }
  // The set is ordered, so the warnings come out sorted by icon name.
  for (const std::string& icon : vendored)
    if (!used.count(icon)) warnings.push_back("art/icons/" + icon + ".svg is vendored but no sprite uses it");
  return warnings;
}

}  // namespace cfg::validate

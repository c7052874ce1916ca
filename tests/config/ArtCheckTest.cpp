// The picture checks of the validator: table cells, code constants and layouts against an assets
// folder, and the vendored icons against the art catalog.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "TableFixture.h"
#include "config/TableFileReader.h"
#include "config/validate/ArtCheck.h"

namespace cfg::validate {
namespace {

namespace fs = std::filesystem;
using test::Row;
using test::Rows;

// Puts JSON quotes around a text for use as a raw cell value in Row. Nothing is escaped, so the
// text must hold no quote or backslash itself.
std::string Q(const std::string& text) { return "\"" + text + "\""; }

// A scratch directory that lives as long as the object and takes its whole content with it when
// the test ends, also when an ASSERT returns early. The tests use it as the assets folder or the
// content folder.
struct Folder {
  Folder() {
    static int n = 0;
    // The process id keeps test processes that run at the same time apart, and the counter does
    // the same for several folders within one process.
    root = fs::temp_directory_path() / ("artcheck-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    fs::create_directories(root);
  }
  ~Folder() { fs::remove_all(root); }
  void Write(const std::string& file, const std::string& text = "x") {
    // An output stream does not create missing directories, so the parents come first. The default
    // text "x" is enough for a picture: the checks below accept such files, so they go by the name
    // and not by the image data.
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file, std::ios::binary) << text;
  }
  fs::path root;
};

std::vector<std::string> Lines(const ValidationReport& report) {
  std::vector<std::string> lines;
  for (const Violation& v : report.Violations()) lines.push_back(v.ToString());
  return lines;
}

// Looks for a part anywhere in a line, so an EXPECT_TRUE can pin a message without its end, and an
// EXPECT_FALSE with a short part such as "TbScene" rules out each line that mentions it.
bool Has(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

TEST(ArtCheck, TableCellsAndCodeConstantsNameExistingPictures) {
  test::TableFixture f;
  // Three icons for three outcomes: "money" gets a picture below, "bread" gets none, and the blank
  // cell of 20002 is a violation of its own, with a different message.
  f.files["item_tbitem"] =
      Rows({Row("TbItem", {{"id", "10001"}, {"icon", Q("money")}}),
            Row("TbItem", {{"id", "20001"}, {"icon", Q("bread")}}), Row("TbItem", {{"id", "20002"}, {"icon", Q("")}})});
  // A bar list names several pictures in one cell, and the parts are judged separately. Here the
  // first one exists and the second does not.
  f.files["tbplant"] = Rows({Row("TbPlant", {{"id", "1"}, {"icon", Q("corn_1|corn_2")}})});
  f.files["tbnpc"] = Rows({Row("TbNPC", {{"id", "10001"}}),  // no portrait, no interaction icon: fine
                           Row("TbNPC", {{"id", "10003"}, {"portrait", Q("img_duihua_10003")}})});
  f.files["tbscene"] = Rows({Row("TbScene", {{"id", "3"}, {"bg", Q("bg_street|bg_street_night")}})});
  std::vector<LoadError> errors;
  LoadOptions options = f.Options();
  TableFileReader reader(options);
  auto tables = Tables::LoadEach(reader.AsLoader(), errors);
  // The load has to be clean before the picture check, or a missing line further down could come
  // from a table that did not load. The front of the list is read only when the assertion fails,
  // so an empty list is no problem.
  ASSERT_TRUE(errors.empty()) << errors.front().ToString();

  Folder assets;
  // The folder holds the good half of the cases. The table cells carry bare names, and the check
  // puts a folder per table in front: "money" becomes "icon/item/money" and "corn_1" becomes
  // "Plant/corn_1". The scene backgrounds are .jpg files, which count as pictures just as .png
  // files do.
  for (const char* file : {"icon/item/money.png", "Plant/corn_1.png", "Plant/corn_2@2x.png", "Pos/bg_street.jpg",
                           "Pos/bg_street_night.jpg", "BaseUI/btn_xuexi_btn1.png"})
    assets.Write(file);
  ValidationReport report;
  CheckTableSprites(*tables, SpritesInFolder(assets.root.string()), report);
  const auto lines = Lines(report);
  EXPECT_TRUE(Has(
      lines, "TbItem row 1 (id 20001), field \"icon\": names the picture \"icon/item/bread\", which does not exist"));
  EXPECT_TRUE(Has(lines, "TbItem row 2 (id 20002), field \"icon\": names no picture (the cell is blank)"));
  // Each part of a bar list; only the 1x file counts.
  EXPECT_TRUE(Has(lines, "TbPlant row 0 (id 1), field \"icon\": names the picture \"Plant/corn_2\""));
  // The closing quote is part of the searched text, so it matches the whole picture name and not a
  // longer one that begins the same way.
  EXPECT_FALSE(Has(lines, "Plant/corn_1\""));
  EXPECT_TRUE(Has(lines, "TbNPC row 1 (id 10003), field \"portrait\": names the picture \"NPC/img_duihua_10003\""));
  // Row 0 leaves its portrait at the default, which is accepted, unlike the blank item icon above.
  EXPECT_FALSE(Has(lines, "TbNPC row 0"));
  EXPECT_FALSE(Has(lines, "TbScene"));
  // These names come from constants in code and not from a cell, so the lines carry no row or
  // field. The folder holds btn1 but not btn2, which shows that the constants are looked up one by
  // one.
  EXPECT_TRUE(Has(lines, "core::ConstantVal: names the picture \"BaseUI/btn_xuexi_btn2\""));
  EXPECT_TRUE(Has(lines, "core::ConstantVal: names the picture \"icon/item/img_game_dengjik_5\""));
  EXPECT_FALSE(Has(lines, "btn_xuexi_btn1"));
  EXPECT_FALSE(SpritesInFolder(assets.root.string())("../outside"));
}

TEST(ArtCheck, LayoutsNameExistingSpritesStylesAndParts) {
  Folder assets;
  // The style file gives "Panel" a sprite that exists. The layout Good names no sprite itself and
  // reaches that picture through the style alone.
  assets.Write("UIPanel/Styles.json", R"({"styles": {"Panel": {"sprite": "Skin/panel", "imageType": "sliced"}}})");
  // This part is broken on purpose and is met twice: as a layout of its own, and again where Bad
  // pulls it in with "use". The two expectations on "Skin/gone" below cover the two routes.
  assets.Write("UIPanel/Common/Part.json", R"({"components": [{"type": "Image", "sprite": "Skin/gone"}]})");
  assets.Write("UIPanel/Good.json",
               R"({"children": [{"name": "Box", "components": [{"type": "Image", "style": "Panel"}]}]})");
  // One node holds two faulty components, so a first violation must not end the check of the node.
  // The Button between them names no sprite and gives no line here.
  assets.Write("UIPanel/Bad.json", R"({"children": [
    {"name": "Box", "components": [{"type": "Image", "sprite": "Skin/nope"}, {"type": "Button"},
                                   {"type": "SelectableSprites", "hover": "Skin/nope_hover"}]},
    {"name": "Part", "use": "UIPanel/Common/Part"}]})");
  assets.Write("UIPanel/Unstyled.json", R"({"components": [{"type": "Text", "style": "Missing"}]})");
  assets.Write("UIPanel/Broken.json", R"({"children": [{"name": "A", "use": "UIPanel/Common/None"}]})");
  assets.Write("Skin/panel.png");
  ValidationReport report;
  CheckLayouts(assets.root.string(), SpritesInFolder(assets.root.string()), report);
  const auto lines = Lines(report);
  EXPECT_TRUE(Has(lines, "UIPanel/Bad: at 'Box': Image sprite \"Skin/nope\" has no picture"));
  EXPECT_TRUE(Has(lines, "UIPanel/Bad: at 'Box': SelectableSprites hover \"Skin/nope_hover\" has no picture"));
  EXPECT_TRUE(Has(lines, "UIPanel/Bad: at 'Part': Image sprite \"Skin/gone\" has no picture"));
  // The same missing sprite seen from the part's own file. The node has no name there, so the
  // place is an empty string, while in Bad it is the name of the node that uses the part.
  EXPECT_TRUE(Has(lines, "UIPanel/Common/Part: at '': Image sprite \"Skin/gone\""));
  EXPECT_TRUE(Has(lines, "UIPanel/Unstyled: at the root: Text the style 'Missing' is not defined"));
  EXPECT_TRUE(Has(lines, "UIPanel/Broken: at 'A': 'use' names UIPanel/Common/None, which does not load"));
  EXPECT_FALSE(Has(lines, "UIPanel/Good"));
  // The style file lies in the same folder as the layouts but is not checked as one. The colon and
  // space limit the search to lines reported for that file.
  EXPECT_FALSE(Has(lines, "UIPanel/Styles: "));
}

TEST(ArtCheck, ASkeletonALayoutNamesReadsHasItsAnimationAndDrawsExistingSprites) {
  Folder assets;
  // Three skeleton files for three outcomes: one draws an existing sprite, one draws a sprite
  // without a picture, and one is valid JSON whose "animations" is a number where a list is
  // needed.
  assets.Write("NPC/good.skel.json", R"({"animations": [{"name": "idle", "duration": 1, "sprite": "Figure/a"}]})");
  assets.Write("NPC/bad.skel.json", R"({"animations": [{"name": "idle", "duration": 1, "sprite": "Figure/gone"}]})");
  assets.Write("NPC/broken.skel.json", R"({"animations": 3})");
  assets.Write("Figure/a.png");
  // Good and NoRun share one skeleton and differ only in the animation they ask for. Bad names no
  // animation, and its violation still speaks of "idle", the one animation in its file. Missing
  // points at a file that was not written, which is told apart from Broken, whose file exists but
  // does not read.
  assets.Write("UIPanel/Scene.json", R"({"children": [
    {"name": "Good", "components": [{"type": "SkeletonAnimation", "skeletonData": "NPC/good", "animation": "idle"}]},
    {"name": "Bad", "components": [{"type": "SkeletonAnimation", "skeletonData": "NPC/bad"}]},
    {"name": "NoRun", "components": [{"type": "SkeletonAnimation", "skeletonData": "NPC/good", "animation": "run"}]},
    {"name": "Broken", "components": [{"type": "SkeletonAnimation", "skeletonData": "NPC/broken"}]},
    {"name": "Missing", "components": [{"type": "SkeletonAnimation", "skeletonData": "NPC/none"}]}]})");
  ValidationReport report;
  CheckLayouts(assets.root.string(), SpritesInFolder(assets.root.string()), report);
  const auto lines = Lines(report);
  EXPECT_TRUE(Has(lines,
                  "at 'Bad': SkeletonAnimation skeletonData \"NPC/bad\" animation \"idle\" draws "
                  "\"Figure/gone\", which has no picture"));
  EXPECT_TRUE(Has(lines, "at 'NoRun': SkeletonAnimation skeletonData \"NPC/good\" has no animation \"run\""));
  EXPECT_TRUE(Has(lines, "at 'Broken': SkeletonAnimation skeletonData \"NPC/broken\" does not read"));
  EXPECT_TRUE(Has(lines, "at 'Missing': SkeletonAnimation skeletonData \"NPC/none\" has no skeleton data file"));
  EXPECT_FALSE(Has(lines, "at 'Good'"));
}

TEST(ArtCheck, AnUnusedVendoredIconWarnsAndAMissingOneFails) {
  Folder content;
  // The catalog maps a sprite to the icon it is made from. "coins" is named and present, "gone" is
  // named but has no file, and "spare.svg" is present but not named.
  content.Write("art/icons/icons.json",
                R"({"sprites": {"icon/item/a": {"icon": "coins"}, "icon/item/b": {"icon": "gone"}}})");
  content.Write("art/icons/coins.svg", "<svg/>");
  content.Write("art/icons/spare.svg", "<svg/>");
  ValidationReport report;
  // The two directions end in different places: an unused icon comes back as a warning in the
  // return value, while a missing one goes into the report as a violation.
  auto warnings = CheckVendoredIcons(content.root.string(), report);
  // The size is asserted before the first element is read, because indexing an empty vector is
  // undefined. An exact count also shows that "coins" gives no warning.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "art/icons/spare.svg is vendored but no sprite uses it");
  const auto lines = Lines(report);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "art/icons/icons.json: sprite \"icon/item/b\" names the icon \"gone\", which is not vendored");
}

}  // namespace
}  // namespace cfg::validate

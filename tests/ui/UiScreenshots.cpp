// Draws the generic panels with the desktop backend (offscreen, no display) and writes them as
// PNG: a confirmation over a notice stack, and the award panel. The pictures go to
// <build>/screenshots/; the test checks that they were written and show the panels.
#include "core/EventCenter.h"
#include "core/InstanceRegistry.h"
#include "engine/Coroutine.h"
#include "engine/Tween.h"
#include "engine/sdl/SdlBackend.h"
#include "state/records/ItemData.h"
#include "state/views/AwardPanel.h"
#include "tests/config/TableFixture.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using core::BoxedValue;

struct Shot {
  Shot() : backend(Options()) {
    core::InstanceRegistry::ResetAll();
    using cfg::test::Row;
    tables.files["item_tbitem"] = cfg::test::Rows({
        Row("TbItem", {{"id", "10001"}, {"name", "\"钱\""}, {"icon", "\"10001\""}}),
        Row("TbItem", {{"id", "20001"}, {"name", "\"面包\""}, {"icon", "\"20001\""}}),
        Row("TbItem", {{"id", "20002"}, {"name", "\"矿泉水\""}, {"icon", "\"20002\""}}),
        Row("TbItem", {{"id", "30001"}, {"name", "\"旧零件\""}, {"icon", "\"30001\""}}),
    });
    EXPECT_FALSE(tables.Load().has_value());
    if (!backend.Ok()) return;
    tweens.Attach(backend.GetEngine());
    coroutines.Attach(backend.GetEngine());
    ui::PanelManager::Instance().Init();
  }
  ~Shot() { core::InstanceRegistry::ResetAll(); }
  static state::Ptr<state::ItemData> Item(int32_t id, int64_t num) {
    auto item = state::Make<state::ItemData>();
    item->settingId = id;
    item->num = num;
    return item;
  }
  static engine::sdl::SdlOptions Options() {
    engine::sdl::SdlOptions o;
    o.offscreen = true;
    o.width = 1280;
    o.height = 720;
    o.dataDir = RUINCITY_CONTENT_DIR;
    o.audio = false;
    o.vsync = false;
    return o;
  }
  std::string Save(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(RUINCITY_SCREENSHOT_DIR);
    std::filesystem::create_directories(dir);
    std::string path = (dir / name).string();
    std::string error;
    EXPECT_TRUE(backend.SaveScreenshot(path, &error)) << error;
    return path;
  }
  cfg::test::TableFixture tables;
  engine::sdl::SdlBackend backend;
  engine::TweenManager tweens;
  engine::CoroutineScheduler coroutines;
};

TEST(UiScreenshots, HintNoticesAndAwardPanel) {
  Shot s;
  ASSERT_TRUE(s.backend.Ok()) << s.backend.Error();
  auto& pm = ui::PanelManager::Instance();
  pm.AddTongZhi({ui::TongZhiType::Common, std::string("行动力-2")});
  pm.AddTongZhi({ui::TongZhiType::Consume, std::string(), ui::ConsumeNotice{"icon/item/10001", "钱", 120}});
  pm.AddTongZhi({ui::TongZhiType::Consume, std::string(), ui::ConsumeNotice{"icon/item/20001", "面包", -1}});
  pm.AddTongZhi({ui::TongZhiType::Common, std::string("名声+5")});
  pm.OpenCommonHint("确定要把面包卖掉吗？", {}, {}, "卖掉", "");
  for (int i = 0; i < 3; ++i) s.backend.Frame(1.f / 60);
  std::string hint = s.Save("ui_hint_and_notices.png");
  EXPECT_TRUE(std::filesystem::file_size(hint) > 1000);
  // The confirmation's box is drawn in the middle of the screen, over the dimmed game.
  engine::Color mid = s.backend.PixelAt(640, 470);
  EXPECT_NEAR(mid.r, 0x23 / 255.f, 0.06f);
  EXPECT_NEAR(mid.g, 0x27 / 255.f, 0.06f);

  pm.CloseAllPanel(pm.trans_layer4);
  state::List<state::Ptr<state::ItemData>> award{Shot::Item(10001, 300), Shot::Item(20001, 2), Shot::Item(20002, 3),
                                                 Shot::Item(30001, 1)};
  pm.OpenPanel<state::AwardPanel>(pm.trans_layer4, {BoxedValue(award)});
  for (int i = 0; i < 3; ++i) s.backend.Frame(1.f / 60);
  std::string awardShot = s.Save("ui_award_panel.png");
  EXPECT_TRUE(std::filesystem::file_size(awardShot) > 1000);
}

}  // namespace

// Draws the generic panels with the desktop backend (offscreen, no display) and writes them as
// PNG: a confirmation over a notice stack, and the award panel. The pictures go to
// <build>/screenshots/; the test checks that they were written and show the panels.
#include "core/EventCenter.h"
#include "engine/Coroutine.h"
#include "engine/Tween.h"
#include "engine/sdl/SdlBackend.h"
#include "ui/AwardPanel.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using core::BoxedValue;

struct Shot {
  Shot() : backend(Options()) {
    core::EventCenter::RemoveAll();
    ui::UiHooks::Reset();
    auto& h = ui::UiHooks::Get();
    h.findItem = [](int32_t id) -> std::optional<ui::ItemLook> {
      switch (id) {
        case 10001: return ui::ItemLook{"10001", "钱", ""};
        case 20001: return ui::ItemLook{"20001", "面包", ""};
        case 20002: return ui::ItemLook{"20002", "矿泉水", ""};
        default: return ui::ItemLook{"30001", "旧零件", ""};
      }
    };
    if (!backend.Ok()) return;
    tweens.Attach(backend.GetEngine());
    coroutines.Attach(backend.GetEngine());
    ui::PanelManager::Instance().Init();
  }
  ~Shot() {
    core::EventCenter::RemoveAll();
    ui::UiHooks::Reset();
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
  engine::sdl::SdlBackend backend;
  engine::TweenManager tweens;
  engine::CoroutineScheduler coroutines;
};

TEST(UiScreenshots, HintNoticesAndAwardPanel) {
  Shot s;
  ASSERT_TRUE(s.backend.Ok()) << s.backend.Error();
  auto& pm = ui::PanelManager::Instance();
  pm.AddTongZhi({ui::TongZhiType::Common, std::string("行动力-2")});
  pm.AddTongZhi({ui::TongZhiType::Consume, std::string(), ui::ItemRef{10001, 120}});
  pm.AddTongZhi({ui::TongZhiType::Consume, std::string(), ui::ItemRef{20001, -1}});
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
  std::vector<BoxedValue> award{ui::ItemRef{10001, 300}, ui::ItemRef{20001, 2}, ui::ItemRef{20002, 3},
                                ui::ItemRef{30001, 1}};
  pm.OpenPanel<ui::AwardPanel>(pm.trans_layer4, {BoxedValue(award)});
  for (int i = 0; i < 3; ++i) s.backend.Frame(1.f / 60);
  std::string awardShot = s.Save("ui_award_panel.png");
  EXPECT_TRUE(std::filesystem::file_size(awardShot) > 1000);
}

}  // namespace

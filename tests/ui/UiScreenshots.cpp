// Draws the game's screens with the desktop backend (offscreen, no display) from the built
// assets (tables, layouts and the generated art) and writes them as PNG to <build>/screenshots/:
// the settings panel with a long user id, a confirmation over the notice stack, the award panel
// with real items, the loading screen, the store sign-in (emptied for a name, then with a typed
// one), and every scene's background with a notice and a message over it, landscape and
// portrait. Each picture is checked for the placeholder tile and for what it must show.
#include "config/DataSources.h"
#include "config/DataTable.h"
#include "config/TableCipher.h"
#include "config/Tables.h"
#include "core/CryptoSettings.h"
#include "core/GameLinks.h"
#include "core/InstanceRegistry.h"
#include "core/LanguageUtil.h"
#include "engine/Canvas.h"
#include "engine/Coroutine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/sdl/SdlBackend.h"
#include "services/LocalStandInScreens.h"
#include "state/records/ItemData.h"
#include "state/views/AwardPanel.h"
#include "tests/ui/LayoutChecks.h"
#include "tests/ui/ShippedTables.h"
#include "ui/PanelManager.h"
#include "ui/SettingPanel.h"
#include "ui/SingleTongZhiView.h"
#include "ui/TongZhiPanel.h"
#include "ui/UiHooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <vector>

namespace {

using core::BoxedValue;

using uitest::LoadShippedTables;

struct Shot {
  explicit Shot(int width, int height) : backend(Options(width, height)) {
    core::InstanceRegistry::ResetAll();
    LoadShippedTables();
    if (!backend.Ok()) return;
    tweens.Attach(backend.GetEngine());
    coroutines.Attach(backend.GetEngine());
    ui::PanelManager::Instance().Init();
  }
  ~Shot() {
    core::InstanceRegistry::ResetAll();
    cfg::DataTable::Reset();
  }
  static engine::sdl::SdlOptions Options(int width, int height) {
    engine::sdl::SdlOptions o;
    o.offscreen = true;
    o.width = width;
    o.height = height;
    o.dataDir = RUINCITY_ASSETS_DIR;
    o.audio = false;
    o.vsync = false;
    return o;
  }
  void Frames(int n = 3) {
    for (int i = 0; i < n; ++i) backend.Frame(1.f / 60);
  }
  // Writes the last frame; fails the test for every placeholder tile it holds.
  std::string Save(const std::string& name) {
    for (const std::string& sprite : backend.Renderer().LastStats().placeholders)
      ADD_FAILURE() << name << " draws the placeholder tile for " << sprite;
    std::filesystem::path dir = std::filesystem::path(RUINCITY_SCREENSHOT_DIR);
    std::filesystem::create_directories(dir);
    std::string path = (dir / name).string();
    std::string error;
    EXPECT_TRUE(backend.SaveScreenshot(path, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 5000u) << name;
    return path;
  }
  // A picture behind the UI, in the scene canvas.
  engine::Image* Background(const std::string& sprite) {
    auto& pm = ui::PanelManager::Instance();
    engine::GameObject* o = backend.GetEngine().GetScene().CreateObject("Background", &pm.trans_layer0->gameObject());
    o->transform().MakeRect();
    o->transform().SetAnchors({0, 0}, {1, 1});
    o->transform().SetSizeDelta({0, 0});
    auto* image = o->AddComponent<engine::Image>();
    image->SetSpritePath(sprite);
    return image;
  }
  static state::Ptr<state::ItemData> Item(int32_t id, int64_t num) {
    auto item = state::Make<state::ItemData>();
    item->settingId = id;
    item->num = num;
    return item;
  }
  void Notices() {
    auto& pm = ui::PanelManager::Instance();
    auto icon = [](int id) { return "icon/item/" + cfg::DataTable::FindItemSetting(id).Icon; };
    pm.AddTongZhi({ui::TongZhiType::Common, std::string("行动力-2")});
    pm.AddTongZhi({ui::TongZhiType::Consume, std::string(), ui::ConsumeNotice{icon(10001), "钱", 120}});
    pm.AddTongZhi({ui::TongZhiType::Consume, std::string(), ui::ConsumeNotice{icon(20001), "面包", -1}});
    pm.AddTongZhi({ui::TongZhiType::Common, std::string("名声+5")});
  }

  engine::sdl::SdlBackend backend;
  engine::TweenManager tweens;
  engine::CoroutineScheduler coroutines;
};

// The mean brightness of a screen block, for "text stands out from what is behind it".
float Brightness(engine::sdl::SdlBackend& b, int x0, int y0, int w, int h) {
  float sum = 0;
  for (int y = y0; y < y0 + h; y += 2)
    for (int x = x0; x < x0 + w; x += 2) {
      engine::Color c = b.PixelAt(x, y);
      sum += 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    }
  return sum / float(((w + 1) / 2) * ((h + 1) / 2));
}

TEST(UiScreenshots, SettingsHintNoticesAwardAndSignIn) {
  Shot s(1280, 720);
  ASSERT_TRUE(s.backend.Ok()) << s.backend.Error();
  auto& pm = ui::PanelManager::Instance();
  s.Background("Pos/bg_home");

  // A store user id as long as the local store makes them (24 hex digits), in the real font: it
  // fits its box, which keeps clear of the Copy button (a longer one is cut at the box's edge).
  core::GameLinks::Get().userId = [] { return std::string("9f4e0c7ab2d15e38c6a0f7b4"); };
  auto* settings = pm.OpenPanel<ui::SettingPanel>(pm.trans_layer3);
  ASSERT_TRUE(settings);
  s.Frames();
  s.Save("ui_settings.png");
  // The panel's body is the dark frame of the palette, its title bar sits above it.
  engine::Color body = s.backend.PixelAt(450, 220);
  EXPECT_LT(body.r, 0.25f);
  EXPECT_EQ(settings->txt_userID->GetText(), "9f4e0c7ab2d15e38c6a0f7b4");
  uitest::CheckTextsInTheirBoxes("SettingPanel", settings->gameObject());
  uitest::CheckNoOverlap("SettingPanel", settings->gameObject());
  engine::Rect idBox = settings->txt_userID->gameObject().Parent()->transform().WorldBounds();
  EXPECT_LT(idBox.xMax(), settings->btn_userID->transform().WorldBounds().xMin());
  pm.CloseAllPanel(pm.trans_layer3);
  core::GameLinks::Get().userId = nullptr;

  s.Notices();
  pm.OpenCommonHint("确定要把面包卖掉吗？", {}, {}, "卖掉", "");
  s.Frames();
  s.Save("ui_hint_and_notices.png");
  engine::Color mid = s.backend.PixelAt(640, 400);
  EXPECT_NEAR(mid.r, 0x23 / 255.f, 0.08f);
  EXPECT_NEAR(mid.g, 0x27 / 255.f, 0.08f);
  pm.CloseAllPanel(pm.trans_layer4);

  // Real items of every rarity, with their own icons.
  state::List<state::Ptr<state::ItemData>> award;
  for (auto [id, num] :
       std::vector<std::pair<int32_t, int64_t>>{{10001, 300}, {20001, 2}, {100001, 1}, {160014, 1}, {130007, 1}})
    award.push_back(Shot::Item(id, num));
  auto* awardPanel = pm.OpenPanel<state::AwardPanel>(pm.trans_layer4, {BoxedValue(award)});
  ASSERT_TRUE(awardPanel);
  s.Frames();
  s.Save("ui_award_panel.png");
  uitest::CheckTextsInTheirBoxes("AwardPanel", awardPanel->gameObject());
  uitest::CheckNoOverlap("AwardPanel", awardPanel->gameObject());
  pm.CloseAllPanel(pm.trans_layer4);

  // The loading screen: the night street behind the title and its bar.
  ASSERT_TRUE(pm.OpenPanel("FakeLoadingPanel", pm.trans_layer3, {std::function<void()>([] {})}));
  s.Frames();
  s.Save("ui_loading.png");
  pm.CloseAllPanel(pm.trans_layer3);

  // The store's sign-in screen: selected, the field gives up its default and shows the
  // placeholder and the caret; then a typed name in place of the default.
  services::LocalLoginScreen login(s.backend.GetEngine().GetScene());
  login.Present([](const std::string&) {}, [] {});
  s.Frames(1);
  engine::GameObject* signIn = s.backend.GetEngine().GetScene().Find("OverlayCanvas/LocalStoreLoginPanel");
  ASSERT_TRUE(signIn);
  engine::GameObject* field = signIn->Find("Content/Nickname");
  ASSERT_TRUE(field);
  auto* input = field->GetComponent<engine::InputField>();
  EXPECT_EQ(input->GetText(), "幸存者");
  s.backend.GetEngine().GetEventSystem().SetSelected(field);
  s.Frames();
  s.Save("ui_store_signin_empty.png");
  EXPECT_EQ(input->GetText(), "");
  engine::GameObject* placeholder = field->Find("Placeholder");
  ASSERT_TRUE(placeholder);
  EXPECT_TRUE(placeholder->GetComponent<engine::Text>()->Enabled());
  input->TypeText("阿明Survivor");
  s.Frames();
  s.Save("ui_store_signin.png");
  EXPECT_EQ(field->Find("Text")->GetComponent<engine::Text>()->GetText(), "阿明Survivor");
  uitest::CheckTextsInTheirBoxes("LocalStoreLoginPanel", *signIn);
  uitest::CheckNoOverlap("LocalStoreLoginPanel", *signIn);
}

// Every item's gain and loss notice and every property's, in both languages and the real font:
// "Gained"/"Lost" ends before the icon, and each text stays in its box.
TEST(UiScreenshots, EveryItemNoticeFitsItsBox) {
  Shot s(1280, 720);
  ASSERT_TRUE(s.backend.Ok()) << s.backend.Error();
  auto& pm = ui::PanelManager::Instance();
  core::LanguageUtil::GetLinks().findLanguage = [](const std::string& cn, bool chinese) {
    return cfg::DataTable::FindLanguage(cn, chinese);
  };
  int checked = 0;
  for (core::LanguageType language : {core::LanguageType::Chinese, core::LanguageType::English}) {
    core::LanguageUtil::SetCurLanguage(language);
    for (const auto* row : cfg::DataTable::table->TbItem().DataList()) {
      for (int64_t num : {int64_t(-1), int64_t(99)}) {
        SCOPED_TRACE(row->Name + " " + std::to_string(num) + (language == core::LanguageType::English ? " (en)" : ""));
        pm.AddTongZhi(
            {ui::TongZhiType::Consume, std::string(), ui::ConsumeNotice{"icon/item/" + row->Icon, row->Name, num}});
        s.Frames(1);
        ui::TongZhiPanel* panel = pm.tongZhiPanel.Get();
        ASSERT_TRUE(panel);
        ASSERT_EQ(panel->tongZhiViewList.size(), 1u);
        ui::SingleTongZhiView* view = panel->tongZhiViewList.front().Get();
        ASSERT_TRUE(view);
        uitest::CheckTextsInTheirBoxes("SingleTongZhiView", view->gameObject());
        const engine::Rect word = view->txt->transform().WorldBounds();
        const float wordEnd = word.xMin() + view->txt->PreferredWidth() * word.width / view->txt->transform().Width();
        EXPECT_LE(wordEnd, view->img_consumeIcon->transform().WorldBounds().xMin()) << view->txt->GetText();
        pm.CloseAllPanel(pm.trans_layer4);
        ++checked;
      }
    }
    for (const auto* row : cfg::DataTable::table->TbProperty().DataList()) {
      SCOPED_TRACE(row->Name);
      pm.AddTongZhiText(core::LanguageUtil::GetLanguageStr(row->Name) + "-9999");
      s.Frames(1);
      ASSERT_TRUE(pm.tongZhiPanel.Get());
      uitest::CheckTextsInTheirBoxes("SingleTongZhiView", pm.tongZhiPanel.Get()->gameObject());
      pm.CloseAllPanel(pm.trans_layer4);
      ++checked;
    }
  }
  EXPECT_GE(checked, 250);
  core::LanguageUtil::Reset();
}

// Every scene's background (and those of the fishing spots and the opening stories), with a
// notice and a message over it: the generated picture is there and the text stays readable.
TEST(UiScreenshots, EverySceneBackgroundWithTextOverIt) {
  std::vector<std::string> sprites;
  {
    Shot tables(64, 64);
    auto first = [](const std::string& bar) { return bar.substr(0, bar.find('|')); };
    for (const cfg::SceneSetting* row : cfg::DataTable::table->TbScene().DataList())
      if (!row->Bg.empty()) sprites.push_back("Pos/" + first(row->Bg));
    for (const cfg::FishingPosSetting* row : cfg::DataTable::table->TbFishingPos().DataList())
      sprites.push_back("Fishing/" + row->SceneBgName);
    for (const cfg::StartStorySetting* row : cfg::DataTable::table->TbStartStory().DataList())
      if (!row->Bg.empty()) sprites.push_back("StartStory/" + row->Bg);
  }
  ASSERT_GE(sprites.size(), 20u);
  for (auto [width, height] : std::vector<std::pair<int, int>>{{1280, 720}, {720, 1280}}) {
    const bool portrait = height > width;
    Shot s(width, height);
    ASSERT_TRUE(s.backend.Ok()) << s.backend.Error();
    auto& pm = ui::PanelManager::Instance();
    engine::Image* bg = s.Background(sprites.front());
    std::set<std::string> done;
    for (const std::string& sprite : sprites) {
      if (!done.insert(sprite).second) continue;
      if (portrait && done.size() > 4) break;  // a few in portrait: the crop of the same world
      SCOPED_TRACE(sprite);
      bg->SetSpritePath(sprite);
      ASSERT_FALSE(bg->GetSprite()->placeholder) << sprite << " has no picture";
      if (portrait) {
        EXPECT_FALSE(bg->GetSprite()->portraitFile.empty()) << sprite << " has no portrait crop";
      }
      s.Notices();
      pm.OpenFloatWindow("新的一天开始了");
      s.Frames(4);
      std::string name = sprite.substr(sprite.rfind('/') + 1);
      s.Save(std::string(portrait ? "portrait_" : "") + name + ".png");
      // The first notice's box (right of its text) is dark whatever lies behind it, so its light
      // text stands out.
      const float k = portrait ? float(width) / 1920 : float(height) / 1080;
      const int noticeY = height - int((150 + 38) * k);
      EXPECT_LT(Brightness(s.backend, int(330 * k), noticeY - 8, int(80 * k), 16), 0.22f);
      pm.CloseAllPanel(pm.trans_layer4);
    }
  }
}

}  // namespace

// The economy's screens drawn by the desktop backend (offscreen) from the built assets, with the
// shipped tables and a run that holds a child, a full knapsack and the day's figures: the
// knapsack, the shop with a filled cart, the selling screen with a chosen stack, the daily
// result, the item tip and the run's detail panel, landscape and portrait, written to
// <build>/screenshots/. Each picture is checked for the placeholder tile and for what it shows.
#include "activities/ActivityManager.h"
#include "child/AdoptionManager.h"
#include "config/DataSources.h"
#include "config/DataTable.h"
#include "config/TableCipher.h"
#include "config/Tables.h"
#include "core/CryptoSettings.h"
#include "core/InstanceRegistry.h"
#include "core/RandomManager.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/sdl/SdlBackend.h"
#include "run/TalentManager.h"
#include "run/TaskManager.h"
#include "run/UpgradeManager.h"
#include "state/BuffManager.h"
#include "state/ItemManager.h"
#include "state/PropertyManager.h"
#include "state/RecordManager.h"
#include "state/RoleManager.h"
#include "state/ShopManager.h"
#include "state/WeatherManager.h"
#include "state/views/DailyResultPanel.h"
#include "state/views/ItemTipsPanel.h"
#include "state/views/KnapsackPanel.h"
#include "state/views/PropertyDesPanel.h"
#include "state/views/SellItemView.h"
#include "state/views/SellPanel.h"
#include "state/views/ShopItemView.h"
#include "state/views/ShopPanel.h"
#include "tests/ui/ShippedTables.h"
#include "ui/PanelManager.h"
#include "world/NPCManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using core::BoxedValue;
using state::Make;
using state::Ptr;

using uitest::LoadShippedTables;

// A run on the shipped tables: a child, the properties it brings, the three shops' NPCs.
struct EconomyShot {
  // Builds a playable run in a fixed order: old manager instances are dropped, the tables are
  // loaded, the backend's helpers are attached, the run is filled, and then the managers are
  // initialised. The tables come first because the run's properties and NPCs look up their
  // settings in them. The run is handed to RoleManager before the other managers' Init calls, so
  // they start with it in place. A test then adds a background and items, opens a panel, runs
  // frames and saves the picture.
  EconomyShot(int width, int height) : backend(Options(width, height)) {
    core::InstanceRegistry::ResetAll();
    LoadShippedTables();
    // With a failed backend the rest is skipped and run stays null, so a test has to assert
    // backend.Ok() before it calls a helper that needs the run or the panels.
    if (!backend.Ok()) return;
    tweens.Attach(backend.GetEngine());
    coroutines.Attach(backend.GetEngine());
    ui::PanelManager::Instance().Init();
    account = Make<state::GameInfo>();
    account->singleGameData = Make<state::SingleGameData>();
    run = account->singleGameData.get();
    run->day = 5;
    run->weather = state::WeatherType::DuoYun;
    run->curAdoptionP = Make<state::NPCData>();
    for (auto [id, num, limit] : std::vector<std::tuple<int32_t, int64_t, int64_t>>{{10001, 42, 60},
                                                                                    {10002, 18, 100},
                                                                                    {10004, 80, 100},
                                                                                    {10005, 64, 100},
                                                                                    {10013, 150, 0},
                                                                                    {10014, 35, 0},
                                                                                    {10017, 60, 0},
                                                                                    {10018, 12, 0}})
      Pro(id, num, limit);
    // 10002 is the NPC that the shop test looks up again through NPCManager. The id and the
    // setting are filled together, since setting the one does not fill the other here.
    for (int32_t id : {10002, 10003, 10059}) {
      auto npc = Make<state::NPCData>();
      npc->settingId = id;
      npc->setting.Set(cfg::DataTable::table->TbNPC().Get(id));
      run->npcList.push_back(npc);
    }
    state::RoleManager::Instance().CurGameInfo = account;
    run::TalentManager::Instance().Init();
    run::TaskManager::Instance().Init();
    run::UpgradeManager::Instance().Init();
    world::NPCManager::Instance().Init();
    activities::ActivityManager::Instance().Init();
    child::AdoptionManager::Instance().Init();
    state::ItemManager::Instance().Init();
    state::BuffManager::Instance().Init();
    state::PropertyManager::Instance().Init();
    state::WeatherManager::Instance().Init();
    // The table row is picked by the enum's numeric value and matches run->weather above, so both
    // places agree on the weather.
    state::WeatherManager::Instance().curWeatherSetting =
        cfg::DataTable::table->TbWeather().GetOrDefault(int32_t(state::WeatherType::DuoYun));
    state::RecordManager::Instance().Init();
    state::ShopManager::Instance().Init();
  }
  // The body runs before the members are destroyed, so the managers are reset while the backend,
  // the tweens and the run still exist. The reset also lets the next shape in the same test start
  // from nothing.
  ~EconomyShot() {
    core::InstanceRegistry::ResetAll();
    cfg::DataTable::Reset();
  }
  // Static because it is called in the initializer list, before there is an object to use.
  // Offscreen drawing without audio or vsync lets the test run with no visible window and without
  // waiting for a display.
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
  // Adds a property to both of the run's lists as two separate objects, so a later change to the
  // entry in one list does not show up in the other.
  void Pro(int32_t id, int64_t num, int64_t limit) {
    for (auto* list : {&run->proList, &run->realProList}) {
      auto entry = Make<state::PropertyData>();
      entry->id = id;
      entry->num = num;
      entry->limit = limit;
      entry->setting.Set(cfg::DataTable::table->TbProperty().Get(id));
      list->push_back(entry);
    }
  }
  // The default is four frames at 1/60 s, about 0.07 s of game time. Call it after a panel is
  // opened or clicked and before Save, which works on what was drawn last.
  void Frames(int n = 4) {
    for (int i = 0; i < n; ++i) backend.Frame(1.f / 60);
  }
  // Placeholder tiles are read from the statistics of the last frame. They are reported as
  // non-fatal failures, so the picture is still written and can be looked at.
  void Save(const std::string& name) {
    for (const std::string& sprite : backend.Renderer().LastStats().placeholders)
      ADD_FAILURE() << name << " draws the placeholder tile for " << sprite;
    std::filesystem::path dir = std::filesystem::path(RUINCITY_SCREENSHOT_DIR);
    // Does nothing when the directory is already there, so the tests can share it in any order.
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(backend.SaveScreenshot((dir / name).string(), &error)) << error;
  }
  // Anchors from (0, 0) to (1, 1) with a zero size delta stretch the image over the whole of layer
  // 0, whatever the shape of the screen. The panels open on layers 2 to 4.
  void Background() {
    auto& pm = ui::PanelManager::Instance();
    engine::GameObject* o = backend.GetEngine().GetScene().CreateObject("Background", &pm.trans_layer0->gameObject());
    o->transform().MakeRect();
    o->transform().SetAnchors({0, 0}, {1, 1});
    o->transform().SetSizeDelta({0, 0});
    o->AddComponent<engine::Image>()->SetSpritePath("Pos/bg_home");
  }
  // A knapsack of real items: food, a tin, medicine, a fish, a recipe, seeds, a weapon.
  void FillKnapsack() {
    auto& items = state::ItemManager::Instance();
    items.GetItem(10001, 1860);
    items.GetItem(20001, 6);
    items.GetItem(20002, 2);
    items.GetItem(20003, 9);
    items.GetItem(30005, 3);
    items.GetItem(100001, 1);
    // The weight belongs to this one fish and is written to the item that GetItem returns, if it
    // returns one.
    if (auto fish = items.GetItem(170001, 1)) fish->fishWeight = 60;
    items.GetItem(80001, 1);
    items.GetItem(60001, 4);
    items.GetItem(20043, 12);
    if (auto blade = items.GetItem(160002, 1)) {
      // A current value of 51 below the maximum of 80 gives the picture a weapon that is not at
      // its full value.
      blade->maxNaiJiu = 80;
      blade->naiJiu = 51;
    }
  }

  // Declared first and therefore destroyed last, after the tweens, the coroutines and the run.
  engine::sdl::SdlBackend backend;
  engine::TweenManager tweens;
  engine::CoroutineScheduler coroutines;
  Ptr<state::GameInfo> account;
  // Points into account, which owns the data; it is valid as long as account keeps the same
  // singleGameData.
  state::SingleGameData* run = nullptr;
};

struct Shape {
  // Goes between the picture's name and ".png", so the two shapes do not overwrite each other:
  // economy_shop.png and economy_shop_portrait.png.
  const char* suffix;
  int width, height;
};
const Shape kShapes[] = {{"", 1600, 900}, {"_portrait", 900, 1600}};

TEST(EconomyScreenshots, KnapsackAndItemTip) {
  for (const Shape& shape : kShapes) {
    // A new world for each shape: the previous one is destroyed at the end of the loop body, so
    // clicks and purchases do not carry over.
    EconomyShot s(shape.width, shape.height);
    ASSERT_TRUE(s.backend.Ok()) << s.backend.Error();
    s.Background();
    s.FillKnapsack();
    auto& pm = ui::PanelManager::Instance();
    auto* bag = pm.OpenPanel<state::KnapsackPanel>(pm.trans_layer2);
    ASSERT_NE(bag, nullptr);
    s.Frames();
    // The money never shows in the grid; the first item is selected and can be eaten.
    EXPECT_EQ(bag->viewList.size(), 10u);
    EXPECT_TRUE(bag->btn_use->gameObject().ActiveSelf());
    s.Save("economy_knapsack" + std::string(shape.suffix) + ".png");
    // Index 5 follows from the order in FillKnapsack: 20001, 20002, 20003, 30005, 100001 and then
    // 170001. The selection must swap the use button for the fish's own.
    bag->viewList[5]->btn->onClick.Invoke();  // the fish
    EXPECT_TRUE(bag->btn_killFish->gameObject().ActiveSelf());
    EXPECT_FALSE(bag->btn_use->gameObject().ActiveSelf());
    s.Frames();
    s.Save("economy_knapsack_fish" + std::string(shape.suffix) + ".png");
    // The tip gets the data object of the selected view and opens on layer 4, while the knapsack
    // stays open on layer 2.
    pm.OpenPanel<state::ItemTipsPanel>(pm.trans_layer4, {BoxedValue(bag->viewList[5]->data)});
    s.Frames();
    s.Save("economy_item_tip" + std::string(shape.suffix) + ".png");
  }
}

TEST(EconomyScreenshots, ShopWithAFilledCart) {
  for (const Shape& shape : kShapes) {
    EconomyShot s(shape.width, shape.height);
    ASSERT_TRUE(s.backend.Ok()) << s.backend.Error();
    s.Background();
    s.FillKnapsack();
    // Has to be in place before BrushShop, which draws from it. The fixed seed gives the same
    // stock on each run, so the pictures can be compared. It is declared after the world and so
    // ends before it.
    core::ScopedRandomSource seeded(std::make_shared<core::SequenceRandomSource>(7));
    state::ShopManager::Instance().BrushShop();
    auto npc = world::NPCManager::Instance().FindNPCData(10002);
    ASSERT_TRUE(npc);
    npc->curLevel = 1;
    npc->curExp = 340;
    auto& pm = ui::PanelManager::Instance();
    auto* shop = pm.OpenPanel<state::ShopPanel>(pm.trans_layer2, {BoxedValue(npc)});
    ASSERT_NE(shop, nullptr);
    // The clicks below use indexes 0 and 2, so fewer than three offers must stop the test here.
    ASSERT_GE(shop->candidateShopItemViewList.size(), 3u);
    // The view is kept in a pointer so that both clicks reach the same offer, even if the first
    // one changes the list.
    state::ShopItemView* first = shop->candidateShopItemViewList[0].Get();
    first->btn_add->onClick.Invoke();
    first->btn_add->onClick.Invoke();
    shop->candidateShopItemViewList[2]->btn_add->onClick.Invoke();
    s.Frames();
    // Three clicks give two rows: the two units of the first offer share a row and the third offer
    // has its own.
    EXPECT_EQ(shop->readyToBuyShopItemViewList.size(), 2u);
    EXPECT_TRUE(shop->obj_shopLevel->ActiveSelf());
    EXPECT_EQ(shop->grid_totalPrice->gameObject().ChildCount(), 1u);
    s.Save("economy_shop" + std::string(shape.suffix) + ".png");
  }
}

TEST(EconomyScreenshots, SellingWithAChosenStack) {
  for (const Shape& shape : kShapes) {
    EconomyShot s(shape.width, shape.height);
    ASSERT_TRUE(s.backend.Ok()) << s.backend.Error();
    s.Background();
    s.FillKnapsack();
    core::ScopedRandomSource seeded(std::make_shared<core::SequenceRandomSource>(11));
    state::ShopManager::Instance().BrushShop();  // today's selling percentages
    auto& pm = ui::PanelManager::Instance();
    auto* sell = pm.OpenPanel<state::SellPanel>(pm.trans_layer2);
    ASSERT_NE(sell, nullptr);
    ASSERT_GE(sell->knapsackItemViewList.size(), 4u);
    sell->knapsackItemViewList[0]->btn_bigBtn->onClick.Invoke();  // bread: the whole stack
    s.Frames();
    // One click takes the full stack of six that FillKnapsack put in, so the list holds a single 6
    // and not six entries.
    EXPECT_EQ(sell->choosedItemNumList, (state::List<int64_t>{6}));
    EXPECT_EQ(sell->grid_totalPrice->gameObject().ChildCount(), 1u);
    s.Save("economy_sell" + std::string(shape.suffix) + ".png");
  }
}

TEST(EconomyScreenshots, DailyResultAndTheRunsDetails) {
  for (const Shape& shape : kShapes) {
    EconomyShot s(shape.width, shape.height);
    ASSERT_TRUE(s.backend.Ok()) << s.backend.Error();
    s.Background();
    s.FillKnapsack();
    auto& records = state::RecordManager::Instance();
    records.yesterdayRecordList = {"天气转多云，风里带着铁锈味",
                                   "在杂货铺买了面包X2",
                                   "孩子学习了文学，文学+8",
                                   "在当铺卖掉了易拉罐X12",
                                   "精力-20",
                                   "理智+4"};
    // Six changes, two of them negative, which the panel has to sort into its three grids; the
    // checks below expect two in each.
    for (auto [id, change] : std::vector<std::pair<int32_t, int32_t>>{
             {10013, 12}, {10014, 5}, {10017, 8}, {10018, -3}, {10002, -20}, {10005, 4}})
      records.OnDayliPropertyChange(id, change);
    // Set before the panel is opened, like the records above, so that the panel finds the day's
    // figures complete.
    records.moneyChange = 350;
    auto& pm = ui::PanelManager::Instance();
    auto* result = pm.OpenPanel<state::DailyResultPanel>(pm.trans_layer3);
    ASSERT_NE(result, nullptr);
    s.Frames();
    EXPECT_EQ(result->grid_siWeiProChange->gameObject().ChildCount(), 2u);
    EXPECT_EQ(result->grid_lessonProChange->gameObject().ChildCount(), 2u);
    EXPECT_EQ(result->grid_sanJingLiProChange->gameObject().ChildCount(), 2u);
    // The rating picture depends on the figures fed in above; changing them may call for another
    // sprite here.
    EXPECT_EQ(result->image_resultTxt->SpritePath(), "BaseUI/bg_pingjia_lianghao");
    s.Save("economy_daily_result" + std::string(shape.suffix) + ".png");
    // Both panels use layer 3, so the result is closed first and does not show in the second
    // picture.
    pm.ClosePanel(result);
    pm.OpenPanel<state::PropertyDesPanel>(pm.trans_layer3);
    s.Frames();
    s.Save("economy_property_details" + std::string(shape.suffix) + ".png");
  }
}

}  // namespace

// The entry component's switches, input routing, focus hook and entry; and the whole start-up
// on the shipped content.
#include "app/game/GameStartup.h"
#include "core/LanguageUtil.h"
#include "engine/Camera2D.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/SceneDump.h"
#include "engine/Transform.h"
#include "run/SingleGameManager.h"
#include "services/LocalAntiAddictionKit.h"
#include "services/LocalStoreAccount.h"
#include "services/TapSDKManager.h"
#include "state/ItemManager.h"
#include "state/views/AwardItemView.h"
#include "state/views/AwardPanel.h"
#include "tests/app/GameFixture.h"
#include "tests/engine/TestLog.h"
#include "ui/PanelManager.h"
#include "world/SingleNPCView.h"

#include <regex>
#include "ui/OnlyOkHintPanel.h"
#include "ui/PanelManager.h"
#include "ui/URLManager.h"

#include <nlohmann/json.hpp>

namespace apptest {
namespace {

// Records the routing calls in order instead of changing scenes. The game owns the double, so the
// list belongs to the test, which can still read it after the double has been moved away.
class RoutingDouble : public game::IEntryRouting {
 public:
  std::vector<std::string>* calls;
  explicit RoutingDouble(std::vector<std::string>* c) : calls(c) {}
  void RestartClocks() override { calls->push_back("clocks"); }
  void GoToScene(state::SceneType s) override { calls->push_back("scene " + std::to_string(static_cast<int>(s))); }
  void StartNewGame() override { calls->push_back("new run"); }
  void OnDayStart() override { calls->push_back("day start"); }
};

TEST_F(GameFixture, TheClickGateCountsAndNeverGoesBelowZero) {
  files->Add("theVersion.txt", "");
  game::Game* g = MakeGame();
  backend->StepFrames(1);
  auto& pm = ui::PanelManager::Instance();
  // A stop without a start must leave the counter at 0. If it fell to -1, the two starts and one
  // stop below would end at 0 and open the gate too early.
  pm.StopWaitAnim();
  EXPECT_EQ(pm.waitAnimNum, 0);
  EXPECT_TRUE(g->CanHandle());
  pm.StartWaitAnim();
  pm.StartWaitAnim();
  // Two starts and one stop leave the counter at 1, so the gate stays closed until the second
  // stop.
  pm.StopWaitAnim();
  EXPECT_FALSE(g->CanHandle());
  EXPECT_FALSE(ui::UiHooks::Get().CanHandle()) << "the panels' click gate is the game's";
  pm.StopWaitAnim();
  EXPECT_TRUE(g->CanHandle());
  EXPECT_TRUE(ui::UiHooks::Get().CanHandle());
  EXPECT_EQ(g->GetKaRouRate(), 1.0f);
}

TEST_F(GameFixture, StartUpHandsTheOutsideLinksToTheLinkOpener) {
  files->Add("theVersion.txt", "");
  auto doc = nlohmann::json::parse(ReadText(ContentDir() + "/settings/services.json"));
  doc["links"]["steamStore"] = "https://store.example.com/app/1";
  // Adding the same path again puts the edited settings in place of the shipped ones from SetUp;
  // this has to happen before the game starts and reads them.
  files->Add("settings/services.json", doc.dump());
  MakeGame();
  backend->StepFrames(1);
  ui::URLManager::Instance().GoToSteam();
  ui::URLManager::Instance().AddQQGroup();  // empty as shipped
  // Comparing the whole list checks both calls: the Steam link was opened exactly once and the
  // group call opened nothing.
  EXPECT_EQ(backend->Platform().openedUrls, (std::vector<std::string>{"https://store.example.com/app/1"}));
}

TEST_F(GameFixture, OnlyAPressAndReleaseAtOnePixelOffTheUiClicksTheWorld) {
  engine::Scene& scene = backend->GetEngine().GetScene();
  engine::GameObject* cam = scene.CreateObject("Main Camera");
  cam->AddComponent<engine::Camera2D>()->orthographicSize = 5;
  engine::GameObject* spot = scene.CreateObject("Spot");
  spot->AddComponent<engine::BoxCollider2D>()->size = {2, 2};  // around the screen centre
  auto* npcView = spot->AddComponent<world::SingleNPCView>();
  npcView->npcData = state::Make<state::NPCData>();
  npcView->npcData->settingId = 10026;  // no row linked: the id stands for the name
  // A UI button-sized image at the centre-left, over part of the collider.
  engine::GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* ui = scene.CreateObject("Blocker", canvas);
  ui->AddComponent<engine::Image>();
  ui->transform().SetAnchors({0, 0}, {0, 0});
  ui->transform().SetAnchoredPosition({930, 540});
  // The image is 40 wide and placed at x = 930, so the point at x = 980 used below lies past it,
  // while 930 is on both the image and the collider.
  ui->transform().SetSizeDelta({40, 40});

  game::Game* g = MakeGame({}, /*startGame=*/false);
  // The world click shows itself only as a Debug line with the NPC's id, so the capture has to be
  // opened at that level.
  enginetest::LogCapture log(engine::log::Level::Debug);
  // The count covers the whole capture, so a value that stays at 1 after the first click means the
  // later input logged nothing.
  auto hits = [&] { return log.CountAt(engine::log::Level::Debug, "10026"); };
  backend->StepFrames(2);
  const engine::Vec2 centre{980, 540}, onUi{930, 540}, empty{100, 100};

  backend->ClickAt(centre);
  EXPECT_EQ(hits(), 1) << "same pixel, off the UI: the NPC under it is logged";
  // Half a pixel of movement stays over the collider and off the image, so only the moved pointer
  // can be the reason for no click.
  backend->Drag(centre, {centre.x + 0.5f, centre.y}, 2);
  EXPECT_EQ(hits(), 1) << "a pointer that moved is no world click";
  backend->ClickAt(onUi);
  EXPECT_EQ(hits(), 1) << "a press on the UI is no world click";
  backend->ClickAt(empty);
  EXPECT_EQ(hits(), 1) << "no collider there";
  // The flag must not carry over from the press on the image to the later press on empty ground.
  EXPECT_FALSE(g->clickedOnUI);
}

TEST_F(GameFixture, FocusLossClearsTheOfflineIncomeFlagOnlyAfterEntry) {
  // Start-up is switched off so that the test itself picks the moment of entry and can check the
  // focus hook on both sides of it.
  game::Game* g = MakeGame({}, false);
  std::vector<std::string> calls;
  g->routing = std::make_unique<RoutingDouble>(&calls);
  backend->StepFrames(1);
  auto& info = state::RoleManager::Instance().CurGameInfo;
  info = state::Make<state::GameInfo>();
  info->timeData = state::Make<state::TimeData>();
  info->timeData->offlineIncomeGet = true;
  backend->GetEngine().NotifyFocus(false);
  EXPECT_TRUE(info->timeData->offlineIncomeGet) << "before entry nothing changes";
  // Focus is given back here so that the loss after entry is a real change and not a repeat of the
  // first one.
  backend->GetEngine().NotifyFocus(true);
  g->EnterGame();
  backend->GetEngine().NotifyFocus(true);
  EXPECT_TRUE(info->timeData->offlineIncomeGet) << "gaining focus does nothing";
  backend->GetEngine().NotifyFocus(false);
  EXPECT_FALSE(info->timeData->offlineIncomeGet);
}

TEST_F(GameFixture, EnterGameRoutesByStoryFlagAndSavedRunAndRunsOnce) {
  struct Case {
    const char* name;
    bool storyDone;
    bool savedRun;
    bool ended;
    std::vector<std::string> expected;
  };
  // The first row also has a saved run, so it fixes the order of the checks: the story flag wins,
  // and that route is the only one without a day start. The numbers after "scene" are the
  // SceneType values.
  const Case cases[] = {
      {"opening story finished", true, true, false, {"clocks", "scene 1"}},
      {"a saved run", false, true, false, {"clocks", "scene 2", "day start"}},
      {"an ended run counts as none", false, true, true, {"clocks", "new run", "day start"}},
      {"nothing yet", false, false, false, {"clocks", "new run", "day start"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs fresh singletons, storage and preferences. The framework has already called
    // SetUp once and calls TearDown once at the end, so this order keeps the pairs balanced.
    TearDown();
    SetUp();
    game::Game* g = MakeGame({}, false);
    std::vector<std::string> calls;
    g->routing = std::make_unique<RoutingDouble>(&calls);
    if (c.storyDone) prefs->SetInt("key_finishStartStory", 1);
    auto& info = state::RoleManager::Instance().CurGameInfo;
    info = state::Make<state::GameInfo>();
    if (c.savedRun) info->singleGameData = state::Make<state::SingleGameData>();
    // A case with ended set must set savedRun too, since the run record is made only by the line
    // above.
    if (c.ended) info->singleGameData->dead = true;
    run::SingleGameManager::Instance().Init();
    backend->StepFrames(1);
    g->EnterGame();
    EXPECT_EQ(calls, c.expected);
    EXPECT_TRUE(g->gameEntered);
    g->EnterGame();  // the gate answering "may play" again
    // An unchanged list shows that the second call repeated none of the steps, not even restarting
    // the clocks.
    EXPECT_EQ(calls, c.expected);
  }
}

// The shipped content from the built assets, with the local stand-ins.
class ShippedStartup : public ::testing::Test {
 protected:
  // A failed ASSERT leaves the test body early and skips the resets written there; this one still
  // runs, after the body's own backend and start-up objects are gone.
  void TearDown() override { ResetSingletons(); }
  // Each call makes a new engine on the same user folder, so a second start finds what the first
  // one saved unless the test empties the folder.
  std::unique_ptr<engine::headless::HeadlessBackend> Backend() {
    engine::headless::HeadlessOptions o;
    o.dataDir = RUINCITY_ASSETS_DIR;
    o.userDir = dir.path().string();
    return std::make_unique<engine::headless::HeadlessBackend>(o);
  }
  testsupport::TempDir dir;
};

TEST_F(ShippedStartup, GoesEndToEndThenLogsInFromTheCacheOnTheNextStart) {
  ASSERT_TRUE(std::filesystem::exists(std::string(RUINCITY_ASSETS_DIR) + "/theVersion.txt"))
      << "the content build must have run";
  enginetest::LogCapture log;
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "first start" : "second start");
    auto backend = Backend();
    game::GameStartupOptions options;
    options.autoConfirmLogin = true;
    auto startup = std::make_unique<game::GameStartup>(backend->GetEngine(), options);
    std::vector<std::string> calls;
    // The double goes in before the first frame, so that entry is recorded and does not load a
    // scene.
    startup->GetGame().routing = std::make_unique<RoutingDouble>(&calls);
    // The limit of 20 frames keeps a start-up that is stuck from looping forever; the phase check
    // below then fails and prints the reason.
    for (int i = 0; i < 20 && !startup->GetGame().gameEntered; ++i) backend->StepFrame();
    game::Game& g = startup->GetGame();
    ASSERT_EQ(g.Phase(), game::StartPhase::Entered) << g.Failure();
    EXPECT_EQ(calls, (std::vector<std::string>{"clocks", "new run", "day start"}));
    // The user folder is kept between the rounds, so the login saved by the first start makes the
    // screen unnecessary in the second: 1, then 0.
    EXPECT_EQ(startup->Store().LoginScreensShown(), start == 0 ? 1 : 0);
    EXPECT_EQ(startup->Kit().EnteredCount(), 1);
    size_t copied = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path() / "res/DataTable")) copied += e.is_regular_file();
    // The count must be the same in both rounds, so the second start neither loses nor adds
    // copies. It changes when the set of shipped tables does.
    EXPECT_EQ(copied, 41u);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "analytics.jsonl"));
    // The start-up object was built on the backend's engine, so it goes first, then the backend,
    // and the singletons last.
    startup.reset();
    backend.reset();
    ResetSingletons();
  }
  auto settings = services::ServiceSettings::Parse(ReadText(ContentDir() + "/settings/services.json"));
  ASSERT_TRUE(settings);
  // The capture was opened before the loop and spans both starts, so a client token or app key
  // logged by either one fails here.
  for (auto& line : log.all) {
    EXPECT_EQ(line.find(settings->store.clientToken), std::string::npos) << line;
    EXPECT_EQ(line.find(settings->ads.appKey), std::string::npos) << line;
  }
  EXPECT_TRUE(log.Contains("已登录"));
}

// The whole game started twice in one process, each time on a fresh user folder, draws the same
// screen and writes the same log: nothing of the first start is left over in a manager, a hook
// or a global (every one of them resets through the instance registry).
TEST_F(ShippedStartup, TwoStartsInOneProcessGiveTheSameScreenAndLog) {
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(RUINCITY_ASSETS_DIR) / "theVersion.txt"));
  std::vector<std::string> screens, logs;
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "first start" : "second start");
    // Unlike the test above, the folder is emptied before each start, so a difference can come
    // only from state left in the process and not from saved files.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    std::vector<std::string> lines;
    {
      enginetest::LogCapture log;
      auto backend = Backend();
      game::GameStartupOptions options;
      options.autoConfirmLogin = true;
      // No routing double is set here: the real routing runs, so what it puts on the screen is
      // part of the comparison.
      auto startup = std::make_unique<game::GameStartup>(backend->GetEngine(), options);
      for (int i = 0; i < 20 && !startup->GetGame().gameEntered; ++i) backend->StepFrame();
      ASSERT_EQ(startup->GetGame().Phase(), game::StartPhase::Entered) << startup->GetGame().Failure();
      // Both starts are dumped five frames after entry, so the two screens are taken at the same
      // point.
      backend->StepFrames(5);
      screens.push_back(engine::DumpScene(backend->GetEngine().GetScene()).dump(1));
      // The lines are copied before the shutdown below, which keeps teardown messages out of the
      // comparison and lets the text outlive the capture.
      lines = log.all;
      startup.reset();
      backend.reset();
    }
    // A fresh folder makes a fresh store account: its random object id is the one difference.
    std::string joined;
    const std::regex objectId("[0-9a-f]{24}");
    // The pattern also matches inside longer runs of hex digits: of a 32-digit hash only the last
    // 8 digits are still compared.
    for (auto& l : lines) joined += std::regex_replace(l, objectId, "<object id>") + "\n";
    logs.push_back(joined);
    ResetSingletons();
  }
  EXPECT_EQ(screens[0], screens[1]);
  EXPECT_EQ(logs[0], logs[1]);
  // Two empty dumps would be equal as well, so the size check makes sure that something was drawn.
  EXPECT_GT(screens[0].size(), 1000u) << "the entered game's screen";
}

// Once entered, the economy's notices and award panel appear through the panel manager, and the
// award cells read the knapsack records and the item table.
TEST_F(ShippedStartup, EconomyNoticesAndAwardsReachTheScreen) {
  auto backend = Backend();
  game::GameStartupOptions options;
  options.autoConfirmLogin = true;
  auto startup = std::make_unique<game::GameStartup>(backend->GetEngine(), options);
  std::vector<std::string> calls;
  startup->GetGame().routing = std::make_unique<RoutingDouble>(&calls);
  for (int i = 0; i < 20 && !startup->GetGame().gameEntered; ++i) backend->StepFrame();
  ASSERT_EQ(startup->GetGame().Phase(), game::StartPhase::Entered) << startup->GetGame().Failure();

  auto& items = state::ItemManager::Instance();
  items.GetItemWithTongZhiPanel(10001, 50);
  backend->StepFrames(2);
  engine::GameObject* notices = backend->Find("Canvas/Panel/Layer4/TongZhiPanel");
  ASSERT_NE(notices, nullptr);
  EXPECT_TRUE(notices->ActiveInHierarchy());

  // The lookup comes after the 50 units were added above, so the award list is given the
  // knapsack's own record of the item.
  items.GetItemWithAwardPanel({items.FindItemBySettingId(10001)});
  backend->StepFrames(2);
  auto* award = ui::PanelManager::Instance().GetPanel<state::AwardPanel>();
  ASSERT_NE(award, nullptr);
  ASSERT_EQ(award->award.size(), 1u);
  EXPECT_EQ(award->award[0]->settingId, 10001);
  auto* cell = award->trans_grid->gameObject().Child(0)->GetComponent<state::AwardItemView>();
  ASSERT_NE(cell, nullptr);
  // The expected name takes the same path as the cell's, from table row through Localize, so the
  // test does not depend on the wording or the language.
  EXPECT_EQ(cell->txt_name->GetText(), core::LanguageUtil::Localize(cfg::DataTable::table->TbItem().Get(10001).Name));
  startup.reset();
  backend.reset();
  state::ItemManager::DestroyInstance();
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// The stand-in's login screen pressed like a player would, on the shipped content; its buttons
// click like every other button.
TEST_F(ShippedStartup, TheLoginScreenLogsInOnLoginAndOffersARetryOnCancel) {
  auto backend = Backend();
  // No options are passed, so the login is not confirmed automatically and the screen waits for
  // the clicks below.
  auto startup = std::make_unique<game::GameStartup>(backend->GetEngine());
  std::vector<std::string> calls;
  startup->GetGame().routing = std::make_unique<RoutingDouble>(&calls);
  // Counts the click sounds since the backend was made, whichever of the two ways the clip was
  // played. The total only grows, so later checks compare it with an earlier value.
  auto clicks = [&] {
    int n = 0;
    for (const auto& r : backend->Audio().Log())
      n += (r.what == "oneshot" || r.what == "play") && r.clip == "Audio/Click";
    return n;
  };
  backend->StepFrames(3);
  ASSERT_NE(backend->Find("OverlayCanvas/LocalStoreLoginPanel"), nullptr) << startup->GetGame().Failure();
  ASSERT_TRUE(backend->ClickPath("OverlayCanvas/LocalStoreLoginPanel/Content/Cancel"));
  EXPECT_EQ(clicks(), 1);
  backend->StepFrames(2);
  EXPECT_FALSE(startup->GetGame().gameEntered);
  auto* hint = ui::PanelManager::Instance().GetPanel<ui::OnlyOkHintPanel>();
  ASSERT_NE(hint, nullptr) << "a cancelled login shows its failure";
  // Confirming the hint starts the second login attempt; without it the login panel would not be
  // there for the clicks that follow.
  ASSERT_TRUE(backend->ClickPath(hint->btn_ok->gameObject().Path()));
  backend->StepFrames(2);
  // Selecting the field empties the default for a new name; left empty, the default comes back.
  ASSERT_TRUE(backend->ClickPath("OverlayCanvas/LocalStoreLoginPanel/Content/Nickname"));
  auto* field =
      backend->Find("OverlayCanvas/LocalStoreLoginPanel/Content/Nickname")->GetComponent<engine::InputField>();
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->IsFocused());
  EXPECT_EQ(field->GetText(), "");
  EXPECT_TRUE(backend->Find("OverlayCanvas/LocalStoreLoginPanel/Content/Nickname/Placeholder")
                  ->GetComponent<engine::Text>()
                  ->Enabled());
  // The presses on the hint and the name field may have added sounds, so the count is taken again
  // right before the button under test.
  const int beforeLogin = clicks();
  ASSERT_TRUE(backend->ClickPath("OverlayCanvas/LocalStoreLoginPanel/Content/Login"));
  EXPECT_EQ(clicks(), beforeLogin + 1);
  backend->StepFrames(4);
  EXPECT_TRUE(startup->GetGame().gameEntered);
  // One screen for the cancelled attempt and one for the retry.
  EXPECT_EQ(startup->Store().LoginScreensShown(), 2);
  auto profile = startup->Store().ReadProfile();
  ASSERT_TRUE(profile.has_value());
  EXPECT_EQ(profile->Profile("nickname"), "幸存者");  // the default, left untouched
  startup.reset();
  backend.reset();
}

}  // namespace
}  // namespace apptest

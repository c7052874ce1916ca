// The scene switch in its order, with a recorder of what was opened and closed, over scene rows
// of a small table set.
#include "tests/config/TableFixture.h"
#include "tests/ui/UiWorld.h"

#include "activities/WaiMaiManager.h"
#include "core/AuditionManager.h"
#include "core/InstanceRegistry.h"
#include "core/ObjectPoolManager.h"
#include "core/ResourceManager.h"
#include "engine/Prefs.h"
#include "engine/Storage.h"
#include "state/RoleManager.h"
#include "state/records/GameInfo.h"
#include "ui/BlackBGPanel.h"
#include "world/GameSceneManager.h"
#include "world/StartStoryManager.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <map>

namespace {

using core::SceneType;
using world::GameSceneManager;

// Recorder panels are created without arguments, so they reach the running test's journal through
// this pointer. It is null outside a test, and both writers check it.
std::vector<std::string>* gJournal = nullptr;

// Stands in for the scene and menu panels of later features: notes its openings and closings.
struct RecorderPanel : ui::PanelBase {
  std::string Name() const { return gameObject().Name(); }
  std::string Where() const {
    auto* p = gameObject().Parent();
    return p ? p->Name() : "root";
  }
  // Notes the panel, its parent and the SceneType values among the arguments; other arguments are
  // skipped. Farm and None on Layer1 give "open FarmPanel@Layer1[Farm,None]", and without a scene
  // argument the brackets are left out.
  void Init(const core::BoxedArray& args) override {
    PanelBase::Init(args);
    std::string a;
    for (auto& v : args) {
      if (auto* s = v.Get<SceneType>()) a += (a.empty() ? "" : ",") + std::string(core::SceneTypeName(*s));
    }
    if (gJournal) gJournal->push_back("open " + Name() + "@" + Where() + (a.empty() ? "" : "[" + a + "]"));
  }
  void OnClose() override {
    // The flag is read before the base class runs, so it shows the state on entry, and a panel
    // that was already closed isn't noted again.
    if (gJournal && !closed) gJournal->push_back("close " + Name());
    PanelBase::OnClose();
  }
};

// Scene rows: id, panel, a location, on the scene canvas.
std::string SceneRow(int id, const char* prefab, bool isPos, bool sceneParent) {
  // The prefab name is quoted here by hand, so callers pass it bare; an empty name becomes an
  // empty JSON string.
  return cfg::test::Row("TbScene", {{"id", std::to_string(id)},
                                    {"prefabName", std::string("\"") + prefab + "\""},
                                    {"isPos", isPos ? "true" : "false"},
                                    {"isSceneParent", sceneParent ? "true" : "false"}});
}

struct SceneWorld : ::testing::Test {
  std::filesystem::path dir;
  std::unique_ptr<engine::Storage> storage;
  std::unique_ptr<engine::Prefs> prefs;
  std::unique_ptr<uitest::UiWorld> w;
  std::vector<std::string> journal;
  core::AuditionManager* audio = nullptr;
  int enterInsidePosts = 0;
  cfg::test::TableFixture tables;

  void SetUp() override {
    w = std::make_unique<uitest::UiWorld>();
    // Rows 2, 3 and 4 are the locations. Row 3 alone sets isSceneParent, which is why JianYuPanel
    // is expected on SceneParent while FarmPanel goes to Layer1. HouShan has no row on purpose:
    // tests use it as the target that can't be found.
    tables.files["tbscene"] = cfg::test::Rows(
        {SceneRow(1, "", false, false), SceneRow(2, "HomePanel", true, false), SceneRow(3, "JianYuPanel", true, true),
         SceneRow(4, "FarmPanel", true, false), SceneRow(14, "", false, false), SceneRow(9, "", false, false)});
    auto error = tables.Load();
    ASSERT_FALSE(error.has_value()) << error->ToString();
    // The process id and the counter give each test its own folder, so stored keys don't leak
    // between tests or between test processes running side by side.
    static int n = 0;
    dir = std::filesystem::temp_directory_path() /
          ("ruincity-scene-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    storage = std::make_unique<engine::Storage>(std::make_shared<engine::MemoryFileSource>(), dir);
    prefs = std::make_unique<engine::Prefs>(*storage);
    engine::Prefs::SetCurrent(prefs.get());
    gJournal = &journal;
    core::ObjectPoolManager::Instance().SetInstantiator(
        [](std::string_view path, std::string& error) -> engine::GameObject* {
          // Keeps what follows the first slash. Without a slash find returns npos, adding 1 wraps
          // to 0, and the whole path is the name.
          std::string name(path.substr(path.find('/') + 1));
          // The title, the talent choice, the in-run menus and the walkable place stand in: this
          // test is about the switch's order; their own screens are tested elsewhere.
          const bool standIn = name == "StartPanel" || name == "ChooseTalentPanel" || name == "SingleGameBGMenuPanel" ||
                               name == "SingleGameMenuPanel" || name == "JianYuPanel";
          // Panels with a layout are built for real and leave no journal entry. A name off the
          // list above but without a layout also falls through to a recorder, as FarmPanel does.
          if (!standIn && core::ResourceManager::Instance().HasLayout(path))
            return core::ResourceManager::Instance().InstantiateLayout(path, nullptr, &error);
          engine::GameObject* o = engine::Engine::Current()->GetScene().CreateObject(name);
          o->transform().MakeRect();
          o->AddComponent<RecorderPanel>();
          return o;
        });
    GameSceneManager::Instance().Init();
    audio = core::AuditionManager::CreateInScene(w->engine().GetScene(), w->engine().GetResources());
    auto common = std::make_shared<engine::AudioClip>();
    common->path = "Audio/Common";
    common->length = 30;
    // Common is the one clip in the list, and it has to be there before Init runs.
    audio->audioStructs = {{core::AudioClipType::Common, common}};
    audio->Init();
    core::EventCenter::Register(core::TheEventType::EnterInsideScene,
                                core::EventListener(this, [this] { ++enterInsidePosts; }));
  }
  // The order matters. The journal is detached first so that panels closing with the world write
  // nothing, and the instantiator is dropped because the pool manager is reached through a
  // singleton. Prefs is unset as the current one before it is freed, and goes before the storage
  // it was built on. The folder is removed once the storage is gone, and the singletons are reset
  // last.
  void TearDown() override {
    gJournal = nullptr;
    core::ObjectPoolManager::Instance().SetInstantiator({});
    w.reset();
    engine::Prefs::SetCurrent(nullptr);
    prefs.reset();
    storage.reset();
    std::filesystem::remove_all(dir);
    core::InstanceRegistry::ResetAll();
  }
  // Clearing first means the journal holds the events of this one switch, so tests can compare it
  // whole.
  void Go(SceneType t) {
    journal.clear();
    GameSceneManager::Instance().GoToScene(t);
  }
  std::vector<std::string> Opened() const {
    std::vector<std::string> out;
    // rfind with position 0 matches at the start of the entry only, which makes it a prefix test.
    for (auto& j : journal)
      if (j.rfind("open ", 0) == 0) out.push_back(j);
    return out;
  }
  // Counts plays since the log began, so tests compare a count taken before a step with one taken
  // after it.
  int MusicPlays() {
    int n = 0;
    for (auto& r : w->backend.Audio().Log()) n += r.what == "play";
    return n;
  }
};

TEST_F(SceneWorld, EnteringALocationOpensItsPanelAndTheInRunMenusInOrder) {
  Go(SceneType::Farm);
  EXPECT_EQ(Opened(),
            (std::vector<std::string>{"open FarmPanel@Layer1[Farm,None]", "open SingleGameBGMenuPanel@Layer2[Farm]",
                                      "open SingleGameMenuPanel@Layer3"}));
  // The black background is a real panel and not a recorder, so it is looked up here instead of in
  // the journal.
  EXPECT_NE(w->pm().GetPanel<ui::BlackBGPanel>(), nullptr) << "the black background on layer 0";
  EXPECT_EQ(w->pm().GetPanel<ui::BlackBGPanel>()->gameObject().Parent(), &w->pm().trans_layer0->gameObject());

  // From one location to another: everything closes first, then [new, old].
  Go(SceneType::CeShiDaJie);
  // Layers 0 to 3 close in that order.
  std::vector<std::string> expected = {"close FarmPanel",
                                       "close SingleGameBGMenuPanel",
                                       "close SingleGameMenuPanel",
                                       "open JianYuPanel@SceneParent[CeShiDaJie,Farm]",
                                       "open SingleGameBGMenuPanel@Layer2[CeShiDaJie]",
                                       "open SingleGameMenuPanel@Layer3"};
  // The whole journal is compared, not just the openings, to prove that the last closing comes
  // before the first opening.
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(w->pm().GetPanel<ui::BlackBGPanel>(), nullptr) << "a scene-canvas location has no black background";
  EXPECT_EQ(GameSceneManager::Instance().lastSceneType, SceneType::Farm);
  EXPECT_EQ(GameSceneManager::Instance().curSceneType, SceneType::CeShiDaJie);
}

TEST_F(SceneWorld, MainClosesTheInRunMenusOpensTheTitleAndPlaysCommon) {
  Go(SceneType::Farm);
  w->pm().OpenFloatWindow("toast");  // layer 4 survives
  // Set to true beforehand so that the false expected below can only come from the switch to Main.
  GameSceneManager::Instance().newDayJingJieZhiAdd = true;
  int before = MusicPlays();
  Go(SceneType::Main);
  EXPECT_EQ(Opened(), std::vector<std::string>{"open StartPanel@Layer1"});
  EXPECT_EQ(w->pm().trans_layer2->gameObject().ChildCount(), 0u);
  EXPECT_EQ(w->pm().trans_layer3->gameObject().ChildCount(), 0u);
  EXPECT_EQ(w->pm().trans_layer4->gameObject().ChildCount(), 1u);
  EXPECT_FALSE(GameSceneManager::Instance().newDayJingJieZhiAdd);
  EXPECT_EQ(audio->curAudioClipType, core::AudioClipType::Common);
  EXPECT_EQ(MusicPlays(), before + 1);
  // The quit menu is refused on the title screen and on the talent choice.
  EXPECT_FALSE(ui::UiHooks::Get().quitMenuAllowed());
  Go(SceneType::ChooseTalent);
  EXPECT_EQ(Opened(), std::vector<std::string>{"open ChooseTalentPanel@Layer2"});
  EXPECT_FALSE(ui::UiHooks::Get().quitMenuAllowed());
  Go(SceneType::JianYu);  // neither a location nor a screen of its own: nothing opens
  EXPECT_TRUE(Opened().empty());
  EXPECT_TRUE(ui::UiHooks::Get().quitMenuAllowed());
}

TEST_F(SceneWorld, HomeMusicWaitsForTheOpeningStoryAndDoesNotRestart) {
  Go(SceneType::Home);
  EXPECT_EQ(enterInsidePosts, 1);
  EXPECT_FALSE(GameSceneManager::Instance().EnterInside());
  EXPECT_EQ(audio->curAudioClipType, core::AudioClipType::None) << "the opening story is not over";
  // Storing this key marks the opening story as over, so the next entry into Home may start the
  // music.
  prefs->SetString(world::StartStoryManager::key_finishStartStory, "1");
  Go(SceneType::Home);
  EXPECT_EQ(audio->curAudioClipType, core::AudioClipType::Common);
  // Taken once Common is playing; entering Home again must leave the count as it is.
  int plays = MusicPlays();
  Go(SceneType::Home);
  EXPECT_EQ(MusicPlays(), plays) << "Common already plays";
}

TEST_F(SceneWorld, ARunningDeliveryShowsItsOrderPanelOnEveryLocationSwitch) {
  // The flag is set directly, without starting a delivery. Checking back() proves that the order
  // panel opens after the location and its menus.
  activities::WaiMaiManager::Instance().startWaiMaiTask = true;
  Go(SceneType::Farm);
  EXPECT_EQ(Opened().back(), "open WaiMaiOrderPanel@Layer2");
  Go(SceneType::CeShiDaJie);
  EXPECT_EQ(Opened().back(), "open WaiMaiOrderPanel@Layer2");
  // Main is not a location, so the running delivery adds nothing and the title stands alone.
  Go(SceneType::Main);
  EXPECT_EQ(Opened(), std::vector<std::string>{"open StartPanel@Layer1"});
}

TEST_F(SceneWorld, ATargetWithoutARowChangesNothing) {
  Go(SceneType::Farm);
  Go(SceneType::HouShan);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(GameSceneManager::Instance().curSceneType, SceneType::Farm);
  // The four are still those of Farm: the black background, the location panel and the two in-run
  // menus.
  EXPECT_EQ(w->pm().OpenPanels().size(), 4u);
  cfg::DataTable::Reset();
  EXPECT_FALSE(GameSceneManager::Instance().OnReallyGoToScene()) << "no tables, no scene row";
}

TEST_F(SceneWorld, LocationRecordsOfTheRun) {
  auto& role = state::RoleManager::Instance();
  // The account record in place is kept aside and put back at the end of the test.
  auto saved = role.CurGameInfo;
  role.CurGameInfo = state::Make<state::GameInfo>();
  auto run = state::Make<state::SingleGameData>();
  // Farm comes last, so a lookup that merely took the first record would fail the check on
  // posList[2].
  for (auto t : {state::SceneType::Home, state::SceneType::CeShiDaJie, state::SceneType::Farm}) {
    auto pos = state::Make<state::PosData>();
    pos->sceneType = t;
    run->posList.push_back(pos);
  }
  // Farm holds entries 0 and 2 with a Home NPC between them. The list must therefore have two
  // entries, the second being npcList[2], which checks both the filter and the order.
  for (auto t : {state::SceneType::Farm, state::SceneType::Home, state::SceneType::Farm}) {
    auto npc = state::Make<state::NPCData>();
    npc->belongScene = t;
    run->npcList.push_back(npc);
  }
  role.CurGameInfo->singleGameData = run;

  auto& gsm = GameSceneManager::Instance();
  // The Init in SetUp ran before this run existed, so it is called again with the records in
  // place.
  gsm.Init();
  EXPECT_EQ(gsm.FindPosData(SceneType::Farm), run->posList[2].get());
  EXPECT_EQ(gsm.FindPosData(SceneType::HouShan), nullptr);
  auto npcs = gsm.FindPosNPCList(SceneType::Farm);
  ASSERT_EQ(npcs.size(), 2u);
  EXPECT_EQ(npcs[1], run->npcList[2]);
  gsm.UnlockPos(SceneType::Farm);
  gsm.UnlockPos(SceneType::HouShan);  // no record: logged, nothing else
  gsm.CheckAndUnlockPos();
  // UnlockPos was called for Farm alone, so this also covers Home and CeShiDaJie, which are left
  // to CheckAndUnlockPos.
  for (auto& p : run->posList) EXPECT_TRUE(p->unlocked);
  role.CurGameInfo = saved;
}

}  // namespace

// One frame of Home as the player sees it: the main in-run screen and the top bar over the large
// account of the save benchmark, with a run log of 150 lines (RecordManager's limit), on the
// shipped tables and layouts. Beside it the same headless engine's frame with nothing on screen,
// so the figure reads as what the in-run screens add. With relayout=1 every frame lays out again
// (a log line arriving each frame).
#include <benchmark/benchmark.h>

#include "LargeRun.h"
#include "activities/ActivityManager.h"
#include "child/AchievementManager.h"
#include "child/AdoptionManager.h"
#include "child/SonMailManager.h"
#include "config/DataTable.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "run/NewGuideManager.h"
#include "run/SingleGameMenuPanel.h"
#include "run/TalentManager.h"
#include "run/TaskManager.h"
#include "services/LimitADManager.h"
#include "state/ItemManager.h"
#include "state/PropertyManager.h"
#include "state/RecordManager.h"
#include "state/RoleManager.h"
#include "state/WeatherManager.h"
#include "tests/support/AssetsLoad.h"
#include "tests/support/ContentFiles.h"
#include "tests/ui/UiWorld.h"
#include "ui/PanelManager.h"
#include "world/GameSceneManager.h"
#include "world/NPCManager.h"

namespace {

struct HomeWorld {
  explicit HomeWorld(bool home) {
    engine::log::SetLevel(engine::log::Level::Off);
    world = std::make_unique<uitest::UiWorld>();
    if (!home) return;
    auto options = testsupport::AssetsLoadOptions(RUINCITY_ASSETS_DIR, testsupport::ContentCryptoSettings());
    if (auto error = cfg::DataTable::LoadTableData(options)) {
      failure = error->ToString();
      return;
    }
    account = state::testing::MakeSampleAccount(statebench::LargeRun());
    state::RoleManager::RelinkLoaded(*account);
    state::RoleManager::Instance().CurGameInfo = account;
    run::TalentManager::Instance().Init();
    run::TaskManager::Instance().Init();
    run::NewGuideManager::Instance().Init();
    world::GameSceneManager::Instance().Init();
    world::NPCManager::Instance().Init();
    state::ItemManager::Instance().Init();
    state::PropertyManager::Instance().Init();
    state::WeatherManager::Instance().Init();
    state::RecordManager::Instance().Init();
    activities::ActivityManager::Instance().Init();
    child::AdoptionManager::Instance().Init();
    child::SonMailManager::Instance().Init();
    child::AchievementManager::Instance().Init();
    services::LimitADManager::Instance().Init();
    auto& records = state::RecordManager::Instance();
    for (int i = 0; i < state::RecordManager::maxRecordNum; ++i)
      records.AddRecord("第" + std::to_string(i) + "天：在中心大街翻了一次垃圾桶，找到了一些东西");
    world::GameSceneManager::Instance().GoToScene(core::SceneType::Home);
    world->Frames(3);
    if (!ui::PanelManager::Instance().GetPanel<run::SingleGameMenuPanel>()) failure = "the top bar did not open";
  }
  ~HomeWorld() { world.reset(); }
  std::unique_ptr<uitest::UiWorld> world;
  std::string failure;
  state::Ptr<state::GameInfo> account;
};

void Frame(benchmark::State& st, bool home) {
  HomeWorld w(home);
  if (!w.failure.empty()) {
    st.SkipWithError(w.failure.c_str());
    return;
  }
  const bool relayout = st.range(0) != 0;
  engine::Scene& scene = w.world->engine().GetScene();
  for (auto _ : st) {
    if (relayout) scene.MarkLayoutDirty();
    w.world->engine().RunFrame(1.f / 60);
  }
  st.counters["draws"] = double(w.world->backend.Renderer().LastFrame().size());
}

void BM_EmptyFrame(benchmark::State& st) { Frame(st, false); }
void BM_HomeFrameWithFullLog(benchmark::State& st) { Frame(st, true); }
BENCHMARK(BM_EmptyFrame)->Arg(0)->Arg(1)->ArgName("relayout")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomeFrameWithFullLog)->Arg(0)->Arg(1)->ArgName("relayout")->Unit(benchmark::kMicrosecond);

}  // namespace

// One frame of Home as the player sees it: the main in-run screen and the top bar over the large
// account of the save benchmark, with a run log of 150 lines (RecordManager's limit), on the
// shipped tables and layouts. Beside it the same headless engine's frame with nothing on screen,
// so the figure reads as what the in-run screens add. With relayout=1 every frame lays out again
// (a log line arriving each frame).
#include <benchmark/benchmark.h>

#include "ShippedRun.h"
#include "activities/ActivityManager.h"
#include "child/AchievementManager.h"
#include "child/SonMailManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "run/SingleGameMenuPanel.h"
#include "services/LimitADManager.h"
#include "state/RecordManager.h"
#include "tests/ui/UiWorld.h"
#include "ui/PanelManager.h"
#include "world/GameSceneManager.h"

namespace {

struct HomeWorld {
  explicit HomeWorld(bool home) {
    engine::log::SetLevel(engine::log::Level::Off);
    world = std::make_unique<uitest::UiWorld>();
    if (!home) return;
    failure = statebench::EnterShippedRun(account);
    if (!failure.empty()) return;
    activities::ActivityManager::Instance().Init();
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

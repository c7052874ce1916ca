// One frame of the central street, the busiest walkable scene (every NPC view of its layout, the
// wanderers on their way), with the player's figure walking under the stick and the main in-run
// screen and top bar over it, on the shipped tables and layouts and the large account of the save
// benchmark. "of_budget" is the mean frame time as a share of the 16.7 ms of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "LargeRun.h"
#include "child/AdoptionManager.h"
#include "config/DataTable.h"
#include "engine/Log.h"
#include "run/NewGuideManager.h"
#include "run/TalentManager.h"
#include "run/TaskManager.h"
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
#include "world/RoleView.h"
#include "world/SingleNPCView.h"
#include "world/SingleScenePanel.h"
#include "world/TestStreetPanel1.h"

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

struct StreetWorld {
  StreetWorld() {
    engine::log::SetLevel(engine::log::Level::Off);
    world = std::make_unique<uitest::UiWorld>();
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
    child::AdoptionManager::Instance().Init();
    world::GameSceneManager::Instance().GoToScene(core::SceneType::CeShiDaJie);
    world->Frames(3);
    street = ui::PanelManager::Instance().GetPanel<world::TestStreetPanel1>();
    if (!street) failure = "the street did not open";
  }
  ~StreetWorld() { world.reset(); }
  std::unique_ptr<uitest::UiWorld> world;
  std::string failure;
  state::Ptr<state::GameInfo> account;
  world::TestStreetPanel1* street = nullptr;
};

void BM_StreetFrameWalking(benchmark::State& st) {
  StreetWorld w;
  if (!w.failure.empty()) {
    st.SkipWithError(w.failure.c_str());
    return;
  }
  w.world->backend.SetJoystick({1, 0});
  world::RoleView* role = w.street->roleView;
  const float left = w.street->trans_leftBound->Position().x;
  const float right = w.street->trans_rightBound->Position().x;
  double totalMs = 0;
  for (auto _ : st) {
    // Back to the left end at the right bound, so every frame takes a step.
    if (role->transform().Position().x >= right) {
      engine::Vec3 p = role->transform().Position();
      role->transform().SetPosition({left + 1, p.y, p.z});
    }
    const auto t0 = std::chrono::steady_clock::now();
    w.world->engine().RunFrame(1.f / 60);
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  st.counters["views"] = double(w.street->npcViewList.size());
  int shown = 0;
  for (const world::SingleNPCView* v : w.street->npcViewList) shown += v->gameObject().ActiveInHierarchy() ? 1 : 0;
  st.counters["shown"] = double(shown);
  st.counters["draws"] = double(w.world->backend.Renderer().LastFrame().size());
  st.counters["of_budget"] = st.iterations() ? totalMs / double(st.iterations()) / kFrameBudgetMs : 0.0;
}
BENCHMARK(BM_StreetFrameWalking)->Unit(benchmark::kMicrosecond);

}  // namespace

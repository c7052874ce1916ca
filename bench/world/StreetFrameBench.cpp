// One frame of the central street, the busiest walkable scene (every NPC view of its layout, the
// wanderers on their way), with the player's figure walking under the stick and the main in-run
// screen and top bar over it, on the shipped tables and layouts and the large account of the save
// benchmark. "of_budget" is the mean frame time as a share of the 16.7 ms of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "ShippedRun.h"
#include "engine/Log.h"
#include "tests/ui/UiWorld.h"
#include "ui/PanelManager.h"
#include "world/GameSceneManager.h"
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
    failure = statebench::EnterShippedRun(account);
    if (!failure.empty()) return;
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

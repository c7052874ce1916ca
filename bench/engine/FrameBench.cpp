// The headless backend's full frame for a UI tree of 2,000+ objects: input (with a raycast at
// the pointer), update, the frame systems, layout, the draw list and the recorder. Counters give
// the frame as a share of a 60 fps frame (16.7 ms):
//   frame_pct  goal: at most 2 % static, 3 % with a label change each frame (relayout:1)
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/headless/HeadlessBackend.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

struct Spinner : Component {
  float angle = 0;
  void Update(float dt) override {
    angle += dt * 90;
    transform().SetLocalEulerAngles({0, 0, angle});
  }
};

// 40 panels, each a vertical list of 12 rows; a row has an icon, a label, and a button with a
// caption: 1 + 40 * (1 + 12 * 4) + ... = about 2,000 objects.
GameObject* BuildTree(Engine& e, int& count) {
  GameObject* canvas = e.GetScene().CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  count = 1;
  for (int p = 0; p < 40; ++p) {
    GameObject* panel = canvas->CreateChild("Panel" + std::to_string(p));
    panel->transform().SetSizeDelta({300, 900});
    panel->transform().SetAnchoredPosition({float(p % 8) * 200 - 700, float(p / 8) * 50 - 100});
    panel->AddComponent<Image>();
    auto* v = panel->AddComponent<VerticalLayoutGroup>();
    v->childControlWidth = true;
    v->childForceExpandWidth = true;
    v->spacing = 4;
    ++count;
    for (int r = 0; r < 12; ++r) {
      GameObject* row = panel->CreateChild("Row");
      row->transform().SetSizeDelta({0, 60});
      row->AddComponent<HorizontalLayoutGroup>()->spacing = 6;
      GameObject* icon = row->CreateChild("Icon");
      icon->transform().SetSizeDelta({50, 50});
      icon->AddComponent<Image>();
      if (r == 0) icon->AddComponent<Spinner>();
      GameObject* label = row->CreateChild("Label");
      label->transform().SetSizeDelta({120, 50});
      label->AddComponent<Text>()->SetText("物品 " + std::to_string(r));
      GameObject* btn = row->CreateChild("Btn");
      btn->transform().SetSizeDelta({80, 50});
      btn->AddComponent<Image>();
      btn->AddComponent<Button>();
      GameObject* cap = btn->CreateChild("Caption");
      cap->AddComponent<Text>()->SetText("使用");
      count += 5;
    }
  }
  return canvas;
}

void BM_Frame2000(benchmark::State& state) {
  headless::HeadlessBackend backend;
  Engine& e = backend.GetEngine();
  int count = 0;
  GameObject* canvas = BuildTree(e, count);
  backend.StepFrames(3);
  Text* changing = canvas->Find("Panel0/Row/Label")->GetComponent<Text>();
  bool relayout = state.range(0) != 0;
  int frame = 0;
  auto start = Clock::now();
  for (auto _ : state) {
    ++frame;
    // The pointer moves every frame, so the raycast and hover run every frame.
    e.GetInput().FeedPointerMove({float(frame % 1900), float((frame * 7) % 1000)});
    if (relayout) changing->SetText(frame % 2 ? "物品 甲" : "物品 乙乙乙");
    backend.StepFrame();
  }
  state.counters["objects"] = count;
  state.counters["draws"] = double(backend.Renderer().LastFrame().size());
  const double perFrame = std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());
  state.counters["frame_us"] = perFrame * 1e6;
  state.counters["frame_pct"] = perFrame / (1.0 / 60.0) * 100.0;
}
BENCHMARK(BM_Frame2000)->Arg(0)->Arg(1)->ArgName("relayout")->Unit(benchmark::kMicrosecond);

}  // namespace

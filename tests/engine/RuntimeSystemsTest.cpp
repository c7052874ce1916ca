/*
 * Runs the runtime systems through a headless backend, with no window and no wiring of their own.
 * The first test starts a tween, a coroutine and a callback posted from another thread, then
 * advances time once and checks all three results. The second loads a layout from memory and
 * instantiates it, so that component type names in JSON become components on objects.
 */
#include "engine/Collider2D.h"
#include "engine/Coroutine.h"
#include "engine/FileSource.h"
#include "engine/GameObject.h"
#include "engine/LayoutAsset.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/TweenHelpers.h"
#include "engine/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

// The backend brings its runtime systems: tweens, coroutines and posted callbacks run without
// any set-up by the game.
TEST(RuntimeSystems, RunInsideTheHeadlessBackend) {
  headless::HeadlessBackend backend;
  GameObject* o = backend.GetEngine().GetScene().CreateObject("Mover");
  tween::MoveLocal(*o, {100, 0, 0}, 0.5f).SetEase(Ease::Linear);

  int resumed = 0;
  // The counter is a parameter, not a capture: captures live in the lambda object and not in the
  // coroutine's frame. The reference stays valid because resumed outlives the run.
  auto task = [](int& count) -> Task {
    co_await WaitForSeconds(0.25f);
    ++count;
  };
  backend.Runtime().Coroutines().Start(*o, task(resumed));

  bool posted = false;
  // Joined before time advances, so the callback is already queued when the frames run.
  std::thread([&] { MainThreadDispatcher::Current()->Post([&] { posted = true; }); }).join();

  // One second is enough for both the 0.5 s move and the 0.25 s wait.
  backend.AdvanceSeconds(1.0);
  EXPECT_FLOAT_EQ(o->transform().LocalPosition().x, 100.f);
  EXPECT_EQ(resumed, 1);
  EXPECT_TRUE(posted);
}

TEST(RuntimeSystems, LayoutsCanNameRuntimeComponents) {
  headless::HeadlessBackend backend;
  auto files = std::make_shared<MemoryFileSource>();
  files->Add("UIPanel/Door.json", R"({
    "components": [{"type": "BoxCollider2D"}, {"type": "Animator"}],
    "children": [{"name": "Skin", "components": [{"type": "SkeletonAnimation"}]},
                 {"name": "Clip", "components": [{"type": "VideoPlayer"}]},
                 {"name": "Eye", "components": [{"type": "Camera2D"}, {"type": "CircleCollider2D"}]}]
  })");
  // The source must be set before the Load below, which looks the layout up in it.
  backend.GetEngine().GetResources().SetSource(files);
  std::string error;
  auto asset = backend.GetEngine().GetResources().Load<LayoutAsset>("UIPanel/Door");
  ASSERT_TRUE(asset);
  GameObject* door = asset->Instantiate(backend.GetEngine().GetScene(), nullptr, &error);
  ASSERT_TRUE(door) << error;
  EXPECT_TRUE(door->GetComponent<BoxCollider2D>());
  EXPECT_TRUE(door->Find("Eye")->GetComponent<CircleCollider2D>());
}

}  // namespace
}  // namespace engine

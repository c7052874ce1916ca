/*
 * Tests skeleton playback by time and what it draws. Skeleton data from an in-memory JSON file
 * lists animations with durations and, optionally, sprites; SetAnimation plays one on a track,
 * AddAnimation queues one after it, and each engine frame moves the track on and reports finished
 * loops. The fixture gathers those reports in completed for the timing tests. The last test checks
 * the draw commands of the figure and of an Outline that takes its sprite from it.
 */
#include "engine/SkeletonAnimation.h"

#include "TestLog.h"
#include "engine/Engine.h"
#include "engine/FileSource.h"
#include "engine/GameObject.h"
#include "engine/Outline.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

// Named, not anonymous: in a unity batch the fixture would otherwise warn of internal linkage.
namespace skeleton_test {

struct SkeletonFixture : ::testing::Test {
  Engine e;
  std::shared_ptr<MemoryFileSource> files = std::make_shared<MemoryFileSource>();
  SkeletonAnimation* ske = nullptr;
  std::vector<std::string> completed;
  // The source has to be in place before SetSkeletonData reads from it. The broken file leaves out
  // the duration and is used only to see a load refused.
  void SetUp() override {
    files->Add("NPC/hero.skel.json",
               R"({"animations": [{"name": "idle", "duration": 1.0}, {"name": "run", "duration": 0.5},
                                  {"name": "kaimeng", "duration": 0.75}]})");
    files->Add("NPC/broken.skel.json", R"({"animations": [{"name": "idle"}]})");
    e.GetResources().SetSource(files);
    ske = e.GetScene().CreateObject("hero")->AddComponent<SkeletonAnimation>();
    ASSERT_TRUE(ske->SetSkeletonData("NPC/hero"));
    // This listener belongs to the component and hears each animation that completes, while a
    // listener on a TrackEntry hears only its own.
    ske->onComplete.AddListener([this](TrackEntry& t) { completed.push_back(t.animation); });
  }
  // The default step of 0.25 s is exact in binary, so four steps add up to exactly 1 s and the
  // loop ends on the expected frame.
  void Frames(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) e.RunFrame(dt);
  }
};

}  // namespace skeleton_test
using namespace skeleton_test;

TEST_F(SkeletonFixture, LoopsCompleteEveryLoopAndQueuedAnimationsFollow) {
  EXPECT_TRUE(ske->HasAnimation("kaimeng"));
  EXPECT_FALSE(ske->HasAnimation("fly"));
  auto idle = ske->SetAnimation(0, "idle", true);
  ASSERT_TRUE(idle);
  int own = 0;
  idle->onComplete.AddListener([&](TrackEntry&) { ++own; });
  // 3 x 0.25 s = 0.75 s, still short of the 1 s loop.
  Frames(3);
  EXPECT_TRUE(completed.empty());
  Frames(1);
  EXPECT_EQ(own, 1) << "one loop of 1 s after four frames of 0.25 s";
  Frames(4);
  EXPECT_EQ(own, 2);

  // Idle has just ended its second loop, so the queued run waits for the end of the third, four
  // frames from here.
  ske->AddAnimation(0, "run", false);
  Frames(3);  // idle ends its loop after 1 s, run starts there
  EXPECT_EQ(ske->GetCurrent(0)->animation, "idle");
  Frames(1);
  EXPECT_EQ(ske->GetCurrent(0)->animation, "run");
  // 2 x 0.25 s covers the 0.5 s of run. Idle was reported three times before it: twice above and
  // once at the change.
  Frames(2);
  EXPECT_EQ(completed, (std::vector<std::string>{"idle", "idle", "idle", "run"}));
  Frames(8);
  EXPECT_EQ(completed.size(), 4u) << "a non-looping animation completes once";
  EXPECT_EQ(ske->GetCurrent(0)->animation, "run") << "and stays current, holding its last frame";
}

TEST_F(SkeletonFixture, TimeScaleUnknownNamesAndBadData) {
  ske->SetAnimation(0, "run", true);
  ske->timeScale = 2;
  Frames(1);
  EXPECT_EQ(completed.size(), 1u) << "0.25 s at double speed ends a 0.5 s loop";
  // One long frame completes several loops, each reported.
  ske->timeScale = 1;
  // Without a higher cap the engine would cut the 1.6 s frame to a third of a second.
  e.GetTime().SetMaximumDeltaTime(10.f);
  // 1.6 s holds three loops of 0.5 s with 0.1 s left over, so three reports join the earlier one.
  Frames(1, 1.6f);
  EXPECT_EQ(completed.size(), 4u);

  enginetest::LogCapture log;
  EXPECT_EQ(ske->SetAnimation(0, "fly", true), nullptr);
  EXPECT_EQ(ske->GetCurrent(0)->animation, "run") << "an unknown name changes nothing";
  EXPECT_TRUE(log.Contains("fly"));

  EXPECT_FALSE(ske->SetSkeletonData("NPC/broken"));
  EXPECT_FALSE(log.errors.empty());
  EXPECT_TRUE(log.Contains("duration")) << "the reason is in the log";
  EXPECT_FALSE(ske->SetSkeletonData("../NPC/hero"));
  // After the refused loads the old skeleton is gone too: its animations are unknown and nothing
  // is current.
  EXPECT_FALSE(ske->HasAnimation("idle"));
  EXPECT_EQ(ske->GetCurrent(0), nullptr);
}

// A skeleton draws the sprite its playing animation names; one that names none is the tinted
// quad. An outline behind it repeats that sprite around it, nothing at width 0.
TEST(SkeletonSprites, TheFigureDrawsItsAnimationsSpriteAndTheOutlineRepeatsItAround) {
  Engine e;
  auto files = std::make_shared<MemoryFileSource>();
  files->Add("NPC/shop.skel.json", R"({"animations": [{"name": "idle", "duration": 1, "sprite": "Figure/shop"},
                                                       {"name": "kaimeng", "duration": 1, "sprite": "Figure/shop_open"},
                                                       {"name": "bare", "duration": 1}]})");
  // The sprite here is a number where a name is needed, which makes the whole file unacceptable,
  // not just that animation.
  files->Add("NPC/bad.skel.json", R"({"animations": [{"name": "idle", "duration": 1, "sprite": 5}]})");
  e.GetResources().SetSource(files);
  GameObject* o = e.GetScene().CreateObject("shop");
  auto* ske = o->AddComponent<SkeletonAnimation>();
  ASSERT_TRUE(ske->SetSkeletonData("NPC/shop"));
  EXPECT_EQ(ske->CurrentSprite(), nullptr) << "nothing plays yet";
  ske->SetAnimation(0, "idle", true);
  ASSERT_NE(ske->CurrentSprite(), nullptr);
  EXPECT_EQ(ske->CurrentSprite()->path, "Figure/shop");
  ske->SetAnimation(0, "kaimeng", false);
  EXPECT_EQ(ske->CurrentSprite()->path, "Figure/shop_open");

  // A 10 by 10 white quad. Its first corner lies at 0, so the x of that corner in a drawn copy is
  // the copy's offset itself.
  DrawCommand base;
  base.color = Color{1, 1, 1, 1};
  base.corners[0] = {0, 0};
  base.corners[1] = {0, 10};
  base.corners[2] = {10, 10};
  base.corners[3] = {10, 0};
  DrawList list;
  ske->Draw(base, list);
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].sprite, ske->CurrentSprite());
  EXPECT_TRUE(list.commands[0].preserveAspect);
  EXPECT_FLOAT_EQ(list.commands[0].color.g, 1.0f);
  ske->SetAnimation(0, "bare", true);
  // Draw adds to the list, so it is emptied before each new count.
  list.commands.clear();
  ske->Draw(base, list);
  EXPECT_EQ(list.commands[0].sprite, nullptr);
  EXPECT_LT(list.commands[0].color.a, 1.0f) << "the placeholder quad is tinted";

  auto* outline = e.GetScene().CreateObject("outline")->AddComponent<Outline>();
  outline->source = ske;
  // Gives the figure a sprite again after "bare", so the outline has something to repeat.
  ske->SetAnimation(0, "idle", true);
  list.commands.clear();
  outline->Draw(base, list);
  EXPECT_TRUE(list.commands.empty()) << "width 0 draws nothing";
  outline->OutlineWidth = 20;
  outline->Draw(base, list);
  // Eight shifted copies make the outline. The first two lie to either side, at plus and minus 20
  // times kPixelsPerWidth.
  ASSERT_EQ(list.commands.size(), 8u);
  for (const DrawCommand& c : list.commands) EXPECT_EQ(c.sprite, ske->CurrentSprite());
  EXPECT_FLOAT_EQ(list.commands[0].corners[0].x, 20 * Outline::kPixelsPerWidth);
  EXPECT_FLOAT_EQ(list.commands[1].corners[0].x, -20 * Outline::kPixelsPerWidth);

  enginetest::LogCapture log;
  auto* bad = e.GetScene().CreateObject("bad")->AddComponent<SkeletonAnimation>();
  EXPECT_FALSE(bad->SetSkeletonData("NPC/bad"));
}

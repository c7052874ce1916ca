/*
 * Feeds a player clip descriptions from memory and steps the engine in quarter seconds to check
 * when it ends, loops or refuses a clip.
 */
#include "engine/VideoPlayer.h"

#include "TestLog.h"
#include "engine/Engine.h"
#include "engine/FileSource.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(VideoPlayer, PlaysItsClipOnRealTimeAndReportsTheEnd) {
  Engine e;
  auto files = std::make_shared<MemoryFileSource>();
  files->Add("Video/opening.video.json", R"({"duration": 1.5})");
  files->Add("Video/bad.video.json", R"({"length": 2})");
  e.GetResources().SetSource(files);
  auto* video = e.GetScene().CreateObject("video")->AddComponent<VideoPlayer>();
  int ended = 0;
  video->onEnd.AddListener([&](VideoPlayer&) { ++ended; });
  ASSERT_TRUE(video->SetClip("Video/opening"));

  video->Play();
  e.GetTime().SetTimeScale(0.f);  // the game clock is paused; the video still runs
  // 1.25 of the 1.5 seconds; the sixth frame reaches the end.
  for (int i = 0; i < 5; ++i) e.RunFrame(0.25f);
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(video->IsPlaying());
  e.RunFrame(0.25f);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(video->IsPlaying());
  e.RunFrame(0.25f);
  EXPECT_EQ(ended, 1);

  video->isLooping = true;
  video->Play();
  // Three seconds hold two rounds of 1.5, so the count goes from 1 to 3.
  for (int i = 0; i < 12; ++i) e.RunFrame(0.25f);
  EXPECT_EQ(ended, 3) << "a looping clip ends every time round";

  enginetest::LogCapture log;
  // The description has no duration, so the clip is refused and Play() then starts nothing.
  EXPECT_FALSE(video->SetClip("Video/bad"));
  EXPECT_TRUE(log.Contains("duration"));
  video->Play();
  EXPECT_FALSE(video->IsPlaying());
}

// The headless backend's recorders: draws keep their source and build its path when asked; the
// sound log stays bounded.
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(RecordingRenderer, KeepsTheSourceAndBuildsItsPathWhenAsked) {
  headless::HeadlessBackend backend;
  GameObject* canvas = backend.GetEngine().GetScene().CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* icon = canvas->CreateChild("Icon");
  icon->AddComponent<Image>();
  GameObject* label = canvas->CreateChild("Label");
  Text* text = label->AddComponent<Text>();
  text->SetText("一");
  backend.StepFrame();
  const auto& frame = backend.Renderer().LastFrame();
  ASSERT_EQ(frame.size(), 2u);
  EXPECT_EQ(frame[0].ObjectPath(), "Canvas/Icon");
  EXPECT_EQ(frame[1].ObjectPath(), "Canvas/Label");
  EXPECT_EQ(frame[1].text, "一");

  // The same records next frame, with what changed.
  text->SetText("二二");
  backend.StepFrame();
  ASSERT_EQ(frame.size(), 2u);
  EXPECT_EQ(frame[1].text, "二二");
  EXPECT_EQ(frame[1].ObjectPath(), "Canvas/Label");

  // A record follows its image's sprite from one frame to the next, and back to a plain quad.
  auto* image = icon->GetComponent<Image>();
  for (const char* path : {"icon/none/1", "icon/none/22", ""}) {
    image->SetSpritePath(path);
    backend.StepFrame();
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].sprite, path);
    EXPECT_EQ(frame[0].placeholder, *path != 0);
  }

  // A draw whose object is gone has no path; the next frame has no such draw.
  icon->Destroy();
  EXPECT_EQ(frame[0].ObjectPath(), "");
  backend.StepFrame();
  ASSERT_EQ(frame.size(), 1u);
  EXPECT_EQ(frame[0].ObjectPath(), "Canvas/Label");
}

TEST(RecordingAudio, KeepsTheLatestCallsOnly) {
  headless::RecordingAudio audio;
  AudioClip clip;
  clip.path = "Audio/Click";
  const size_t total = headless::RecordingAudio::kLogLimit + 10;
  for (size_t i = 0; i < total; ++i) audio.PlayOneShot(clip, float(i));
  ASSERT_EQ(audio.Log().size(), headless::RecordingAudio::kLogLimit);
  EXPECT_EQ(audio.Dropped(), 10);
  EXPECT_EQ(audio.Log().front().value, 10.f);
  EXPECT_EQ(audio.Log().back().value, float(total - 1));
  audio.ClearLog();
  EXPECT_TRUE(audio.Log().empty());
}

}  // namespace

// Sound through SDL_mixer on SDL's dummy driver (no sound card needed): sources, overlapping
// one-shots, clip length, and silence for missing or outside clips.
#include "SdlTestSupport.h"

#include "engine/FileSource.h"
#include "engine/sdl/SdlAudio.h"

#include <gtest/gtest.h>

namespace {

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    files = std::make_shared<engine::MemoryFileSource>();
    files->Add("Audio/Click.wav", sdltest::WavBytes(0.5));
    files->Add("Audio/Broken.wav", "RIFF not really");
    audio = std::make_unique<engine::sdl::SdlAudio>();
    audio->SetFileSource([this] { return files.get(); });
    if (!audio->Enabled()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  }
  std::shared_ptr<engine::MemoryFileSource> files;
  std::unique_ptr<engine::sdl::SdlAudio> audio;
};

TEST_F(SdlAudioTest, OneShotsOverlapAndStop) {
  engine::AudioClip click{"Audio/Click", "Audio/Click.wav", 0};
  EXPECT_NEAR(audio->ClipLength(click), 0.5f, 0.01f);
  for (int i = 0; i < 3; ++i) audio->PlayOneShot(click, 0.8f);
  EXPECT_EQ(audio->OneShotsPlaying(), 3);
  // More one-shots than channels: the oldest are cut, nothing fails.
  for (int i = 0; i < 40; ++i) audio->PlayOneShot(click, 1.f);
  EXPECT_EQ(audio->OneShotsPlaying(), 32);
  audio->StopAllOneShots();
  EXPECT_EQ(audio->OneShotsPlaying(), 0);
}

TEST_F(SdlAudioTest, SourcesLoopWithTheirOwnVolume) {
  // The clip is found by its resource path alone.
  engine::AudioClip music{"Audio/Click", "", 0};
  int a = audio->CreateSource(), b = audio->CreateSource();
  EXPECT_NE(a, b);
  audio->SetVolume(a, 0.3f);
  audio->SetMute(b, true);
  audio->Play(a, music, true);
  audio->Play(b, music, false);
  EXPECT_TRUE(audio->IsPlaying(a));
  EXPECT_TRUE(audio->IsPlaying(b));
  // One-shots do not take a source's channel.
  engine::AudioClip click{"Audio/Click", "Audio/Click.wav", 0};
  for (int i = 0; i < 40; ++i) audio->PlayOneShot(click, 1.f);
  EXPECT_TRUE(audio->IsPlaying(a));
  audio->StopAllOneShots();
  EXPECT_TRUE(audio->IsPlaying(a));
  audio->Stop(a);
  EXPECT_FALSE(audio->IsPlaying(a));
  audio->DestroySource(b);
  EXPECT_FALSE(audio->IsPlaying(b));
  // Many sources: the reserved channels grow.
  std::vector<int> many;
  for (int i = 0; i < 40; ++i) many.push_back(audio->CreateSource());
  audio->Play(many.back(), music, true);
  EXPECT_TRUE(audio->IsPlaying(many.back()));
}

TEST_F(SdlAudioTest, MissingBrokenAndOutsideClipsAreSilent) {
  const engine::AudioClip clips[] = {
      {"Audio/Nothing", "", 2.5f},
      {"Audio/Broken", "Audio/Broken.wav", 1.f},
      {"../../etc/passwd", "", 0},
      {"x", "/etc/passwd", 0},
  };
  int src = audio->CreateSource();
  for (const auto& c : clips) {
    audio->PlayOneShot(c, 1.f);
    audio->Play(src, c, true);
    EXPECT_FALSE(audio->IsPlaying(src)) << c.path;
    EXPECT_EQ(audio->ClipLength(c), c.length) << "unknown clips keep their stated length";
  }
  EXPECT_EQ(audio->OneShotsPlaying(), 0);
}

}  // namespace

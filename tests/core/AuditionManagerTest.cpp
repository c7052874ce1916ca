/*
 * Checks how the audio manager finds its clips, keeps two volumes and plays music and effects, on
 * a headless backend that logs each sound action. The fixture builds small WAV files in memory,
 * creates the manager in the backend's scene and makes its own Prefs the current one. Tests that
 * need stored volumes write them before Init, which reads them; playback is then judged from the
 * sound log. One test leaves the fixture out and counts whole-file reads by the clip loader.
 */
#include "core/AuditionManager.h"
#include "core/InstanceRegistry.h"

#include "core/EventCenter.h"
#include "engine/FileSource.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>

namespace {

using core::AudioClipType;
using core::AuditionManager;

// A PCM WAV header with `seconds` of silent mono 16-bit audio at 8000 Hz, after an "LIST" chunk of
// `listBytes` when that is not 0.
std::string Wav(double seconds, uint32_t listBytes = 0) {
  // Two bytes a sample give 16000 bytes a second, so 0.25 s becomes 4000 data bytes.
  uint32_t rate = 8000, byteRate = rate * 2, data = uint32_t(seconds * byteRate);
  std::string b;
  auto u32 = [&](uint32_t v) {
    // WAV numbers are little-endian, so the low byte goes first whatever the host's byte order.
    for (int i = 0; i < 4; ++i) b.push_back(char((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&](uint16_t v) {
    b.push_back(char(v & 0xff));
    b.push_back(char(v >> 8));
  };
  b += "RIFF";
  // 36 is "WAVE" (4 bytes), the format chunk (24) and the data chunk's header (8).
  u32(36 + data);
  b += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(byteRate);
  u16(2);
  u16(16);
  if (listBytes > 0) {
    b += "LIST";
    u32(listBytes);
    b.append(listBytes, 'x');
  }
  b += "data";
  u32(data);
  b.append(data, '\0');
  return b;
}

struct AudioWorld : ::testing::Test {
  std::filesystem::path dir;
  std::unique_ptr<engine::Storage> storage;
  std::unique_ptr<engine::Prefs> prefs;
  std::unique_ptr<engine::headless::HeadlessBackend> backend;
  // Not owned here; TearDown leaves its removal to the backend and the registry.
  AuditionManager* audio = nullptr;
  int volumePosts = 0;

  void SetUp() override {
    core::InstanceRegistry::ResetAll();
    // The process id keeps parallel test runs apart, and the counter keeps the tests of one run
    // apart.
    static std::atomic<int> n{0};
    dir = std::filesystem::temp_directory_path() /
          ("ruincity-audio-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::create_directories(dir);
    storage = std::make_unique<engine::Storage>(std::make_shared<engine::MemoryFileSource>(), dir);
    prefs = std::make_unique<engine::Prefs>(*storage);
    // Must come before Init, which reads and writes the volumes through the current Prefs.
    engine::Prefs::SetCurrent(prefs.get());
    backend = std::make_unique<engine::headless::HeadlessBackend>();
    auto files = std::make_shared<engine::MemoryFileSource>();
    files->Add("Audio/Common.wav", Wav(2.0));
    files->Add("Audio/Click.wav", Wav(0.25));
    files->Add("Audio/GetFish.wav", Wav(0.5));
    backend->GetEngine().GetResources().SetSource(files);
    audio = AuditionManager::CreateInScene(backend->GetEngine().GetScene(), backend->GetEngine().GetResources());
    core::EventCenter::Register(core::TheEventType::SetBGMVolume, core::EventListener(this, [this] { ++volumePosts; }));
  }
  void TearDown() override {
    // The backend goes first, while Prefs and Storage still exist. Prefs was built on *storage, so
    // it is unset as current and destroyed before the storage, and the directory goes last.
    backend.reset();
    core::InstanceRegistry::ResetAll();
    engine::Prefs::SetCurrent(nullptr);
    prefs.reset();
    storage.reset();
    std::filesystem::remove_all(dir);
  }
  // Returns copies in log order, so a test can index the first or second action of one kind.
  std::vector<engine::headless::SoundRecord> Log(const std::string& what) {
    std::vector<engine::headless::SoundRecord> out;
    for (auto& r : backend->Audio().Log())
      if (r.what == what) out.push_back(r);
    return out;
  }
};

TEST_F(AudioWorld, BuiltinClipsAreTheExistingAssetsWithTheirLengths) {
  ASSERT_EQ(audio->audioStructs.size(), 3u);
  EXPECT_EQ(audio->audioStructs[0].type, AudioClipType::Common);
  // GetFish comes before Click although the fixture adds the files the other way round, so the
  // order is the manager's own.
  EXPECT_EQ(audio->audioStructs[1].type, AudioClipType::GetFish);
  EXPECT_EQ(audio->audioStructs[2].type, AudioClipType::Click);
  EXPECT_NEAR(audio->audioStructs[0].clip->length, 2.0, 1e-3);
  EXPECT_NEAR(audio->audioStructs[2].clip->length, 0.25, 1e-3);
  EXPECT_EQ(core::AudioClipTypeName(AudioClipType::StudyProcess), "StudyProcess");
  EXPECT_EQ(core::AudioClipTypeName(AudioClipType(33)), "");
}

// Clip lengths come from the head of each file; the samples are not read until a clip plays.
TEST(AudioClipLoader, ReadsOnlyTheHeadOfEachClip) {
  // Only Read is counted; a length taken from the head of a file goes through another call of the
  // source and leaves no entry.
  struct CountingSource : engine::MemoryFileSource {
    std::vector<std::string> wholeReads;
    std::optional<std::string> Read(std::string_view path) override {
      wholeReads.emplace_back(path);
      return MemoryFileSource::Read(path);
    }
  };
  auto files = std::make_shared<CountingSource>();
  files->Add("Audio/Common.wav", Wav(3.0));
  files->Add("Audio/Click.wav", Wav(0.5, 10000));  // its data starts past the head
  std::string cut = Wav(2.0);
  cut.resize(cut.size() - 8000);  // the data chunk says 2 s; the file holds 1.5 s
  files->Add("Audio/GetFish.wav", cut);
  engine::Resources resources;
  resources.SetSource(files);
  // No manager is created in this test, so the loader has to be registered by hand.
  AuditionManager::RegisterClipLoader(resources);
  EXPECT_NEAR(resources.Load<engine::AudioClip>("Audio/Common")->length, 3.0, 1e-3);
  // The cut of 8000 bytes is half a second: the length follows the bytes present, not the size in
  // the header.
  EXPECT_NEAR(resources.Load<engine::AudioClip>("Audio/GetFish")->length, 1.5, 1e-3);
  // Must stand before the Click load, which does cause a whole read.
  EXPECT_TRUE(files->wholeReads.empty());
  // The LIST chunk puts the data chunk at byte 10044, so the loader falls back to reading the
  // whole file.
  EXPECT_NEAR(resources.Load<engine::AudioClip>("Audio/Click")->length, 0.5, 1e-3);
  EXPECT_EQ(files->wholeReads, std::vector<std::string>{"Audio/Click.wav"});
}

TEST_F(AudioWorld, FirstStartWritesBothVolumeKeysAsOne) {
  // The fixture has already created the manager, so creating it does not write the keys; Init
  // does.
  EXPECT_FALSE(prefs->HasKey("BGM"));
  audio->Init();
  EXPECT_EQ(AuditionManager::Instance(), audio);
  EXPECT_FLOAT_EQ(prefs->GetFloat("BGM"), 1.f);
  EXPECT_FLOAT_EQ(prefs->GetFloat("YinXiao"), 1.f);
  EXPECT_FLOAT_EQ(audio->curBGMVoice, 1.f);
  EXPECT_FLOAT_EQ(audio->curYinXiaoVoice, 1.f);
}

TEST_F(AudioWorld, StoredVolumesAreReadAndSlidersStoreThemInTheFile) {
  prefs->SetFloat("BGM", 0.3f);
  prefs->SetFloat("YinXiao", 0.6f);
  audio->Init();
  EXPECT_FLOAT_EQ(audio->curBGMVoice, 0.3f);
  EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.3f);
  EXPECT_FLOAT_EQ(audio->curYinXiaoVoice, 0.6f);

  audio->SetAudioVolume(0.2f);
  audio->SetBGMVolume(0.8f);
  EXPECT_FLOAT_EQ(audio->curYinXiaoVoice, 0.2f);
  EXPECT_EQ(volumePosts, 1) << "only the music volume posts";
  audio->SetBGMVolume(7.f);
  EXPECT_FLOAT_EQ(audio->curBGMVoice, 1.f) << "clamped to 0..1";
  // NaN would slip through plain comparisons with 0 and 1; the volume must stay at 1.
  audio->SetBGMVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(audio->curBGMVoice, 1.f);

  // Volumes are saved after a delay, so the clock has to pass kSaveDelay before the file holds
  // them.
  backend->AdvanceSeconds(AuditionManager::kSaveDelay + 0.1);
  // A second Prefs on the same storage sees what was written out, not the values held by the first
  // one.
  engine::Prefs reread(*storage);
  EXPECT_FLOAT_EQ(reread.GetFloat("BGM"), 1.f);
  EXPECT_FLOAT_EQ(reread.GetFloat("YinXiao"), 0.2f);
}

TEST_F(AudioWorld, SecondPlayBGMOfTheSameClipDoesNotRestartIt) {
  audio->Init();
  audio->PlayBGM(AudioClipType::Common);
  audio->PlayBGM(AudioClipType::Common);
  auto plays = Log("play");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "Audio/Common");
  EXPECT_EQ(plays[0].source, audio->audioSource);
  EXPECT_EQ(plays[0].value, 1.f) << "the music loops";
  EXPECT_EQ(audio->curAudioClipType, AudioClipType::Common);

  // Another clip starts from the beginning; a type without a clip is skipped.
  audio->PlayBGM(AudioClipType::GetFish);
  audio->PlayBGM(AudioClipType::EndDay);
  EXPECT_EQ(Log("play").size(), 2u);
  EXPECT_EQ(audio->curAudioClipType, AudioClipType::GetFish);

  // After StopBGM the same clip plays again.
  audio->StopBGM();
  // StopBGM has to undo what the repeat check looks at, or this call would be ignored as the same
  // clip.
  audio->PlayBGM(AudioClipType::GetFish);
  EXPECT_EQ(Log("play").size(), 3u);
}

TEST_F(AudioWorld, MusicAtVolumeZeroIsMutedAndPlayBGMChangesNothing) {
  audio->Init();
  audio->PlayBGM(AudioClipType::GetFish);
  audio->SetBGMVolume(0);
  EXPECT_TRUE(audio->MusicMuted());
  EXPECT_TRUE(backend->Audio().Log().back().what == "mute" && backend->Audio().Log().back().value == 1.f);
  // At volume 0 a request for other music is dropped, not remembered: the clip and the current
  // type both stay GetFish.
  audio->PlayBGM(AudioClipType::Common);
  EXPECT_EQ(audio->curAudioClipType, AudioClipType::GetFish);
  EXPECT_EQ(audio->MusicClip()->path, "Audio/GetFish");
  // Forgets the post made by setting the volume to 0, so the next check counts one call.
  volumePosts = 0;
  audio->SetBGMVolume(0.5f);
  EXPECT_FALSE(audio->MusicMuted());
  EXPECT_EQ(volumePosts, 1);
}

TEST_F(AudioWorld, EffectsPlayAtTheVolumeOfTheirStartAndSkipMissingClips) {
  audio->Init();
  audio->SetAudioVolume(0.4f);
  audio->PlayVoice(AudioClipType::Click);
  // Effects have no repeat check, unlike music: the same clip twice gives two shots.
  audio->PlayVoice(AudioClipType::Click);
  audio->PlayVoice(AudioClipType::BaoXiang);  // no clip: silent
  auto shots = Log("oneshot");
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_FLOAT_EQ(shots[0].value, 0.4f);

  std::vector<std::string> opened;
  // With an opener set, effects go to it. It captures the local list by reference and is set
  // through a static call, so it must be cleared before the test ends.
  AuditionManager::SetEffectOpener(
      [&](engine::Vec3, std::shared_ptr<const engine::AudioClip> c) { opened.push_back(c->path); });
  audio->PlayVoice(AudioClipType::GetFish);
  audio->mute = true;
  audio->PlayVoice(AudioClipType::GetFish);
  // One entry for two calls: the second was made with mute on.
  EXPECT_EQ(opened, std::vector<std::string>{"Audio/GetFish"});
  AuditionManager::SetEffectOpener({});
}

TEST_F(AudioWorld, DuplicateTypeKeepsTheFirstClip) {
  auto other = std::make_shared<engine::AudioClip>();
  other->path = "Audio/Other";
  audio->audioStructs.push_back({AudioClipType::Common, other});
  audio->Init();
  // A repeated Init adds nothing: four entries in audioStructs still give three in audioDic.
  audio->Init();
  EXPECT_EQ(audio->audioDic.at(AudioClipType::Common)->path, "Audio/Common");
  EXPECT_EQ(audio->audioDic.size(), 3u);
}

}  // namespace

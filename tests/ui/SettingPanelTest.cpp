// The settings panel's controls, and sound effects as pooled views.
#include "core/InstanceRegistry.h"
#include "tests/ui/LayoutChecks.h"
#include "tests/ui/UiWorld.h"

#include "core/AuditionManager.h"
#include "core/GameLinks.h"
#include "core/LanguageUtil.h"
#include "core/ObjectPoolManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/RectMask2D.h"
#include "engine/Slider.h"
#include "engine/Storage.h"
#include "engine/Text.h"
#include "ui/AudioClipView.h"
#include "ui/ButtonCaption.h"
#include "ui/FloatWindowPanel.h"
#include "ui/SettingPanel.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

namespace {

using core::LanguageType;
using core::LanguageUtil;

// Each test gets its own storage folder, Prefs, UI world and audio manager. LanguageUtil is linked
// to the plain fields here: its links read and write account and raise saves, and a listener
// raises languagePosts, so a test can read what a click caused without a real account.
struct SettingWorld : ::testing::Test {
  std::filesystem::path dir;
  std::unique_ptr<engine::Storage> storage;
  std::unique_ptr<engine::Prefs> prefs;
  std::unique_ptr<uitest::UiWorld> w;
  core::AuditionManager* audio = nullptr;
  LanguageType account = LanguageType::Chinese;
  int saves = 0, languagePosts = 0;

  void SetUp() override {
    // The process id keeps parallel runs apart and the counter keeps the tests of one process
    // apart, so no test reads volumes that another one saved.
    static int n = 0;
    dir = std::filesystem::temp_directory_path() /
          ("ruincity-setting-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    storage = std::make_unique<engine::Storage>(std::make_shared<engine::MemoryFileSource>(), dir);
    prefs = std::make_unique<engine::Prefs>(*storage);
    engine::Prefs::SetCurrent(prefs.get());
    // The content folder: no generated sound clips, so the test names its own.
    w = std::make_unique<uitest::UiWorld>(engine::Vec2{1920, 1080}, RUINCITY_CONTENT_DIR);
    auto& l = LanguageUtil::GetLinks();
    l.accountLanguage = [this] { return account; };
    l.setAccountLanguage = [this](LanguageType t) { account = t; };
    l.saveAccount = [this] { ++saves; };
    // Two strings have an English text; others come back unchanged. Lookups go from the Chinese
    // text only, so "Music" can't be turned back into "音乐" through this link.
    l.findLanguage = [](const std::string& cn, bool chinese) -> std::string {
      if (chinese) return cn;
      if (cn == "音乐") return "Music";
      if (cn == "已复制到剪切板") return "Copied to the clipboard";
      return cn;
    };
    LanguageUtil::Init();
    audio = core::AuditionManager::CreateInScene(w->engine().GetScene(), w->engine().GetResources());
    for (auto t : {core::AudioClipType::Common, core::AudioClipType::Click}) {
      auto c = std::make_shared<engine::AudioClip>();
      c->path = "Audio/" + std::string(core::AudioClipTypeName(t));
      // Click is short so that the pooling test can step past its end: 0.2 s is over after steps
      // of 0.1 s and 0.11 s.
      c->length = t == core::AudioClipType::Click ? 0.2f : 30.f;
      audio->audioStructs.push_back({t, c});
    }
    audio->Init();
    ui::AudioClipView::Install();
    core::EventCenter::Register(core::TheEventType::OnLanguageChange,
                                core::EventListener(this, [this] { ++languagePosts; }));
  }
  void TearDown() override {
    // Taken down in the reverse of the building order: the world goes while Prefs and storage
    // still exist, the current pointer is cleared before the Prefs it points to is destroyed, and
    // the folder is removed last.
    w.reset();
    engine::Prefs::SetCurrent(nullptr);
    prefs.reset();
    storage.reset();
    std::filesystem::remove_all(dir);
  }
  ui::SettingPanel* Open() { return w->pm().OpenPanel<ui::SettingPanel>(w->pm().trans_layer3); }
  // Returns null both when no descendant has the name and when that object has no Text, so callers
  // assert the result before using it.
  static engine::Text* Label(engine::GameObject& root, std::string_view name) {
    auto* o = root.FindDescendant(name);
    return o ? o->GetComponent<engine::Text>() : nullptr;
  }
};

TEST_F(SettingWorld, LanguageButtonsSwitchTheTextsOnTheSpot) {
  ui::SettingPanel* p = Open();
  ASSERT_NE(p, nullptr);
  w->Frames(1);
  EXPECT_FALSE(p->trans_languageChoose->gameObject().ActiveSelf()) << "closed at every opening";
  engine::Text* music = Label(p->gameObject(), "MusicLabel");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->GetText(), "音乐");

  ASSERT_TRUE(p->btn_languageChoose->Click());
  EXPECT_TRUE(p->trans_languageChoose->gameObject().ActiveSelf());
  EXPECT_TRUE(p->btn_closeLanguageChoose->gameObject().ActiveSelf());
  // Set-up and opening are left out of the count; from here on one post is expected for each
  // choice.
  languagePosts = 0;
  // This one click has to do the whole chain with no frame in between: write the account, switch
  // the current language, save, post the event, change the label and close the chooser.
  p->btn_en->Click();
  EXPECT_EQ(account, LanguageType::English);
  EXPECT_EQ(LanguageUtil::CurLanguage(), LanguageType::English);
  EXPECT_EQ(saves, 1) << "the choice is saved with the account at once";
  EXPECT_EQ(languagePosts, 1);
  EXPECT_EQ(music->GetText(), "Music");
  EXPECT_FALSE(p->trans_languageChoose->gameObject().ActiveSelf());
  EXPECT_FALSE(p->btn_closeLanguageChoose->gameObject().ActiveSelf());

  p->btn_languageChoose->Click();
  p->btn_cn->Click();
  // The label has to look itself up by its Chinese text again. If it used the text it currently
  // shows, it would stay at "Music".
  EXPECT_EQ(music->GetText(), "音乐");
  // The language already set is still stored and posted.
  p->btn_languageChoose->Click();
  p->btn_cn->Click();
  // English, Chinese and Chinese again make three posts since the reset. saves was never reset, so
  // its three are the same three choices.
  EXPECT_EQ(languagePosts, 3);
  EXPECT_EQ(saves, 3);
  p->btn_languageChoose->Click();
  p->btn_closeLanguageChoose->Click();
  EXPECT_FALSE(p->trans_languageChoose->gameObject().ActiveSelf());
}

TEST_F(SettingWorld, SlidersShowAndChangeTheVolumes) {
  // Set before the panel opens, and to different values, so the sliders must read the manager at
  // opening and can't be swapped without failing.
  audio->SetBGMVolume(0.25f);
  audio->SetAudioVolume(0.75f);
  audio->PlayBGM(core::AudioClipType::Common);
  ui::SettingPanel* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->slider_bgm->Value(), 0.25f);
  EXPECT_FLOAT_EQ(p->slider_bgc->Value(), 0.75f);

  p->slider_bgm->SetValue(0);
  EXPECT_TRUE(audio->MusicMuted()) << "music at 0 is muted at once";
  // Any change goes through the slider's listener to the manager and on to Prefs. 0 was the muted
  // case; 0.6 must lift the mute as well as set the volume.
  p->slider_bgm->SetValue(0.6f);
  EXPECT_FALSE(audio->MusicMuted());
  EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.6f);
  EXPECT_FLOAT_EQ(prefs->GetFloat("BGM"), 0.6f);
  p->slider_bgc->SetValue(0.1f);
  EXPECT_FLOAT_EQ(audio->curYinXiaoVoice, 0.1f);
  EXPECT_FLOAT_EQ(prefs->GetFloat("YinXiao"), 0.1f);

  // Closing removes the slider listeners; a reopened panel has exactly one each.
  w->pm().ClosePanel(p);
  // The closed panel is kept in the pool, so p can still be used. Its slider now moves without a
  // listener: the manager stays at 0.6, and the next opening must put 0.6 over the 0.9 left on the
  // slider.
  p->slider_bgm->SetValue(0.9f);
  EXPECT_FLOAT_EQ(audio->curBGMVoice, 0.6f);
  ui::SettingPanel* again = Open();
  ASSERT_EQ(again, p) << "reused from the pool";
  EXPECT_FLOAT_EQ(again->slider_bgm->Value(), 0.6f);
  again->slider_bgm->SetValue(0.3f);
  EXPECT_FLOAT_EQ(audio->curBGMVoice, 0.3f);
}

TEST_F(SettingWorld, CopyButtonCopiesTheUserIdEvenWhenEmpty) {
  ui::SettingPanel* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->txt_userID->GetText(), "");
  p->btn_userID->Click();
  EXPECT_EQ(w->backend.Platform().clipboard, "");
  // The clipboard may have been empty before the click, so the float window is what shows that the
  // button did its work.
  EXPECT_NE(w->pm().GetPanel<ui::FloatWindowPanel>(), nullptr);
  w->pm().ClosePanel(p);

  // The id changes while the panel is closed. Opening has to read it again, or a reused panel
  // would still show the old text.
  core::GameLinks::Get().userId = [] { return std::string("tap-7781"); };
  p = Open();
  EXPECT_EQ(p->txt_userID->GetText(), "tap-7781");
  p->btn_userID->Click();
  EXPECT_EQ(w->backend.Platform().clipboard, "tap-7781");
}

// A store id as long as the local store makes them (24 hex digits) fits its box; a longer one is
// cut at the box's edge. Either way the Copy button stays clear and copies the whole id.
TEST_F(SettingWorld, ALongUserIdStaysClearOfTheCopyButton) {
  for (std::string id : {"9f4e0c7ab2d15e38c6a0f7b4", "9f4e0c7ab2d15e38c6a0f7b4-9f4e0c7ab2d15e38c6a0f7b4"}) {
    SCOPED_TRACE(id);
    // Captured by value, because the link stays set after this pass of the loop has ended.
    core::GameLinks::Get().userId = [id] { return id; };
    ui::SettingPanel* p = Open();
    ASSERT_NE(p, nullptr);
    w->Frames(1);
    EXPECT_EQ(p->txt_userID->GetText(), id);
    uitest::CheckTextsInTheirBoxes("SettingPanel", p->gameObject());
    uitest::CheckNoOverlap("SettingPanel", p->gameObject());
    // The text may be wider than its parent, which masks it, so the gap to the button is measured
    // from the parent's edge and not from the text.
    engine::GameObject* box = p->txt_userID->gameObject().Parent();
    ASSERT_NE(box->GetComponent<engine::RectMask2D>(), nullptr);
    EXPECT_LT(box->transform().WorldBounds().xMax(), p->btn_userID->transform().WorldBounds().xMin());
    // Only the 24-character id has to fit. The other has 24 + 1 + 24 = 49 characters and relies on
    // the mask.
    if (id.size() == 24) {
      EXPECT_LE(p->txt_userID->PreferredWidth(), p->txt_userID->transform().Width());
    }
    p->btn_userID->Click();
    EXPECT_EQ(w->backend.Platform().clipboard, id);
    w->pm().ClosePanel(p);
  }
}

TEST_F(SettingWorld, EffectsArePooledViewsThatCloseAfterTheirClip) {
  auto& pool = core::ObjectPoolManager::Instance();
  audio->PlayVoice(core::AudioClipType::Click);
  audio->PlayVoice(core::AudioClipType::Click);  // the same frame: two at once
  std::vector<engine::headless::SoundRecord> plays;
  // The log holds other records too, such as volume changes, so only the starts of this clip are
  // picked out.
  for (auto& r : w->backend.Audio().Log())
    if (r.what == "play" && r.clip == "Audio/Click") plays.push_back(r);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_NE(plays[0].source, plays[1].source) << "each view has its own source";
  EXPECT_EQ(pool.IdleCount(core::ObjectPoolSingle::AudioClipView, true), 0u);
  // Half of the clip's 0.2 s has passed, so both views must still be in use.
  w->Step(0.1f);
  EXPECT_EQ(pool.IdleCount(core::ObjectPoolSingle::AudioClipView, true), 0u);
  // 0.1 + 0.11 = 0.21 s, just past the clip's end; the extra 0.01 keeps the check clear of float
  // rounding.
  w->Step(0.11f);
  EXPECT_EQ(pool.IdleCount(core::ObjectPoolSingle::AudioClipView, true), 2u) << "both back after 0.2 s";
  // The next effect reuses a pooled view, at the volume of its start.
  audio->SetAudioVolume(0.5f);
  audio->PlayVoice(core::AudioClipType::Click);
  // One of the two idle views was taken. Had a new one been made, the count would still be 2.
  EXPECT_EQ(pool.IdleCount(core::ObjectPoolSingle::AudioClipView, true), 1u);
  bool sawVolume = false;
  // 0.5 is exact in binary, so comparing with == is sound here.
  for (auto& r : w->backend.Audio().Log()) sawVolume |= r.what == "volume" && r.value == 0.5f;
  EXPECT_TRUE(sawVolume);
  w->Step(0.25f);
  EXPECT_EQ(pool.IdleCount(core::ObjectPoolSingle::AudioClipView, true), 2u) << "the timer starts again from 0";
}

}  // namespace

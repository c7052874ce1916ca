/*
 * Drives LanguageUtil through its links, which the fixture points at its own fields, so a test
 * sets the account, nickname or table and reads back what was stored, saved and posted. A language
 * choice goes from SetLanguage or Init into the account and then out as an OnLanguageChange event,
 * which the fixture counts and the Localization components answer by rewriting their texts. A
 * lookup turns written \n into line breaks, finds the template, and only then fills in a name or
 * value. The state is shared through static calls, so the registry is reset before and after each
 * test.
 */
#include "core/InstanceRegistry.h"
#include "core/LanguageUtil.h"

#include "core/EventCenter.h"
#include "core/GameLinks.h"
#include "core/Localization.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using core::LanguageType;
using core::LanguageUtil;

// An account record and a language table of two entries, through the links.
struct LanguageWorld : ::testing::Test {
  // None stands for an account that has not chosen yet; Init consults the culture only in this
  // state.
  LanguageType account = LanguageType::None;
  std::string nick = "阿明";
  bool entered = false;
  int saves = 0;
  int posts = 0;
  // Keys are the Chinese templates with placeholders unfilled and real line breaks, so a lookup
  // matches only while the text is still in that form.
  std::map<std::string, std::string> table = {{"你好[x]", "Hello [x]"},
                                              {"背包", "Knapsack"},
                                              {"第一行\n第二行", "Line one\nLine two"},
                                              {"第{0}周", "Week {0}"}};

  // The reset has to come first: the links and the listener are installed on the state it leaves
  // behind.
  void SetUp() override {
    core::InstanceRegistry::ResetAll();
    auto& l = LanguageUtil::GetLinks();
    l.accountLanguage = [this] { return account; };
    l.setAccountLanguage = [this](LanguageType t) { account = t; };
    l.nickName = [this] { return nick; };
    l.saveAccount = [this] { ++saves; };
    // A missing key comes back unchanged, so a text without a translation shows its Chinese form
    // instead of an empty string.
    l.findLanguage = [this](const std::string& cn, bool chinese) {
      if (chinese) return cn;
      auto it = table.find(cn);
      return it == table.end() ? cn : it->second;
    };
    core::GameLinks::Get().gameEntered = [this] { return entered; };
    core::EventCenter::Register(core::TheEventType::OnLanguageChange, core::EventListener(this, [this] { ++posts; }));
  }
  // The links and the listener capture this fixture, so they must be gone before it is destroyed.
  void TearDown() override { core::InstanceRegistry::ResetAll(); }
};

TEST_F(LanguageWorld, FirstStartChoosesChineseOnlyForZhCN) {
  struct Case {
    const char* culture;
    LanguageType expected;
  };
  // The culture is compared exactly: another region, another letter case or an empty name all give
  // English.
  for (Case c :
       {Case{"zh-CN", LanguageType::Chinese}, Case{"zh-TW", LanguageType::English},
        Case{"en-US", LanguageType::English}, Case{"zh-cn", LanguageType::English}, Case{"", LanguageType::English}}) {
    // The previous case left its choice in the account, and Init would keep that instead of
    // reading the new culture.
    account = LanguageType::None;
    posts = 0;
    // The lambda refers to the loop variable, so it is good for this pass only; it is replaced
    // before Init runs again.
    LanguageUtil::GetLinks().systemCulture = [&] { return std::string(c.culture); };
    LanguageUtil::Init();
    EXPECT_EQ(account, c.expected) << c.culture;
    EXPECT_EQ(LanguageUtil::CurLanguage(), c.expected) << c.culture;
    EXPECT_EQ(posts, 2) << "SetLanguage and the final assignment both post";
  }
  // An account that has a language keeps it whatever the culture says, and posts once.
  posts = 0;
  account = LanguageType::English;
  LanguageUtil::GetLinks().systemCulture = [] { return std::string("zh-CN"); };
  LanguageUtil::Init();
  EXPECT_EQ(LanguageUtil::CurLanguage(), LanguageType::English);
  EXPECT_EQ(posts, 1);
}

TEST_F(LanguageWorld, CultureComesFromThePlatformWithoutALink) {
  engine::headless::HeadlessOptions o;
  o.culture = "zh-CN";
  // The fixture sets no systemCulture link, so Init has to get zh-CN from this backend, which must
  // exist before the call.
  engine::headless::HeadlessBackend backend(o);
  LanguageUtil::Init();
  EXPECT_EQ(account, LanguageType::Chinese);
}

TEST_F(LanguageWorld, SetTextLooksUpTheTemplateThenPutsTheNameIn) {
  engine::Engine e;
  auto* txt = e.GetScene().CreateObject("t")->AddComponent<engine::Text>();
  LanguageUtil::SetLanguage(LanguageType::English);

  LanguageUtil::SetText(txt, "你好[x]");
  EXPECT_EQ(txt->GetText(), "Hello [x]") << "before entering the game [x] stays";
  entered = true;
  // The key 你好[x] finds "Hello [x]" and then [x] becomes 阿明. Putting the name in first would look
  // up 你好阿明, which the table lacks, and the text would stay Chinese.
  LanguageUtil::SetText(txt, "你好[x]");
  EXPECT_EQ(txt->GetText(), "Hello 阿明") << "the template is still found once the name is known";

  LanguageUtil::SetLanguage(LanguageType::Chinese);
  LanguageUtil::SetText(txt, "你好[x]");
  EXPECT_EQ(txt->GetText(), "你好阿明");

  LanguageUtil::SetText(txt, "没有译文");
  EXPECT_EQ(txt->GetText(), "没有译文");
  LanguageUtil::SetText(nullptr, "背包");  // ignored
}

TEST_F(LanguageWorld, BackslashNBecomesALineBreakBeforeTheLookup) {
  LanguageUtil::SetLanguage(LanguageType::English);
  // The argument holds a backslash followed by the letter n, while the table key holds a real line
  // break, so the entry is found only if the conversion comes first.
  EXPECT_EQ(LanguageUtil::Localize("第一行\\n第二行"), "Line one\nLine two");
  LanguageUtil::SetLanguage(LanguageType::Chinese);
  // Chinese needs no translation but still gets the conversion, including at the very end of the
  // text.
  EXPECT_EQ(LanguageUtil::Localize("a\\nb\\n"), "a\nb\n");
}

TEST_F(LanguageWorld, NoneIsTranslatedLikeEnglish) {
  // Neither Init nor SetLanguage has run, so this is the account's initial value.
  EXPECT_EQ(LanguageUtil::CurLanguage(), LanguageType::None);
  EXPECT_EQ(LanguageUtil::GetLanguageStr("背包"), "Knapsack");
}

TEST_F(LanguageWorld, ATemplateIsTranslatedBeforeItsValueGoesIn) {
  LanguageUtil::SetLanguage(LanguageType::English);
  // The lookup uses 第{0}周 as written; filled first it would be 第3周, which has no entry.
  EXPECT_EQ(LanguageUtil::GetLanguageStrWith("第{0}周", "3"), "Week 3");
  EXPECT_EQ(LanguageUtil::GetLanguageStrWith("没有{0}译文", "3"), "没有3译文") << "untranslated, still filled";
  EXPECT_EQ(LanguageUtil::GetLanguageStrWith("背包", "3"), "Knapsack") << "no place for the value";
  LanguageUtil::SetLanguage(LanguageType::Chinese);
  EXPECT_EQ(LanguageUtil::GetLanguageStrWith("第{0}周", "12"), "第12周");
}

TEST_F(LanguageWorld, SetLanguageStoresSavesAndPostsEvenWhenUnchanged) {
  LanguageUtil::SetLanguage(LanguageType::English);
  LanguageUtil::SetLanguage(LanguageType::English);
  EXPECT_EQ(account, LanguageType::English);
  EXPECT_EQ(saves, 2) << "the choice reaches the save at once";
  EXPECT_EQ(posts, 2);
}

TEST_F(LanguageWorld, WithoutLinksTheChoiceIsKeptAndTextsShowAsGiven) {
  // This drops the fixture's links, so from here the choice cannot come from or go to its account
  // field.
  LanguageUtil::Reset();
  LanguageUtil::SetLanguage(LanguageType::English);
  EXPECT_EQ(LanguageUtil::CurLanguage(), LanguageType::English);
  // A culture that would pick Chinese makes the check meaningful: English survives only if Init
  // sees a language already chosen.
  LanguageUtil::GetLinks().systemCulture = [] { return std::string("zh-CN"); };
  LanguageUtil::Init();  // the kept choice counts as the account's
  EXPECT_EQ(LanguageUtil::CurLanguage(), LanguageType::English);
  // The language is English, but with no findLanguage link the text comes back as it was given.
  EXPECT_EQ(LanguageUtil::Localize("背包"), "背包");
}

TEST_F(LanguageWorld, LocalizationFollowsEveryLanguageChange) {
  engine::Engine e;
  LanguageUtil::SetLanguage(LanguageType::Chinese);
  engine::GameObject* parent = e.GetScene().CreateObject("Parent");
  parent->transform().MakeRect();
  engine::GameObject* o = parent->CreateChild("Txt");
  auto* txt = o->AddComponent<engine::Text>();
  txt->SetText("背包");
  auto* keyed = o->AddComponent<core::Localization>();
  // This key stays Chinese whatever the text shows, so the element can be translated again in
  // either direction.
  keyed->initCNLanguage = "背包";
  keyed->rect_parent = &parent->transform();

  engine::GameObject* o2 = e.GetScene().CreateObject("Plain");
  auto* plain = o2->AddComponent<engine::Text>();
  plain->SetText("背包");
  // With no key set, the component has only the displayed text to translate from.
  o2->AddComponent<core::Localization>();

  e.RunFrame(1.f / 60);  // Start
  EXPECT_EQ(txt->GetText(), "背包");
  LanguageUtil::SetLanguage(LanguageType::English);
  EXPECT_EQ(txt->GetText(), "Knapsack");
  EXPECT_EQ(plain->GetText(), "Knapsack");
  // The parent given as rect_parent is resized to the translated text's preferred width plus a
  // margin of 50.
  EXPECT_FLOAT_EQ(parent->transform().Width(), txt->PreferredWidth() + 50);

  LanguageUtil::SetLanguage(LanguageType::Chinese);
  EXPECT_EQ(txt->GetText(), "背包") << "the element with its Chinese key follows back";
  // After the first change the displayed text is "Knapsack", and looking that up in Chinese
  // returns it unchanged.
  EXPECT_EQ(plain->GetText(), "Knapsack") << "the element without a key keeps the English text";

  // Enabled again (a pooled panel reopened): registered once, no refresh of its own.
  o->SetActive(false);
  // A marker that is no translation of the key: a refresh on enabling would overwrite it.
  txt->SetText("x");
  o->SetActive(true);
  e.RunFrame(1.f / 60);
  EXPECT_EQ(txt->GetText(), "x");
  // A second registration on enabling would make this 4.
  EXPECT_EQ(core::EventCenter::ListenerCount(core::TheEventType::OnLanguageChange), 3u);  // two + the fixture's
  o->SetActive(false);
  EXPECT_EQ(core::EventCenter::ListenerCount(core::TheEventType::OnLanguageChange), 2u);
  // Destroying the object removes its listener at once, without waiting for a frame.
  o2->Destroy();
  EXPECT_EQ(core::EventCenter::ListenerCount(core::TheEventType::OnLanguageChange), 1u);
}

}  // namespace

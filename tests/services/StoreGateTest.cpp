// The store login and the anti-addiction gate with the local stand-ins, answers scripted.
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "services/JsonLinesAnalytics.h"
#include "services/LocalAntiAddictionKit.h"
#include "services/LocalStoreAccount.h"
#include "tests/services/ServicesFixture.h"
#include "ui/OnlyOkHintPanel.h"
#include "ui/PanelManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "tests/engine/TestLog.h"
#include "tests/support/OrdinaryUser.h"

namespace servicestest {
namespace {

using services::StoreError;
using services::StoreLoginResult;
using services::StoreUser;

StoreUser User(std::string id, std::string nick) {
  StoreUser u;
  u.objectId = std::move(id);
  u.profile["nickname"] = std::move(nick);
  return u;
}

// Answers the login screen the way a player would.
class ScriptedPresenter : public services::ILoginPresenter {
 public:
  enum class Answer { Confirm, Cancel } answer = Answer::Confirm;
  std::string nickname = "小明";
  int shown = 0;
  // The answer is given inside the call: one of the two callbacks has run before Present returns,
  // so no extra frame is spent waiting for the player.
  void Present(std::function<void(const std::string&)> confirmed, std::function<void()> cancelled) override {
    ++shown;
    if (answer == Answer::Confirm)
      confirmed(nickname);
    else
      cancelled();
  }
};

class StoreGate : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // The account is built on the base fixture's storage, so the base SetUp must have run. It is
    // also given the address of presenter, a fixture member, which lets a test change the answer
    // or nickname at any time before login.
    store = std::make_shared<services::LocalStoreAccount>(*storage);
    store->SetPresenter(&presenter);
    kit = std::make_shared<services::LocalAntiAddictionKit>();
    services::TapSDKManager::Instance().SetSdk(store);
    services::FangChenMiManager::Instance().SetKit(kit);
    // Entering the game is replaced by a counter, so tests can tell not entered (0) from entered
    // once (1) or twice.
    services::FangChenMiManager::Instance().enterGame = [this] { ++entered; };
    ui::PanelManager::Instance().Init();
    state::RoleManager::Instance().CurGameInfo = state::Make<state::GameInfo>();
    // A known old name shows whether a login overwrote it: the cached login test expects it
    // replaced, the interactive one expects it kept.
    state::RoleManager::Instance().CurGameInfo->nickName = std::string("旧名字");
  }
  void TearDown() override {
    store.reset();
    kit.reset();
    ServicesFixture::TearDown();
  }
  services::TapSDKManager& Tap() { return services::TapSDKManager::Instance(); }
  // The open hint's text, or "" when none is open.
  std::string OpenHintText() {
    auto* hint = ui::PanelManager::Instance().GetPanel<ui::OnlyOkHintPanel>();
    return hint && hint->txt_content ? hint->txt_content->GetText() : std::string();
  }
  // The click goes to the path of the open hint's own button. A failed assertion leaves just this
  // helper, not the calling test, which then carries on to its own checks.
  void PressHintOk() {
    auto* hint = ui::PanelManager::Instance().GetPanel<ui::OnlyOkHintPanel>();
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(backend->ClickPath(hint->btn_ok->gameObject().Path()));
  }
  // Reads the analytics file one JSON object per line and keeps those whose op matches, in file
  // order, which the per-ad test relies on when it compares by index. A line that is not valid
  // JSON makes parse throw, and so fails the test.
  std::vector<nlohmann::json> AnalyticsLines(const std::string& op) {
    std::vector<nlohmann::json> out;
    std::istringstream in(ReadText(dir.path() / services::JsonLinesAnalytics::kFile));
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line);
      if (j["op"] == op) out.push_back(j);
    }
    return out;
  }

  ScriptedPresenter presenter;
  std::shared_ptr<services::LocalStoreAccount> store;
  std::shared_ptr<services::LocalAntiAddictionKit> kit;
  int entered = 0;
};

// The profile saved before Init supplies the login, so the presenter is not shown. The account's
// nickName changes from the old name to the stored one, theGuid becomes abc123, and the same id is
// what the kit is asked to check two frames later.
TEST_F(StoreGate, CachedLoginSkipsTheScreenTakesTheStoreNameAndEntersOnTheNextFrame) {
  ASSERT_TRUE(store->SaveProfile(User("abc123", "老玩家")));
  Tap().Init();
  Frames(1);  // the cached answer
  EXPECT_EQ(presenter.shown, 0);
  EXPECT_TRUE(Tap().loginSuccess);
  EXPECT_EQ(state::RoleManager::Instance().CurGameInfo->nickName, std::string("老玩家"));
  EXPECT_EQ(state::RoleManager::Instance().CurGameInfo->theGuid, std::string("abc123"));
  EXPECT_EQ(entered, 0);
  Frames(2);  // the gate starts, then answers
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(kit->CheckedUsers(), std::vector<std::string>{"abc123"});
  EXPECT_EQ(kit->Config().gameId, services::ServiceSettings::Current().store.clientId);
  EXPECT_FALSE(kit->Config().showSwitchAccount);
  EXPECT_TRUE(services::FangChenMiManager::Instance().canEnter);
  EXPECT_EQ(kit->EnteredCount(), 1);
  Frames(3);
  EXPECT_EQ(kit->InitCount(), 1) << "the gate starts once";
}

TEST_F(StoreGate, InteractiveLoginWritesTheProfileLeavesTheAccountNameAndLogsOnlyTheId) {
  // Captured from Debug upwards, because the twenty start lines counted at the end are logged at
  // that level.
  enginetest::LogCapture log(engine::log::Level::Debug);
  Tap().Init();
  Frames(3);
  EXPECT_EQ(presenter.shown, 1);
  EXPECT_EQ(entered, 1);
  auto profile = store->ReadProfile();
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->Profile("nickname"), "小明");
  EXPECT_EQ(Tap().theObjectId, profile->objectId);
  EXPECT_EQ(state::RoleManager::Instance().CurGameInfo->nickName, std::string("旧名字"));
  EXPECT_TRUE(log.Contains("login sucess:" + profile->objectId));
  for (auto& line : log.all)
    if (line.find("login sucess") != std::string::npos) {
      // The success line must carry the object id, as checked just above, but not the nickname the
      // player chose.
      EXPECT_EQ(line.find("小明"), std::string::npos) << line;
    }
  // Analytics user: id and name, one initialisation per purpose.
  EXPECT_EQ(AnalyticsLines("setUserId").size(), 1u);
  EXPECT_EQ(AnalyticsLines("initUserProperties").size(), 20u);
  // Their start lines are debug chatter.
  EXPECT_EQ(log.CountAt(engine::log::Level::Debug, "初始化埋点"), 20);
  // The count over all levels equals the count at Debug, so none of these lines was logged at a
  // higher level.
  EXPECT_EQ(log.Count("初始化埋点"), 20);
}

TEST_F(StoreGate, AFailedOrCancelledLoginShowsTheFailureAndRetries) {
  struct Case {
    StoreError error;
    const char* shown;
  };
  // Just the first case, a store error with the cancel code, reads as a cancel. The second is a
  // store error with another code and the third is not a store error at all; both show the general
  // failure text.
  const Case cases[] = {{StoreError{true, StoreError::kCancelled, "cancelled"}, "登录取消"},
                        {StoreError{true, 500123, "network down"}, "登录失败"},
                        {StoreError{false, 0, "no store"}, "登录失败"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error.ToString());
    StoreLoginResult fail;
    fail.error = c.error;
    // Two answers are queued: Init takes the failure, and the retry started by the hint's OK
    // button takes the success.
    store->ScriptLogin(fail);
    StoreLoginResult ok;
    ok.user = User("u-retry", "重试者");
    store->ScriptLogin(ok);
    entered = 0;
    // Held by pointer so the capture can end in the middle of the case, before the retry starts
    // logging, and a new one can begin for the next case.
    auto log = std::make_unique<enginetest::LogCapture>(engine::log::Level::Info);
    Tap().Init();
    Frames(2);
    // The player's own cancel is told at info; a failure is an error.
    const bool cancelled = c.error.storeError && c.error.code == StoreError::kCancelled;
    // The failure message reads errors[0] after checking for an empty list, since the cancel case
    // is expected to have no errors.
    EXPECT_EQ(log->errors.empty(), cancelled) << (log->errors.empty() ? "" : log->errors[0]);
    EXPECT_EQ(log->Count("tap登录失败"), 1);
    log.reset();
    EXPECT_EQ(entered, 0);
    EXPECT_FALSE(Tap().loginSuccess);
    EXPECT_EQ(OpenHintText(), c.shown);
    PressHintOk();
    Frames(3);
    EXPECT_TRUE(Tap().loginSuccess);
    EXPECT_EQ(entered, 1);
    // The singletons live through the whole loop, so these flags are cleared for the next Init to
    // start over. loginSuccess is left set on purpose of the check above: the next failed login
    // has to turn it false.
    services::TapSDKManager::Instance().finishlogin = false;
    services::FangChenMiManager::Instance().canEnter = false;
  }
}

TEST_F(StoreGate, RealNameNeededShowsTheHintAndChecksAgainOnOk) {
  ASSERT_TRUE(store->SaveProfile(User("rn1", "实名")));
  // The scripted code answers the first check. Pressing OK runs a second check for the same user,
  // which passes, hence two entries in CheckedUsers and one entry into the game.
  kit->ScriptCode(services::IAntiAddictionKit::kRealNameRequired, "real name");
  Tap().Init();
  Frames(3);
  EXPECT_EQ(entered, 0);
  EXPECT_EQ(OpenHintText(), "请先完成实名认证");
  PressHintOk();
  Frames(2);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(kit->CheckedUsers().size(), 2u);
}

TEST_F(StoreGate, OtherCodesOnlyLog) {
  ASSERT_TRUE(store->SaveProfile(User("o1", "其他")));
  kit->ScriptCode(1030, "time is up");
  enginetest::LogCapture log;
  Tap().Init();
  // A cached login enters after three frames, so four are enough to show that this code really
  // stops it.
  Frames(4);
  EXPECT_EQ(entered, 0);
  EXPECT_FALSE(services::FangChenMiManager::Instance().canEnter);
  EXPECT_TRUE(log.Contains("code: 1030 error Message: time is up"));
}

TEST_F(StoreGate, TheGateChecksTheUserLoggedInNowAfterAnAccountChange) {
  // An id left by an earlier login must not be the one checked. The gate has to use the user from
  // the current login and overwrite the stored id with it.
  prefs->SetString(services::FangChenMiManager::kUserIdentifierKey, "first-user");
  ASSERT_TRUE(store->SaveProfile(User("second-user", "换号")));
  Tap().Init();
  Frames(3);
  EXPECT_EQ(kit->CheckedUsers(), std::vector<std::string>{"second-user"});
  EXPECT_EQ(prefs->GetString(services::FangChenMiManager::kUserIdentifierKey), "second-user");
}

TEST_F(StoreGate, OneAnalyticsEventPerAdWithTheExactName) {
  // The expected names are spelled out because the prefix varies: None becomes #ADNone, while
  // ADResult and AddJingLi, which already start with AD or Ad, get just the # sign.
  const std::pair<services::ADType, const char*> cases[] = {
      {services::ADType::None, "#ADNone"},
      {services::ADType::GetWaiMaiAward, "#ADGetWaiMaiAward"},
      {services::ADType::limitAD_graduateReward, "#ADlimitAD_graduateReward"},
      {services::ADType::ADResult, "#ADResult"},
      {services::ADType::AddJingLi, "#AddJingLi"},
      {services::ADType::AddXingDongLi, "#AddXingDongLi"},
  };
  Tap().Init();
  Tap().Init();  // registered once however often
  for (auto& [type, name] : cases)
    core::EventCenter::Broadcast(core::TheEventType::ADMaiDian, {core::BoxedValue(type)});
  // End must leave no event, so the track count below stays equal to the six cases.
  core::EventCenter::Broadcast(core::TheEventType::ADMaiDian, {core::BoxedValue(services::ADType::End)});
  auto tracks = AnalyticsLines("track");
  // A fatal assertion, because the loop below uses the track index to read cases and would run
  // past its end if there were more tracks.
  ASSERT_EQ(tracks.size(), std::size(cases));
  for (size_t i = 0; i < tracks.size(); ++i) {
    EXPECT_EQ(tracks[i]["name"], cases[i].second);
    EXPECT_EQ(tracks[i]["properties"], nlohmann::json::object());
  }
  EXPECT_EQ(AnalyticsLines("addUserProperty").size(), std::size(cases));
  // One broadcast must count as 1; a second listener left by the repeated Init would have counted
  // it twice.
  EXPECT_EQ(store->Analytics().UserProperties()["#AddJingLi"], 1);
}

// Names in the user folder that start with `prefix`.
std::vector<std::string> NamesStartingWith(const std::filesystem::path& dir, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().filename().string());
  // Directory iteration has no fixed order. Sorting lets the caller treat the first name as the
  // file moved first, and the second as the folder moved after it.
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(StoreGate, AnUnusableProfileIsMovedAsideNeverDeletedAndMeansNoCachedLogin) {
  // Damaged, then a folder of that name: each goes aside under a name of its own, whole.
  ASSERT_TRUE(storage->WriteFileAtomic(services::LocalStoreAccount::kProfileFile, "{not json"));
  enginetest::LogCapture log;
  EXPECT_FALSE(store->ReadProfile().has_value());
  // A folder can be created at this path because the read above has already moved the damaged file
  // away.
  std::filesystem::create_directories(dir.path() / "store_profile.json" / "inner");
  std::ofstream(dir.path() / "store_profile.json" / "inner" / "keep.txt") << "keep";
  EXPECT_FALSE(store->ReadProfile().has_value());
  auto aside = NamesStartingWith(dir.path(), "store_profile.json.bad.");
  ASSERT_EQ(aside.size(), 2u);
  EXPECT_EQ(ReadText(dir.path() / aside[0]), "{not json");
  EXPECT_EQ(ReadText(dir.path() / aside[1] / "inner" / "keep.txt"), "keep");
  EXPECT_EQ(log.Count("moved aside to store_profile.json.bad."), 2);
  EXPECT_FALSE(log.Contains("kept as store_profile.json.bad and"));

  // A new login writes a fresh profile beside them.
  Tap().Init();
  Frames(3);
  EXPECT_EQ(presenter.shown, 1);
  EXPECT_EQ(entered, 1);
  EXPECT_TRUE(store->ReadProfile().has_value());
  // Still two: the fresh profile was read back as valid, so nothing more was moved aside.
  EXPECT_EQ(NamesStartingWith(dir.path(), "store_profile.json.bad.").size(), 2u);
}

TEST_F(StoreGate, AProfileThatCannotBeMovedAsideIsNotSavedOver) {
  ASSERT_TRUE(storage->WriteFileAtomic(services::LocalStoreAccount::kProfileFile, "{not json"));
  testsupport::GiveToOrdinaryUser(dir.path());
  // The folder takes no new names: the profile cannot be moved, so it stays, and a login made now
  // is not saved over it.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // Permission bits do not hold back root, so the checks run as an ordinary user. The lambda
  // reports by its returned string, where empty means success and anything else appears in the
  // failed comparison.
  EXPECT_EQ(testsupport::AsOrdinaryUser([&]() -> std::string {
              enginetest::LogCapture log;
              if (store->ReadProfile()) return "a profile was read";
              if (!log.Contains("cannot be moved aside")) return "the log does not say what happened";
              std::string error;
              if (store->SaveProfile(User("aaaaaaaaaaaaaaaaaaaaaaaa", "新"), &error)) return "saved over it";
              if (error.find("could not be moved aside") == std::string::npos) return "unclear refusal: " + error;
              return {};
            }),
            "");
  // Write permission is given back once the checks are done, since entries in the folder cannot be
  // deleted without it.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
  EXPECT_EQ(ReadText(dir.path() / "store_profile.json"), "{not json");
}

TEST(ServiceSettingsParse, RejectsWrongShapesNamingTheMemberButNotTheValue) {
  auto shipped = services::ServiceSettings::Parse(ReadText(ContentDir() + "/settings/services.json"));
  ASSERT_TRUE(shipped);
  EXPECT_EQ(shipped->Describe().find(shipped->store.clientToken), std::string::npos);
  EXPECT_EQ(shipped->Describe().find(shipped->ads.appKey), std::string::npos);

  nlohmann::json good = nlohmann::json::parse(ReadText(ContentDir() + "/settings/services.json"));
  // Each row puts one wrong value into one member: wrong length or type, a zero timeout, a plain
  // http address, a link with a space or with a scheme such as javascript, file or ftp.
  const std::tuple<const char*, const char*, nlohmann::json> cases[] = {
      {"store", "clientId", "TOO-SHORT"},
      {"store", "clientToken", std::string(39, 'a')},
      {"store", "serverUrl", "http://plain.example"},
      {"ads", "appId", "ABCDEFABCDEF12"},
      {"ads", "appKey", 12},
      {"ads", "placementId", nullptr},
      {"time", "url", "http://time.example.com/now"},
      {"time", "url", 5},
      {"time", "timeoutSeconds", 0},
      {"time", "timeoutSeconds", "3"},
      {"links", "qqGroup", "javascript:alert(1)"},
      {"links", "qqGroup", 3},
      {"links", "steamStore", "file:///etc/passwd"},
      {"links", "steamStore", "https://store.example.com/app 1"},
      {"links", "steamStore", "ftp://store.example.com/app"},
  };
  for (auto& [section, key, value] : cases) {
    // Every case starts from a fresh copy of the good document, so the member named in the error,
    // for example store.clientId, can come from this one change.
    nlohmann::json bad = good;
    bad[section][key] = value;
    std::string error;
    EXPECT_FALSE(services::ServiceSettings::Parse(bad.dump(), &error)) << key;
    EXPECT_NE(error.find(std::string(section) + "." + key), std::string::npos) << error;
    // The value is searched for just when it is a string, as get would throw for a number or null.
    if (value.is_string()) {
      EXPECT_EQ(error.find(value.get<std::string>()), std::string::npos) << error;
    }
  }
  std::string error;
  // Well-formed JSON is not enough: a top-level array is refused too.
  EXPECT_FALSE(services::ServiceSettings::Parse("[1]", &error));
}

TEST(ServiceSettingsParse, TheTimeSourceIsEmptyAsShippedAndMayBeHttpsOrThisMachine) {
  auto shipped = services::ServiceSettings::Parse(ReadText(ContentDir() + "/settings/services.json"));
  ASSERT_TRUE(shipped);
  EXPECT_EQ(shipped->time.url, "");
  EXPECT_EQ(shipped->time.timeoutSeconds, 3);
  EXPECT_NE(shipped->Describe().find("time source none"), std::string::npos);
  nlohmann::json doc = nlohmann::json::parse(ReadText(ContentDir() + "/settings/services.json"));
  // An https address may name another host, while plain http is accepted here for the loopback
  // address; the table above expects http to time.example.com to be refused.
  for (const char* url : {"https://time.example.com/now?key=abc", "http://127.0.0.1:8080/"}) {
    doc["time"]["url"] = url;
    std::string error;
    auto parsed = services::ServiceSettings::Parse(doc.dump(), &error);
    ASSERT_TRUE(parsed) << url << ": " << error;
    EXPECT_EQ(parsed->time.url, url);
    EXPECT_EQ(parsed->Describe().find("key=abc"), std::string::npos) << "the query may hold a key";
  }
}

TEST(ServiceSettingsParse, TheOutsideLinksAreEmptyAsShippedAndKeptAsGiven) {
  auto shipped = services::ServiceSettings::Parse(ReadText(ContentDir() + "/settings/services.json"));
  ASSERT_TRUE(shipped);
  EXPECT_EQ(shipped->links, services::LinkSettings{});
  EXPECT_NE(shipped->Describe().find("players' group link none, store page none"), std::string::npos);
  nlohmann::json doc = nlohmann::json::parse(ReadText(ContentDir() + "/settings/services.json"));
  // The query has several parameters joined by ampersands, and the parsed link must equal the
  // document's text exactly, with nothing cut or re-encoded.
  doc["links"]["qqGroup"] = "https://qm.qq.example/cgi-bin/qm/qr?_wv=1027&k=abc&authKey=def&noverify=0";
  // Plain http is accepted for this link, unlike store.serverUrl, which the table above expects to
  // be refused with http.
  doc["links"]["steamStore"] = "http://store.example.com/app/1";
  std::string error;
  auto parsed = services::ServiceSettings::Parse(doc.dump(), &error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(parsed->links.qqGroup, doc["links"]["qqGroup"].get<std::string>());
  EXPECT_EQ(parsed->links.steamStore, "http://store.example.com/app/1");
  EXPECT_EQ(parsed->Describe().find("authKey"), std::string::npos) << "the group link's keys stay out of the log";
  // The section itself is required: empty links parse, as the shipped file shows, but a document
  // without links fails and the error names it.
  doc.erase("links");
  EXPECT_FALSE(services::ServiceSettings::Parse(doc.dump(), &error));
  EXPECT_NE(error.find("links"), std::string::npos) << error;
}

}  // namespace
}  // namespace servicestest

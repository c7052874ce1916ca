// The rewarded-ad facade with the local SDK stand-in answering on its own thread.
#include "engine/GameObject.h"
#include "services/LocalRewardedAdSdk.h"
#include "services/LocalStandInScreens.h"
#include "tests/services/ServicesFixture.h"

#include <vector>

namespace servicestest {
namespace {

using Outcome = services::LocalRewardedAdSdk::Outcome;
using services::ADManager;
using services::ADType;

class AdFacade : public ServicesFixture {
 protected:
  // The fake SDK, the test clock and both listeners go in before Init, because Init already
  // requests the first video. The closing WaitIdle lets that request finish, so each test starts
  // with LoadRequests at 1 and counts up from there.
  void SetUp() override {
    ServicesFixture::SetUp();
    sdk = std::make_shared<services::LocalRewardedAdSdk>();
    auto& topon = services::TOPONSDKManager::Instance();
    topon.SetSdk(sdk);
    topon.now = [this] { return clock; };
    core::EventCenter::Register(core::TheEventType::FinishWatchAD, core::EventListener(this, [this] { ++finished; }));
    core::EventCenter::Register(core::TheEventType::ADMaiDian,
                                core::EventListenerWithParam(this, [this](const core::BoxedArray& a) {
                                  // ArgAt hands back a pointer, and a null one adds nothing to
                                  // posted, so an entry there means the event's first argument
                                  // really was an ADType.
                                  if (auto* t = core::ArgAt<ADType>(a, 0)) posted.push_back(*t);
                                }));
    services::SDKManager::Instance().Init();
    sdk->WaitIdle();
  }
  // The SDK is detached from the manager and released here before the base class resets the engine
  // and the singletons.
  void TearDown() override {
    services::TOPONSDKManager::Instance().SetSdk(nullptr);
    sdk.reset();
    ServicesFixture::TearDown();
  }
  // Lets the SDK thread finish, then runs a frame (dispatcher and the per-frame check).
  void Settle(int frames = 1) {
    // The wait comes first so that whatever the SDK thread reports is already there when the frame
    // looks for it; stepping first could miss the result and make the tests depend on timing.
    sdk->WaitIdle();
    Frames(frames);
  }

  std::shared_ptr<services::LocalRewardedAdSdk> sdk;
  int64_t clock = 1000;
  int finished = 0;
  std::vector<ADType> posted;
};

TEST_F(AdFacade, StartsTheSdkWithTheSettingsAndLoadsTheFirstVideo) {
  EXPECT_TRUE(sdk->Initialised());
  EXPECT_EQ(sdk->LoadRequests(), 1);
  EXPECT_EQ(services::TOPONSDKManager::Instance().mPlacementId_rewardvideo_all,
            services::ServiceSettings::Current().ads.placementId);
}

// Two WatchAD calls and two direct Rewarded calls all land before any frame is stepped. The first
// Settle must fold them into one finish and one posted purpose, GetWaiMaiAward, which was asked
// for last.
TEST_F(AdFacade, ManyRewardsBeforeAFrameFinishTheAdOnceWithTheLastPurpose) {
  sdk->ScriptShow(Outcome::RewardThenClose);
  ADManager::Instance().WatchAD(ADType::GetZuFangZhongJieAward);
  ADManager::Instance().WatchAD(ADType::GetWaiMaiAward);  // replaces the purpose
  sdk->WaitIdle();
  // Two more reward events from the SDK thread before the main thread looks.
  sdk->Rewarded(services::TOPONSDKManager::Instance().mPlacementId_rewardvideo_all);
  sdk->Rewarded(services::TOPONSDKManager::Instance().mPlacementId_rewardvideo_all);
  EXPECT_EQ(finished, 0) << "nothing happens on the SDK thread";
  Settle();
  EXPECT_EQ(finished, 1);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0], ADType::GetWaiMaiAward);
  Settle(3);
  EXPECT_EQ(finished, 1) << "a finished ad is not finished again";
}

TEST_F(AdFacade, AnAdClosedEarlyGrantsNothingAndLoadsTheNextVideoAtOnce) {
  sdk->ScriptShow(Outcome::ClosedEarly);
  ADManager::Instance().WatchAD(ADType::AddJingLi);
  Settle(2);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(sdk->LoadRequests(), 2) << "the close requests the next load";
}

// SetUp has made load 1. The failure at 1000 reloads (2), the one at 1005 comes 5 seconds later
// and is held back (still 2), and the one at 1012 is 12 seconds after the last reload, so it loads
// again (3).
TEST_F(AdFacade, PlaybackFailuresReloadAtMostOnceInTenSecondsOnTheMainThread) {
  auto& info = state::RoleManager::Instance().CurGameInfo;
  // info is a reference to the manager's own member, so this assignment replaces the current
  // account and lastLoadADTime starts fresh.
  info = state::Make<state::GameInfo>();
  // Every show fails: one scripted failure, then nothing is loaded any more.
  sdk->SetFill(false);
  sdk->ScriptShow(Outcome::PlayFailure);
  struct Case {
    int64_t at;
    int loadsAfter;
  };
  const Case cases[] = {{1000, 2}, {1005, 2}, {1012, 3}};
  for (const Case& c : cases) {
    clock = c.at;
    ADManager::Instance().WatchAD(ADType::AddXingDongLi);
    const int64_t before = info->lastLoadADTime;
    sdk->WaitIdle();
    EXPECT_EQ(info->lastLoadADTime, before) << "the SDK thread leaves the account alone";
    Settle();
    // The frame inside Settle is what asks for the reload, so a second wait is needed before the
    // requests are counted.
    sdk->WaitIdle();
    EXPECT_EQ(sdk->LoadRequests(), c.loadsAfter) << "failure at " << c.at;
  }
  EXPECT_EQ(info->lastLoadADTime, 1012);
  EXPECT_EQ(finished, 0);
}

TEST_F(AdFacade, NoFillGrantsNothing) {
  sdk->ScriptShow(Outcome::NoFill);
  ADManager::Instance().WatchAD(ADType::GetQiFuAward);
  Settle(2);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(posted.empty());
}

TEST(AdType, NamesCoverEveryMember) {
  EXPECT_EQ(services::ADTypeName(ADType::None), "None");
  EXPECT_EQ(services::ADTypeName(ADType::AddXingDongLi), "AddXingDongLi");
  EXPECT_EQ(services::ADTypeName(ADType::End), "End");
  EXPECT_EQ(services::ADTypeName(static_cast<ADType>(21)), "");
}

}  // namespace
}  // namespace servicestest

namespace servicestest {
namespace {

// The advert in the window: a countdown, then the reward; the close button ends it.
TEST_F(AdFacade, TheWindowAdvertRewardsAfterItsCountdownAndClosesOnItsButton) {
  services::LocalAdvertScreen screen(backend->GetEngine().GetScene());
  screen.seconds = 1;
  sdk->SetPresenter(&screen);
  ADManager::Instance().WatchAD(ADType::TrippleAccompanyPro);
  Settle(2);
  engine::GameObject* advert = backend->Find("OverlayCanvas/LocalAdvertPanel");
  ASSERT_NE(advert, nullptr);
  EXPECT_EQ(finished, 0) << "no reward before the countdown has run";
  // 1.1 seconds just passes the 1 second countdown set above. The reward arrives while the advert
  // is still open, and the later click on Close must not add a second one.
  backend->AdvanceSeconds(1.1);
  Settle(2);
  EXPECT_EQ(finished, 1);
  ASSERT_TRUE(backend->ClickPath("OverlayCanvas/LocalAdvertPanel/Content/Close"));
  Settle(2);
  EXPECT_EQ(backend->Find("OverlayCanvas/LocalAdvertPanel"), nullptr);
  EXPECT_EQ(sdk->LoadRequests(), 2) << "closing loads the next video";
  EXPECT_EQ(finished, 1);
  // The screen is a local of this test while the SDK lives until TearDown, so its pointer is taken
  // back before the screen goes out of scope.
  sdk->SetPresenter(nullptr);
}

TEST_F(AdFacade, ClosingTheWindowAdvertEarlyGrantsNothing) {
  services::LocalAdvertScreen screen(backend->GetEngine().GetScene());
  sdk->SetPresenter(&screen);
  ADManager::Instance().WatchAD(ADType::GetQiFuAward);
  Settle(2);
  ASSERT_TRUE(backend->ClickPath("OverlayCanvas/LocalAdvertPanel/Content/Close"));
  // Time runs on after the close to show that an abandoned countdown does not pay out later.
  backend->AdvanceSeconds(6);
  Settle(2);
  EXPECT_EQ(finished, 0);
  sdk->SetPresenter(nullptr);
}

}  // namespace
}  // namespace servicestest

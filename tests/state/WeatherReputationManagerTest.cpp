// The run's weather drawn at run start, and reputation changes with their notices.
#include "EconomyFixture.h"

namespace state::testing {
namespace {

using core::TheEventType;

class WeatherTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    Load();
  }
  WeatherManager& wm() { return WeatherManager::Instance(); }
  Ptr<PosData> Place(int32_t baoLuZhi) {
    auto pos = Make<PosData>();
    pos->baoLuZhi = baoLuZhi;
    run->posList.push_back(pos);
    return pos;
  }
};

// Weights 10, 20, ..., 110 (total 660); a draw of 151 to 210 picks the sixth row, fog.
constexpr int64_t kFogDraw = 151;

// The queued draw would give fog, yet the run ends up cloudy. The draw is still made once, and the
// place keeps its exposure of 70, so the replaced fog leaves no effect behind.
TEST_F(WeatherTest, TheFirstDaysAreAlwaysCloudy) {
  random->Push(1, 661, {kFogDraw});
  auto place = Place(70);
  wm().SetNewWeather();
  EXPECT_EQ(run->weather, WeatherType::DuoYun);
  EXPECT_EQ(random->Asked(1, 661), 1);
  EXPECT_EQ(place->baoLuZhi, 70);
  EXPECT_EQ(wm().WeatherName(), "天气3");
  EXPECT_EQ(rm().recordList, std::vector<std::string>{"今天是天气3"});
}

// Fog takes 50 off each place and stops at zero: 70 becomes 20, while 30 becomes 0 instead of -20.
// A second deduction would show on the first place, which would drop to 0 as well.
TEST_F(WeatherTest, FogLowersExposureOnceNotBelowZero) {
  run->day = 5;
  random->Push(1, 661, {kFogDraw});
  auto high = Place(70);
  auto low = Place(30);
  wm().SetNewWeather();
  EXPECT_EQ(run->weather, WeatherType::DaWu);
  EXPECT_EQ(high->baoLuZhi, 20);
  EXPECT_EQ(low->baoLuZhi, 0);
  EXPECT_EQ(wm().WeatherRecord(), "今天是天气6");
}

TEST_F(WeatherTest, TheCloudyTalentIsRecordedWhateverTheDraw) {
  run->day = 5;
  GiveTalents({10044});
  random->Push(1, 661, {kFogDraw});
  wm().SetNewWeather();
  EXPECT_EQ(run->weather, WeatherType::DuoYun);
  EXPECT_EQ(account->functiondedTalentList, std::vector<int32_t>{10044});
}

// Init finds the row from the weather stored in the run, with no draw queued here. Without a run
// it has to clear the row found by the earlier call, and the name is then empty.
TEST_F(WeatherTest, ALoadedRunGetsItsWeatherRowBack) {
  run->weather = WeatherType::QingLang;
  wm().Init();
  ASSERT_NE(wm().curWeatherSetting, nullptr);
  EXPECT_EQ(wm().WeatherName(), "天气8");
  EXPECT_EQ(wm().WeatherDes(WeatherType::ShuangJiang), "描述2");

  account->singleGameData.reset();
  wm().Init();
  EXPECT_EQ(wm().curWeatherSetting, nullptr);
  EXPECT_EQ(wm().WeatherName(), "");
}

// The sign in a notice comes from the method called, not from the amount, hence "+-5". A change of
// 0 still gives a notice and an event: 0 - 5 - 10 = -15 after three events.
TEST_F(WeatherTest, ReputationChangesShowTheirNoticeAndHaveNoBound) {
  auto& reputation = ReputationManager::Instance();
  reputation.AddReputation(0);
  reputation.AddReputation(-5);
  reputation.DeReputation(10);
  EXPECT_EQ(run->reputation, -15);
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"名声+0", "名声+-5", "名声-10"}));
  EXPECT_EQ(Count(TheEventType::AddReputation), 3);
  Translate("名声", "Fame");
  reputation.AddReputation(2);
  EXPECT_EQ(Toasts().back(), "Fame+2");
}

}  // namespace
}  // namespace state::testing

// Named enumerations: one list gives the members, their values (gaps kept) and their names.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/AudioClipType.h"
#include "core/NamedEnum.h"
#include "core/ObjectPoolSingle.h"
#include "core/SceneType.h"

namespace core {
namespace {

#define TEST_WEATHER(X)              \
  X(None, 0)                         \
  X(Sunny) /* takes 1 */             \
  X(Rain)                            \
  /* 3 and 4 have no member */       \
  X(Snow, 5)                         \
  X(Fog) /* takes 6 after the gap */ \
  /* end */
RUINCITY_NAMED_ENUM(TestWeather, std::int32_t, TEST_WEATHER)

using Weather = NamedEnum<TestWeather>;

TEST(NamedEnumTest, ValuesFollowTheListAndKeepTheirGaps) {
  EXPECT_EQ(static_cast<int>(TestWeather::Sunny), 1);
  EXPECT_EQ(static_cast<int>(TestWeather::Rain), 2);
  EXPECT_EQ(static_cast<int>(TestWeather::Snow), 5);
  EXPECT_EQ(static_cast<int>(TestWeather::Fog), 6);
  EXPECT_EQ(Weather::kCount, 5u);
}

TEST(NamedEnumTest, NamesAndLookupsOfMembersAndNonMembers) {
  EXPECT_EQ(Weather::Name(TestWeather::None), "None");
  EXPECT_EQ(Weather::Name(TestWeather::Fog), "Fog");
  for (int gap : {-1, 3, 4, 7}) {
    EXPECT_EQ(Weather::Name(static_cast<TestWeather>(gap)), "") << gap;
    EXPECT_FALSE(Weather::Contains(static_cast<TestWeather>(gap))) << gap;
  }
  EXPECT_EQ(Weather::FromName("Snow"), TestWeather::Snow);
  EXPECT_EQ(Weather::FromName("snow"), std::nullopt);  // names are exact
  EXPECT_EQ(Weather::FromName(""), std::nullopt);
  EXPECT_EQ(Weather::FromName("Snow "), std::nullopt);
}

// Every member of the game's long lists reads back from its name; the values saves and
// layouts store stay where they were.
template <class E>
void ExpectRoundTrip() {
  for (const EnumEntry<E>& entry : NamedEnum<E>::kEntries) {
    EXPECT_EQ(NamedEnum<E>::FromName(entry.name), entry.value) << entry.name;
    EXPECT_EQ(NamedEnum<E>::Name(entry.value), entry.name);
  }
}

TEST(NamedEnumTest, GameListsRoundTripAndKeepTheirValues) {
  ExpectRoundTrip<ObjectPoolSingle>();
  ExpectRoundTrip<AudioClipType>();
  ExpectRoundTrip<SceneType>();
  EXPECT_EQ(kObjectPoolSingleCount, 244);
  EXPECT_EQ(ObjectPoolSingleFromName("wupinghuoqu_1"), ObjectPoolSingle::wupinghuoqu_1);
  EXPECT_EQ(static_cast<int>(ObjectPoolSingle::wupinghuoqu_1), 36);
  EXPECT_EQ(static_cast<int>(ObjectPoolSingle::AwardTipsPanel), 243);
  EXPECT_EQ(ObjectPoolSingleName(static_cast<ObjectPoolSingle>(244)), "");
  EXPECT_EQ(ObjectPoolSingleFromName("NoSuchPanel"), std::nullopt);
  EXPECT_EQ(kAudioClipTypeCount, 33);
  EXPECT_EQ(SceneTypeName(SceneType::ChooseTalent), "ChooseTalent");
  EXPECT_EQ(static_cast<int>(SceneType::ChooseTalent), 14);
}

}  // namespace
}  // namespace core

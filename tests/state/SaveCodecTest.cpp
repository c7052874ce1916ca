#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "tests/support/ContentFiles.h"

#include "../config/TableFixture.h"
#include "SampleAccount.h"
#include "TestRows.h"
#include "engine/FileRead.h"
#include "state/save/RecordCompare.h"
#include "state/save/SaveCodec.h"

namespace state {
namespace {

// Uses the writer's default arguments, hence the compact form. The result is a new set of records,
// and a SaveFormatError passes through and fails the calling test.
Ptr<GameInfo> RoundTrip(const GameInfo& g) { return ReadGameInfoJson(WriteGameInfoJson(g)); }

TEST(SaveCodecTest, FullAccountRoundTripsFieldByField) {
  auto g = testing::MakeSampleAccount();
  // Floats that only survive a bit-exact path.
  g->itemList[4]->fishWeight = std::numeric_limits<float>::max();
  // The next float after 1 is 1 + 2^-23, so a writer that gives too few digits would turn it back
  // into 1.
  g->itemList[5]->fishWeight = std::nextafter(1.0f, 2.0f);
  // JSON has no number for NaN or infinity, so these need a form of their own in the text. NaN
  // also differs from itself under ==, so RecordsEqual has to treat two NaNs as equal for this
  // test to pass.
  g->itemList[6]->fishWeight = std::numeric_limits<float>::quiet_NaN();
  g->itemList[7]->fishWeight = -std::numeric_limits<float>::infinity();
  for (bool pretty : {false, true}) {
    auto back = ReadGameInfoJson(WriteGameInfoJson(*g, pretty));
    std::string diff;
    EXPECT_TRUE(RecordsEqual(*g, *back, &diff)) << diff;
    // Writing the loaded account gives the same bytes again.
    EXPECT_EQ(WriteGameInfoJson(*back, pretty), WriteGameInfoJson(*g, pretty));
  }
  auto back = RoundTrip(*g);
  // Values at the limits are also checked directly, so that the result does not rest on
  // RecordsEqual alone.
  EXPECT_EQ(back->itemList[0]->num, std::numeric_limits<int64_t>::min());
  EXPECT_EQ(back->itemList[0]->onlyId, std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(back->timeData->playingButOfflineMinute, std::numeric_limits<int64_t>::max());
  // The sign bit is read because -0.0f == 0.0f is true and a lost sign would pass a plain
  // comparison.
  EXPECT_TRUE(std::signbit(back->itemList[2]->fishWeight));
  EXPECT_EQ(back->itemList[3]->fishWeight, std::numeric_limits<float>::denorm_min());
  EXPECT_TRUE(std::isnan(back->itemList[6]->fishWeight));
  EXPECT_EQ(back->nickName, "玩家 One");
  EXPECT_EQ(back->singleGameData->npcList[0]->autoShowDialogList[0], "auto\"quote\"\nline");
  // Null and empty texts stay apart.
  EXPECT_FALSE(back->singleGameData->npcList[0]->appearedDialogList[1].has_value());
  EXPECT_EQ(back->singleGameData->npcList[0]->appearedDialogList[2], std::string());
}

TEST(SaveCodecTest, SharedRecordsStaySharedAfterLoading) {
  auto g = testing::MakeSampleAccount();
  auto back = RoundTrip(*g);
  auto& run = *back->singleGameData;
  ASSERT_NE(run.participatedMatchActivity, nullptr);
  // Compares pointers: two equal but separate records would fail here.
  EXPECT_EQ(run.participatedMatchActivity, run.activityList[1]);
  // Changing the contest through one path is seen through the other.
  run.participatedMatchActivity->matchData->remainDay = 1;
  EXPECT_EQ(run.activityList[1]->matchData->remainDay, 1);

  ASSERT_EQ(run.appearedSonMailDic.size(), run.graduatedAdoptionPList.size());
  std::size_t i = 0;
  for (auto& [child, mails] : run.appearedSonMailDic) {
    // The sample adds each child to the list and to the map in the same loop, so the two run in
    // step.
    EXPECT_EQ(child, run.graduatedAdoptionPList[i++]);
    EXPECT_EQ(mails.size(), 3u);
  }
  // Loaded children live at new addresses, so the lookup must work with the loaded records as keys
  // and not merely list them.
  EXPECT_NE(run.appearedSonMailDic.get(run.graduatedAdoptionPList[0]), nullptr);

  // A comparison that ignored identity would miss a split copy.
  auto split = RoundTrip(*g);
  // A shallow copy: equal in content, but a second record. RecordsEqual has to report it even
  // though each field matches.
  auto copy = std::make_shared<ActivityData>(*split->singleGameData->participatedMatchActivity);
  split->singleGameData->participatedMatchActivity = copy;
  std::string diff;
  EXPECT_FALSE(RecordsEqual(*g, *split, &diff));
  // The message must name the field, or a failing round trip would be hard to trace.
  EXPECT_NE(diff.find("participatedMatchActivity"), std::string::npos) << diff;
}

// Writing with helper threads may not change a single byte, including the $id numbers given to
// records met more than once.
TEST(SaveCodecTest, TheTextIsTheSameWrittenInPartsOrInOne) {
  testing::SampleSize size;
  // Far longer than the default 6 NPCs and 8 items, so there are long lists to cut into parts.
  size.npcs = 200;
  size.items = 300;
  auto g = testing::MakeSampleAccount(size);
  auto& run = *g->singleGameData;
  // Records reached before a long list and again in one of its parts, in one part and again in a
  // later one, and in a part and again after the list.
  ASSERT_NE(run.smallGameData, nullptr);
  run.smallGameData->receivedItemList.push_back(g->itemList[250]);
  // Slot 120 now repeats the record of slot 30, so NPC 1120 leaves the account and NPC 1030
  // appears twice.
  run.npcList[120] = run.npcList[30];
  // Two different NPCs share one dialogue record, so the repeat sits below the list entries and
  // not among them.
  run.npcList[140]->dialogP = run.npcList[5]->dialogP;
  run.curAdoptionP = run.npcList[150];
  run.myP = run.npcList[60]->dialogP;

  // The last argument is the thread count. The text made with 0 is the yardstick for those made
  // with 1 and 3.
  const std::string one = WriteGameInfoJson(*g, false, {}, 0, 0);
  for (int threads : {1, 3}) EXPECT_EQ(WriteGameInfoJson(*g, false, {}, 0, threads), one) << threads << " threads";
  // A record held outside the account as well is still written once, whole.
  auto held = run.npcList[70];
  // These extra owners raise the reference counts of records that the account itself holds once. A
  // count above one therefore does not prove that a record appears twice in the text.
  auto heldItem = g->itemList[7];
  EXPECT_EQ(WriteGameInfoJson(*g, false, {}, 0, 3), one);
  EXPECT_EQ(WriteGameInfoJson(*g, false, {}, 0, 0), one);
  auto back = ReadGameInfoJson(WriteGameInfoJson(*g, false, {}, 0, 3));
  const auto& loaded = *back->singleGameData;
  // The text from three threads must restore each of the shared pairs set up above, across parts
  // as well as before and after the lists.
  EXPECT_EQ(loaded.npcList[120], loaded.npcList[30]);
  EXPECT_EQ(loaded.npcList[140]->dialogP, loaded.npcList[5]->dialogP);
  EXPECT_EQ(loaded.curAdoptionP, loaded.npcList[150]);
  EXPECT_EQ(loaded.myP, loaded.npcList[60]->dialogP);
  EXPECT_EQ(loaded.smallGameData->receivedItemList.back(), back->itemList[250]);
  std::string diff;
  EXPECT_TRUE(RecordsEqual(*g, *back, &diff)) << diff;
}

// A map is stored as a list of [key, value] pairs, so the order in the text is the order of
// insertion. The expected sequences repeat those in MakeSampleAccount and must change with them.
TEST(SaveCodecTest, MapsKeepInsertionOrder) {
  auto g = testing::MakeSampleAccount();
  auto back = RoundTrip(*g);
  std::vector<TaskType> order;
  for (auto& [k, v] : back->achievementDic) order.push_back(k);
  EXPECT_EQ(order, (std::vector<TaskType>{TaskType::QiFu, TaskType::FanLaJiTong, TaskType::PlantNum}));
  std::vector<int32_t> buffs;
  for (auto& [k, v] : back->singleGameData->buffDic) buffs.push_back(k);
  EXPECT_EQ(buffs, (std::vector<int32_t>{7, 3, 11}));
}

TEST(SaveCodecTest, NewAccountAndEmptyRunRoundTrip) {
  GameInfo fresh;
  auto back = RoundTrip(fresh);
  std::string diff;
  EXPECT_TRUE(RecordsEqual(fresh, *back, &diff)) << diff;
  // A missing run stays null; the reader must not create an empty one in its place.
  EXPECT_EQ(back->singleGameData, nullptr);

  // A run straight from its constructor has its member records but empty lists, which is another
  // shape than the null above.
  fresh.singleGameData = Make<SingleGameData>();
  back = RoundTrip(fresh);
  EXPECT_TRUE(RecordsEqual(fresh, *back, &diff)) << diff;
  EXPECT_EQ(back->singleGameData->nextWatchJingLiADDay, 5);
}

// WeiXianDu advances the danger when it is read, so a writer that went through it would make the
// place more dangerous with every save. The count here starts at 4 and must still be 4 after both
// layouts.
TEST(SaveCodecTest, SavingNeverChangesTheDanger) {
  auto g = testing::MakeSampleAccount();
  auto& pos = *g->singleGameData->posList[0];
  int before = pos.wuJinWeiXianDuAdd;
  WriteGameInfoJson(*g);
  WriteGameInfoJson(*g, true);
  EXPECT_EQ(pos.wuJinWeiXianDuAdd, before);
}

// The reader starts from freshly constructed records and overwrites the fields it finds. That is
// why 5 and a non-null farmData appear although the text has neither, and why the unknown list and
// object can simply be skipped.
TEST(SaveCodecTest, MissingFieldsKeepInitialValuesAndUnknownOnesAreIgnored) {
  auto back = ReadGameInfoJson(
      R"({"format":1,"GameInfo":{"futureField":[1,2],"roleId":3,
          "singleGameData":{"day":4,"somethingNew":{"x":1}}}})");
  EXPECT_EQ(back->roleId, 3);
  EXPECT_EQ(back->nickName, std::string());
  ASSERT_NE(back->singleGameData, nullptr);
  EXPECT_EQ(back->singleGameData->day, 4);
  EXPECT_EQ(back->singleGameData->nextWatchJingLiADDay, 5);
  EXPECT_NE(back->singleGameData->farmData, nullptr);
}

TEST(SaveCodecTest, BadDocumentsFailWithThePlace) {
  struct Case {
    const char* json;
    // A piece of the error message that must appear. Rewording a message in the reader means
    // changing it here too.
    const char* mentions;
  } cases[] = {
      {"", "not valid JSON"},
      {"{\"format\":1,\"GameInfo\":{}", "not valid JSON"},
      {"[1]", "not a JSON object"},
      {"{\"GameInfo\":{}}", "format"},
      {"{\"format\":2,\"GameInfo\":{}}", "newer than this build"},
      {"{\"format\":0,\"GameInfo\":{}}", "unknown save format"},
      {"{\"format\":1}", "no GameInfo"},
      {"{\"format\":1,\"GameInfo\":{\"roleId\":\"x\"}}", "GameInfo.roleId"},
      {"{\"format\":1,\"GameInfo\":{\"roleId\":4294967296}}", "32-bit"},
      {"{\"format\":1,\"GameInfo\":{\"saveTime\":1.5}}", "64-bit"},
      {"{\"format\":1,\"GameInfo\":{\"itemList\":[{\"onlyId\":-1}]}}", "itemList[0].onlyId"},
      {"{\"format\":1,\"GameInfo\":{\"itemList\":[{\"fishWeight\":1e300}]}}", "float range"},
      {"{\"format\":1,\"GameInfo\":{\"nickName\":5}}", "nickName"},
      {"{\"format\":1,\"GameInfo\":{\"timeData\":{\"$ref\":1}}}", "no earlier record"},
      {"{\"format\":1,\"GameInfo\":{\"timeData\":{\"$id\":1},\"moonCardData\":{\"$ref\":1}}}", "another kind"},
      {"{\"format\":1,\"GameInfo\":{\"timeData\":{\"$id\":1},\"singleGameData\":{\"achieveData\":{\"$id\":1}}}}",
       "used twice"},
      {"{\"format\":1,\"GameInfo\":{\"achievementDic\":[[1]]}}", "pair"},
      {"{\"format\":1,\"GameInfo\":{\"achievementDic\":[[1,null],[1,null]]}}", "twice"},
      {"{\"format\":1,\"GameInfo\":{\"upgradeDataList\":[{\"setting\":\"4\"}]}}", "upgradeDataList[0].setting"},
      {"{\"format\":1,\"GameInfo\":{\"itemList\":{}}}", "list"},
      {"{\"format\":1,\"GameInfo\":{}} trailing", "not valid JSON"},
  };
  // Among the cases, 4294967296 is 2^32 and does not fit roleId. A $ref must name an $id that came
  // earlier and belongs to the same kind of record, and an $id may be given once. Map entries need
  // both key and value, and a key may not repeat. A row link must be a number, so "4" in quotes is
  // refused.
  for (const auto& c : cases) {
    try {
      ReadGameInfoJson(c.json);
      // Reached when the reader did not throw. It records a failure and lets the loop go on to the
      // remaining cases.
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const SaveFormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << c.json << " -> " << e.what();
    }
  }
  // Invalid UTF-8 inside a text.
  std::string bad = "{\"format\":1,\"GameInfo\":{\"nickName\":\"\xff\"}}";
  // The byte 0xff cannot occur in UTF-8. Reading refuses it, while writing replaces such bytes, as
  // TextsThatAreNotUtf8AreSavedReadably shows.
  EXPECT_THROW(ReadGameInfoJson(bad), SaveFormatError);
}

// The account behind tests/state/data/earlier-build-*.json, files an earlier build wrote (with
// another JSON library): texts with every kind of escape, 64-bit extremes, awkward floats, a
// shared record, a map.
Ptr<GameInfo> EarlierBuildAccount() {
  // The stored files are compared with this account both as records and as bytes, so a value
  // changed here no longer matches them.
  auto g = Make<GameInfo>();
  g->nickName = "废城里的拾荒者「老王」";
  // The reverse of the constructor's state, where theGuid is empty and versionName absent. A
  // reader that merely kept its defaults would fail on both.
  g->theGuid = std::nullopt;
  g->versionName = std::string();
  g->roleId = std::numeric_limits<int32_t>::min();
  g->tiLiNum = std::numeric_limits<int32_t>::max();
  g->saveTime = std::numeric_limits<int64_t>::max();
  g->lastLoadADTime = std::numeric_limits<int64_t>::min();
  // 2^53 + 1, or 9007199254740993, has no exact double; passing through one would give ...992.
  g->lastADGetLunHuiBiTime = (int64_t{1} << 53) + 1;
  // The length 48 must be given because the text contains a zero byte, at which a plain literal
  // would end. Editing the text means counting again.
  g->appearedDialogList = {std::string("tab\t quote\" back\\slash slash/ nul \0 unit \x1f del \x7f", 48), std::nullopt,
                           std::string()};
  const float weights[] = {0.1f,
                           -0.0f,
                           0.0f,
                           1.0f,
                           -2.5f,
                           123456.0f,
                           3.0e-7f,
                           1.0e20f,
                           std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::min(),
                           std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
  // One item per weight, in this order, which the files share. Item 1, the negative zero, is the
  // one used a second time below.
  for (float w : weights) {
    auto item = Make<ItemData>();
    item->fishWeight = w;
    g->itemList.push_back(item);
  }
  g->itemList[0]->num = std::numeric_limits<int64_t>::min();
  g->itemList[0]->onlyId = std::numeric_limits<uint64_t>::max();
  g->itemList[0]->itemSetting.SetId(10001);
  g->timeData = Make<TimeData>();
  // Item 1 is owned by both lists, so the files must express it once as a record and once as a
  // reference.
  g->timeData->offlineAwardList = {g->itemList[1], Make<ItemData>()};
  // A key with a null value is not the same as a missing key, and the map must keep it.
  g->achievementDic.emplace(TaskType::FanLaJiTong, nullptr);
  g->achievementDic.emplace(TaskType::None, Make<SingleAchievementData>());
  g->curLanguage = LanguageType::English;
  g->functiondedTalentList = {3, -1, 0};
  return g;
}

TEST(SaveCodecTest, ReadsAndWritesExactlyWhatAnEarlierBuildWrote) {
  const auto expected = EarlierBuildAccount();
  for (bool pretty : {false, true}) {
    SCOPED_TRACE(pretty ? "indented" : "compact");
    const std::string earlier = testsupport::ReadText(
        std::string(RUINCITY_TEST_DATA_DIR) + (pretty ? "/earlier-build-pretty.json" : "/earlier-build-compact.json"));
    // Stops with a clear failure if the file gave no text, before the reader can complain about
    // empty JSON.
    ASSERT_FALSE(earlier.empty());
    auto read = ReadGameInfoJson(earlier);
    std::string diff;
    EXPECT_TRUE(RecordsEqual(*expected, *read, &diff)) << diff;
    // RecordsEqual compares with the expected account; this line states outright that the shared
    // item was loaded as one record.
    EXPECT_EQ(read->timeData->offlineAwardList[0], read->itemList[1]);
    // The earlier library's shortest digits were not always the closest: for the smallest
    // normal float it wrote ...876e-38 where ...875e-38 is nearer (both read back the same).
    std::string closest = earlier;
    const size_t at = closest.find("1.1754943508222876e-38");
    ASSERT_NE(at, std::string::npos);
    // Both spellings are 22 characters long, so only the last digit of the mantissa changes and
    // the rest of the text stays in place.
    closest.replace(at, 22, "1.1754943508222875e-38");
    // Writes the account built in code, not the one just read, so the bytes do not depend on the
    // reader.
    EXPECT_EQ(WriteGameInfoJson(*expected, pretty), closest);
  }
}

// Puts the limits of each number type, the hard floats and a very long text through both layouts,
// then checks them value by value as well as by rewriting.
TEST(SaveCodecTest, EdgeValuesRoundTripExactly) {
  GameInfo g;
  g.singleGameData = Make<SingleGameData>();
  g.lastADGetLunHuiBiTime = (int64_t{1} << 53) + 1;  // not a double
  g.saveTime = std::numeric_limits<int64_t>::max();
  g.lastLoadADTime = std::numeric_limits<int64_t>::min();
  g.roleId = std::numeric_limits<int32_t>::min();
  const float floats[] = {
      std::numeric_limits<float>::denorm_min(),
      -std::numeric_limits<float>::denorm_min(),
      std::nextafter(std::numeric_limits<float>::min(), 0.0f),  // the largest subnormal
      std::numeric_limits<float>::min(),
      std::numeric_limits<float>::max(),
      -std::numeric_limits<float>::max(),
      std::nextafter(1.0f, 2.0f),
      -0.0f,
      0.1f,
      16777217.0f,  // rounds to 2^24 as a float
      1e-7f,
      1e21f,
      std::numeric_limits<float>::quiet_NaN(),
      std::numeric_limits<float>::infinity(),
      -std::numeric_limits<float>::infinity(),
  };
  for (float f : floats) {
    auto item = Make<ItemData>();
    item->fishWeight = f;
    // The list size before the push is the item's index, so the numbers run -3, -2, -1, 0, 1 and
    // on, covering both signs and zero.
    item->num = static_cast<int64_t>(g.itemList.size()) - 3;
    item->onlyId = std::numeric_limits<uint64_t>::max() - g.itemList.size();
    g.itemList.push_back(item);
  }
  // At least 100000 bytes of mostly three-byte characters, with one four-byte character and a line
  // break in every repeat, so long runs and escapes alternate.
  std::string longChinese;
  while (longChinese.size() < 100000) longChinese += "废墟之城，长夜未尽；拾荒者在瓦砾间寻找明天。𠀋\n";
  g.nickName = longChinese;
  g.theGuid = std::nullopt;
  g.recordData = std::string();
  // The third entry is a one-byte text holding a zero byte, which must not come back as empty; the
  // fourth is just spaces and must not be trimmed.
  g.appearedDialogList = {std::nullopt, std::string(), std::string("\0", 1), "  "};

  for (bool pretty : {false, true}) {
    SCOPED_TRACE(pretty ? "indented" : "compact");
    const std::string text = WriteGameInfoJson(g, pretty);
    auto back = ReadGameInfoJson(text);
    for (size_t i = 0; i < std::size(floats); ++i) {
      // The floats are compared by their bits, because == cannot tell 0.0f from -0.0f.
      uint32_t want = 0, got = 0;
      std::memcpy(&want, &floats[i], 4);
      std::memcpy(&got, &back->itemList[i]->fishWeight, 4);
      // For NaN it is enough that it comes back as some NaN; its bits are not compared.
      if (!std::isnan(floats[i])) {
        EXPECT_EQ(got, want) << "float " << i << " = " << floats[i];
      }
      // Works in both directions: an ordinary value may not turn into NaN either.
      EXPECT_EQ(std::isnan(back->itemList[i]->fishWeight), std::isnan(floats[i]));
      EXPECT_EQ(back->itemList[i]->num, static_cast<int64_t>(i) - 3);
      EXPECT_EQ(back->itemList[i]->onlyId, std::numeric_limits<uint64_t>::max() - i);
    }
    EXPECT_EQ(back->lastADGetLunHuiBiTime, (int64_t{1} << 53) + 1);
    EXPECT_EQ(back->saveTime, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(back->lastLoadADTime, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(back->roleId, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(back->nickName, longChinese);
    EXPECT_FALSE(back->theGuid.has_value());
    EXPECT_EQ(back->recordData, std::string());
    EXPECT_EQ(back->appearedDialogList, g.appearedDialogList);
    // A second save of the loaded account must give the same bytes, so nothing drifts from one
    // save to the next.
    EXPECT_EQ(WriteGameInfoJson(*back, pretty), text);
  }
}

TEST(SaveCodecTest, IntegersAreWrittenExactlyAtEveryNumberOfDigits) {
  GameInfo g;
  std::vector<int64_t> values;
  // For each power of ten this adds p - 1, p and 10p - 1 with both signs: for 10 that is 9, 10 and
  // 99. The bound stops p at 10^17, so neither p * 10 - 1 nor the last step overflows. The
  // 19-digit lengths are covered by the two limits added after the loop.
  for (int64_t p = 1; p <= std::numeric_limits<int64_t>::max() / 10; p *= 10)
    for (int64_t v : {p - 1, p, p * 10 - 1}) values.insert(values.end(), {v, -v});
  values.insert(values.end(), {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()});
  for (int64_t v : values) {
    auto item = Make<ItemData>();
    item->num = v;
    g.itemList.push_back(item);
  }
  const std::string text = WriteGameInfoJson(g);
  // Moves forward through the text, so the n-th match belongs to the n-th item.
  size_t at = 0;
  for (int64_t v : values) {
    at = text.find("\"num\":", at);
    ASSERT_NE(at, std::string::npos);
    // Six is the length of "num": with its quotes and colon.
    at += 6;
    // Checks the written characters themselves, so 1e3 or 5.0 would fail even if it read back
    // correctly. It relies on another member following num in the record, since the number is
    // taken up to the next comma.
    EXPECT_EQ(text.substr(at, text.find(',', at) - at), std::to_string(v));
  }
}

// The writer remembers the texts of recent doubles: a value that comes back, or one that lands where
// another was remembered, is written as when it comes first.
TEST(SaveCodecTest, FloatsThatComeBackAreWrittenAsWhenNew) {
  GameInfo g;
  std::vector<float> values;
  // 600 values from -50 to about 171.6, to put many different texts through the writer's memory
  // before some return.
  for (int i = 0; i < 600; ++i) values.push_back(static_cast<float>(i) * 0.37f - 50.0f);
  // Brings back every seventh value, 86 in all, after the whole series has passed.
  for (int i = 0; i < 600; i += 7) values.push_back(values[static_cast<size_t>(i)]);
  // Neighbours that differ in little but the sign. 0.0f and -0.0f are equal under ==, so a memory
  // that looked values up that way would write one with the text of the other.
  values.insert(values.end(), {0.85f, -0.85f, 0.85f, 1e-7f, 0.0f, -0.0f, 1e-7f, 3e38f, 0.85f});
  for (float f : values) {
    auto item = Make<ItemData>();
    item->fishWeight = f;
    g.itemList.push_back(item);
  }
  auto back = ReadGameInfoJson(WriteGameInfoJson(g));
  ASSERT_EQ(back->itemList.size(), values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    uint32_t want = 0, got = 0;
    std::memcpy(&want, &values[i], 4);
    std::memcpy(&got, &back->itemList[i]->fishWeight, 4);
    EXPECT_EQ(got, want) << i << ": " << values[i];
  }
  const std::string all = WriteGameInfoJson(g);
  for (float f : {values[1], values[400], 1e-7f, 0.85f}) {
    // Alone in its account the value comes first, so its text here is the model for the one in the
    // long list.
    GameInfo alone;
    alone.itemList.push_back(Make<ItemData>());
    alone.itemList[0]->fishWeight = f;
    const std::string text = WriteGameInfoJson(alone);
    const std::string field = text.substr(text.find("\"fishWeight\":"));
    // The closing brace is part of the search, so a longer number beginning with the same digits
    // cannot count as a match.
    EXPECT_NE(all.find(field.substr(0, field.find('}') + 1)), std::string::npos) << f;
  }
}

TEST(SaveCodecTest, TheTextCanFollowAHeaderInReusedMemory) {
  auto g = testing::MakeSampleAccount();
  const std::string alone = WriteGameInfoJson(*g);
  // The buffer of a larger text, with a header before it: the header stays, the rest is the text.
  std::string buffer(alone.size() * 2, '#');
  buffer.replace(0, 5, "HEAD!");
  // The buffer is handed over for reuse and 5 is the number of leading bytes to keep.
  const std::string both = WriteGameInfoJson(*g, false, std::move(buffer), 5);
  EXPECT_EQ(both.substr(0, 5), "HEAD!");
  // Compares to the end of the string, so old # characters left behind the shorter text would
  // fail.
  EXPECT_EQ(both.substr(5), alone);
}

TEST(SaveCodecTest, NumbersAreReadAsWrittenNotAsTheParserGuesses) {
  struct Case {
    const char* item;  // members of one item record
    // Cases that give a weight expect 0 here because a field missing from the text keeps its
    // default.
    int64_t num;
    float fishWeight;
  } cases[] = {
      {R"("fishWeight":0e55)", 0, 0.0f},
      {R"("fishWeight":0E-400)", 0, 0.0f},
      {R"("fishWeight":1e-46)", 0, 0.0f},  // below half the smallest subnormal
      {R"("fishWeight":1.4e-45)", 0, std::numeric_limits<float>::denorm_min()},
      {R"("fishWeight":3.4028235e38)", 0, std::numeric_limits<float>::max()},
      {R"("fishWeight":5)", 0, 5.0f},
      {R"("num":-0)", 0, 0.0f},
      {R"("num":9007199254740993)", 9007199254740993, 0.0f},
      {R"("num":-9223372036854775808)", std::numeric_limits<int64_t>::min(), 0.0f},
  };
  // 1e-46 is less than half of the smallest subnormal, about 1.4e-45, so it rounds to zero, while
  // 1.4e-45 itself rounds to that subnormal. A weight may be written as a whole number.
  // 9007199254740993 is 2^53 + 1 and would end in 2 if it were read as a double.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    auto g = ReadGameInfoJson(std::string(R"({"format":1,"GameInfo":{"itemList":[{)") + c.item + "}]}}");
    EXPECT_EQ(g->itemList[0]->num, c.num);
    EXPECT_EQ(g->itemList[0]->fishWeight, c.fishWeight);
    EXPECT_FALSE(std::signbit(g->itemList[0]->fishWeight));
  }
  // Numbers that do not fit the field, or are not whole, are refused.
  for (const char* bad :
       {R"("num":9223372036854775808)", R"("num":1.0)", R"("num":1e3)", R"("onlyId":18446744073709551616)",
        R"("settingId":2147483648)", R"("fishWeight":3.4028236e38)", R"("fishWeight":1e400)"}) {
    // 2147483648 and 18446744073709551616 are one past the limits of their fields. 1.0 and 1e3 are
    // whole in value but not written as integers, which is enough to refuse them. 3.4028236e38
    // would round beyond the largest float.
    SCOPED_TRACE(bad);
    EXPECT_THROW(ReadGameInfoJson(std::string(R"({"format":1,"GameInfo":{"itemList":[{)") + bad + "}]}}"),
                 SaveFormatError);
  }
}

// Well-formed Chinese text still has its quotes, backslashes and control characters escaped
// after its first multi-byte character.
TEST(SaveCodecTest, ChineseTextKeepsItsEscapes) {
  GameInfo g;
  g.nickName = std::string("玩家\"小明\"\\路\n第二行\t\x01末");
  const std::string text = WriteGameInfoJson(g);
  EXPECT_NE(text.find(R"(玩家\"小明\"\\路\n第二行\t\u0001末)"), std::string::npos) << text;
  EXPECT_EQ(ReadGameInfoJson(text)->nickName, g.nickName);
}

// Saving does not fail on a damaged text: it puts U+FFFD in place of the bad bytes, so the file
// can be read again and the good characters around them survive.
TEST(SaveCodecTest, TextsThatAreNotUtf8AreSavedReadably) {
  GameInfo g;
  // A Chinese name cut inside its last character, a stray byte, an encoded surrogate, an
  // over-long slash.
  g.nickName = std::string("玩家\xe7\x8e") + "|\xff|\xed\xa0\x80|\xc0\xaf|好";
  const std::string text = WriteGameInfoJson(g);
  auto back = ReadGameInfoJson(text);
  // The character cut short becomes one replacement mark, as its bytes were a valid beginning. The
  // surrogate's three bytes and the over-long slash's two are invalid from the start and give one
  // mark per byte.
  EXPECT_EQ(back->nickName, "玩家\uFFFD|\uFFFD|\uFFFD\uFFFD\uFFFD|\uFFFD\uFFFD|好");
}

// Hands out one address per row kind in place of a real row. These addresses serve for comparison;
// following a link into them would read an int as a config row.
class TableLookup : public RowLookup {
 public:
  const void* Find(RowKind kind, int32_t id) const override {
    if (kind == RowKind::Item && id == 10003) return nullptr;  // a row the tables lost
    // The kind is used directly as an index, so its number must stay below the array's 32 slots.
    return &rows_[static_cast<int>(kind)];
  }
  mutable int rows_[32] = {};
};

TEST(SaveCodecTest, LinksComeBackAsIdsAndRelinkToCurrentRows) {
  auto g = testing::MakeSampleAccount();
  auto back = RoundTrip(*g);
  // The save carries the id alone, so a loaded link has no row until RelinkRows has run.
  EXPECT_EQ(back->itemList[1]->itemSetting.id, 10002);
  EXPECT_FALSE(back->itemList[1]->itemSetting.HasRow());
  // This is the second lesson, whose event link was left unset in the sample.
  EXPECT_FALSE(back->singleGameData->studyDic.begin()->second[1]->studyEventsSetting.present);
  TableLookup tables;
  auto report = RelinkRows(*back, tables);
  EXPECT_GT(report.linked, 50u);
  // Of the sample's items, just itemList[2] has the id 10003 that the lookup does not know.
  ASSERT_EQ(report.missing.size(), 1u);
  EXPECT_EQ(report.missing[0].kind, RowKind::Item);
  EXPECT_EQ(report.missing[0].id, 10003);
  // The address shows that the link was looked up under the item kind and not under some other.
  EXPECT_EQ(static_cast<const void*>(back->itemList[1]->itemSetting.row),
            &tables.rows_[static_cast<int>(RowKind::Item)]);
  EXPECT_FALSE(back->itemList[2]->itemSetting.HasRow());
  EXPECT_EQ(back->itemList[2]->itemSetting.id, 10003);  // the id stays for a later table
  // Links kept as plain values inside a list must be reached too, not just those that are single
  // fields.
  EXPECT_TRUE(back->singleGameData->curAdoptionP->sonTalentSettingList[1].HasRow());
}

}  // namespace
}  // namespace state

namespace state {
namespace {

// The same relinking against real table objects. Three tables get one row apiece, so most of the
// sample's links find nothing and must be reported as missing, not cause a failure.
TEST(SaveCodecTest, RelinksToTheLoadedTables) {
  cfg::test::TableFixture tables;
  tables.files["item_tbitem"] = "[" + testing::RowJson<cfg::item::ItemSetting>({{"id", "10001"}}) + "]";
  tables.files["tbnpc"] = "[" + testing::RowJson<cfg::NPCSetting>({{"id", "1000"}}) + "]";
  tables.files["tbscene"] = "[" + testing::RowJson<cfg::SceneSetting>({{"id", "2"}, {"weiXianDu", "9"}}) + "]";
  auto error = tables.Load();
  ASSERT_FALSE(error.has_value()) << error->ToString();

  auto g = ReadGameInfoJson(WriteGameInfoJson(*testing::MakeSampleAccount()));
  // The lookup reads the global table that Load() has just filled, so the load must come first.
  auto report = RelinkRows(*g, TablesLookup(*cfg::DataTable::table));
  EXPECT_EQ(g->itemList[0]->itemSetting.Row(), &cfg::DataTable::table->TbItem().Get(10001));
  // Item 10002 is not in the one-row table, so its link stays without a row.
  EXPECT_EQ(g->itemList[1]->itemSetting.Row(), nullptr);
  EXPECT_EQ(g->singleGameData->npcList[0]->setting.Row(), &cfg::DataTable::table->TbNPC().Get(1000));
  auto& home = *g->singleGameData->posList[0];
  ASSERT_TRUE(home.setting.HasRow());
  // Without an argument the base danger comes from the linked row, here 9 + 3 + 4 = 16. This is
  // why HasRow is asserted first.
  EXPECT_EQ(home.PeekWeiXianDu(), 9 + home.todayWeiXianDuAdd + home.wuJinWeiXianDuAdd);
  EXPECT_GE(report.linked, 3u);
  EXPECT_FALSE(report.missing.empty());
  // The table is global, so it is reset to keep these rows from other tests. It comes last because
  // the links in g point into it.
  cfg::DataTable::Reset();
}

}  // namespace
}  // namespace state

namespace state {
namespace {

// A file that cannot be read is recorded as a failure and gives an empty text, on which the caller
// then stops.
std::string Regression(const std::string& name) {
  auto text = engine::ReadWholeFile(std::string(RUINCITY_SOURCE_DIR) + "/fuzz/regressions/save_loader/" + name);
  EXPECT_TRUE(text.has_value()) << name;
  return text.value_or("");
}

// Zeros with exponents that RapidJSON's full-precision path read as 7.92e28 and worse: every one
// is zero, as written.
TEST(SaveCodecTest, ZerosWithAnyExponentReadAsZero) {
  for (const char* zero : {"0e55", "0E55", "0e400", "0.0e30", "0e-400", "0e5", "0.000e100", "-0e55"}) {
    SCOPED_TRACE(zero);
    auto g = ReadGameInfoJson(std::string(R"({"format":1,"GameInfo":{"itemList":[{"fishWeight":)") + zero + "}]}}");
    // -0e55 passes too, since negative zero equals zero; the sign is not part of this check.
    EXPECT_EQ(g->itemList[0]->fishWeight, 0.0f);
  }
  // The reproducer: a whole payload with that weight keeps every other value too.
  auto text =
      engine::ReadWholeFile(std::string(RUINCITY_TEST_DATA_DIR) + "/save-payload-fishWeight-0e55-wrong-value.json");
  ASSERT_TRUE(text);
  auto g = ReadGameInfoJson(*text);
  ASSERT_EQ(g->itemList.size(), 2u);
  EXPECT_EQ(g->itemList[0]->fishWeight, 0.0f);
  // The payload's zero has no minus sign, so none may appear after reading.
  EXPECT_FALSE(std::signbit(g->itemList[0]->fishWeight));
  // The values around the odd number must be intact, which shows that the parser went on from the
  // right place after it.
  EXPECT_EQ(g->itemList[0]->num, 777);
  EXPECT_EQ(g->itemList[1]->settingId, 50001);
  EXPECT_EQ(g->roleId, 4242);
  EXPECT_EQ(ReadGameInfoJson(WriteGameInfoJson(*g))->itemList[0]->fishWeight, 0.0f);
}

// The save fuzzer's reproducers (a selector byte, then the bytes), taken as payloads: each is
// refused or reads and writes back exactly.
TEST(SaveCodecTest, TheReproducersAreRefusedOrRoundTripExactly) {
  int refused = 0;
  for (const char* name :
       {"save-rapidjson-0E55-strtod-negative-shift.bin", "save-rapidjson-0e55-diyfp-clz0.bin",
        "save-crash-4913e424db11755b29ae2e53bf983b5cd213474e", "save-crash-9dda5e962900b88fb7c4f2063556da2deaff768b",
        "save-payload-fishWeight-0e55-wrong-value.bin"}) {
    SCOPED_TRACE(name);
    const std::string bytes = Regression(name);
    // The call below skips the first byte, and substr(1) on an empty view would throw
    // std::out_of_range.
    ASSERT_FALSE(bytes.empty());
    // Declared outside the try block because the round trip after it still needs the account.
    Ptr<GameInfo> g;
    try {
      g = ReadGameInfoJson(std::string_view(bytes).substr(1));
    } catch (const SaveFormatError& e) {
      // Refusal is a valid outcome as long as it has a message. Another type of exception is not
      // caught here and fails the test.
      ++refused;
      EXPECT_NE(std::string(e.what()), "");
      continue;
    }
    const std::string text = WriteGameInfoJson(*g);
    auto back = ReadGameInfoJson(text);
    std::string diff;
    EXPECT_TRUE(RecordsEqual(*g, *back, &diff)) << diff;
    EXPECT_EQ(WriteGameInfoJson(*back), text);
  }
  // A lower bound, so the test cannot pass with a reader that accepts everything.
  EXPECT_GE(refused, 2) << "the bare numbers are no saves";
  EXPECT_THROW(ReadGameInfoJson("0E55"), SaveFormatError);
}

}  // namespace
}  // namespace state

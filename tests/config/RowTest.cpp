// Strict reading of row objects, type ids and the row text.
#include <gtest/gtest.h>
#include <simdjson.h>

#include "config/RowReader.h"
#include "config/Tables.h"

namespace cfg {
namespace {

// The parser owns the parsed document, so the object and the reader are good only inside this
// call; the returned Row must hold its own strings, since tests read them afterwards. Malformed
// JSON makes value() throw simdjson's own error, which is not a RowError.
template <class Row>
Row ReadRow(const std::string& json) {
  simdjson::dom::parser parser;
  simdjson::dom::object object = parser.parse(json).get_object().value();
  RowReader reader(object);
  return Row(reader);
}

// Turns a refused row into one comparable string, "field: message". A row that loads gives "no
// error", so a test expecting a refusal shows that text as the mismatch. Only RowError is caught,
// so a typo in the JSON fixture escapes and fails the test instead of passing for a refusal.
template <class Row>
std::string RowFailure(const std::string& json) {
  try {
    ReadRow<Row>(json);
  } catch (const RowError& e) {
    return e.field + ": " + e.message;
  }
  return "no error";
}

TEST(RowTest, GlobalRowWithEmptyStringsLoads) {
  auto row = ReadRow<GlobalSetting>(R"({"id":1,"name":"a","param":"","hideDes":""})");
  EXPECT_EQ(row.Id, 1);
  EXPECT_EQ(row.Name, "a");
  EXPECT_EQ(row.Param, "");
  EXPECT_EQ(row.HideDes, "");
}

TEST(RowTest, StrictKindsFailNamingTheMember) {
  struct Case {
    const char* json;
    const char* failure;
  };
  // Each row has just one wrong or absent member, so the reported name can only come from that
  // member. A null counts as a wrong kind, not as a missing member, and 1e12 is a valid number
  // that does not fit the 32-bit id.
  const Case cases[] = {
      {R"({"id":1,"name":"a","param":""})", "hideDes: missing member"},
      {R"({"id":"1","name":"a","param":"","hideDes":""})", "id: expected a number, got a string"},
      {R"({"id":null,"name":"a","param":"","hideDes":""})", "id: expected a number, got null"},
      {R"({"id":1,"name":5,"param":"","hideDes":""})", "name: expected a string, got a number"},
      {R"({"id":1,"name":"a","param":[],"hideDes":""})", "param: expected a string, got an array"},
      {R"({"id":1e12,"name":"a","param":"","hideDes":""})", "id: number out of range"},
  };
  for (const Case& c : cases) EXPECT_EQ(RowFailure<GlobalSetting>(c.json), c.failure) << c.json;
}

TEST(RowTest, BooleanNeedsTrueOrFalse) {
  const std::string row =
      R"({"id":1,"name":"","weight":1,"mustAppear":%,"levelUnlock":0,"onlyOnce":false,"num":"1","npcid":"","typeGroup":0})";
  // Swaps the single % in the template for a raw JSON value, working on a copy so that row serves
  // all three calls. Quotes have to be part of the argument: "\"true\"" puts a JSON string there,
  // while "true" puts the literal.
  auto with = [&](const char* value) { return std::string(row).replace(row.find('%'), 1, value); };
  EXPECT_TRUE(ReadRow<ShopSetting>(with("true")).MustAppear);
  EXPECT_EQ(RowFailure<ShopSetting>(with("1")), "mustAppear: expected true or false, got a number");
  EXPECT_EQ(RowFailure<ShopSetting>(with("\"true\"")), "mustAppear: expected true or false, got a string");
}

TEST(RowTest, NumbersConvertThroughTheirIntegerPart) {
  // The fraction is cut off towards zero, not rounded or floored: 2.7 gives 2, -2.7 gives -2
  // rather than -3, and -0.5 gives 0.
  EXPECT_EQ(ReadRow<GlobalSetting>(R"({"id":2.7,"name":"","param":"","hideDes":""})").Id, 2);
  EXPECT_EQ(ReadRow<GlobalSetting>(R"({"id":-2.7,"name":"","param":"","hideDes":""})").Id, -2);
  auto wujin = ReadRow<WuJinSetting>(R"({"id":1,"scene":3.99,"enemyNum":-0.5})");
  EXPECT_EQ(wujin.Scene, 3);
  EXPECT_EQ(wujin.EnemyNum, 0);
}

TEST(RowTest, MembersInAnyOrderAndExtraMembersAreIgnored) {
  auto row = ReadRow<GlobalSetting>(R"({"extra":[1,2],"hideDes":"h","param":"p","name":"n","id":9})");
  EXPECT_EQ(row.Id, 9);
  EXPECT_EQ(row.Name, "n");
  EXPECT_EQ(row.Param, "p");
  EXPECT_EQ(row.HideDes, "h");
}

TEST(RowTest, SpecialKeysAreRequiredAsWritten) {
  const std::string enemy =
      R"({"id":1,"name":"","icon":"","portrait":"","des":"","atk":1.5,"lvAtk":0,"lvHp":0,"lvDodge":0,"lvDef":0,)"
      R"("speed":0,"hp":10,"HEAD":80,"damage_head":150,"hitRate_body":90,"damage_body":100,"hitRate_leg":85,)"
      R"("damage_leg":70,"hideDec":""})";
  // HEAD in capitals occurs once in the template, and the search is case-sensitive, so damage_head
  // stays untouched. full("hitRate_head") yields "hitRate_head":80, which is the 80 checked below.
  auto full = [&](const char* headKey) { return std::string(enemy).replace(enemy.find("HEAD"), 4, headKey); };
  auto row = ReadRow<EnemySetting>(full("hitRate_head"));
  EXPECT_FLOAT_EQ(row.HitRateHead, 80.0f);
  EXPECT_FLOAT_EQ(row.Atk, 1.5f);
  // The key spelled like the field, without its underscore, is not accepted as a substitute.
  EXPECT_EQ(RowFailure<EnemySetting>(full("hitRateHead")), "hitRate_head: missing member");

  EXPECT_EQ(ReadRow<LanguageSetting>(R"({"id":1,"Cn":"你好","En":"Hello"})").En, "Hello");
  EXPECT_EQ(RowFailure<LanguageSetting>(R"({"id":1,"cn":"你好","en":"Hello"})"), "Cn: missing member");
}

TEST(RowTest, ItemRowReadsEnumsLongsAndTagType) {
  const std::string item =
      R"({"id":10001,"name":"钱","des":"","functionDes":"","icon":"qian","TagType":1,"type":6,"smallType":0,)"
      R"("rarity":4,"overLay":"1","limit":9007199254740993,"makeCost":"","costXingDongLi":0,"hidePrice":0,)"
      R"("price":-3.9,"permanent":true,"param1":"","param2":"","param3":"","param4":"","aquire":"",)"
      R"("hideInKnapsack":false,"isWeapon":false,"naiJiu":0})";
  auto row = ReadRow<item::ItemSetting>(item);
  EXPECT_EQ(row.Type, ItemType::Medicine);
  EXPECT_EQ(row.Rarity, Rarity::PURPLE);
  // The value is 2^53 + 1; a detour through double would give 9007199254740992.
  EXPECT_EQ(row.Limit, 9007199254740993LL);  // exact beyond double precision
  EXPECT_EQ(row.Price, -3);
  EXPECT_EQ(row.TagType, 1);
  std::string lowered = item;
  // Only the case of the first letter changes, and that is enough for the member to count as
  // missing.
  lowered.replace(lowered.find("TagType"), 7, "tagType");
  EXPECT_EQ(RowFailure<item::ItemSetting>(lowered), "TagType: missing member");
  // An enum value without a member is accepted as it is.
  std::string odd = item;
  // The pattern includes the opening quote, so TagType and smallType cannot match; its length is
  // the 8 characters of "type":6.
  odd.replace(odd.find("\"type\":6"), 8, "\"type\":20");
  EXPECT_EQ(static_cast<int>(ReadRow<item::ItemSetting>(odd).Type), 20);
}

TEST(RowTest, TypeIdHashesTheNameBelowCfg) {
  // The ids are pinned as literals, so any change in how they are derived shows up here.
  EXPECT_EQ(GlobalSetting::kTypeId, 1393820941);
  EXPECT_EQ(item::ItemSetting::kTypeId, 40629570);
  auto row = ReadRow<GlobalSetting>(R"({"id":1,"name":"","param":"","hideDes":""})");
  // Reading the id through the base reference checks that the row type's own id comes back, not
  // just that the constant is right.
  const BeanBase& bean = row;
  EXPECT_EQ(bean.GetTypeId(), 1393820941);
}

TEST(RowTest, ToStringListsEveryFieldInOrder) {
  auto row = ReadRow<GlobalSetting>(R"({"id":1,"name":"力量","param":"","hideDes":""})");
  // Every field is followed by a comma, the last one included, and an empty string leaves nothing
  // between colon and comma.
  EXPECT_EQ(row.ToString(), "{ Id:1,Name:力量,Param:,HideDes:,}");
  auto enemy = ReadRow<WeaponSetting>(
      R"({"id":3,"name":"x","icon":"","rarity":1,"weaponType":0,"smallType":0,"des":"","damage":"1|2",)"
      R"("hitRate":0.5,"naiJiu":100,"naiJiuPerHit":1.25})");
  // 0.5 and 1.25 are exact in binary, so the expected text does not depend on how floats are
  // rounded.
  EXPECT_EQ(enemy.ToString(),
            "{ Id:3,Name:x,Icon:,Rarity:1,WeaponType:0,SmallType:0,Des:,Damage:1|2,HitRate:0.5,NaiJiu:100,"
            "NaiJiuPerHit:1.25,}");
}

TEST(RowTest, ToStringWritesEnumsByMemberAndBooleansCapitalised) {
  const std::string item =
      R"({"id":5,"name":"a","des":"","functionDes":"","icon":"","TagType":0,"type":13,"smallType":3,)"
      R"("rarity":5,"overLay":"","limit":0,"makeCost":"","costXingDongLi":0,"hidePrice":0,"price":1,)"
      R"("permanent":true,"param1":"","param2":"","param3":"","param4":"","aquire":"","hideInKnapsack":false,)"
      R"("isWeapon":false,"naiJiu":0})";
  std::string text = ReadRow<item::ItemSetting>(item).ToString();
  // The leading comma keeps the search from matching inside TagType or SmallType, and the trailing
  // one makes sure the whole value was compared.
  EXPECT_NE(text.find(",Type:SmallGameItem,"), std::string::npos) << text;
  EXPECT_NE(text.find(",Rarity:GOLD,"), std::string::npos) << text;
  EXPECT_NE(text.find(",Permanent:True,"), std::string::npos) << text;
  EXPECT_NE(text.find(",HideInKnapsack:False,"), std::string::npos) << text;
  // A value without a member (20 lies in the gap of ItemType) is written as its number.
  std::string gap = item;
  gap.replace(gap.find("\"type\":13"), 9, "\"type\":20");
  text = ReadRow<item::ItemSetting>(gap).ToString();
  EXPECT_NE(text.find(",Type:20,"), std::string::npos) << text;
}

TEST(RowTest, FieldListsMatchTheKeyRule) {
  // A field name is its JSON key with the first letter upper-cased and every underscore
  // dropped with the letter after it upper-cased.
  std::size_t fields = 0;
  // Indexed by the numeric value of FieldKind; a further kind needs a larger array before its
  // fields can be counted.
  int kinds[6] = {};
  for (const TableInfo& info : Tables::Infos()) {
    // Fatal on purpose, because fields[0] is read next.
    ASSERT_FALSE(info.fields.empty());
    EXPECT_STREQ(info.fields[0].name, "Id") << info.property;
    for (const FieldInfo& field : info.fields) {
      std::string expected;
      bool upper = true;
      // For hitRate_head, upper starts true and gives H, itRate is copied as it stands, the
      // underscore only sets upper again, and head becomes Head: HitRateHead.
      for (const char* p = field.key; *p != '\0'; ++p) {
        if (*p == '_') {
          upper = true;
          continue;
        }
        // toupper is undefined for negative values, hence the cast to unsigned char first.
        expected += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
        upper = false;
      }
      EXPECT_EQ(expected, field.name) << info.property;
      ++fields;
      ++kinds[static_cast<int>(field.kind)];
    }
  }
  // The six kind counts below add up to this total, 125 + 4 + 19 + 35 + 204 + 5 = 392, so adding
  // or removing a table field means changing both.
  EXPECT_EQ(fields, 392u);
  EXPECT_EQ(kinds[static_cast<int>(FieldKind::Int)], 125);
  EXPECT_EQ(kinds[static_cast<int>(FieldKind::Long)], 4);
  EXPECT_EQ(kinds[static_cast<int>(FieldKind::Float)], 19);
  EXPECT_EQ(kinds[static_cast<int>(FieldKind::Bool)], 35);
  EXPECT_EQ(kinds[static_cast<int>(FieldKind::String)], 204);
  EXPECT_EQ(kinds[static_cast<int>(FieldKind::Enum)], 5);
}

}  // namespace
}  // namespace cfg

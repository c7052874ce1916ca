/*
 * Checks the helpers that turn table cells into numbers and nested lists, draw at random, sort,
 * split amounts and paths, and set an item's background sprite. Parsing is tested with tables of
 * text and expected values, where bad text becomes 0 and the float readers also log it. Random
 * helpers take their numbers from a source that a guard installs for its scope: a script fixes
 * each draw, and a seeded sequence serves the frequency checks. LogCapture collects log lines for
 * the tests that count them.
 */
#include "core/CommonUtil.h"
#include "core/ConstantVal.h"

#include "engine/Canvas.h"
#include "engine/FileSource.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

namespace {

using core::CommonUtil;
using core::ScopedRandomSource;
using core::ScriptedRandomSource;
using V = std::vector<int32_t>;

// The sink receives a pointer to this object, so it must stay in place while installed. The
// destructor clears the sink and does not restore an earlier one, so captures must not be nested.
struct LogCapture {
  std::vector<std::string> lines;
  LogCapture() { engine::log::SetTestSink(&LogCapture::sink, this); }
  ~LogCapture() { engine::log::SetTestSink(nullptr, nullptr); }
  static void sink(engine::log::Level, std::string_view msg, void* self) {
    static_cast<LogCapture*>(self)->lines.emplace_back(msg);
  }
};

std::shared_ptr<ScriptedRandomSource> script(std::vector<int64_t> values) {
  return std::make_shared<ScriptedRandomSource>(std::move(values));
}

TEST(CommonUtilSplit, OneDepthKeepsEmptyPartsAsZero) {
  struct Case {
    const char* text;
    V out;
  };
  // Each '|' adds a part, so n separators give n + 1 values and even an empty cell gives one. A
  // '$' does not split here: "1$2" is a single part that is not a number. 2147483648 is one past
  // the int32 range and becomes 0.
  const Case cases[] = {
      {"", {0}},
      {"5", {5}},
      {"5|", {5, 0}},
      {"|", {0, 0}},
      {"3| 4 |x", {3, 4, 0}},
      {"1$2", {0}},
      {"-7|+8|2.5", {-7, 8, 0}},
      {"||9", {0, 0, 9}},
      {"2147483648|-2147483648", {0, std::numeric_limits<int32_t>::min()}},
  };
  for (const auto& c : cases) EXPECT_EQ(CommonUtil::SplitCfgOneDepth(c.text), c.out) << c.text;
  EXPECT_EQ(CommonUtil::SplitCfgOneDepthLong("9000000000|x|"), (std::vector<int64_t>{9000000000, 0, 0}));
  // Text parts keep their spaces and empty parts, whereas number parts are trimmed before they are
  // read.
  EXPECT_EQ(CommonUtil::SplitCfgStringOneDepth(" a||b "), (std::vector<std::string>{" a", "", "b "}));
  EXPECT_EQ(CommonUtil::SplitCfgStringOneDepth(""), (std::vector<std::string>{""}));
}

TEST(CommonUtilSplit, NestedLevelsMirrorTheText) {
  using VV = std::vector<V>;
  // '$' splits the entries first, then '|' splits the values inside each one.
  EXPECT_EQ(CommonUtil::SplitCfg("1|2$3"), (VV{{1, 2}, {3}}));
  EXPECT_EQ(CommonUtil::SplitCfg("1|2$"), (VV{{1, 2}, {0}}));
  EXPECT_EQ(CommonUtil::SplitCfg(""), (VV{{0}}));
  // The '$' leaves an empty entry, read as one 0, and the entry "|", read as two.
  EXPECT_EQ(CommonUtil::SplitCfg("$|"), (VV{{0}, {0, 0}}));
  EXPECT_EQ(CommonUtil::SplitCfg("10001|100$10002|10"), (VV{{10001, 100}, {10002, 10}}));
  // A ',' inside a two-level cell is not a separator there: the part "1,2" is not a number.
  EXPECT_EQ(CommonUtil::SplitCfg("1,2|3"), (VV{{0, 3}}));
  // ',' is the outermost level: the cell splits into "1|2$3|4" and "5|6", then the first of these
  // into two entries.
  EXPECT_EQ(CommonUtil::SplitThreeCfg("1|2$3|4,5|6"), (std::vector<VV>{{{1, 2}, {3, 4}}, {{5, 6}}}));
  EXPECT_EQ(CommonUtil::SplitThreeCfg(",$"), (std::vector<VV>{{{0}}, {{0}, {0}}}));
  EXPECT_EQ(CommonUtil::SplitCfg2DepthLong("1|5000000000$"), (std::vector<std::vector<int64_t>>{{1, 5000000000}, {0}}));
}

TEST(CommonUtilSplit, Floats) {
  LogCapture log;
  // A blank cell gives no entries at all here, unlike SplitCfg, which gives one entry holding a 0.
  EXPECT_TRUE(CommonUtil::Split2CfgFloat("   ").empty());
  EXPECT_TRUE(CommonUtil::Split2CfgFloat("").empty());
  EXPECT_EQ(CommonUtil::SplitCfgOneDepthFloat(""), (std::vector<float>{0.0f}));
  EXPECT_TRUE(log.lines.empty());  // an empty part is silent
  EXPECT_EQ(CommonUtil::Split2CfgFloat("0.5|1$2e1|"), (std::vector<std::vector<float>>{{0.5f, 1.0f}, {20.0f, 0.0f}}));
  EXPECT_EQ(CommonUtil::SplitCfgOneDepthFloat("1.5|x"), (std::vector<float>{1.5f, 0.0f}));
  // Of the calls so far only the part "x" logs; the empty part after "2e1|" reads as 0 in silence.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "str无法转float---x");
}

TEST(CommonUtilConvert, Integers) {
  struct Case {
    const char* text;
    int32_t i32;
    int64_t i64;
    uint64_t u64;
    uint8_t u8;
  };
  // The whole text must be a number once the outer white space is gone; a partial match such as
  // "12a" gives 0. A value outside the target type also gives 0 and is neither clamped nor
  // wrapped: "256" is 0 as a byte and "-7" is 0 as uint64.
  const Case cases[] = {
      {"", 0, 0, 0, 0},
      {"  42 ", 42, 42, 42, 42},
      {"\t-7\r\n", -7, -7, 0, 0},
      {"+8", 8, 8, 8, 8},
      {"-0", 0, 0, 0, 0},
      {"2.5", 0, 0, 0, 0},
      {"1e3", 0, 0, 0, 0},
      {"12a", 0, 0, 0, 0},
      {"- 5", 0, 0, 0, 0},
      {"+", 0, 0, 0, 0},
      {"1 2", 0, 0, 0, 0},
      {"０", 0, 0, 0, 0},  // full-width digit
      {"255", 255, 255, 255, 255},
      {"256", 256, 256, 256, 0},
      {"2147483647", 2147483647, 2147483647, 2147483647, 0},
      {"2147483648", 0, 2147483648, 2147483648, 0},
      {"-2147483648", std::numeric_limits<int32_t>::min(), -2147483648, 0, 0},
      {"-9223372036854775808", 0, std::numeric_limits<int64_t>::min(), 0, 0},
      {"9223372036854775808", 0, 0, 9223372036854775808ull, 0},
      {"18446744073709551615", 0, 0, std::numeric_limits<uint64_t>::max(), 0},
      {"18446744073709551616", 0, 0, 0, 0},
      {"99999999999999999999999", 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CommonUtil::ToInt32(std::string_view(c.text)), c.i32) << c.text;
    EXPECT_EQ(CommonUtil::ToInt64(c.text), c.i64) << c.text;
    EXPECT_EQ(CommonUtil::ToUInt64(c.text), c.u64) << c.text;
    EXPECT_EQ(CommonUtil::ToByte(c.text), c.u8) << c.text;
  }
}

TEST(CommonUtilConvert, FloatsAndDoubles) {
  LogCapture log;
  struct Case {
    const char* text;
    double value;
    bool logs;
  };
  // Only truly empty text is silent. A single space counts as bad text and logs, and so do "nan",
  // "inf" and hexadecimal, which some parsers accept.
  const Case cases[] = {
      {"", 0, false},     {"1.5", 1.5, false}, {" -2.25 ", -2.25, false}, {"+3", 3, false},
      {".5", 0.5, false}, {"5.", 5, false},    {"1e2", 100, false},       {"1.5E-1", 0.15, false},
      {"abc", 0, true},   {".", 0, true},      {"1e", 0, true},           {"nan", 0, true},
      {"inf", 0, true},   {"0x10", 0, true},   {"1,5", 0, true},          {" ", 0, true},
  };
  for (const auto& c : cases) {
    // Cleared before each call so that the count belongs to that call alone.
    log.lines.clear();
    EXPECT_FLOAT_EQ(CommonUtil::ToFloat(c.text), static_cast<float>(c.value)) << c.text;
    EXPECT_EQ(log.lines.size(), c.logs ? 1u : 0u) << c.text;
    log.lines.clear();
    EXPECT_DOUBLE_EQ(CommonUtil::ToDouble(c.text), c.value) << c.text;
    EXPECT_EQ(log.lines.size(), c.logs ? 1u : 0u) << c.text;
  }
  log.lines.clear();
  EXPECT_EQ(CommonUtil::ToFloat("1e39"), 0.0f);  // beyond float, fine for double
  EXPECT_EQ(CommonUtil::ToDouble("1e39"), 1e39);
  EXPECT_EQ(CommonUtil::ToDouble("abc"), 0.0);
  // The two lines are the float overflow of "1e39" and the double reading of "abc"; "1e39" as a
  // double logs nothing.
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[1], "str无法转double---abc");
  EXPECT_EQ(CommonUtil::ToFloat("0.1"), 0.1f);  // read directly in single precision
}

TEST(CommonUtilConvert, DoubleToInt32RoundsHalfToEven) {
  // A tie goes to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
  EXPECT_EQ(CommonUtil::ToInt32(2.5), 2);
  EXPECT_EQ(CommonUtil::ToInt32(3.5), 4);
  EXPECT_EQ(CommonUtil::ToInt32(-2.5), -2);
  // 3e9 lies beyond int32, where a plain cast would be undefined; it gives 0, as NaN does.
  EXPECT_EQ(CommonUtil::ToInt32(3e9), 0);
  EXPECT_EQ(CommonUtil::ToInt32(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(CommonUtilRandom, WeightedDrawOwnsRanges) {
  // Weights 3, 0, 2: draws 1..3 give 0, draws 4..5 give 2; the zero weight never wins.
  const V weights{3, 0, 2};
  const std::pair<int64_t, int> draws[] = {{1, 0}, {3, 0}, {4, 2}, {5, 2}};
  for (auto [r, expected] : draws) {
    // The guard lives for one pass of the loop, so each pass draws exactly its own scripted value.
    ScopedRandomSource guard(script({r}));
    EXPECT_EQ(CommonUtil::GetIndexByWeight(weights), expected) << r;
  }
  {
    // The draw asks for [1, total + 1).
    auto s = script({6});
    ScopedRandomSource guard(s);
    // The weights add up to 5, so 6 lies just outside the requested range and the scripted source
    // throws. If the range were one too wide, 6 would be accepted.
    EXPECT_THROW(CommonUtil::GetIndexByWeight(weights), std::logic_error);
  }
  // No guard is active here, so the draw is not fixed; index 1 must win every time because the
  // others weigh nothing.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(CommonUtil::GetIndexByWeight(V{0, 5, 0}), 1);
  // The result for an empty list is also 0, so a caller must check for emptiness before using it
  // as an index.
  EXPECT_EQ(CommonUtil::GetIndexByWeight(V{}), 0);
  EXPECT_EQ(CommonUtil::GetIndexByWeight(V{0, 0}), 0);
  EXPECT_EQ(CommonUtil::GetIndexByWeight(V{-4, 2}), 1);  // a negative weight counts as 0
  EXPECT_EQ(CommonUtil::GetIndexByWeight(V{std::numeric_limits<int32_t>::max(), 1}), 0);  // too large: no UB
  {
    ScopedRandomSource guard(script({4}));
    // The texts are read as numbers and "x" counts as 0, which gives the weights 3, 0, 2 again;
    // draw 4 lands on index 2.
    EXPECT_EQ(CommonUtil::GetIndexByWeight(std::vector<std::string>{"3", "x", "2"}), 2);
  }
  // A fixed start value repeats the draw and leaves the source alone.
  auto s = script({});
  // The script is empty, so the seeded draws below have nothing to take from it; Drawn confirms
  // that they did not try.
  ScopedRandomSource guard(s);
  const V many{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  int first = CommonUtil::GetIndexByWeight(many, 77);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(CommonUtil::GetIndexByWeight(many, 77), first);
  EXPECT_EQ(s->Drawn(), 0u);
}

TEST(CommonUtilRandom, WeightedDrawFrequencies) {
  // The fixed seed makes the counts the same on each run. Weights 1, 2, 7 add up to 10, so 10000
  // draws should give about 1000, 2000 and 7000.
  core::ScopedRandomSource guard(std::make_shared<core::SequenceRandomSource>(12345));
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < 10000; ++i) ++counts[CommonUtil::GetIndexByWeight(V{1, 2, 7})];
  EXPECT_NEAR(counts[0], 1000, 150);
  EXPECT_NEAR(counts[1], 2000, 200);
  EXPECT_NEAR(counts[2], 7000, 250);
}

TEST(CommonUtilRandom, ExpectedValueRounding) {
  struct Case {
    float x;
    int64_t r;
    int out;
  };
  // The fraction is compared with a draw below 100000: for 2.25 the limit is 25000, so 24999
  // rounds up to 3 and 25000 gives 2. A whole number does not depend on the draw. For negative
  // input a draw of 0 also gives the higher neighbour, so -1.5 becomes -1.
  const Case cases[] = {{2.0f, 0, 2},     {2.0f, 99999, 2}, {2.25f, 24999, 3}, {2.25f, 25000, 2},
                        {0.5f, 49999, 1}, {-1.5f, 0, -1},   {-0.25f, 0, 0}};
  for (const auto& c : cases) {
    ScopedRandomSource guard(script({c.r}));
    EXPECT_EQ(CommonUtil::GetQiWangInt(c.x), c.out) << c.x << " r=" << c.r;
  }
  ScopedRandomSource guard(std::make_shared<core::SequenceRandomSource>(9));
  int up = 0;
  // The comparison is evaluated first, so this adds 1 for each result of 3; a quarter of 8000 is
  // 2000.
  for (int i = 0; i < 8000; ++i) up += CommonUtil::GetQiWangInt(2.25f) == 3;
  EXPECT_NEAR(up, 2000, 200);
}

TEST(CommonUtilRandom, ShuffleSwapsFromTheBack) {
  // count 4: k = 3, 2, 1, 0 with draws j in [0, k].
  std::vector<char> list{'a', 'b', 'c', 'd'};
  auto s = script({0, 2, 0, 0});
  ScopedRandomSource guard(s);
  auto& same = CommonUtil::Shuffle(list);
  EXPECT_EQ(&same, &list);
  // k=3 j=0: d b c a; k=2 j=2: d b c a; k=1 j=0: b d c a; k=0 j=0.
  EXPECT_EQ(list, (std::vector<char>{'b', 'd', 'c', 'a'}));
  // Four elements use four draws, including the last one, which can only be 0. Leaving it out
  // would shift the draws that follow a shuffle.
  EXPECT_EQ(s->Remaining(), 0u);
  std::vector<int> empty;
  EXPECT_TRUE(CommonUtil::Shuffle(empty).empty());
}

// The tag plays no part in the comparison, so it shows whether equal keys kept their order.
struct Ranked {
  int key;
  char tag;
  int CompareTo(const Ranked& o) const { return key > o.key ? 1 : key < o.key ? -1 : 0; }
};
// Answers 2 or -2, to tell a sort that tests for exactly 1 from one that tests for any positive
// value.
struct Wide {
  int key;
  int CompareTo(const Wide& o) const { return key > o.key ? 2 : key < o.key ? -2 : 0; }
};

TEST(CommonUtilList, SelectSortIsStableAndTrustsOnlyOne) {
  std::vector<Ranked> list{{3, 'a'}, {1, 'b'}, {3, 'c'}, {2, 'd'}, {1, 'e'}};
  CommonUtil::SelectSort(list);
  std::string tags;
  for (auto& r : list) tags += r.tag;
  // Keys 1, 1, 2, 3, 3: b stays ahead of e and a ahead of c, as in the input.
  EXPECT_EQ(tags, "bedac");

  std::vector<Wide> wide{{3}, {1}, {2}};
  CommonUtil::SelectSort(wide);
  EXPECT_EQ(wide[0].key, 3);  // an answer of 2 is not "greater" for the sort
  EXPECT_EQ(wide[1].key, 1);

  Ranked x{2, 'x'}, y{1, 'y'};
  // For pointers the objects pointed to are compared, not the addresses, and only the pointers
  // move.
  std::vector<Ranked*> ptrs{&x, &y};
  CommonUtil::SelectSort(ptrs);
  EXPECT_EQ(ptrs[0], &y);

  int arr[] = {4, 5, 6};
  EXPECT_EQ(CommonUtil::ToList<int>(arr), (std::vector<int>{4, 5, 6}));
}

TEST(CommonUtilList, SplitNum) {
  // 10 / 3 is 3 with 1 left over, and the remainder is handed out one by one from the front, so
  // the parts add up to the total.
  EXPECT_EQ(CommonUtil::SplitNum(10, 3), (std::vector<int64_t>{4, 3, 3}));
  EXPECT_EQ(CommonUtil::SplitNum(2, 4), (std::vector<int64_t>{1, 1, 0, 0}));
  EXPECT_EQ(CommonUtil::SplitNum(9, 1), (std::vector<int64_t>{9}));
  // A part count of 0 or below gives an empty list instead of a division by zero.
  EXPECT_TRUE(CommonUtil::SplitNum(9, 0).empty());
  EXPECT_TRUE(CommonUtil::SplitNum(9, -2).empty());
}

TEST(CommonUtilPath, SplitPathName) {
  using P = std::pair<std::string, std::string>;
  EXPECT_EQ(CommonUtil::SplitPathName("res/DataTable/TbItem.json"), (P{"res/DataTable", "TbItem.json"}));
  // The cut is at the last separator of either kind; earlier ones stay in the directory as
  // written.
  EXPECT_EQ(CommonUtil::SplitPathName("a\\b/c\\d.txt"), (P{"a\\b/c", "d.txt"}));
  // Without a separator the directory is empty and the whole text is the name.
  EXPECT_EQ(CommonUtil::SplitPathName("name"), (P{"", "name"}));
  EXPECT_EQ(CommonUtil::SplitPathName("dir/"), (P{"dir", ""}));
}

TEST(CommonUtilPath, DeleteAllFile) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / "ruincity_delete_all_test";
  // The directory name is fixed, so remains of an interrupted run are removed first.
  fs::remove_all(root);
  fs::create_directories(root / "sub" / "deeper");
  std::ofstream(root / "a.txt") << "a";
  std::ofstream(root / "sub" / "deeper" / "b.txt") << "b";
  EXPECT_TRUE(CommonUtil::DeleteAllFile(root.string()));
  // The directory itself goes too, not only its contents.
  EXPECT_FALSE(fs::exists(root));
  EXPECT_TRUE(CommonUtil::DeleteAllFile(root.string()));  // nothing there: nothing to do
  // An empty path and the file system root are refused with false, whereas a path that does not
  // exist counts as done.
  EXPECT_FALSE(CommonUtil::DeleteAllFile(""));
  EXPECT_FALSE(CommonUtil::DeleteAllFile("/"));
}

}  // namespace

namespace {

// Random cells: the nesting always mirrors the separators, and every part reads without failing.
TEST(CommonUtilSplit, RandomCellsKeepTheirShape) {
  // The fixed seed repeats the same cells, so a failing one printed by the checks can be found
  // again.
  core::SequenceRandomSource source(4242);
  const std::string alphabet = "0123456789|$,-+ .ax";
  for (int round = 0; round < 2000; ++round) {
    std::string cell;
    const int64_t length = source.Draw(0, 24);
    // Draw excludes its upper bound, so 19 covers exactly the 19 characters of the alphabet, and
    // the lengths above run from 0 to 23.
    for (int64_t i = 0; i < length; ++i) cell.push_back(alphabet[static_cast<size_t>(source.Draw(0, 19))]);
    auto three = core::CommonUtil::SplitThreeCfg(cell);
    ASSERT_EQ(three.size(), static_cast<size_t>(std::count(cell.begin(), cell.end(), ',') + 1)) << cell;
    size_t entries = 0, values = 0;
    for (auto& list : three) {
      entries += list.size();
      for (auto& entry : list) values += entry.size();
    }
    const auto count = [&](char c) { return static_cast<size_t>(std::count(cell.begin(), cell.end(), c)); };
    // Each ',' starts a new list and with it a new entry, so both separators count. "1|2$3,4" has
    // 2 lists, 3 entries and 4 values.
    EXPECT_EQ(entries, count(',') + count('$') + 1) << cell;
    EXPECT_EQ(values, count(',') + count('$') + count('|') + 1) << cell;
  }
}

TEST(CommonUtilItemCell, SetItemBgPicksTheRaritySprite) {
  engine::headless::HeadlessBackend backend;
  auto files = std::make_shared<engine::MemoryFileSource>();
  // The length is given because the text contains zero bytes that would end it early. These 24
  // bytes are the PNG signature and the start of the IHDR chunk, with width 0x28 (40) and height
  // 0x30 (48).
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x28\0\0\0\x30", 24);
  files->Add("icon/item/img_game_dengjik_3.png", png);
  backend.GetEngine().GetResources().SetSource(files);
  auto* canvas = backend.GetEngine().GetScene().CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto* cell = backend.GetEngine().GetScene().CreateObject("cell", canvas);
  cell->transform().SetSizeDelta({80, 80});
  auto* bg = cell->AddComponent<engine::Image>();

  // The rarity becomes the number at the end of the sprite path.
  core::ConstantVal::SetItemBg(*bg, 3);
  ASSERT_NE(bg->GetSprite(), nullptr);
  EXPECT_EQ(bg->SpritePath(), "icon/item/img_game_dengjik_3");
  EXPECT_FALSE(bg->GetSprite()->placeholder);
  EXPECT_EQ(bg->GetSprite()->width, 40);
  EXPECT_EQ(bg->GetSprite()->height, 48);

  // No such sprite: the placeholder of that path, drawn like any other.
  core::ConstantVal::SetItemBg(*bg, 5);
  ASSERT_NE(bg->GetSprite(), nullptr);
  EXPECT_EQ(bg->SpritePath(), "icon/item/img_game_dengjik_5");
  EXPECT_TRUE(bg->GetSprite()->placeholder);
  // A frame has to run before the renderer has a list of drawn items to search.
  backend.StepFrame();
  const auto& drawn = backend.Renderer().LastFrame();
  EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(),
                          [](const auto& r) { return r.sprite == "icon/item/img_game_dengjik_5"; }));
}

}  // namespace

/*
 * Checks the count and numeral formatting of UIUtil and the version, id, path and password helpers
 * of ConstantVal. The formatting and version tests feed tables into functions and compare the
 * results. The others work on static state that outlives a test: the id counter, the data folders,
 * the current CryptoSettings and the random source. The random source is replaced through a scoped
 * guard and the path test empties folders and settings at its end, while the id tests start from
 * whatever value the counter has.
 */
#include "core/ConstantVal.h"
#include "core/CryptoSettings.h"
#include "core/RandomManager.h"
#include "core/UIUtil.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

namespace {

using core::ConstantVal;
using core::UIUtil;

TEST(UIUtil, ShowBigCountAroundEachUnit) {
  struct Case {
    int64_t n;
    const char* text;
  };
  // Digits are cut off, not rounded: 999999 is 99.9999 units of ten thousand and shows as 99.99.
  // Scaled numbers below 10^16 keep four significant digits, and the first unit starts at 100000,
  // so 99999 stays plain. The smallest int64_t is listed because it has no positive counterpart,
  // so simply negating it would overflow.
  const Case cases[] = {
      {0, "0"},
      {99999, "99999"},
      {100000, "10.00万"},
      {123456, "12.34万"},
      {999999, "99.99万"},
      {12345678, "1234万"},
      {99999999, "9999万"},
      {100000000, "1.000亿"},
      {123456789012, "1234亿"},
      {999999999999, "9999亿"},
      {1000000000000, "1.000兆"},
      {9999999999999999, "9999兆"},
      {10000000000000000, "尘"},
      {std::numeric_limits<int64_t>::max(), "尘"},
      {-5, "-5"},
      {-99999, "-99999"},
      {-123456, "-12.34万"},
      {-100000000, "-1.000亿"},
      {-10000000000000000, "-尘"},
      {std::numeric_limits<int64_t>::min(), "-尘"},
  };
  for (const auto& c : cases) EXPECT_EQ(UIUtil::ShowBigCount(c.n), c.text) << c.n;
}

TEST(UIUtil, ChineseNumerals) {
  const char* expected[] = {"一",   "二",   "三",   "四",   "五",   "六",   "七",   "八",   "九",   "十",
                            "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十"};
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(UIUtil::ChangeArabicToChinese(n), expected[n - 1]) << n;

  // The sink is a static member so that it fits a plain function pointer; the object it writes to
  // travels in the self argument.
  struct Capture {
    std::vector<std::string> lines;
    static void sink(engine::log::Level, std::string_view m, void* self) {
      static_cast<Capture*>(self)->lines.emplace_back(m);
    }
  } capture;
  engine::log::SetTestSink(&Capture::sink, &capture);
  EXPECT_EQ(UIUtil::ChangeArabicToChinese(21), "该数字无法转汉字21");
  EXPECT_EQ(UIUtil::ChangeArabicToChinese(0), "该数字无法转汉字0");
  EXPECT_EQ(UIUtil::ChangeArabicToChinese(-3), "该数字无法转汉字-3");
  // The sink must be taken out before capture goes out of scope, or a later log line would write
  // into a dead object.
  engine::log::SetTestSink(nullptr, nullptr);
  EXPECT_EQ(capture.lines, (std::vector<std::string>{"该数字无法转汉字21", "该数字无法转汉字0", "该数字无法转汉字-3"}));
}

TEST(ConstantVal, VersionNum) {
  struct Case {
    const char* text;
    int value;
  };
  // The parts weigh 1000, 100 and 10, so 1.9.9 gives 1000 + 900 + 90 = 1990. A missing or
  // unreadable part counts as 0 and a fourth part is ignored. The row with 3000000 would need
  // 3000000000, more than an int holds, and gives 0.
  const Case cases[] = {
      {"1.2.3", 1230},       {"2.0.0", 2000},    {"1.9.9", 1990},   {"0.0.1", 10}, {"1.2.3.4", 1230},
      {"2.0", 2000},         {"2", 2000},        {"", 0},           {"a.b.c", 0},  {"1.x.5", 1050},
      {" 1 . 2 . 3 ", 1230}, {"3000000.0.0", 0}, {"-1.0.0", -1000},
  };
  for (const auto& c : cases) EXPECT_EQ(ConstantVal::VersionNum(c.text), c.value) << c.text;
  EXPECT_LT(ConstantVal::VersionNum("1.9.9"), 2000);  // below the save gate
}

TEST(ConstantVal, SetIdPacksTimeCounterAndDraw) {
  auto script = std::make_shared<core::ScriptedRandomSource>(std::vector<int64_t>{7, 999});
  core::ScopedRandomSource guard(script);
  const uint16_t before = ConstantVal::growId();
  const int64_t now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const uint64_t a = ConstantVal::SetId();
  const uint64_t b = ConstantVal::SetId();
  EXPECT_NE(a, b);
  EXPECT_EQ(ConstantVal::onlyId(), b);
  EXPECT_EQ(a % 1000, 7u);
  EXPECT_EQ(b % 1000, 999u);
  // An id is seconds * 10^8 + counter * 1000 + draw, which the divisions take apart again. The
  // cast lets the expected counter wrap as the real one does if an earlier test left it near
  // 65535.
  EXPECT_EQ((a / 1000) % 100000, static_cast<uint16_t>(before + 1));
  EXPECT_EQ((b / 1000) % 100000, static_cast<uint16_t>(before + 2));
  EXPECT_NEAR(static_cast<double>(a / 100000000), static_cast<double>(now), 2.0);
}

TEST(ConstantVal, GrowIdWrapsAt16Bits) {
  // The loop may need up to 65535 ids, so the source has to keep giving draws; a scripted list
  // would run out.
  core::ScopedRandomSource guard(std::make_shared<core::SequenceRandomSource>(3));
  while (ConstantVal::growId() != 65535) ConstantVal::SetId();
  const uint64_t id = ConstantVal::SetId();
  EXPECT_EQ(ConstantVal::growId(), 0);
  EXPECT_EQ((id / 1000) % 100000, 0u);
}

TEST(ConstantVal, PathsAndPassword) {
  EXPECT_EQ(ConstantVal::GetPanelPath("HintPanel"), "UIPanel/HintPanel");
  ConstantVal::SetDataFolders("/data/user", "/data/stream");
  EXPECT_EQ(ConstantVal::GetArchiveSavePath(0), "/data/user/Archives/archive_0/GameInfo.sav");
  EXPECT_EQ(ConstantVal::GetVersionStreamPath(), "/data/stream/theVersion.txt");
  EXPECT_EQ(ConstantVal::GetVersionPersistentPath(), "/data/user/theVersion.txt");
  EXPECT_EQ(ConstantVal::GetFileInStreamPath("res/DataTable/TbItem.json"), "/data/stream/res/DataTable/TbItem.json");
  // Refused are the empty path, a leading slash or backslash, a drive letter, and ".." as a whole
  // segment with either separator. Dots inside a longer name, as in the check below, are allowed.
  for (const char* bad : {"", "/etc/passwd", "\\x", "../x", "res/../../x", "res\\..\\x", "C:/x", "..", "a/.."})
    EXPECT_FALSE(ConstantVal::GetFileInStreamPath(bad).has_value()) << bad;
  EXPECT_TRUE(ConstantVal::IsSafeRelativePath("res/..a/b..c"));

  core::CryptoSettings s;
  s.dataPassword = "13572468";
  core::CryptoSettings::SetCurrent(s);
  EXPECT_EQ(ConstantVal::mm(), "13572468");
  core::CryptoSettings::ClearCurrent();
  EXPECT_EQ(ConstantVal::mm(), "");
  ConstantVal::SetDataFolders("", "");
}

}  // namespace

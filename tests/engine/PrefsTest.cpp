/*
 * Checks stored preferences against real files in a temporary folder. The usual pattern is to
 * change values through one Prefs, save, then build a second Prefs over the same Storage, which
 * can know only what the file holds. The later tests put a damaged, unreadable or blocked file in
 * place before the Prefs is built, because loading happens in the constructor and its outcome is
 * read from LoadedDamaged and LoadedUnreadable. Error messages are counted through a log sink that
 * lives as long as the local LogCapture.
 */
#include "engine/Prefs.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <vector>

#include "tests/support/OrdinaryUser.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using engine::Prefs;
using engine::Storage;

// Named, not anonymous: in a unity batch the fixture would otherwise warn of internal linkage.
namespace prefs_test {

struct LogCapture {
  std::vector<std::string> errors;
  LogCapture() {
    // The sink gets its object back through the untyped last argument, so the lambda captures
    // nothing. The sink holds a raw pointer to this object, which must therefore stay at the same
    // address until the destructor unhooks it.
    engine::log::SetTestSink(
        [](engine::log::Level level, std::string_view msg, void* self) {
          if (level >= engine::log::Level::Error) static_cast<LogCapture*>(self)->errors.emplace_back(msg);
        },
        this);
  }
  ~LogCapture() { engine::log::SetTestSink(nullptr, nullptr); }
};

struct PrefsFixture : ::testing::Test {
  testsupport::TempDir tmp;
  // Members are built in declaration order, so tmp has to stay above storage and file, which both
  // take their paths from it. It is also destroyed after them.
  Storage storage{tmp.path() / "streaming", tmp.path() / "persistent"};
  fs::path file = tmp.path() / "persistent" / Prefs::kDefaultFile;

  std::string Raw(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

}  // namespace prefs_test
using namespace prefs_test;

TEST_F(PrefsFixture, KeysRoundTripThroughTheFile) {
  {
    Prefs prefs(storage);
    EXPECT_FALSE(prefs.HasKey("BGM"));
    EXPECT_FLOAT_EQ(prefs.GetFloat("BGM", 1.f), 1.f);
    prefs.SetFloat("BGM", 0.3f);
    prefs.SetFloat("YinXiao", 0.f);
    prefs.SetInt("count", -42);
    prefs.SetString("名字", "废墟 city");
    prefs.SetInt("gone", 1);
    prefs.DeleteKey("gone");
    EXPECT_TRUE(prefs.Changed());
    // A second reader opened while the first still has changes in memory sees the file alone.
    Prefs unsaved(storage);
    EXPECT_FALSE(unsaved.HasKey("BGM")) << "nothing reaches the file before Save";
    ASSERT_TRUE(prefs.Save().ok);
    EXPECT_FALSE(prefs.Changed());
  }
  Prefs prefs(storage);
  // Compared exactly, not with EXPECT_FLOAT_EQ: 0.3f has no finite binary form, so the text in the
  // file must carry enough digits to give back the same float.
  EXPECT_EQ(prefs.GetFloat("BGM", 1.f), 0.3f);
  EXPECT_EQ(prefs.GetFloat("YinXiao", 1.f), 0.f) << "a stored 0 is not a missing key";
  EXPECT_EQ(prefs.GetInt("count"), -42);
  EXPECT_EQ(prefs.GetString("名字"), "废墟 city");
  EXPECT_FALSE(prefs.HasKey("gone"));
  // Each key has one type; reading it as another gives the default.
  EXPECT_EQ(prefs.GetInt("BGM", 7), 7);
  EXPECT_EQ(prefs.GetFloat("count", 2.5f), 2.5f);
  EXPECT_EQ(prefs.GetString("count", "none"), "none");
  prefs.SetString("count", "now text");
  // Setting a key with another type replaces the old value and its type, so the earlier -42 is
  // gone and the default 5 comes back.
  EXPECT_EQ(prefs.GetInt("count", 5), 5);

  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("BGM"));
  ASSERT_TRUE(prefs.Save().ok);
  EXPECT_FALSE(Prefs(storage).HasKey("名字"));
}

TEST_F(PrefsFixture, EveryDamagedFileIsKeptUnderANameOfItsOwnAndReadAsEmpty) {
  // In order: an object cut short, an array, an empty file, bytes that are not UTF-8, and a bare
  // string. The array and the string are valid JSON, but only an object can hold keys.
  const std::string damaged[] = {"{\"BGM\": 0.5,", "[1, 2]", "", "\xff\xfe garbage", "\"just text\""};
  std::vector<std::string> copies;
  for (const std::string& content : damaged) {
    SCOPED_TRACE(content);
    { std::ofstream(file, std::ios::binary) << content; }
    // Made anew for each content and before the Prefs, so that the single error expected below is
    // the one from this load.
    LogCapture log;
    Prefs prefs(storage);
    EXPECT_TRUE(prefs.LoadedDamaged());
    EXPECT_FALSE(prefs.LoadedUnreadable());
    EXPECT_FALSE(prefs.HasKey("BGM"));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("damaged"), std::string::npos) << log.errors[0];
    // Moved aside as a damaged save is, under a name no later damage takes.
    EXPECT_EQ(prefs.DamagedCopy().rfind("prefs.json.bad.", 0), 0u) << prefs.DamagedCopy();
    EXPECT_NE(log.errors[0].find(prefs.DamagedCopy()), std::string::npos) << log.errors[0];
    EXPECT_EQ(Raw(tmp.path() / "persistent" / prefs.DamagedCopy()), content);
    // The file was moved, not copied. The Save below then creates a new one, which the next round
    // overwrites with its own damaged content.
    EXPECT_FALSE(fs::exists(file));
    copies.push_back(prefs.DamagedCopy());

    prefs.SetInt("fresh", 1);
    ASSERT_TRUE(prefs.Save().ok);
    EXPECT_EQ(Prefs(storage).GetInt("fresh"), 1);
  }
  // Each damaged file is still there, byte for byte; ".bak" is never made for them.
  for (size_t i = 0; i < copies.size(); ++i) EXPECT_EQ(Raw(tmp.path() / "persistent" / copies[i]), damaged[i]);
  // A set drops duplicates, so equal sizes mean that no two copies shared a name.
  EXPECT_EQ(std::set<std::string>(copies.begin(), copies.end()).size(), copies.size());
  EXPECT_FALSE(fs::exists(file.string() + ".bak"));
}

TEST_F(PrefsFixture, AFileThatCannotBeReadIsLeftAsItIsAndNeverSavedOver) {
  // A folder where the file should be.
  fs::create_directories(file / "inside");
  {
    LogCapture log;
    Prefs prefs(storage);
    EXPECT_TRUE(prefs.LoadedUnreadable());
    EXPECT_FALSE(prefs.LoadedDamaged());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("cannot be read"), std::string::npos) << log.errors[0];
    prefs.SetInt("fresh", 1);
    EXPECT_FALSE(prefs.Save().ok);
    EXPECT_FALSE(prefs.SaveIfChanged().ok);
  }
  EXPECT_TRUE(fs::is_directory(file / "inside"));
  // The folder has to go before an ordinary file can be written at the same path.
  fs::remove_all(file);

  // A file this user may not read.
  { std::ofstream(file, std::ios::binary) << "{\"BGM\": 0.25}"; }
  fs::permissions(file, fs::perms::none);
  // Permission bits do not stop root from reading, so the check runs as an ordinary user, who must
  // first be able to reach the folder.
  testsupport::GiveToOrdinaryUser(tmp.path());
  // The outcome comes back as text: the first check that fails names itself, and an empty string
  // means that they passed.
  const std::string child = testsupport::AsOrdinaryUser([&]() -> std::string {
    Storage own(tmp.path() / "streaming", tmp.path() / "persistent");
    Prefs prefs(own);
    if (!prefs.LoadedUnreadable()) return "the file was read";
    if (prefs.HasKey("BGM")) return "a key came from nowhere";
    prefs.SetFloat("BGM", 1.0f);
    if (prefs.Save().ok) return "the unreadable file was saved over";
    return {};
  });
  EXPECT_EQ(child, "");
  // Reading is allowed again so that Raw can open the file and compare its bytes.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Raw(file), "{\"BGM\": 0.25}");
  for (auto& e : fs::directory_iterator(tmp.path() / "persistent"))
    EXPECT_EQ(e.path().filename().string().find(".bad"), std::string::npos) << e.path();
}

TEST_F(PrefsFixture, RefusesValuesTheFileCannotHold) {
  LogCapture log;
  Prefs prefs(storage);
  prefs.SetFloat("volume", 0.5f);
  // JSON has no form for NaN or infinity. Each refusal leaves the earlier 0.5 in place and logs
  // one error.
  prefs.SetFloat("volume", std::nanf(""));
  prefs.SetFloat("volume", INFINITY);
  // The byte C3 opens a two-byte UTF-8 sequence, but a space follows it. FF, in the key below,
  // never occurs in UTF-8. With the two floats above that makes four errors.
  prefs.SetString("text", "bad \xc3 utf8");
  prefs.SetInt("bad key \xff", 1);
  EXPECT_EQ(log.errors.size(), 4u);
  EXPECT_EQ(prefs.GetFloat("volume"), 0.5f);
  EXPECT_FALSE(prefs.HasKey("text"));
  ASSERT_TRUE(prefs.Save().ok);
  Prefs again(storage);
  EXPECT_FALSE(again.LoadedDamaged());
  EXPECT_EQ(again.GetFloat("volume"), 0.5f);
}

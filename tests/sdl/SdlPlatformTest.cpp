// Platform services: folders, culture names, which links open.
#include "SdlTestSupport.h"

#include "engine/sdl/SdlPlatform.h"

#include <gtest/gtest.h>

namespace {

using engine::sdl::SdlPlatform;

// Checks SdlPlatform both through its static helpers, which need no window or instance, and
// through instances given a user folder, a data folder and a culture. Values passed in win over
// the system's; empty ones fall back to the environment. Because environment variables belong to
// the whole process, tests that depend on them set or clear them first.
TEST(SdlPlatformTest, CultureNames) {
  const std::tuple<const char*, const char*, const char*> table[] = {
      {"zh", "CN", "zh-CN"}, {"zh", "TW", "zh-TW"}, {"zh", "", "zh-CN"},
      {"en", "us", "en-US"}, {"en", "", "en-US"},   {"fr", "", "fr"},
      {"C", "", "en-US"},    {"", "", "en-US"},     {"de", "DE.UTF-8", "de-DE"},
  };
  for (auto [lang, country, want] : table)
    EXPECT_EQ(SdlPlatform::CultureName(lang, country), want) << lang << "_" << country;
}

TEST(SdlPlatformTest, SystemCultureFollowsTheLocale) {
  // LANGUAGE, LC_ALL and LC_MESSAGES take precedence over LANG, so they are cleared to let this
  // value decide.
  setenv("LANG", "zh_CN.UTF-8", 1);
  unsetenv("LANGUAGE");
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  SdlPlatform p({"/tmp/unused", "/tmp/unused", ""});
  EXPECT_EQ(p.SystemCultureName(), "zh-CN");
  SdlPlatform given({"/tmp/unused", "/tmp/unused", "en-US"});
  EXPECT_EQ(given.SystemCultureName(), "en-US");
}

TEST(SdlPlatformTest, OnlyWebAndMailLinksOpen) {
  EXPECT_TRUE(SdlPlatform::IsOpenableUrl("https://example.com/a?b=c"));
  EXPECT_TRUE(SdlPlatform::IsOpenableUrl("HTTP://example.com"));
  EXPECT_TRUE(SdlPlatform::IsOpenableUrl("mailto:a@example.com"));
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "", "https://a\nb",
                          "steam://run/1", "httpx://a"})
    EXPECT_FALSE(SdlPlatform::IsOpenableUrl(bad)) << bad;
  SdlPlatform p({"/tmp/unused", "/tmp/unused", ""});
  // OpenURL is tried with a refused link only, so the test launches no outside program.
  EXPECT_FALSE(p.OpenURL("file:///etc/passwd"));
}

TEST(SdlPlatformTest, FoldersFromFlagsOrTheSystem) {
  testsupport::TempDir dir;
  SdlPlatform given({(dir.path() / "u").string(), (dir.path() / "d").string(), ""});
  EXPECT_EQ(given.PersistentDataPath(), (dir.path() / "u").string());
  EXPECT_EQ(given.StreamingAssetsPath(), (dir.path() / "d").string());

  setenv("XDG_DATA_HOME", dir.path().string().c_str(), 1);
  setenv("XDG_STATE_HOME", (dir.path() / "state").string().c_str(), 1);
  SdlPlatform system;
  EXPECT_EQ(system.PersistentDataPath(), (dir.path() / "ruincity").string());
  // Nothing in the test creates this folder, so the platform must have done it.
  EXPECT_TRUE(std::filesystem::is_directory(system.PersistentDataPath()));
  EXPECT_EQ(SdlPlatform::LogFolder(), (dir.path() / "state" / "ruincity").string());
  EXPECT_EQ(SdlPlatform::LogFolder("/given"), "/given");
  // Cleared so that later tests in this process do not resolve folders inside this test's
  // temporary one.
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_STATE_HOME");
}

TEST(SdlPlatformTest, KeepAwakeAndQuit) {
  SdlPlatform p({"/tmp/unused", "/tmp/unused", ""});
  p.SetKeepAwake(true);
  EXPECT_TRUE(p.KeepAwake());
  p.SetKeepAwake(false);
  EXPECT_FALSE(p.KeepAwake());
  EXPECT_FALSE(p.QuitAsked());
  // Quit records the request and returns; ending the loop is left to whoever reads QuitAsked.
  p.Quit();
  EXPECT_TRUE(p.QuitAsked());
}

}  // namespace

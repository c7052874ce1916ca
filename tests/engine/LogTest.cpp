/*
 * Sends lines through the engine log and checks what reaches a callback and a file at different
 * levels, and how level names are read. The log is shared by the whole process: Init sets its
 * level and file, and SetTestSink its callback. The tests that write a file therefore call Init
 * again without one, which closes the file before it is read back.
 */
#include "engine/FileRead.h"
#include "engine/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Captured {
  std::vector<std::pair<engine::log::Level, std::string>> lines;
};

// The user pointer is the one given to SetTestSink. The text is copied, because the list outlives
// the call and a view need not.
void capture(engine::log::Level level, std::string_view msg, void* user) {
  static_cast<Captured*>(user)->lines.emplace_back(level, std::string(msg));
}

TEST(Log, FiltersByLevelAndWritesTheFile) {
  namespace fs = std::filesystem;
  fs::path file = fs::temp_directory_path() / "ruincity_log_test.log";
  // The name is fixed, so text from an earlier run could otherwise be found in the file.
  fs::remove(file);
  Captured seen;
  engine::log::Init(engine::log::Level::Warn, file.string());
  engine::log::SetTestSink(&capture, &seen);
  engine::log::Info("hidden {}", 1);
  engine::log::Warn("文件出错！{}", "res/a.json");
  engine::log::Error("boom");
  // The sink points at a local variable, so it has to be removed before the test returns.
  engine::log::SetTestSink(nullptr, nullptr);
  engine::log::Init(engine::log::Level::Info);  // closes the file

  ASSERT_EQ(seen.lines.size(), 2u);
  EXPECT_EQ(seen.lines[0].second, "文件出错！res/a.json");
  EXPECT_EQ(seen.lines[1].first, engine::log::Level::Error);
  // An unreadable file becomes empty text, which fails the search below instead of stopping the
  // program.
  const std::string text = engine::ReadWholeFile(file).value_or("");
  EXPECT_NE(text.find("文件出错！res/a.json"), std::string::npos);
  EXPECT_EQ(text.find("hidden"), std::string::npos);
}

// The banner starts the log file whatever the level; only "off" leaves it out.
TEST(Log, TheBannerReachesTheFileAtEveryLevelButOff) {
  namespace fs = std::filesystem;
  using engine::log::Level;
  const struct {
    Level level;
    bool written;
  } cases[] = {{Level::Debug, true}, {Level::Info, true}, {Level::Error, true}, {Level::Off, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.level));
    testsupport::TempDir dir;
    fs::path file = dir.path() / "ruincity.log";
    engine::log::Init(c.level, file.string());
    engine::log::Banner("RuinCity starts");
    engine::log::Info("an info line");
    engine::log::Error("an error line");
    engine::log::Init(Level::Info);  // closes the file
    const std::string text = engine::ReadWholeFile(file).value_or("");
    if (!c.written) {
      EXPECT_EQ(text, "");
      continue;
    }
    // The first ']' ends the opening bracket of the first line, and the banner follows one space
    // later, hence the 2. This holds even at level Error, where an ordinary info line is dropped.
    EXPECT_EQ(text.find("[info] RuinCity starts"), text.find(']') + 2) << text;
    // The levels are ordered, so of the written cases Debug and Info keep this line and Error
    // drops it.
    EXPECT_EQ(text.find("an info line") != std::string::npos, c.level <= Level::Info) << text;
    EXPECT_NE(text.find("an error line"), std::string::npos) << text;
  }
}

TEST(Log, ParsesLevelNames) {
  using engine::log::Level;
  EXPECT_EQ(engine::log::ParseLevel("debug"), Level::Debug);
  EXPECT_EQ(engine::log::ParseLevel("error"), Level::Error);
  EXPECT_EQ(engine::log::ParseLevel("off"), Level::Off);
  // An unknown name falls back to Info.
  EXPECT_EQ(engine::log::ParseLevel("nonsense"), Level::Info);
}

}  // namespace

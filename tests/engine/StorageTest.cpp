#include "engine/Storage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using engine::Storage;

namespace {

void WriteRaw(const fs::path& p, const std::string& data) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << data;
}

std::string ReadRaw(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct StorageFixture : ::testing::Test {
  testsupport::TempDir tmp;
  fs::path streaming = tmp.path() / "streaming";
  fs::path persistent = tmp.path() / "persistent";
  fs::path outside = tmp.path() / "outside.txt";
  void SetUp() override {
    fs::create_directories(streaming);
    WriteRaw(outside, "keep me");
  }
};

}  // namespace

TEST_F(StorageFixture, RefusesPathsThatLeaveTheirRoot) {
  Storage storage(streaming, persistent);
  WriteRaw(streaming / "ok.txt", "x");
  const char* bad[] = {"",      "/etc/passwd", "../outside.txt", "a/../../outside.txt", "a//b",  "a/", "./a",
                       "a/./b", "..",          "a\\b",           "C:/windows",          "res/.."};
  for (const char* path : bad) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_FALSE(storage.ReadFile(path, &error));
    EXPECT_NE(error.find("refused"), std::string::npos) << error;
    auto write = storage.WriteFileAtomic(path, "overwritten");
    EXPECT_FALSE(write.ok);
    EXPECT_NE(write.error.find(path), std::string::npos) << write.error;
    EXPECT_FALSE(storage.DeleteRecursive(path).ok);
    EXPECT_FALSE(storage.CreateDirectories(path).ok);
    EXPECT_FALSE(storage.ReadStreaming(path, &error));
    EXPECT_FALSE(storage.Exists(path));
  }
  std::string nul("a\0b", 3);
  EXPECT_FALSE(storage.WriteFileAtomic(nul, "x").ok);
  EXPECT_EQ(ReadRaw(outside), "keep me");
  EXPECT_TRUE(fs::exists(streaming / "ok.txt"));
  EXPECT_TRUE(storage.ReadStreaming("ok.txt").has_value());
}

TEST_F(StorageFixture, RefusesSymbolicLinksOutOfTheRoot) {
  Storage storage(streaming, persistent);
  fs::create_directory_symlink(tmp.path(), persistent / "escape");
  fs::create_directory_symlink(tmp.path(), streaming / "escape");
  std::string error;
  EXPECT_FALSE(storage.ReadFile("escape/outside.txt", &error));
  EXPECT_NE(error.find("outside the folder"), std::string::npos) << error;
  EXPECT_FALSE(storage.WriteFileAtomic("escape/outside.txt", "overwritten").ok);
  EXPECT_FALSE(storage.DeleteRecursive("escape/outside.txt").ok);
  EXPECT_FALSE(storage.ReadStreaming("escape/outside.txt"));
  EXPECT_EQ(ReadRaw(outside), "keep me");
}

TEST_F(StorageFixture, WritesReadsAndDeletesPersistentFiles) {
  Storage storage(streaming, persistent);
  const std::string binary("bin\0ary\xff 中文", 14);
  ASSERT_TRUE(storage.WriteFileAtomic("res/DataTable/表.json", binary).ok);
  EXPECT_TRUE(storage.Exists("res/DataTable"));
  EXPECT_EQ(storage.ReadFile("res/DataTable/表.json").value(), binary);
  ASSERT_TRUE(storage.WriteFileAtomic("res/DataTable/表.json", "").ok);
  EXPECT_EQ(storage.ReadFile("res/DataTable/表.json").value(), "");

  ASSERT_TRUE(storage.CreateDirectories("Archives/archive_0").ok);
  EXPECT_TRUE(fs::is_directory(persistent / "Archives/archive_0"));
  ASSERT_TRUE(storage.DeleteRecursive("res").ok);
  EXPECT_FALSE(storage.Exists("res/DataTable/表.json"));
  EXPECT_TRUE(storage.DeleteRecursive("res").ok) << "a missing path is already deleted";

  std::string error;
  EXPECT_FALSE(storage.ReadFile("res/DataTable/表.json", &error));
  EXPECT_NE(error.find("no such file"), std::string::npos) << error;
  EXPECT_FALSE(storage.ReadFile("Archives", &error)) << "a folder is not a file";
  EXPECT_FALSE(storage.WriteFileAtomic("Archives", "x").ok);
  EXPECT_TRUE(fs::is_directory(persistent / "Archives"));
  // No temporary file is left behind, whether the write worked or not.
  for (auto& entry : fs::recursive_directory_iterator(persistent)) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

TEST_F(StorageFixture, ReaderNeverSeesAPartlyWrittenFile) {
  Storage storage(streaming, persistent);
  const std::string a(1 << 20, 'a'), b(1 << 19, 'b');
  ASSERT_TRUE(storage.WriteFileAtomic("save.dat", a).ok);
  std::atomic<bool> done{false};
  std::atomic<int> torn{0}, reads{0};
  std::thread reader([&] {
    while (!done) {
      auto data = storage.ReadFile("save.dat");
      ++reads;
      if (!data || (*data != a && *data != b)) ++torn;
    }
  });
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(storage.WriteFileAtomic("save.dat", i % 2 ? a : b).ok);
  while (reads < 20) std::this_thread::yield();
  done = true;
  reader.join();
  EXPECT_EQ(torn, 0);
  EXPECT_TRUE(storage.ReadFile("save.dat").value() == a) << "the last write wins";
}

TEST_F(StorageFixture, StreamingAssetsComeFromTheirSource) {
  // A packaged build supplies its own source; the storage only asks it for checked paths.
  struct CountingSource : engine::MemoryFileSource {
    int asked = 0;
    bool Exists(std::string_view p) override {
      ++asked;
      return MemoryFileSource::Exists(p);
    }
    std::optional<std::string> Read(std::string_view p) override {
      ++asked;
      return MemoryFileSource::Read(p);
    }
  };
  auto source = std::make_shared<CountingSource>();
  source->Add("theVersion.txt", "manifest");
  CountingSource* raw = source.get();
  Storage storage(source, persistent);

  EXPECT_EQ(storage.ReadStreaming("theVersion.txt").value(), "manifest");
  EXPECT_TRUE(storage.StreamingExists("theVersion.txt"));
  EXPECT_FALSE(storage.Exists("theVersion.txt")) << "streaming assets are not persistent data";
  int before = raw->asked;
  EXPECT_FALSE(storage.ReadStreaming("../theVersion.txt"));
  EXPECT_EQ(raw->asked, before);
}

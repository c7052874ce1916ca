#include "engine/FileRead.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TempDir.h"

namespace {

TEST(ReadWholeFile, ReadsEveryByteAndTellsMissingFromEmpty) {
  testsupport::TempDir tmp;
  const std::string bytes("line\r\n\0\xff末", 11);
  std::ofstream(tmp.path() / "data.bin", std::ios::binary) << bytes;
  std::ofstream(tmp.path() / "empty.txt", std::ios::binary).flush();

  EXPECT_EQ(engine::ReadWholeFile(tmp.path() / "data.bin"), bytes);
  EXPECT_EQ(engine::ReadWholeFile(tmp.path() / "empty.txt"), std::string());
  EXPECT_EQ(engine::ReadWholeFile(tmp.path() / "missing.txt"), std::nullopt);
  // A folder is not an empty file.
  EXPECT_EQ(engine::ReadWholeFile(tmp.path()), std::nullopt);
}

TEST(ReadWholeFile, ReadsLargeFilesAndFilesThatDoNotKnowTheirSize) {
  testsupport::TempDir tmp;
  std::string big(3 * 1024 * 1024 + 7, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7);
  std::ofstream(tmp.path() / "big.bin", std::ios::binary) << big;
  EXPECT_EQ(engine::ReadWholeFile(tmp.path() / "big.bin"), big);
  // /proc files say they are empty but are not.
  auto status = engine::ReadWholeFile("/proc/self/status");
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(status->find("Name:"), std::string::npos);
}

// The read into room that is not zero-filled gives what ReadWholeFile gives, also for an empty
// file and for files that do not know their size.
TEST(ReadFileBytes, GivesWhatReadWholeFileGives) {
  testsupport::TempDir tmp;
  std::string big(1024 * 1024 + 3, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 13);
  std::ofstream(tmp.path() / "big.bin", std::ios::binary) << big;
  std::ofstream(tmp.path() / "empty.txt", std::ios::binary).flush();
  for (const std::filesystem::path& path :
       {tmp.path() / "big.bin", tmp.path() / "empty.txt", tmp.path() / "missing.txt", tmp.path(),
        std::filesystem::path("/proc/self/cmdline")}) {
    auto whole = engine::ReadWholeFile(path);
    auto bytes = engine::ReadFileBytes(path);
    ASSERT_EQ(bytes.has_value(), whole.has_value()) << path;
    if (whole) {
      EXPECT_EQ(bytes->View(), *whole) << path;
    }
  }
  EXPECT_FALSE(engine::ReadFileBytes("/proc/self/cmdline")->empty());
}

TEST(ReadFileHead, GivesTheFirstBytesAndTheWholeSize) {
  testsupport::TempDir tmp;
  std::ofstream(tmp.path() / "data.bin", std::ios::binary) << "0123456789";
  auto head = engine::ReadFileHead(tmp.path() / "data.bin", 4);
  ASSERT_TRUE(head.has_value());
  EXPECT_EQ(head->bytes, "0123");
  EXPECT_EQ(head->size, 10u);
  EXPECT_EQ(engine::ReadFileHead(tmp.path() / "data.bin", 100)->bytes, "0123456789");
  EXPECT_FALSE(engine::ReadFileHead(tmp.path() / "missing.bin", 4).has_value());
  EXPECT_FALSE(engine::ReadFileHead(tmp.path(), 4).has_value());
}

}  // namespace

// Files read through the folder's handle are the files by their paths, also once the folder has
// been removed and made anew after the first read.
TEST(FolderReader, ReadsTheFolderAsItIsNow) {
  testsupport::TempDir tmp;
  const auto folder = tmp.path() / "tables";
  std::filesystem::create_directories(folder / "sub");
  std::ofstream(folder / "a.json", std::ios::binary) << "first";
  std::ofstream(folder / "sub/b.json", std::ios::binary) << "below";
  std::ofstream(folder / "empty.json", std::ios::binary).flush();

  engine::FolderReader reader(folder);
  auto Text = [&](const std::string& name) -> std::optional<std::string> {
    auto bytes = reader.Read(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->View());
  };
  EXPECT_EQ(Text("a.json"), "first");
  EXPECT_EQ(Text("sub/b.json"), "below");
  EXPECT_EQ(Text("empty.json"), "");
  EXPECT_EQ(Text("missing.json"), std::nullopt);
  EXPECT_EQ(Text("sub"), std::nullopt);  // a folder is no file
  EXPECT_EQ(Text(".."), std::nullopt);
  EXPECT_EQ(Text(std::string("a.json\0x", 8)), std::nullopt);

  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "a.json", std::ios::binary) << "second";
  EXPECT_EQ(Text("a.json"), "second");
  std::ofstream(folder / "a.json", std::ios::binary) << "third";
  EXPECT_EQ(Text("a.json"), "third");
}

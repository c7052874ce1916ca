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

}  // namespace

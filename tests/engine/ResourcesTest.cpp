/*
 * Tests how asset names become files and files become typed assets. A name is first normalized or
 * refused, then looked up in a file source, and the loader registered for the type turns the bytes
 * into a shared, cached object. Plain text notes on a real folder show caching, sorting and
 * confinement to the root; sprites use an in-memory source filled with small image files built
 * here byte by byte. A missing note gives null, while a missing sprite gives a placeholder.
 */
#include "TestLog.h"
#include "engine/AssetPath.h"
#include "engine/BuiltinAssets.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

using namespace engine;

namespace {

struct Note {
  std::string path, text;
};

// Builds only the start of a PNG: 8 signature bytes, the chunk length 13 and the chunk type, which
// make the 16 bytes copied by explicit length because the text contains zeros. Width and height
// follow, highest byte first, so 48 becomes 00 00 00 30. There is no valid checksum and no later
// chunk, so the size must be readable from the header alone.
std::string PngHeader(int w, int h) {
  std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (int v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) s += char((v >> shift) & 0xFF);
  return s + std::string(8, '\0');
}

// A PNG of the size whose chunks are well formed, with text chunks (keyword, value) before the
// (empty) image data.
std::string Png(int w, int h, const std::vector<std::pair<std::string, std::string>>& text = {}) {
  // PNG stores its integers with the highest byte first, whatever the machine's own order.
  auto be = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
  auto chunk = [&](const std::string& type, const std::string& data) {
    std::string body = type + data;
    // The CRC-32 that PNG asks for: it starts with all bits set, covers the chunk type and data
    // but not the length, and is inverted when written.
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : body) {
      crc ^= c;
      // The term 0u - (crc & 1u) is all ones when the lowest bit is set and zero otherwise, so the
      // polynomial is mixed in without a branch.
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return be(uint32_t(data.size())) + body + be(~crc);
  };
  std::string png("\x89PNG\r\n\x1a\n", 8);
  png += chunk("IHDR", be(uint32_t(w)) + be(uint32_t(h)) + std::string("\x08\x06\0\0\0", 5));
  // A zero byte parts the keyword from the value. It is added as a string of length 1, since a
  // plain "\0" literal would append nothing.
  for (const auto& [key, value] : text) png += chunk("tEXt", key + std::string(1, '\0') + value);
  return png + chunk("IDAT", "") + chunk("IEND", "");
}

TEST(Resources, PathConfinement) {
  struct Case {
    const char* in;
    const char* out;  // nullptr: refused
  };
  for (Case c :
       {Case{"UIPanel/TestPanel", "UIPanel/TestPanel"}, Case{"a//b/./c", "a/b/c"}, Case{"icon/物品/1", "icon/物品/1"},
        Case{"../secret", nullptr}, Case{"a/../../b", nullptr}, Case{"/etc/passwd", nullptr}, Case{"C:/x", nullptr},
        Case{"a\\..\\b", nullptr}, Case{"", nullptr}, Case{"./", nullptr}, Case{"~/x", nullptr}}) {
    auto r = NormalizeAssetPath(c.in);
    if (c.out) {
      ASSERT_TRUE(r.has_value()) << c.in;
      EXPECT_EQ(*r, c.out);
    } else {
      EXPECT_FALSE(r.has_value()) << c.in;
    }
  }
  // The length is given because a C string would end at the zero byte and leave the acceptable
  // name "a".
  EXPECT_FALSE(NormalizeAssetPath(std::string("a\0b", 3)).has_value());
}

TEST(Resources, LoadsByTypeSortsLoadAllAndRefusesEscapes) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / "ruincity_res_test";
  // Clears what a run that stopped before its last line may have left behind.
  fs::remove_all(root);
  fs::create_directories(root / "assets/Notes/sub");
  auto write = [](const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; };
  write(root / "assets/Notes/b.txt", "bee");
  write(root / "assets/Notes/a.txt", "ay");
  write(root / "assets/Notes/sub/c.txt", "sea");
  write(root / "assets/Notes/skip.json", "{}");
  write(root / "outside.txt", "secret");
  fs::create_directory_symlink(root, root / "assets/link");

  Resources res(std::make_shared<DirectoryFileSource>(root / "assets"));
  int loads = 0;
  res.RegisterLoader<Note>({".txt"}, [&](const AssetFile& f) {
    ++loads;
    return std::make_shared<Note>(Note{f.path, f.bytes});
  });

  auto a = res.Load<Note>("Notes/a");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->text, "ay");
  // Compares the shared pointers, not their contents: the name with and without its extension must
  // lead to one cache entry, hence the single load.
  EXPECT_EQ(res.Load<Note>("Notes/a.txt"), a);  // same cached asset
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(res.Load<Note>("Notes/missing"), nullptr);

  auto all = res.LoadAll<Note>("Notes");
  // Three, not four: skip.json has no loader for Note, and the subfolder is searched too.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->path, "Notes/a");
  EXPECT_EQ(all[1]->path, "Notes/b");
  EXPECT_EQ(all[2]->path, "Notes/sub/c");

  enginetest::LogCapture logs;
  EXPECT_EQ(res.Load<Note>("../outside"), nullptr);
  EXPECT_EQ(res.Load<Note>("link/outside"), nullptr);  // a link out of the root
  EXPECT_TRUE(logs.Contains("refused"));
  fs::remove_all(root);
}

TEST(Resources, MissingOrDamagedSpriteGivesPlaceholder) {
  auto src = std::make_shared<MemoryFileSource>();
  src->Add("icon/item/10001.png", PngHeader(48, 32));
  src->Add("icon/item/broken.png", "not an image");
  Resources res(src);
  RegisterBuiltinLoaders(res);

  auto real = res.Load<Sprite>("icon/item/10001");
  ASSERT_TRUE(real);
  EXPECT_FALSE(real->placeholder);
  EXPECT_EQ(real->width, 48);
  EXPECT_EQ(real->height, 32);
  EXPECT_EQ(real->file, "icon/item/10001.png");

  // One name for each way to fail: no such file, a file that is no image, and a path out of the
  // root.
  for (const char* p : {"icon/item/99999", "icon/item/broken", "../../x"}) {
    enginetest::LogCapture quiet;
    auto s = res.Load<Sprite>(p);
    ASSERT_TRUE(s) << p;
    EXPECT_TRUE(s->placeholder) << p;
  }
  EXPECT_EQ(res.Load<Sprite>("icon/item/99999")->shortName, "99999");
  // Exists still answers for the file itself, even though Load has just handed out a placeholder
  // for this name.
  EXPECT_FALSE(res.Exists<Sprite>("icon/item/99999"));
}

// A sprite's slicing border comes from its PNG, and the files beside it are its variants.
TEST(Resources, SpritesReadTheirSliceBorderAndFindTheirVariants) {
  auto src = std::make_shared<MemoryFileSource>();
  // The unrelated Comment chunk comes first, so the reader has to pass over it to reach the
  // border.
  src->Add("Skin/panel.png", Png(96, 96, {{"Comment", "made here"}, {"ruincity.slice", "28 20 28 24"}}));
  src->Add("Skin/panel@2x.png", Png(192, 192, {{"ruincity.slice", "28 20 28 24"}}));
  // JPEG start and frame headers: 1920x1080, and 1080x1920 for the portrait crop.
  src->Add("Pos/bg_home.jpg",
           std::string("\xFF\xD8\xFF\xC0\0\x11\x08\x04\x38\x07\x80\x03", 12) + std::string(20, '\0'));
  // A JPEG frame header gives height before width: 07 80 is 1920 and 04 38 is 1080.
  src->Add("Pos/bg_home@portrait.jpg",
           std::string("\xFF\xD8\xFF\xC0\0\x11\x08\x07\x80\x04\x38\x03", 12) + std::string(20, '\0'));
  src->Add("Skin/plain.png", Png(8, 8));
  src->Add("Skin/bad.png", Png(8, 8, {{"ruincity.slice", "1 2 three 4"}}));
  // Bytes after the closing IEND chunk must not stop the sprite from loading.
  src->Add("Skin/late.png", Png(8, 8) + "tail");
  Resources res(src);
  RegisterBuiltinLoaders(res);

  auto panel = res.Load<Sprite>("Skin/panel");
  ASSERT_TRUE(panel && !panel->placeholder);
  EXPECT_EQ(panel->border, (SpriteBorder{28, 20, 28, 24}));
  EXPECT_EQ(panel->width, 96);  // the size is the 1x picture's
  EXPECT_EQ(panel->file2x, "Skin/panel@2x.png");
  EXPECT_EQ(panel->portraitFile, "");

  auto bg = res.Load<Sprite>("Pos/bg_home");
  ASSERT_TRUE(bg && !bg->placeholder);
  EXPECT_EQ(bg->width, 1920);
  EXPECT_EQ(bg->height, 1080);
  EXPECT_EQ(bg->portraitFile, "Pos/bg_home@portrait.jpg");
  EXPECT_EQ(bg->portraitWidth, 1080);
  EXPECT_EQ(bg->portraitHeight, 1920);
  EXPECT_EQ(bg->file2x, "");

  // No border text, a border with a word among its numbers, and extra bytes at the end: each still
  // gives a real sprite, with the border left at its default.
  for (const char* p : {"Skin/plain", "Skin/bad", "Skin/late"}) {
    auto s = res.Load<Sprite>(p);
    ASSERT_TRUE(s && !s->placeholder) << p;
    EXPECT_EQ(s->border, SpriteBorder{}) << p;
  }
}

}  // namespace

#include "TestLog.h"
#include "engine/AssetPath.h"
#include "engine/BuiltinAssets.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

struct Note {
  std::string path, text;
};

std::string PngHeader(int w, int h) {
  std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (int v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) s += char((v >> shift) & 0xFF);
  return s + std::string(8, '\0');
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
  EXPECT_FALSE(NormalizeAssetPath(std::string("a\0b", 3)).has_value());
}

TEST(Resources, LoadsByTypeSortsLoadAllAndRefusesEscapes) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / "ruincity_res_test";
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
  EXPECT_EQ(res.Load<Note>("Notes/a.txt"), a);  // same cached asset
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(res.Load<Note>("Notes/missing"), nullptr);

  auto all = res.LoadAll<Note>("Notes");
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

  for (const char* p : {"icon/item/99999", "icon/item/broken", "../../x"}) {
    enginetest::LogCapture quiet;
    auto s = res.Load<Sprite>(p);
    ASSERT_TRUE(s) << p;
    EXPECT_TRUE(s->placeholder) << p;
  }
  EXPECT_EQ(res.Load<Sprite>("icon/item/99999")->shortName, "99999");
  EXPECT_FALSE(res.Exists<Sprite>("icon/item/99999"));
}

}  // namespace

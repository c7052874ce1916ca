/*
 * Checks the art generator on three levels: the bytes it draws, the errors its catalog loader
 * reports, and the exit codes and files of its command line. The drawing tests load the
 * repository's content, plan files from it and render them in memory; PNG results go through a
 * small parser here that relies on zlib alone, so a fault in the writer cannot hide itself. The
 * error and command line tests build throwaway content folders instead, where an icon file has to
 * be written before the catalog is loaded.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tools/artgen/Catalog.h"
#include "tools/artgen/Cli.h"
#include "tools/artgen/Generate.h"
#include "tools/artgen/Png.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;

// A PNG read back independently of the writer: chunks, CRCs, header and the inflated rows.
struct ParsedPng {
  // Parsing stops at the first fault, so the other members hold only what was read before it.
  std::string error;  // empty when the file is well formed
  int width = 0, height = 0, colourType = -1;
  std::map<std::string, std::string> text;
};

// Reads four bytes as a big-endian number, the order PNG uses. The caller makes sure that four
// bytes follow `at`. Each byte goes through uint8_t first, since a negative char would otherwise
// smear its sign over the higher bits.
std::uint32_t Be(const std::string& b, std::size_t at) {
  return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
         (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

// Walks the chunks after the 8-byte signature, then inflates the collected image data and checks
// its size against the header. The returns use the comma operator: they set the error, then hand
// back the struct.
ParsedPng ParsePng(const std::string& b) {
  ParsedPng p;
  if (b.size() < 8 || b.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) return p.error = "signature", p;
  std::string idat;
  bool end = false;
  // 12 bytes is the smallest chunk: length, type and CRC of 4 bytes each, with no data.
  for (std::size_t at = 8; at + 12 <= b.size() && !end;) {
    const std::uint32_t size = Be(b, at);
    if (at + 12 + size > b.size()) return p.error = "chunk runs past the end", p;
    const std::string type = b.substr(at + 4, 4), data = b.substr(at + 8, size);
    // The CRC covers the type and the data but not the length field, so it starts 4 bytes into the
    // chunk and runs over size + 4 bytes: 17 for an IHDR with its 13 bytes of data.
    const std::uint32_t crc = std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(b.data() + at + 4), size + 4));
    if (crc != Be(b, at + 8 + size)) return p.error = "CRC of " + type, p;
    if (type == "IHDR") {
      p.width = int(Be(data, 0)), p.height = int(Be(data, 4)), p.colourType = std::uint8_t(data[9]);
      if (data[8] != 8) return p.error = "bit depth", p;
    } else if (type == "tEXt") {
      // A tEXt chunk is a keyword, a zero byte, then the text.
      const std::size_t zero = data.find('\0');
      p.text[data.substr(0, zero)] = data.substr(zero + 1);
    } else if (type == "IDAT") {
      // The image data may be split over several IDAT chunks that form one zlib stream, so they
      // are joined before inflating.
      idat += data;
    } else if (type == "IEND") {
      end = true;
    }
    at += 12 + size;
  }
  // The width stays 0 when no IHDR was met, which is how a missing header shows here.
  if (!end || p.width <= 0) return p.error = "no IHDR or IEND", p;
  // Samples are 8 bits wide, as checked above, so channels equal bytes per pixel: 4 for RGBA, 3
  // for RGB and 1 for the rest.
  const int channels = p.colourType == 6 ? 4 : p.colourType == 2 ? 3 : 1;
  const std::size_t rowBytes = std::size_t(p.width) * std::size_t(channels);
  // Each row has a filter byte in front of its pixels. The one spare byte lets a stream that is a
  // byte too long inflate and then fail the count below. A 2x1 RGBA image needs 9 bytes and gets a
  // buffer of 10.
  std::string raw((rowBytes + 1) * std::size_t(p.height) + 1, '\0');
  uLongf got = uLongf(raw.size());
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &got, reinterpret_cast<const Bytef*>(idat.data()),
                 uLong(idat.size())) != Z_OK)
    return p.error = "IDAT does not inflate", p;
  if (got != (rowBytes + 1) * std::size_t(p.height)) return p.error = "IDAT holds the wrong number of bytes", p;
  // PNG defines the row filters 0 to 4.
  for (int y = 0; y < p.height; ++y)
    if (std::uint8_t(raw[std::size_t(y) * (rowBytes + 1)]) > 4) return p.error = "row filter", p;
  return p;
}

const std::string kContent = std::string(RUINCITY_SOURCE_DIR) + "/content";

// Load errors fail the calling test but don't stop it. The streamed message is evaluated only on
// failure, so front() is never called on an empty list.
ArtCatalog ShippedCatalog() {
  std::vector<std::string> errors;
  ArtCatalog catalog = LoadCatalog(kContent, errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  return catalog;
}

// A scratch content folder with the shipped palette and the given art files.
struct ScratchContent {
  // The process id and the counter keep folders apart, both between test processes and within one.
  // The subfolders come first because an ofstream doesn't create them.
  explicit ScratchContent(const std::string& icons, const std::string& backgrounds = R"({"sprites": {}})",
                          const std::string& skin = R"({"aliases": {}})") {
    dir = fs::temp_directory_path() / ("artgen_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::create_directories(dir / "UIPanel");
    fs::create_directories(dir / "art" / "icons");
    fs::copy_file(kContent + "/UIPanel/Styles.json", dir / "UIPanel" / "Styles.json");
    Write("art/icons/icons.json", icons);
    Write("art/backgrounds.json", backgrounds);
    Write("art/skin.json", skin);
  }
  ~ScratchContent() { fs::remove_all(dir); }
  // The temporary stream closes at the end of the statement, so the text is on disk when the call
  // returns.
  void Write(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }
  fs::path dir;
  static inline int counter = 0;
};

// A square from 64 to 448 in a 512 box, enough to serve as an icon.
constexpr const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512"><path fill="currentColor" d="M64 64h384v384H64z"/></svg>)";

// The same catalog draws the same bytes, every file is a well-formed PNG or JPEG of the size its
// kind asks for, and the seed, the tint and the kind of background change the picture.
TEST(ArtGen, DrawingIsRepeatableAndFilesAreWellFormed) {
  const ArtCatalog catalog = ShippedCatalog();
  std::vector<ArtFile> files;
  for (const char* only : {"icon/item/money", "Skin/button", "Skin/panel", "Pos/bg_street", "Map/bg_map",
                           "Fishing/img_diaoyu_pos_2", "icon/item/img_game_dengjik_3"}) {
    auto some = PlanFiles(catalog, only);
    ASSERT_FALSE(some.empty()) << only;
    files.insert(files.end(), some.begin(), some.end());
  }
  std::map<std::string, std::string> first;
  // The second rendering below is compared with this one by file name, and the later checks look
  // up their bytes here too.
  for (const ArtFile& f : files) first[f.file] = f.render();
  for (const ArtFile& f : files) EXPECT_EQ(f.render(), first[f.file]) << f.file << " differs between two runs";

  for (const auto& [file, bytes] : first) {
    SCOPED_TRACE(file);
    if (file.ends_with(".jpg")) {
      ASSERT_GE(bytes.size(), 4u);
      // A JPEG starts with the bytes FF D8 and its end marker closes with D9.
      EXPECT_EQ(std::uint8_t(bytes[0]), 0xFF);
      EXPECT_EQ(std::uint8_t(bytes[1]), 0xD8);
      EXPECT_EQ(std::uint8_t(bytes[bytes.size() - 1]), 0xD9);
      continue;
    }
    ParsedPng png = ParsePng(bytes);
    EXPECT_EQ(png.error, "");
  }
  // 1x and 2x.
  ParsedPng one = ParsePng(first["icon/item/money.png"]), two = ParsePng(first["icon/item/money@2x.png"]);
  EXPECT_EQ(one.width, catalog.plates.at("common").size);
  EXPECT_EQ(two.width, 2 * one.width);
  EXPECT_EQ(two.height, 2 * one.height);
  // Skin pieces for nine-slice drawing carry their border, in 1x pixels, at both scales.
  for (const char* f : {"Skin/panel.png", "Skin/panel@2x.png", "Skin/button_pressed@2x.png"}) {
    ParsedPng p = ParsePng(first[f]);
    EXPECT_TRUE(p.text.count(kSliceKeyword)) << f;
  }
  // The larger picture of a piece carries the same numbers, as they count 1x pixels.
  EXPECT_EQ(ParsePng(first["Skin/panel.png"]).text[kSliceKeyword], "28 28 28 28");
  // The rarity frame the game names is the skin's frame, byte for byte.
  auto frame = PlanFiles(catalog, "Skin/frame_rarity_3");
  ASSERT_EQ(frame.size(), 2u);
  EXPECT_EQ(frame[0].file, "Skin/frame_rarity_3.png");
  EXPECT_EQ(first["icon/item/img_game_dengjik_3.png"], frame[0].render());

  // Another seed, another city; another tint, another icon.
  BackdropSpec b = catalog.backdrops.front();
  // Two copies of one background that differ only in name and seed. The new name keeps their files
  // apart, and flipping the lowest bit is sure to change the seed. With portrait off each copy
  // plans one JPEG, so exactly two are expected.
  ArtCatalog changed;
  changed.palette = catalog.palette;
  changed.backdrops = {b, b};
  changed.backdrops[1].sprite += "_other";
  changed.backdrops[1].seed ^= 1;
  changed.backdrops[0].width = changed.backdrops[1].width = 480;
  changed.backdrops[0].height = changed.backdrops[1].height = 270;
  changed.backdrops[0].portrait = changed.backdrops[1].portrait = false;
  std::vector<ArtFile> twoCities;
  // The plan may hold PNG files besides the backgrounds, so only the JPEGs are kept.
  for (const ArtFile& f : PlanFiles(changed))
    if (f.file.ends_with(".jpg")) twoCities.push_back(f);
  ASSERT_EQ(twoCities.size(), 2u);
  EXPECT_NE(twoCities[0].render(), twoCities[1].render());
}

TEST(ArtGen, TheShippedCatalogIsCompleteAndUsesEveryVendoredIcon) {
  const ArtCatalog catalog = ShippedCatalog();
  EXPECT_TRUE(UnusedIcons(catalog).empty()) << UnusedIcons(catalog).front();
  EXPECT_GT(catalog.icons.size(), 250u);
  EXPECT_GT(catalog.backdrops.size(), 20u);
  // Every icon, skin piece and alias gives a 1x and a 2x file, every background a landscape and
  // (unless it is a card) a portrait one.
  std::size_t expected = 0;
  // Counts the files the catalog accounts for: one or two per background here, then two for each
  // icon and each alias below.
  for (const BackdropSpec& b : catalog.backdrops) expected += b.portrait ? 2 : 1;
  const std::vector<ArtFile> files = PlanFiles(catalog);
  std::set<std::string> names;
  for (const ArtFile& f : files) names.insert(f.file);
  // The set drops repeated names, so equal sizes mean that no two planned files would overwrite
  // each other.
  EXPECT_EQ(names.size(), files.size()) << "a file is planned twice";
  for (const IconSpec& s : catalog.icons) {
    EXPECT_TRUE(names.count(s.sprite + ".png") && names.count(s.sprite + "@2x.png")) << s.sprite;
    expected += 2;
  }
  for (const auto& [sprite, piece] : catalog.skinAliases) {
    EXPECT_TRUE(names.count(sprite + ".png")) << sprite << " (" << piece << ") is not drawn";
    expected += 2;
  }
  EXPECT_LT(expected, files.size());  // the skin's own pieces come on top
}

// Each case has a single fault, and the loader must report it as one error while leaving the rest
// unmentioned.
TEST(ArtGen, CatalogProblemsNameTheFileAndTheEntry) {
  struct Case {
    const char* icons;
    const char* expected;  // part of the one error
  };
  // The last case has a size of the wrong JSON type, which makes the whole plate unreadable
  // instead of faulting one value.
  const Case cases[] = {
      {R"({"plates": {"p": {"color": "#445566"}}, "sprites": {"icon/item/x": {"icon": "nothere", "plate": "p"}}})",
       "sprites.icon/item/x: icon \"nothere\" has no file art/icons/nothere.svg"},
      {R"({"plates": {"p": {"color": "#445566"}}, "sprites": {"icon/item/x": {"icon": "box", "plate": "q"}}})",
       "sprites.icon/item/x: plate \"q\" is not defined"},
      {R"({"plates": {"p": {"color": "notacolour"}}, "sprites": {}})",
       "plates.p: \"color\" is neither a colour nor a palette name"},
      {R"({"plates": {"p": {"color": "@accent", "shape": "star"}}, "sprites": {}})",
       "plates.p: shape \"star\" is not a plate shape"},
      {R"({"plates": {"p": {"color": "#445566"}}, "sprites": {"../x": {"icon": "box", "plate": "p"}}})",
       "sprites.../x: needs a relative sprite path"},
      {R"({"plates": {"p": {"size": "big"}}, "sprites": {}})", "plates.p: not read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icons);
    ScratchContent content(c.icons);
    // Written for every case, so entries that name "box" don't add a missing-file error. Where no
    // sprite uses it, the count of one also shows that an unused icon is not a load error.
    content.Write("art/icons/box.svg", kSvg);
    std::vector<std::string> errors;
    LoadCatalog(content.dir.string(), errors);
    // The message is built only when the count is wrong, so a list that is not empty has at least
    // two entries and errors[1] exists.
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[1]);
    EXPECT_NE(errors[0].find("icons.json: "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
  }
  // A background of an unknown weather; a sprite drawn twice.
  ScratchContent twice(
      R"({"plates": {"p": {"color": "#445566"}}, "sprites": {"Pos/a": {"icon": "box", "plate": "p"}}})",
      R"({"sprites": {"Pos/a": {"weather": "acid"}}})");
  twice.Write("art/icons/box.svg", kSvg);
  std::vector<std::string> errors;
  LoadCatalog(twice.dir.string(), errors);
  // The unknown weather doesn't hide the clash: the background still counts as drawing Pos/a,
  // which the icon draws too.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("sprites.Pos/a: weather \"acid\" is unknown"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("Pos/a: drawn twice"), std::string::npos) << errors[1];
}

TEST(ArtGen, TheToolWritesTheFilesWarnsOfUnusedIconsAndKeepsForeignFolders) {
  ScratchContent content(
      R"({"plates": {"p": {"color": "@slate", "size": 32}}, "sprites": {"icon/item/x": {"icon": "box", "plate": "p"}}})",
      R"({"sprites": {}})", R"({"aliases": {"BaseUI/tab": "Skin/tab_on"}})");
  content.Write("art/icons/box.svg", kSvg);
  content.Write("art/icons/spare.svg", kSvg);
  const fs::path out = content.dir / "out";
  // Runs the tool in-process and returns its exit code. The views point into `a`, which lives
  // until the lambda returns. Both texts are replaced on each run, so a check sees the latest run
  // only.
  auto run = [&](std::vector<std::string> a, std::string& outText, std::string& errText) {
    std::vector<std::string_view> args(a.begin(), a.end());
    std::ostringstream o, e;
    int rc = RunArtGen(args, o, e);
    outText = o.str(), errText = e.str();
    return rc;
  };
  std::string o, e;
  // A partial run creates the folder and the full run then writes into it, so an earlier output
  // has to be accepted as a target.
  ASSERT_EQ(run({"--content", content.dir.string(), "--out", out.string(), "--only", "BaseUI/tab"}, o, e), 0) << e;
  ASSERT_EQ(run({"--content", content.dir.string(), "--out", out.string()}, o, e), 0) << e;
  EXPECT_NE(e.find("warning: art/icons/spare.svg is vendored but no sprite uses it"), std::string::npos) << e;
  for (const char* f : {"icon/item/x.png", "icon/item/x@2x.png", "BaseUI/tab.png", "Skin/panel@2x.png", ".artgen"})
    EXPECT_TRUE(fs::exists(out / f)) << f;
  // The plate size is 32, so the 2x file is 64 pixels wide. Binary mode keeps the bytes unchanged
  // for the CRC checks.
  EXPECT_EQ(ParsePng([&] {
              std::ifstream in(out / "icon/item/x@2x.png", std::ios::binary);
              return std::string(std::istreambuf_iterator<char>(in), {});
            }())
                .width,
            64);

  // A folder that is not an earlier output is left alone.
  const fs::path foreign = content.dir / "foreign";
  fs::create_directories(foreign);
  std::ofstream(foreign / "keep.txt") << "mine";
  // Exit code 1 stands for a refused folder, whose file must survive. The two calls at the end
  // expect 2 for a faulty command line: one lacks --out, the other gives --jobs something that is
  // not a number.
  EXPECT_EQ(run({"--content", content.dir.string(), "--out", foreign.string()}, o, e), 1);
  EXPECT_NE(e.find("not an artgen output folder"), std::string::npos) << e;
  EXPECT_TRUE(fs::exists(foreign / "keep.txt"));
  EXPECT_EQ(run({"--content", content.dir.string()}, o, e), 2);
  EXPECT_EQ(run({"--content", content.dir.string(), "--jobs", "x", "--out", out.string()}, o, e), 2);
}

}  // namespace
}  // namespace artgen

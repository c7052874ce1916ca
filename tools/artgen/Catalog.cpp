/*
 * Builds the art catalogue from the JSON files of the content folder and the SVG files beside the
 * icon list. Problems are gathered as messages in a list the caller passes in, so one run can
 * report many of them. Each stage leans on earlier ones: colours are looked up in the palette, and
 * icon sprites are checked against the loaded SVGs and plates. A last pass over icons, backdrops
 * and skin aliases finds sprite paths claimed twice. Some entries with reported faults stay in the
 * catalogue, so the error list has to be consulted before the result is used.
 */
#include "tools/artgen/Catalog.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tools/artgen/Canvas.h"

namespace artgen {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Binary mode keeps the bytes as they are on disk, without newline translation. When the file
// cannot be opened, out is left untouched.
bool ReadText(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Parses with exceptions turned off, so bad syntax comes back as a discarded value and becomes one
// message. A root that is not an object is refused too, because LoadCatalog calls value() on the
// result outside its try blocks, and that throws on other types.
bool ReadJson(const fs::path& path, json& out, std::vector<std::string>& errors) {
  std::string text;
  if (!ReadText(path, text)) {
    errors.push_back(path.generic_string() + ": cannot be read");
    return false;
  }
  out = json::parse(text, nullptr, false);
  if (out.is_discarded() || !out.is_object()) {
    errors.push_back(path.generic_string() + ": not a JSON object");
    return false;
  }
  return true;
}

// A sprite path of the assets folder: relative, '/'-separated, no empty, "." or ".." part.
bool IsSpritePath(const std::string& p) {
  // The trailing slash needs its own test: getline yields no empty last part for "ui/", whereas
  // "ui//a" does give an empty part and fails in the loop.
  if (p.empty() || p.front() == '/' || p.back() == '/') return false;
  std::stringstream s(p);
  std::string part;
  while (std::getline(s, part, '/'))
    if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string::npos) return false;
  return true;
}

// The empty test is needed because all_of is true for an empty range. "lock-2" passes, "Lock" and
// "lock_2" do not.
bool IsIconName(const std::string& n) {
  return !n.empty() && std::all_of(n.begin(), n.end(),
                                   [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

// Leaves out alone when the key is absent, so whatever the caller put there beforehand serves as
// the default. A value of the wrong type throws a json exception, which the try around each entry
// turns into a message.
template <class T>
bool Field(const json& entry, const char* key, T& out) {
  auto it = entry.find(key);
  if (it == entry.end()) return false;
  out = it->get<T>();
  return true;
}

}  // namespace

// Messages are appended to errors, which is not cleared first. A file that cannot be read or
// parsed costs one message and its own section; the remaining sections are still loaded.
ArtCatalog LoadCatalog(const std::string& contentDir, std::vector<std::string>& errors) {
  ArtCatalog cat;
  const fs::path content(contentDir);
  const fs::path stylesPath = content / "UIPanel" / "Styles.json";
  const fs::path iconsPath = content / "art" / "icons" / "icons.json";
  const fs::path backdropsPath = content / "art" / "backgrounds.json";
  const fs::path skinPath = content / "art" / "skin.json";
  auto where = [](const fs::path& file, const std::string& entry) {
    return file.generic_string() + ": " + entry + ": ";
  };

  json styles;
  if (ReadJson(stylesPath, styles, errors)) {
    const json& pal = styles.value("palette", json::object());
    for (auto it = pal.begin(); it != pal.end(); ++it) {
      try {
        // Palette values go through ParseHex, not ParseColour, so one palette entry cannot refer
        // to another by name.
        auto c = it->is_string() ? ParseHex(it->get<std::string>()) : std::nullopt;
        if (!c)
          errors.push_back(where(stylesPath, "palette." + it.key()) + "not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        else
          cat.palette[it.key()] = *c;
      } catch (const json::exception& e) {
        errors.push_back(where(stylesPath, "palette." + it.key()) + "not read: " + e.what());
      }
    }
  }
  // Reads an optional colour, resolving names against the palette filled above, so it must not be
  // called before that. An absent key and a bad value both leave out as it was, but only the bad
  // value is reported.
  auto colour = [&](const json& entry, const char* key, const fs::path& file, const std::string& name, Rgba& out) {
    auto it = entry.find(key);
    if (it == entry.end()) return;
    auto c = it->is_string() ? ParseColour(it->get<std::string>(), cat.palette) : std::nullopt;
    if (!c)
      errors.push_back(where(file, name) + "\"" + key + "\" is neither a colour nor a palette name");
    else
      out = *c;
  };

  // Vendored icons.
  const fs::path iconDir = content / "art" / "icons";
  // With an error code, a missing folder gives false instead of an exception. The icons then show
  // up as missing one by one in the sprite checks below.
  std::error_code ec;
  if (fs::is_directory(iconDir, ec)) {
    for (const auto& e : fs::directory_iterator(iconDir)) {
      if (e.path().extension() != ".svg") continue;
      std::string text;
      if (!ReadText(e.path(), text))
        errors.push_back(e.path().generic_string() + ": cannot be read");
      else
        cat.svgs[e.path().stem().string()] = text;
    }
  }

  json icons;
  if (ReadJson(iconsPath, icons, errors)) {
    const json& plates = icons.value("plates", json::object());
    for (auto it = plates.begin(); it != plates.end(); ++it) {
      try {
        const std::string name = "plates." + it.key();
        if (!it->is_object()) {
          errors.push_back(where(iconsPath, name) + "not an object");
          continue;
        }
        PlateSpec p;
        p.name = it.key();
        // Used when the entry gives no shape; a shape outside the table is reported and leaves the
        // one PlateSpec starts with.
        std::string shape = "square";
        Field(*it, "shape", shape);
        static const std::map<std::string, PlateShape> shapes{{"square", PlateShape::Square},
                                                              {"circle", PlateShape::Circle},
                                                              {"hexagon", PlateShape::Hexagon},
                                                              {"portrait", PlateShape::Portrait},
                                                              {"none", PlateShape::None}};
        if (auto s = shapes.find(shape); s != shapes.end())
          p.shape = s->second;
        else
          errors.push_back(where(iconsPath, name) + "shape \"" + shape + "\" is not a plate shape");
        colour(*it, "color", iconsPath, name, p.color);
        Field(*it, "size", p.size);
        Field(*it, "glyph", p.glyph);
        if (p.size < 16 || p.size > 512) errors.push_back(where(iconsPath, name) + "size must lie in 16..512");
        // Stored even after a bad shape, colour or size, so sprites on this plate do not also
        // complain that it is undefined. A field of the wrong type throws before this point, and
        // then they do.
        cat.plates[p.name] = p;
      } catch (const json::exception& e) {
        errors.push_back(where(iconsPath, "plates." + it.key()) + "not read: " + e.what());
      }
    }
    const json& sprites = icons.value("sprites", json::object());
    for (auto it = sprites.begin(); it != sprites.end(); ++it) {
      try {
        const std::string name = "sprites." + it.key();
        if (!it->is_object() || !IsSpritePath(it.key())) {
          errors.push_back(where(iconsPath, name) + "needs a relative sprite path and an object");
          continue;
        }
        IconSpec s;
        s.sprite = it.key();
        // Set before the "tint" key is read, so an explicit tint wins. The count() test comes
        // first because operator[] would add a missing "paper" to the palette.
        s.tint = cat.palette.count("paper") ? cat.palette["paper"] : Rgba{0.93, 0.9, 0.84, 1};
        Field(*it, "icon", s.icon);
        Field(*it, "plate", s.plate);
        Field(*it, "scale", s.scale);
        colour(*it, "tint", iconsPath, name, s.tint);
        if (!IsIconName(s.icon))
          errors.push_back(where(iconsPath, name) + "\"icon\" must name a vendored icon (lower-case, digits, '-')");
        else if (!cat.svgs.count(s.icon))
          errors.push_back(where(iconsPath, name) + "icon \"" + s.icon + "\" has no file art/icons/" + s.icon + ".svg");
        // Also covers a sprite that gives no plate: the name IconSpec starts with must then be
        // defined under "plates".
        if (!cat.plates.count(s.plate))
          errors.push_back(where(iconsPath, name) + "plate \"" + s.plate + "\" is not defined");
        // The lower bound is excluded and the upper one allowed: 2 passes, 2.5 is reported.
        if (!(s.scale > 0.1 && s.scale <= 2)) errors.push_back(where(iconsPath, name) + "scale must lie in (0.1, 2]");
        cat.icons.push_back(s);
      } catch (const json::exception& e) {
        errors.push_back(where(iconsPath, "sprites." + it.key()) + "not read: " + e.what());
      }
    }
  }

  json backdrops;
  if (ReadJson(backdropsPath, backdrops, errors)) {
    const json& sprites = backdrops.value("sprites", json::object());
    static const std::set<std::string> times{"day", "dawn", "dusk", "night"};
    static const std::set<std::string> weathers{"clear", "cloudy", "fog", "rain", "snow", "haze", "dream"};
    for (auto it = sprites.begin(); it != sprites.end(); ++it) {
      try {
        const std::string name = "sprites." + it.key();
        if (!it->is_object() || !IsSpritePath(it.key())) {
          errors.push_back(where(backdropsPath, name) + "needs a relative sprite path and an object");
          continue;
        }
        BackdropSpec b;
        b.sprite = it.key();
        b.scene = it->value("scene", std::string("city"));
        b.time = it->value("time", std::string("day"));
        b.weather = it->value("weather", std::string("clear"));
        // Without a "seed" the sprite path is hashed, so renaming the sprite changes its seed. Two
        // backdrops given the same seed text get the same number.
        b.seed = SeedOf(it->value("seed", b.sprite));
        b.portrait = it->value("portrait", true);
        if (auto size = it->find("size"); size != it->end()) {
          if (size->is_array() && size->size() == 2 && (*size)[0].is_number_integer() &&
              (*size)[1].is_number_integer()) {
            b.width = (*size)[0].get<int>();
            b.height = (*size)[1].get<int>();
          }
          // Both limits are allowed and either side can fail: [1280, 720] passes, [1280, 32] is
          // reported.
          if (b.width < 64 || b.height < 64 || b.width > 4096 || b.height > 4096)
            errors.push_back(where(backdropsPath, name) + "size must be [w, h], each in 64..4096");
        }
        if (!times.count(b.time)) errors.push_back(where(backdropsPath, name) + "time \"" + b.time + "\" is unknown");
        if (!weathers.count(b.weather))
          errors.push_back(where(backdropsPath, name) + "weather \"" + b.weather + "\" is unknown");
        // An unknown time or weather has been reported by now, yet the backdrop is still added
        // with that text in it.
        cat.backdrops.push_back(b);
      } catch (const json::exception& e) {
        errors.push_back(where(backdropsPath, "sprites." + it.key()) + "not read: " + e.what());
      }
    }
  }

  json skin;
  if (ReadJson(skinPath, skin, errors)) {
    const json& aliases = skin.value("aliases", json::object());
    for (auto it = aliases.begin(); it != aliases.end(); ++it) {
      try {
        if (!IsSpritePath(it.key()) || !it->is_string()) {
          errors.push_back(where(skinPath, "aliases." + it.key()) + "needs a relative sprite path and a skin piece");
          continue;
        }
        cat.skinAliases[it.key()] = it->get<std::string>();
      } catch (const json::exception& e) {
        errors.push_back(where(skinPath, "aliases." + it.key()) + "not read: " + e.what());
      }
    }
  }

  // One picture per path.
  std::set<std::string> seen;
  // insert() tells whether the path was new. Keys are unique within a parsed JSON object, so a
  // repeat means two different sections name the same sprite. Paths are compared as exact text, so
  // "ui/A.png" and "ui/a.png" count as different.
  auto claim = [&](const std::string& sprite) {
    if (!seen.insert(sprite).second) errors.push_back(sprite + ": drawn twice (named in more than one art file)");
  };
  for (const IconSpec& s : cat.icons) claim(s.sprite);
  for (const BackdropSpec& b : cat.backdrops) claim(b.sprite);
  for (const auto& [sprite, piece] : cat.skinAliases) claim(sprite);
  return cat;
}

// Takes the loaded SVG names that no sprite entry refers to. With "lock" and "star" loaded and a
// single sprite using "star", the result is "lock".
std::vector<std::string> UnusedIcons(const ArtCatalog& catalog) {
  std::set<std::string> used;
  for (const IconSpec& s : catalog.icons) used.insert(s.icon);
  std::vector<std::string> out;
  for (const auto& [name, text] : catalog.svgs)
    if (!used.count(name)) out.push_back(name);
  return out;
}

}  // namespace artgen

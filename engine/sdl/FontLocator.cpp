/*
 * Turns a font request into a file path, a face index and a family name. A request that looks like
 * a path is checked on disk, and with fontconfig built in other names go through its matcher,
 * where a match counts only if it covers Simplified Chinese. A request that fails is logged and
 * replaced by the default family, then by whatever covering font the matcher offers. Without
 * fontconfig only paths can be found.
 */
#include "engine/sdl/FontLocator.h"

#include "engine/Log.h"

#include <charconv>
#include <filesystem>

#if defined(RUINCITY_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace engine::sdl {
namespace {

constexpr const char* kDefaultFamily = "Noto Sans CJK SC";

// "file.ttc:2" -> ("file.ttc", 2); a plain path keeps index 0.
FontFile FromPath(const std::string& request) {
  FontFile f;
  f.path = request;
  // The last colon counts, and only when nothing but digits follows it, so a colon elsewhere in
  // the path is kept as part of the name.
  auto colon = request.rfind(':');
  if (colon != std::string::npos && colon + 1 < request.size() &&
      request.find_first_not_of("0123456789", colon + 1) == std::string::npos) {
    const char* first = request.data() + colon + 1;
    const char* last = request.data() + request.size();
    auto [end, ec] = std::from_chars(first, last, f.index);
    // Digits alone can still overflow the int, as in "x.ttc:99999999999"; that gives an empty
    // result, not face 0.
    if (ec != std::errc() || end != last) return {};
    f.path = request.substr(0, colon);
  }
#if !defined(__ANDROID__)  // APK assets are not files; SDL opens them when the font is used
  std::error_code ec;
  if (!std::filesystem::is_regular_file(f.path, ec)) return {};
#endif
  // The file name stands in for the family: "fonts/a.ttc" gives "a".
  f.family = std::filesystem::path(f.path).stem().string();
  return f;
}

#if defined(RUINCITY_HAVE_FONTCONFIG)
// Best match for the family that also covers Simplified Chinese; empty when none does.
FontFile Match(const std::string& family) {
  FontFile out;
  // A configuration of its own, loaded and destroyed within the call, so each lookup loads the
  // fonts anew.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return out;
  FcPattern* pattern = FcPatternCreate();
  if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcLangSet* langs = FcLangSetCreate();
  FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("zh-cn"));
  FcPatternAddLangSet(pattern, FC_LANG, langs);
  FcLangSetDestroy(langs);
  // Both substitutions must come before FcFontMatch, which expects a pattern completed by them.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  if (match) {
    FcChar8* file = nullptr;
    FcChar8* fam = nullptr;
    int index = 0;
    FcLangSet* covers = nullptr;
    // FcFontMatch returns the closest font even when it lacks the language asked for, so coverage
    // is tested on the result.
    bool chinese = FcPatternGetLangSet(match, FC_LANG, 0, &covers) == FcResultMatch &&
                   FcLangSetHasLang(covers, reinterpret_cast<const FcChar8*>("zh-cn")) != FcLangDifferentLang;
    if (chinese && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      // The strings belong to the match pattern, so they are copied before it is destroyed.
      out.path = reinterpret_cast<const char*>(file);
      if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
      if (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch)
        out.family = reinterpret_cast<const char*>(fam);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return out;
}
#endif

}  // namespace

FontFile FindUiFont(const std::string& request) {
  // The ".ttc:" test catches "x.ttc:2", which has no slash and no longer ends in ".ttc". A family
  // name with a slash in it would also be taken as a path.
  bool looksLikePath = request.find('/') != std::string::npos || request.ends_with(".ttf") ||
                       request.ends_with(".otf") || request.ends_with(".ttc") ||
                       request.find(".ttc:") != std::string::npos;
  if (!request.empty() && looksLikePath) {
    FontFile f = FromPath(request);
    if (f.found()) return f;
    log::Warn("font file '{}' not found; using the default UI font", request);
  }
#if defined(RUINCITY_HAVE_FONTCONFIG)
  if (!request.empty() && !looksLikePath) {
    FontFile f = Match(request);
    if (f.found()) {
      if (f.family != request) log::Info("font '{}' matched as '{}'", request, f.family);
      return f;
    }
    log::Warn("no font '{}' with Chinese glyphs; using the default UI font", request);
  }
  FontFile f = Match(kDefaultFamily);
  // With no family in the pattern, language and the configured defaults decide.
  if (!f.found()) f = Match("");
  return f;
#else
  return {};
#endif
}

}  // namespace engine::sdl

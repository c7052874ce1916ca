/*
 * Resolves the game's folders once at construction and passes clipboard, link, screen saver and
 * quit requests to SDL. An explicit path or culture wins; otherwise static helpers search the
 * system and end in a fixed fallback, or in an empty string for the log folder. Failed SDL calls
 * for the pref path, clipboard and links are logged with SDL's error text. Quitting both sets a
 * flag and queues an event.
 */
#include "engine/sdl/SdlPlatform.h"

#include "engine/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace engine::sdl {
namespace fs = std::filesystem;

SdlPlatform::SdlPlatform(PlatformPaths paths) {
  // SDL's pref path ends in a separator, which the loop below strips; a lone "/" stays as the
  // root.
  persistent_ = paths.userDir.empty() ? DefaultUserDir() : paths.userDir;
  while (persistent_.size() > 1 && persistent_.back() == '/') persistent_.pop_back();
  streaming_ = FindDataDir(paths.dataDir);
  culture_ = paths.culture;
}

std::string SdlPlatform::DefaultUserDir() {
  if (char* pref = SDL_GetPrefPath("", kAppFolder)) {
    std::string path = pref;
    SDL_free(pref);
    return path;
  }
  log::Warn("no per-user data folder ({}); using ./user", SDL_GetError());
  return "user";
}

std::string SdlPlatform::FindDataDir(const std::string& dataDirOverride) {
  // An override is returned unchecked, while the candidates below must exist as directories.
  if (!dataDirOverride.empty()) return dataDirOverride;
  std::error_code ec;
  if (char* base = SDL_GetBasePath()) {
    fs::path exe(base);
    SDL_free(base);
    // The built streaming assets: beside the binary, one folder up (build/<preset>/assets for
    // build/<preset>/app/ruincity), or where `cmake --install` puts them.
    for (fs::path p : {exe / "assets", exe / ".." / "assets", exe / ".." / "share" / kAppFolder / "assets"})
      if (fs::is_directory(p, ec)) return fs::weakly_canonical(p, ec).string();
  }
  // Relative to the working directory, and not checked for existence.
  return "assets";
}

std::string SdlPlatform::LogFolder(const std::string& userDirOverride) {
  if (!userDirOverride.empty()) return userDirOverride;
#if defined(__ANDROID__)
  if (char* pref = SDL_GetPrefPath("", kAppFolder)) {
    std::string p = std::string(pref) + "logs";
    SDL_free(pref);
    return p;
  }
  return {};
#else
  // A relative XDG_STATE_HOME is ignored, and HOME is tried next.
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/')
    return (fs::path(state) / kAppFolder).string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".local" / "state" / kAppFolder).string();
  return {};
#endif
}

void SdlPlatform::SetClipboard(std::string_view text) {
  std::string s(text);
  if (SDL_SetClipboardText(s.c_str()) != 0) log::Warn("clipboard: {}", SDL_GetError());
}

bool SdlPlatform::IsOpenableUrl(std::string_view url) {
  std::string lower(url.substr(0, std::min<size_t>(url.size(), 8)));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  bool scheme = lower.starts_with("https://") || lower.starts_with("http://") || lower.starts_with("mailto:");
  if (!scheme) return false;
  // Control characters are refused, including an embedded NUL, which would cut the link short when
  // OpenURL passes it on as a C string.
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

bool SdlPlatform::OpenURL(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    log::Warn("refused to open '{}': only http, https and mailto links are opened", url);
    return false;
  }
  std::string s(url);
  if (SDL_OpenURL(s.c_str()) != 0) {
    log::Warn("cannot open '{}': {}", s, SDL_GetError());
    return false;
  }
  return true;
}

std::string SdlPlatform::CultureName(std::string_view language, std::string_view country) {
  auto clean = [](std::string_view v, bool upper) {
    std::string out;
    for (unsigned char c : v) {
      // Letters count up to the first other character, so "en_US" gives "en" and a numeric region
      // such as "419" gives an empty one.
      if (!std::isalpha(c)) break;
      out.push_back(char(upper ? std::toupper(c) : std::tolower(c)));
    }
    return out;
  };
  std::string lang = clean(language, false), region = clean(country, true);
  if (lang.size() < 2 || lang.size() > 3 || lang == "c") return "en-US";
  // Without a two-letter region, "zh" and "en" get a default and other languages stand alone: "de"
  // with no country stays "de".
  if (region.size() != 2) {
    if (lang == "zh")
      region = "CN";
    else if (lang == "en")
      region = "US";
    else
      return lang;
  }
  return lang + "-" + region;
}

std::string SdlPlatform::SystemCultureName() { return culture_.empty() ? SystemCulture() : culture_; }

std::string SdlPlatform::SystemCulture() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string name = "en-US";
  // The first entry is the user's most preferred locale; the country may be null.
  if (locales && locales[0].language)
    name = CultureName(locales[0].language, locales[0].country ? locales[0].country : "");
  SDL_free(locales);
  return name;
}

void SdlPlatform::SetKeepAwake(bool keepAwake) {
  keepAwake_ = keepAwake;
  if (keepAwake)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void SdlPlatform::Quit() {
  quit_ = true;
  // The queued event lets the event loop see the request as it would a closed window.
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

}  // namespace engine::sdl

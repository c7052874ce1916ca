// The manifest checker: the lines of "theVersion.txt" into checked entries and problems.
//
// Input: a selector byte, then the text. Selector bit 0 set: each line is enciphered first, so
// that mutations reach the path and hash checks; clear: the text as it stands.
#include "app/game/ManifestCheck.h"
#include "core/Crypto.h"
#include "core/CryptoSettings.h"
#include "engine/FileRead.h"
#include "engine/Log.h"
#include "fuzz/FuzzTarget.h"

#include <set>
#include <string>

namespace {

const core::CryptoSettings& Settings() {
  static const core::CryptoSettings settings = [] {
    engine::log::SetLevel(engine::log::Level::Off);
    auto text = engine::ReadWholeFile(std::string(RUINCITY_SOURCE_DIR) + "/content/settings/crypto.json");
    auto parsed = text ? core::CryptoSettings::Parse(*text) : std::nullopt;
    if (!parsed) fuzz::Broken("the shipped crypto settings cannot be read");
    return *parsed;
  }();
  return settings;
}

bool UnderAllowedFolder(const std::string& path) {
  for (std::string_view folder : game::kManifestFolders)
    if (path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/' &&
        path.find('/', folder.size() + 1) == std::string::npos)
      return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const core::CryptoSettings& settings = Settings();
  std::string text(fuzz::Text(data + 1, size - 1));
  if (data[0] & 1) {
    std::string enciphered;
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      auto line = core::crypto::EncryptDesBase64(std::string_view(text).substr(start, end - start), settings);
      if (!line) return 0;
      enciphered += *line + "\n";
      start = end + 1;
    }
    text = std::move(enciphered);
  }
  game::Manifest manifest = game::ParseManifest(text, settings);
  std::set<int> lines;
  for (const game::ManifestEntry& e : manifest.entries) {
    // What the copy will write: only plain files below res/, never a name of the game's own.
    if (!game::CheckManifestPath(e.path).empty()) fuzz::Broken("an entry's path fails its own check");
    if (!UnderAllowedFolder(e.path)) fuzz::Broken("an entry lies outside res/");
    if (e.path.find("/.") != std::string::npos) fuzz::Broken("an entry takes a dot name");
    if (e.hash.find(':') != std::string::npos) fuzz::Broken("a hash holds the separator");
    if (!lines.insert(e.line).second) fuzz::Broken("two entries from one line");
  }
  for (const game::ManifestProblem& p : manifest.problems) {
    if (p.message.empty() || p.line < 1) fuzz::Broken("a problem without line or message");
    if (!lines.insert(p.line).second) fuzz::Broken("a line both an entry and a problem");
  }
  return 0;
}

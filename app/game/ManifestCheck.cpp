/*
 * Turns the enciphered manifest text into entries that may be checked and copied, plus a list of
 * problems with their line numbers. A bad line does not stop the parse, so one pass reports them
 * all, and an entry is kept only after its path passes CheckManifestPath.
 */
#include "app/game/ManifestCheck.h"

#include "core/Crypto.h"
#include "engine/Storage.h"

#include <fmt/format.h>

namespace game {

std::string ManifestProblem::ToString() const { return fmt::format("theVersion.txt line {}: {}", line, message); }

std::string CheckManifestPath(std::string_view path) {
  if (std::string why = engine::CheckRelativePath(path); !why.empty()) return why;
  const size_t slash = path.rfind('/');
  // The whole parent folder is compared, so "res/Maps/a.txt" passes while "res/Maps/sub/a.txt" is
  // refused, its folder being "res/Maps/sub".
  const std::string_view folder = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
  bool allowed = false;
  for (std::string_view place : kManifestFolders) allowed = allowed || folder == place;
  if (!allowed) return fmt::format("\"{}\" is not in res/DataTable, res/Maps or res/Mods", path);
  // No allowed folder is empty, so a slash was found and slash is not npos here.
  if (path[slash + 1] == '.')
    return fmt::format("\"{}\" takes a name of the game's own files (it starts with '.')", path);
  return {};
}

Manifest ParseManifest(std::string_view text, const core::CryptoSettings& settings) {
  Manifest out;
  int lineNo = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Blank lines still count in lineNo, which keeps reported numbers equal to those in the file.
    if (line.find_first_not_of(" \t") == std::string_view::npos) {
      if (end == text.size()) break;
      continue;
    }
    auto plain = core::crypto::TryDecryptDesBase64(line, settings);
    if (!plain) {
      out.problems.push_back({lineNo, "the line does not decipher"});
    } else {
      std::string_view p = *plain;
      const size_t c1 = p.find(':');
      if (c1 == std::string_view::npos) {
        out.problems.push_back({lineNo, "the line has no ':' between path and hash"});
      } else {
        const size_t c2 = p.find(':', c1 + 1);
        // With "res/Maps/a.txt:AB12:9", c1 is 14 and c2 is 19, so the hash is the 19 - 14 - 1 = 4
        // characters "AB12". Without a second ':' the hash runs to the end of the line.
        ManifestEntry e{
            lineNo, std::string(p.substr(0, c1)),
            std::string(p.substr(c1 + 1, c2 == std::string_view::npos ? std::string_view::npos : c2 - c1 - 1))};
        if (std::string why = CheckManifestPath(e.path); !why.empty())
          out.problems.push_back({lineNo, "bad path: " + why});
        else
          out.entries.push_back(std::move(e));
      }
    }
    if (end == text.size()) break;
  }
  return out;
}

}  // namespace game

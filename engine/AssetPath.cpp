/*
 * Checks a path segment by segment and rebuilds it from the segments it keeps, or returns nothing.
 * "a//./b/" becomes "a/b", while "a/../b" is refused, not resolved.
 */
#include "engine/AssetPath.h"

namespace engine {

std::optional<std::string> NormalizeAssetPath(std::string_view path) {
  if (path.empty()) return std::nullopt;
  if (path.front() == '/' || path.front() == '~') return std::nullopt;
  std::string out;
  out.reserve(path.size());
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    std::string_view seg = path.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
    for (char ch : seg) {
      // Compared as unsigned, so UTF-8 bytes above 0x7F do not turn negative and count as control
      // characters.
      unsigned char u = static_cast<unsigned char>(ch);
      if (u < 0x20 || ch == '\\' || ch == ':' || u == 0x7F) return std::nullopt;
    }
    if (seg == "..") return std::nullopt;
    if (!seg.empty() && seg != ".") {
      if (!out.empty()) out += '/';
      out += seg;
    }
    if (slash == std::string_view::npos) break;
    pos = slash + 1;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace engine

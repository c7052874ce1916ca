#pragma once
// Reading the version manifest "theVersion.txt": each line is Base64 of DES ciphertext of
// "<relative path>:<MD5 in upper-case hex>". Parts after the second ':' are ignored.
//
// A line that is blank is skipped. A line that does not decipher, has no ':' or names a path
// outside the allowed places is a problem: its file cannot be checked, so start-up must not go
// on as if it had been. Listed files are copied into the user folder, so they may lie only below
// res/ (in the folders of kManifestFolders) and never take a name the game writes itself (the
// temporaries and lock it makes start with '.'; its own files lie outside res/).
#include "core/CryptoSettings.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct ManifestEntry {
  int line = 0;  // 1-based
  std::string path;
  std::string hash;
};

struct ManifestProblem {
  int line = 0;
  std::string message;
  std::string ToString() const;
};

struct Manifest {
  std::vector<ManifestEntry> entries;
  std::vector<ManifestProblem> problems;
};

// The folders below the persistent data folder that listed files may lie in.
inline constexpr std::string_view kManifestFolders[] = {"res/DataTable", "res/Maps", "res/Mods"};

Manifest ParseManifest(std::string_view text, const core::CryptoSettings& settings);

// Empty when the path is a plain relative path directly in one of kManifestFolders; otherwise
// why not.
std::string CheckManifestPath(std::string_view path);

}  // namespace game

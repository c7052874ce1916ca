#pragma once
// The content build: turns the readable content/ folder into the streaming-assets folder the
// game starts from.
//
//   content/tables/<file name>.json      one table, a JSON array of rows, or
//   content/tables/<file name>/*.json    several arrays, joined in file-name order
//   content/settings/                    copied as it is to <out>/settings/
//   content/art/                         not copied: the sources of the generated pictures
//   content/<anything else>/             copied as it is (Graphs/, UIPanel/, ...)
//   <extra>/<anything>                   generated assets (e.g. Audio/), copied as they are
//
// Output:
//   <out>/res/DataTable/<file name>.json Base64 of DES-CBC-PKCS7 of the table's JSON
//   <out>/theVersion.txt                 one enciphered "res/DataTable/<file name>.json:<MD5>"
//                                        line per table file, in load order
#include <string>
#include <vector>

#include "core/CryptoSettings.h"

namespace contentbuild {

struct BuildOptions {
  std::string content;  // the content folder
  std::string out;      // the streaming-assets folder; replaced as a whole
  core::CryptoSettings settings;
  std::vector<std::string> extra;  // folders of generated assets, copied after content
};

struct BuildResult {
  std::vector<std::string> errors;   // each names the file at fault; nothing is written then
  std::vector<std::string> missing;  // file names of the tables without content
  std::vector<std::string> tables;   // file names written, in load order
  bool Ok() const { return errors.empty(); }
};

BuildResult Build(const BuildOptions& options);

// The JSON array text of one table: the file itself, or the arrays of a folder's *.json
// files joined in file-name order. Adds an error naming the file when one is not a JSON
// array.
std::string TableJson(const std::string& path, std::vector<std::string>& errors);

}  // namespace contentbuild

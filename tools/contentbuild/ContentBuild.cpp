/*
 * Gathers the table sources into JSON texts, enciphers them with a manifest of their MD5 values,
 * and copies the remaining content and the extra folders beside them. Build works in two stages:
 * it first reads and checks all tables, using TableJson, and only when no error was found does it
 * clear the output folder and write. Errors are collected in one list through both stages, so one
 * run can report several. The manifest is made in the same pass as the table files because each
 * line holds the MD5 of the file just written.
 */
#include "ContentBuild.h"

#include <simdjson.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "config/Tables.h"
#include "core/Crypto.h"
#include "engine/FileRead.h"

namespace contentbuild {

namespace fs = std::filesystem;

namespace {

bool WriteFile(const fs::path& path, const std::string& data) {
  // The error code is not looked at, because a folder that could not be made shows up as a failed
  // open below.
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << data;
  // Closing flushes the last buffered bytes and marks the stream as failed if that does not work,
  // so the state is tested only afterwards.
  out.close();
  return static_cast<bool>(out);
}

// The text between the outer brackets of a JSON array text, without surrounding space.
std::string Inner(const std::string& text) {
  // Expects a text that ReadArray has accepted, so both brackets are there. The last "]" is the
  // outer one even when rows hold arrays: "[ [1], [2] ]" gives "[1], [2]".
  std::size_t open = text.find('[');
  std::size_t close = text.rfind(']');
  std::string inner = text.substr(open + 1, close - open - 1);
  std::size_t first = inner.find_first_not_of(" \t\r\n");
  // An array without rows gives an empty string, which TableJson uses to leave out the part and
  // its comma.
  if (first == std::string::npos) return {};
  std::size_t last = inner.find_last_not_of(" \t\r\n");
  return inner.substr(first, last - first + 1);
}

// Reads one JSON array file; adds an error naming it when it is not one.
std::optional<std::string> ReadArray(const fs::path& path, simdjson::dom::parser& parser,
                                     std::vector<std::string>& errors) {
  auto text = engine::ReadWholeFile(path);
  if (!text) {
    errors.push_back(path.generic_string() + ": cannot be read");
    return std::nullopt;
  }
  // The mark is removed from the returned text too, so a table kept in one file is enciphered
  // without it.
  if (text->rfind("\xEF\xBB\xBF", 0) == 0) text->erase(0, 3);  // a byte-order mark
  // The parsed tree serves only to check the text. It belongs to the parser, which TableJson
  // reuses for the next file, so the text is returned and not the tree.
  simdjson::dom::element root;
  if (auto error = parser.parse(*text).get(root)) {
    errors.push_back(path.generic_string() + ": not valid JSON: " + simdjson::error_message(error));
    return std::nullopt;
  }
  if (!root.is_array()) {
    errors.push_back(path.generic_string() + ": the root is not an array");
    return std::nullopt;
  }
  return text;
}

void CopyTree(const fs::path& from, const fs::path& to, std::vector<std::string>& errors) {
  std::error_code ec;
  fs::create_directories(to.parent_path(), ec);
  // Folders that exist already are merged and files of the same name replaced, so the source
  // copied last wins. The call sets the error code afresh, whatever the line above left in it.
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  if (ec) errors.push_back(from.generic_string() + ": cannot be copied: " + ec.message());
}

}  // namespace

std::string TableJson(const std::string& path, std::vector<std::string>& errors) {
  simdjson::dom::parser parser;
  // A file that cannot be used gives an empty array along with its error; Build stops on the error
  // before it writes anything.
  if (!fs::is_directory(path)) return ReadArray(path, parser, errors).value_or("[]");
  std::vector<fs::path> parts;
  for (const auto& entry : fs::directory_iterator(path)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") parts.push_back(entry.path());
  }
  // A directory is listed in no fixed order, so sorting keeps the joined text the same from run to
  // run. Names compare as text, which puts "10.json" before "2.json".
  std::sort(parts.begin(), parts.end(), [](const fs::path& a, const fs::path& b) {
    return a.filename().generic_string() < b.filename().generic_string();
  });
  std::string joined;
  for (const fs::path& part : parts) {
    auto text = ReadArray(part, parser, errors);
    // A bad part is passed over so that the errors of later parts are found in the same run.
    if (!text) continue;
    std::string inner = Inner(*text);
    if (inner.empty()) continue;
    // Parts holding [1,2], [] and [3] become "[", "1,2,", "3" and "]" on four lines. The comma
    // depends on what has been joined so far, so an empty part leaves no stray one.
    joined += joined.empty() ? "\n" : ",\n";
    joined += inner;
  }
  return "[" + joined + "\n]\n";
}

BuildResult Build(const BuildOptions& options) {
  BuildResult result;
  const fs::path content = fs::absolute(options.content).lexically_normal();
  const fs::path out = fs::absolute(options.out).lexically_normal();
  if (!fs::is_directory(content)) {
    result.errors.push_back(content.generic_string() + ": the content folder does not exist");
    return result;
  }
  // The output folder is replaced as a whole: it must neither hold the content nor lie in it.
  auto within = [](const fs::path& inner, const fs::path& outer) {
    // Whole path elements are compared, not characters, so /a/content2 does not count as lying in
    // /a/content.
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
  };
  if (within(content, out) || within(out, content) || out == out.root_path()) {
    result.errors.push_back(out.generic_string() + ": the output folder must lie outside the content folder");
    return result;
  }

  // Tables: one file or one folder per known file name.
  std::map<std::string, std::string> json;  // file name -> JSON text
  const fs::path tablesDir = content / "tables";
  std::set<std::string> known;
  for (const cfg::TableInfo& info : cfg::Tables::Infos()) known.insert(info.fileName);
  if (fs::is_directory(tablesDir)) {
    for (const auto& entry : fs::directory_iterator(tablesDir)) {
      const std::string name = entry.path().filename().generic_string();
      // A folder is known by its full name and a file by its name without the extension, so both
      // forms lead to the same table key.
      std::string table = entry.is_directory() ? name : entry.path().stem().generic_string();
      if (!entry.is_directory() && entry.path().extension() != ".json") {
        result.errors.push_back(entry.path().generic_string() + ": not a table file (expected <file name>.json)");
        continue;
      }
      if (known.count(table) == 0) {
        result.errors.push_back(entry.path().generic_string() + ": no table has the file name \"" + table + "\"");
        continue;
      }
      if (json.count(table) != 0) {
        result.errors.push_back(entry.path().generic_string() + ": table \"" + table +
                                "\" is given both as a file and as a folder");
        continue;
      }
      json[table] = TableJson(entry.path().string(), result.errors);
    }
  }
  // Errors found so far leave the existing output folder untouched, since it is removed only after
  // this point.
  if (!result.Ok()) return result;

  // Replace the output folder.
  std::error_code ec;
  fs::remove_all(out, ec);
  if (ec) {
    result.errors.push_back(out.generic_string() + ": cannot be cleared: " + ec.message());
    return result;
  }
  fs::create_directories(out / "res" / "DataTable", ec);

  std::string manifest;
  // The loop follows Infos() and not the map, which is sorted by name, because this order becomes
  // the order of the manifest lines.
  for (const cfg::TableInfo& info : cfg::Tables::Infos()) {
    auto it = json.find(info.fileName);
    if (it == json.end()) {
      result.missing.push_back(info.fileName);
      continue;
    }
    auto enciphered = core::crypto::EncryptDesBase64(it->second, options.settings);
    const std::string relative = std::string("res/DataTable/") + info.fileName + ".json";
    if (!enciphered || !WriteFile(out / relative, *enciphered)) {
      result.errors.push_back(relative + ": cannot be enciphered or written");
      continue;
    }
    // The MD5 is that of the enciphered text as written to disk, not of the readable JSON. Each
    // line is enciphered on its own, so a reader can decipher them one at a time.
    auto line = core::crypto::EncryptDesBase64(relative + ":" + core::crypto::Md5Hex(*enciphered), options.settings);
    if (!line) {
      result.errors.push_back(relative + ": the manifest line cannot be enciphered");
      continue;
    }
    // Newlines stand only between lines, so the manifest does not end with one.
    if (!manifest.empty()) manifest += "\n";
    manifest += *line;
    result.tables.push_back(info.fileName);
  }
  if (!WriteFile(out / "theVersion.txt", manifest)) result.errors.push_back("theVersion.txt: cannot be written");

  // Everything else as it is.
  for (const auto& entry : fs::directory_iterator(content)) {
    const std::string name = entry.path().filename().generic_string();
    // art/ holds the sources of the generated pictures, which come in through an extra folder.
    if (name == "tables" || name == "art" || name.empty() || name[0] == '.') continue;
    CopyTree(entry.path(), out / name, result.errors);
  }
  for (const std::string& extra : options.extra) {
    if (!fs::is_directory(extra, ec)) {
      result.errors.push_back(extra + ": the generated-assets folder does not exist");
      continue;
    }
    for (const auto& entry : fs::directory_iterator(extra)) {
      const std::string name = entry.path().filename().generic_string();
      if (name.empty() || name[0] == '.') continue;  // a generator's own marker files
      CopyTree(entry.path(), out / name, result.errors);
    }
  }
  return result;
}

}  // namespace contentbuild

/*
 * Turns sealed save bytes into readable JSON and back, and stores the result on disk. Show and
 * Build run opposite ways through SaveCipher and the JSON codec, and both turn exceptions into the
 * error text of the Outcome, leaving ok unset.
 */
#include "tools/saveinspect/SaveInspect.h"

#include <filesystem>

#include "engine/Storage.h"
#include "state/save/ArchiveFiles.h"
#include "state/save/SaveCipher.h"
#include "state/save/SaveCodec.h"

namespace saveinspect {

Outcome Show(const std::string& fileBytes, const state::SaveKeys& keys, bool raw) {
  Outcome out;
  try {
    state::SaveCipher cipher(keys);
    std::string payload = cipher.Open(fileBytes);
    // The raw form skips the codec, so a payload that opens but does not parse can still be shown.
    if (raw) {
      out.text = std::move(payload);
    } else {
      out.text = state::WriteGameInfoJson(*state::ReadGameInfoJson(payload), true);
    }
    out.ok = true;
  } catch (const std::exception& e) {
    out.error = e.what();
  }
  return out;
}

Outcome Build(const std::string& json, const state::SaveKeys& keys) {
  Outcome out;
  try {
    auto info = state::ReadGameInfoJson(json);
    state::SaveCipher cipher(keys);
    out.text = cipher.Seal(state::WriteGameInfoJson(*info));
    out.ok = true;
  } catch (const std::exception& e) {
    out.error = e.what();
  }
  return out;
}

Outcome WriteSaveFile(const std::string& path, const std::string& bytes) {
  namespace fs = std::filesystem;
  Outcome out;
  // Made absolute so that a bare file name also has a parent folder to give to Storage.
  fs::path target = fs::absolute(path);
  std::error_code ec;
  fs::path folder = target.parent_path();
  fs::create_directories(folder, ec);
  engine::Storage storage(folder, folder);
  state::ArchiveFiles files(storage);
  const std::string name = target.filename().string();
  auto written = files.ReplaceKeepingBackup(name, bytes, name + ".bak");
  if (!written) {
    out.error = written.error;
    return out;
  }
  out.ok = true;
  return out;
}

}  // namespace saveinspect

/*
 * Keeps preferences as one JSON object in memory, loaded by the constructor and written back as a
 * whole by Save. Getters fall back to the caller's default when a key is absent or holds another
 * type. Setters check text and numbers before storing them, so that the object can be serialised
 * later. Load also decides whether saving is allowed: a file that could not be read, or was
 * damaged and could not be moved aside, is protected from being overwritten.
 */
#include "engine/Prefs.h"

#include "engine/Log.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

std::atomic<Prefs*> g_currentPrefs{nullptr};

// Uses the JSON library's own check: dump() throws on a string that is not valid UTF-8, so
// whatever passes here can also be written by Save.
bool ValidUtf8(std::string_view text) {
  try {
    (void)nlohmann::json(std::string(text)).dump();
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

}  // namespace

Prefs::Prefs(Storage& storage, std::string fileName)
    : storage_(storage),
      file_(std::move(fileName)),
      values_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {
  Load();
}

Prefs::~Prefs() = default;

void Prefs::SetCurrent(Prefs* prefs) { g_currentPrefs.store(prefs); }
Prefs* Prefs::Current() { return g_currentPrefs.load(); }

void Prefs::Load() {
  *values_ = nlohmann::json::object();
  // State from an earlier load is cleared first, so an old failure does not go on blocking Save.
  changed_ = false;
  damaged_ = false;
  damagedCopy_.clear();
  unreadable_.clear();
  const FileProbe probe = storage_.Probe(file_);
  // A missing file is the normal first run: the keys are empty and Save may create it.
  if (probe.state == FileState::Missing) return;
  std::string error;
  std::optional<std::string> text;
  if (probe.state == FileState::File)
    text = storage_.ReadFile(file_, &error);
  else
    error = probe.state == FileState::Folder ? "\"" + file_ + "\" is a folder" : probe.error;
  if (!text) {
    // Save refuses to write while this holds text.
    unreadable_ = error;
    log::Error(
        "preferences file \"{}\" cannot be read ({}); it is left as it is and not saved over, the keys start empty",
        file_, error);
    return;
  }
  std::string why;
  try {
    auto parsed = nlohmann::json::parse(*text);
    // Valid JSON such as an array or a number is treated as damaged too, since keys can only be
    // looked up in an object.
    if (parsed.is_object()) {
      *values_ = std::move(parsed);
      return;
    }
    why = "the top level is not an object";
  } catch (const nlohmann::json::exception& e) {
    why = e.what();
  }
  damaged_ = true;
  // Once the damaged file is moved aside, `unreadable_` stays empty and a later Save can write a
  // new file under the original name.
  auto moved = storage_.MoveAside(file_, ".bad", &damagedCopy_);
  if (moved) {
    log::Error("preferences file \"{}\" is damaged ({}); it is kept as \"{}\" and the keys start empty", file_, why,
               damagedCopy_);
  } else {
    // Not moved: it stays where it is, and is not saved over either.
    unreadable_ = moved.error;
    log::Error(
        "preferences file \"{}\" is damaged ({}) and cannot be moved aside ({}); it is left as it is and not "
        "saved over, the keys start empty",
        file_, why, moved.error);
  }
}

bool Prefs::HasKey(std::string_view key) const { return values_->contains(key); }

int Prefs::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_->find(key);
  if (it == values_->end() || !it->is_number_integer()) return defaultValue;
  // The parser stores non-negative integers as unsigned, while SetInt stores signed ones, so both
  // forms are handled. Reading 3000000000 gives the default, because it is above the int maximum
  // of 2147483647.
  if (it->is_number_unsigned()) {
    auto v = it->get<uint64_t>();
    return v <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(v) : defaultValue;
  }
  auto v = it->get<int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return defaultValue;
  return static_cast<int>(v);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_->find(key);
  // An integer does not count as a float: a value stored with SetInt, or written as 1 instead of
  // 1.0 in the file, gives the default.
  if (it == values_->end() || !it->is_number_float()) return defaultValue;
  return static_cast<float>(it->get<double>());
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_->find(key);
  if (it == values_->end() || !it->is_string()) return std::string(defaultValue);
  return it->get<std::string>();
}

bool Prefs::Settable(std::string_view key, const char* what) {
  if (ValidUtf8(key)) return true;
  log::Error("preferences: refused to store {} under a key that is not UTF-8", what);
  return false;
}

void Prefs::Put(std::string_view key, const nlohmann::json& value) {
  (*values_)[std::string(key)] = value;
  // Set even when the new value equals the old one.
  changed_ = true;
}

void Prefs::SetInt(std::string_view key, int value) {
  if (Settable(key, "an int")) Put(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
  if (!Settable(key, "a float")) return;
  // JSON has no form for NaN or infinity; the library would write null, and the value would be
  // lost on the next load.
  if (!std::isfinite(value)) {
    log::Error("preferences: refused to store {} under \"{}\"", value, key);
    return;
  }
  // Widening to double is exact, so GetFloat's cast back returns the same float.
  Put(key, static_cast<double>(value));
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  if (!Settable(key, "a string")) return;
  if (!ValidUtf8(value)) {
    log::Error("preferences: refused to store text that is not UTF-8 under \"{}\"", key);
    return;
  }
  Put(key, std::string(value));
}

void Prefs::DeleteKey(std::string_view key) {
  auto it = values_->find(key);
  // Removing an absent key changes nothing, so it does not cause a write in SaveIfChanged.
  if (it == values_->end()) return;
  values_->erase(it);
  changed_ = true;
}

void Prefs::DeleteAll() {
  if (values_->empty()) return;
  *values_ = nlohmann::json::object();
  changed_ = true;
}

StorageResult Prefs::Save() {
  if (!unreadable_.empty()) {
    auto refused = StorageResult::Fail(
        fmt::format("\"{}\" is not saved over: it could not be read at start ({})", file_, unreadable_));
    log::Error("preferences not saved: {}", refused.error);
    return refused;
  }
  auto result = storage_.WriteFileAtomic(file_, values_->dump(2));
  if (result) {
    // Cleared only on success; after a failed write the flag stays set and SaveIfChanged tries
    // again.
    changed_ = false;
    damaged_ = false;
  } else {
    log::Error("preferences not saved: {}", result.error);
  }
  return result;
}

StorageResult Prefs::SaveIfChanged() { return changed_ ? Save() : StorageResult::Ok(); }

}  // namespace engine

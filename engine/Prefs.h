#pragma once
// Stored preference keys: small typed values (volumes, flags, counters) kept in one JSON file in
// the persistent data folder.
//
// Changes live in memory until Save(), which replaces the file atomically. A key holds one type:
// reading it as another type gives the default. A damaged file (read, but not a JSON object) is
// logged, moved aside as "<file>.bad.<UTC time>" (every damaged copy under a name of its own) and
// read as empty. A file that cannot be read (permissions, an I/O error, a folder in its place) is
// left untouched and never saved over: the keys start empty and Save() refuses.
// Main thread only.
#include "engine/Storage.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>

#include <string>
#include <string_view>

namespace engine {

class Prefs {
 public:
  static constexpr const char* kDefaultFile = "prefs.json";

  // Reads `fileName` (relative to the persistent folder) when it exists.
  explicit Prefs(Storage& storage, std::string fileName = kDefaultFile);
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // The process-wide preferences, set at start-up next to Storage::SetCurrent.
  static void SetCurrent(Prefs* prefs);
  static Prefs* Current();

  bool HasKey(std::string_view key) const;
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  // A value that cannot be stored (NaN or infinity, text that is not UTF-8) is refused and logged.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every key to the file (atomic replace).
  StorageResult Save();
  // Saves only when something changed since the last load or save (at quit, when paused).
  StorageResult SaveIfChanged();
  bool Changed() const { return changed_; }
  // True when the file was damaged at load; DamagedCopy() is where it was moved.
  bool LoadedDamaged() const { return damaged_; }
  const std::string& DamagedCopy() const { return damagedCopy_; }
  // True when the file was there but could not be read: it is never saved over.
  bool LoadedUnreadable() const { return !unreadable_.empty(); }
  const std::string& File() const { return file_; }

 private:
  void Load();
  bool Settable(std::string_view key, const char* what);
  void Put(std::string_view key, const nlohmann::json& value);

  Storage& storage_;
  std::string file_;
  std::unique_ptr<nlohmann::json> values_;  // an object
  bool changed_ = false;
  bool damaged_ = false;
  std::string damagedCopy_;
  std::string unreadable_;  // why the file could not be read
};

}  // namespace engine

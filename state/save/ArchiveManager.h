#pragma once
// Reads, writes and deletes the one save file "Archives/archive_0/GameInfo.sav" below the
// persistent data folder.
//
// A save is written whole: the account is serialised to memory, sealed (SaveCipher) and
// put in place by a durable replace that keeps the previous file as "GameInfo.sav.bak".
// "保存成功" is logged only once the new file is in place; a failed save is logged as "保存失败"
// and told to the player once (until a save succeeds again); the next save point tries again.
//
// Loading tells three cases apart:
//   - a file that was read and found damaged (cut short, changed, not a save, a payload that does
//     not read) is moved aside as "GameInfo.sav.bad.<time>", and the backup is tried before a new
//     account is made;
//   - a file that cannot be read (permissions, an I/O error, a folder in its place, a link out of
//     the user folder) or that a newer build or other settings made stops the load: nothing is
//     moved or written, and Save refuses to write over it;
//   - no file: a new player.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CommonInstance.h"
#include "engine/Prefs.h"
#include "engine/Storage.h"
#include "state/records/GameInfo.h"
#include "state/save/ArchiveFiles.h"
#include "state/save/SaveCipher.h"

namespace state {

struct ArchiveSettings {
  std::string saveKey;   // the save key setting (32 bytes): saves are sealed under a key derived from it
  std::string password;  // the save password setting: opens saves written by earlier builds
  uint32_t kdfIterations = SaveCipher::kOldIterations;
  std::string versionText;              // the application's version text
  std::function<int64_t()> serverTime;  // last server time, 0 when none yet

  // The shipped settings: the save key setting; the password is the data password setting
  // (earlier builds sealed saves under it); the version text is this build's.
  static ArchiveSettings FromShippedSettings(std::function<int64_t()> serverTime);
};

enum class LoadSource { None, Main, Backup };

// Why a load stopped: the file is left exactly as it is.
struct LoadStop {
  enum class Kind {
    Unreadable,  // it cannot be read, or cannot be reached inside the user folder
    Foreign,     // a newer build or other settings made it
  };
  Kind kind = Kind::Unreadable;
  std::string file;    // relative to the persistent folder
  std::string reason;  // what went wrong
  std::string ToString() const;
};

struct LoadResult {
  Ptr<GameInfo> info;  // null when no readable save exists
  LoadSource source = LoadSource::None;
  std::vector<std::string> movedAside;  // damaged files moved aside during the load (relative paths)
  std::optional<LoadStop> stop;         // set when the load stopped; then info is null
};

class ArchiveManager : public core::CommonInstance<ArchiveManager> {
 public:
  static constexpr int kSlot = 0;

  ArchiveManager() = default;

  // Only marks the manager ready.
  void Init() override { CommonInstance::Init(); }

  // Wires the manager to the platform and the settings; start-up calls it before
  // RoleManager.Init, tests call it on their own instances.
  void Configure(engine::Storage& storage, engine::Prefs* prefs, ArchiveSettings settings);
  bool configured() const { return storage_ != nullptr; }

  // "Archives/archive_<slot>/GameInfo.sav" (relative to the persistent data folder).
  static std::string SavePath(int slot = kSlot);
  static std::string BackupPath(int slot = kSlot) { return SavePath(slot) + ".bak"; }

  bool SaveExists() const;
  // The stored account: the save file, else its backup; damaged files are moved aside. A good
  // save whose backup is damaged has the backup moved aside with a warning.
  LoadResult Load();
  // What the last Load gave (the damaged-save notice on entry reads it).
  const LoadResult& LastLoad() const { return lastLoad_; }
  // Saves RoleManager's current account.
  bool Save();
  // Stamps the version text and the server time into `info`, then writes it. Returns false
  // (and logs why) when the file could not be written; the old file is then untouched. The
  // first failure after a success is told to the player. After a load that stopped nothing is
  // written.
  bool Save(GameInfo& info);
  // How many save failures were told to the player.
  int FailuresTold() const { return failuresTold_; }
  // Deletes every stored preference key, then moves the save file and its backup aside
  // ("GameInfo.sav.old.<time>") so a player's history can still be recovered by hand.
  void Delete();

  // Opens a whole save file as it lies on disk, without touching any file (the inspector).
  Ptr<GameInfo> ReadFileContent(const std::string& bytes);
  // The whole file of `info`, made in the last file's memory: valid until the next call.
  std::string_view MakeFileContent(const GameInfo& info);

 private:
  enum class Attempt { Missing, Loaded, Damaged, Unreadable, Foreign };
  // What trying one file gave.
  struct Tried {
    Attempt attempt = Attempt::Missing;
    Ptr<GameInfo> info;
    std::string why;
  };
  // Reads and opens one file with `cipher`; changes no file, so the backup is tried beside the
  // main file, with a cipher of its own.
  Tried TryLoad(const std::string& relative, SaveCipher& cipher) const;
  bool MoveAside(const std::string& relative, const std::string& suffix, LoadResult* result, std::string* error);
  void CheckBackup(const std::string& backup, const Tried& tried, LoadResult& result);
  void TellSaveFailure(const engine::StorageResult& written);

  engine::Storage* storage_ = nullptr;
  engine::Prefs* prefs_ = nullptr;
  std::unique_ptr<ArchiveFiles> files_;
  std::unique_ptr<SaveCipher> cipher_;
  std::string content_;  // the last file made; its memory makes the next
  ArchiveSettings settings_;
  LoadResult lastLoad_;
  bool failureTold_ = false;
  int failuresTold_ = 0;
};

}  // namespace state

/*
 * Turns the account record into an encrypted save file and back, and decides what becomes of a
 * file that cannot be used. Configure has to come first, as Load and Save refuse to work without
 * it. Load tries the main file, then the backup, and records the outcome in lastLoad_; if that
 * outcome is a stop, Save will not write. Saving turns the record into JSON, seals it in the same
 * buffer and replaces the file, keeping the previous one as backup. Damaged files are renamed, not
 * deleted.
 */
#include "state/save/ArchiveManager.h"

#include <fmt/format.h>

#include <future>

#include "core/ConstantVal.h"
#include "core/CryptoSettings.h"
#include "engine/Log.h"
#include "state/RoleManager.h"
#include "state/save/SaveCodec.h"
#include "state/save/SaveNotices.h"
#include "ui/PanelManager.h"

namespace state {

ArchiveSettings ArchiveSettings::FromShippedSettings(std::function<int64_t()> serverTime) {
  ArchiveSettings s;
  s.saveKey = core::CryptoSettings::Current().saveKey;
  s.password = core::CryptoSettings::Current().dataPassword;
  s.versionText = RUINCITY_GAME_VERSION;
  s.serverTime = std::move(serverTime);
  return s;
}

void ArchiveManager::Configure(engine::Storage& storage, engine::Prefs* prefs, ArchiveSettings settings) {
  storage_ = &storage;
  prefs_ = prefs;
  files_ = std::make_unique<ArchiveFiles>(storage);
  cipher_ = std::make_unique<SaveCipher>(SaveKeys{settings.saveKey, settings.password, settings.kdfIterations});
  settings.saveKey.clear();  // the cipher keeps its own copies
  settings.password.clear();
  // Moved only after the two fields are emptied, so settings_ cannot supply the key later; sealing
  // and opening go through cipher_.
  settings_ = std::move(settings);
}

std::string ArchiveManager::SavePath(int slot) {
  return fmt::format("Archives/archive_{}/{}", slot, core::ConstantVal::archiveFileName);
}

// A backup alone counts as a save, because Load can recover from it. Before Configure the answer
// is false.
bool ArchiveManager::SaveExists() const {
  return files_ && (files_->Exists(SavePath()) || files_->Exists(BackupPath()));
}

Ptr<GameInfo> ArchiveManager::ReadFileContent(const std::string& bytes) {
  return ReadGameInfoJson(cipher_->Open(bytes));
}

// The returned view points into content_, which the next call reuses, so it must be consumed
// before then.
std::string_view ArchiveManager::MakeFileContent(const GameInfo& info) {
  content_ = WriteGameInfoJson(info, false, std::move(content_), SaveCipher::kHeaderSize);
  cipher_->SealInPlace(content_);
  return content_;
}

std::string LoadStop::ToString() const {
  return fmt::format("{} {}: {}", file, kind == Kind::Foreign ? "was made elsewhere" : "cannot be read", reason);
}

// Changes no file and no member, and works with the cipher it is handed, which lets Load run it on
// a second thread.
ArchiveManager::Tried ArchiveManager::TryLoad(const std::string& relative, SaveCipher& cipher) const {
  Tried t;
  const engine::FileProbe probe = files_->Probe(relative);
  switch (probe.state) {
    // Returns the untouched result, so the default attempt of Tried has to be Missing.
    case engine::FileState::Missing: return t;
    case engine::FileState::File: break;
    case engine::FileState::Folder:
      t.why = "a folder lies where the file should be";
      t.attempt = Attempt::Unreadable;
      return t;
    case engine::FileState::Other:
    case engine::FileState::Refused:
    case engine::FileState::Unreadable:
      t.why = probe.error;
      t.attempt = Attempt::Unreadable;
      return t;
  }
  auto bytes = files_->Read(relative, &t.why);
  if (!bytes) {
    t.attempt = Attempt::Unreadable;
    return t;
  }
  try {
    t.info = ReadGameInfoJson(cipher.Open(*bytes));
    t.attempt = Attempt::Loaded;
  } catch (const SaveFileError& e) {
    t.why = e.what();
    // The two kinds must stay apart: Load moves a damaged file aside and goes on, but stops at a
    // foreign one and leaves it in place. A save that is too new counts as foreign for the same
    // reason.
    t.attempt = IsForeignSave(e.fault()) ? Attempt::Foreign : Attempt::Damaged;
  } catch (const SaveTooNewError& e) {
    t.why = e.what();
    t.attempt = Attempt::Foreign;
  } catch (const SaveFormatError& e) {
    t.why = std::string("it decrypts but does not read: ") + e.what();
    t.attempt = Attempt::Damaged;
  }
  return t;
}

bool ArchiveManager::MoveAside(const std::string& relative, const std::string& suffix, LoadResult* result,
                               std::string* error) {
  std::string aside;
  auto moved = files_->MoveAside(relative, suffix, &aside);
  if (!moved) {
    engine::log::Error("save \"{}\" could not be moved aside: {}", relative, moved.error);
    if (error) *error = moved.error;
    return false;
  }
  engine::log::Warn("save \"{}\" moved aside to \"{}\"", relative, aside);
  if (!moved.note.empty()) engine::log::Warn("moving \"{}\" aside: {}", relative, moved.note);
  if (result) result->movedAside.push_back(aside);
  return true;
}

// Runs only once the main save has loaded, so nothing found here fails the load. A damaged backup
// is renamed; an unreadable or foreign one is just reported.
void ArchiveManager::CheckBackup(const std::string& backup, const Tried& tried, LoadResult& result) {
  switch (tried.attempt) {
    case Attempt::Missing:
    case Attempt::Loaded: return;
    case Attempt::Damaged:
      engine::log::Warn("the backup \"{}\" beside the good save is damaged ({}); it is moved aside", backup, tried.why);
      MoveAside(backup, ".bad", &result, nullptr);
      return;
    case Attempt::Unreadable:
    case Attempt::Foreign:
      engine::log::Warn("the backup \"{}\" beside the good save cannot be used: {}", backup, tried.why);
      return;
  }
}

LoadResult ArchiveManager::Load() {
  LoadResult result;
  if (!files_) {
    engine::log::Error("the save cannot be loaded: the archive manager is not configured");
    return result;
  }
  const std::string main = SavePath();
  const std::string backup = BackupPath();
  files_->RemoveStaleTemporaries(main, backup);

  // Ends the load without an account. Storing the stop in lastLoad_ is what makes Save refuse,
  // until a later Load replaces it.
  auto stop = [&](const std::string& file, Attempt attempt, const std::string& why) {
    result.info = nullptr;
    result.source = LoadSource::None;
    result.stop =
        LoadStop{attempt == Attempt::Foreign ? LoadStop::Kind::Foreign : LoadStop::Kind::Unreadable, file, why};
    engine::log::Error("the save is left as it is and nothing is saved over it: {}", result.stop->ToString());
    lastLoad_ = result;
    return result;
  };
  // The backup is read and opened beside the main file, on a thread with a cipher of its own;
  // what it gave is used below as if it were tried after the main file (reading changes no
  // file, so the order does not matter).
  auto backupTried = std::async(std::launch::async | std::launch::deferred,
                                [this, &backup, cipher = *cipher_]() mutable { return TryLoad(backup, cipher); });
  // The main file, then the backup: a damaged one is moved aside and the next one tried.
  for (const std::string& file : {main, backup}) {
    // A future can be read only once: here when the backup's turn comes, or in CheckBackup when
    // the main file loads, which then returns. If the main file stops the load, the future's
    // destructor waits for a running task, so the references it captured stay valid.
    Tried tried = file == main ? TryLoad(main, *cipher_) : backupTried.get();
    result.info = std::move(tried.info);
    const Attempt attempt = tried.attempt;
    const std::string& why = tried.why;
    switch (attempt) {
      case Attempt::Missing: continue;
      case Attempt::Loaded:
        if (file == main) {
          result.source = LoadSource::Main;
          CheckBackup(backup, backupTried.get(), result);
        } else {
          result.source = LoadSource::Backup;
          engine::log::Warn("save loaded from its backup \"{}\"", backup);
        }
        lastLoad_ = result;
        return result;
      case Attempt::Damaged: {
        engine::log::Error("save \"{}\" is damaged: {}", file, why);
        std::string error;
        // If the damaged file cannot be moved, the load stops; going on to the backup would let
        // the next save replace the damaged file.
        if (!MoveAside(file, ".bad", &result, &error))
          return stop(file, Attempt::Unreadable, "it is damaged (" + why + ") and cannot be moved aside: " + error);
        continue;
      }
      case Attempt::Unreadable:
      case Attempt::Foreign: return stop(file, attempt, why);
    }
  }
  // Reached when each file was missing or moved aside. The result has no account but also no stop,
  // so saving is allowed; with nothing moved aside it is simply a first start.
  if (!result.movedAside.empty()) engine::log::Warn("no readable save is left: a new account will be made");
  lastLoad_ = result;
  return result;
}

bool ArchiveManager::Save() {
  auto& role = RoleManager::Instance();
  if (!role.CurGameInfo) {
    engine::log::Error("保存失败: there is no account to save");
    return false;
  }
  return Save(*role.CurGameInfo);
}

bool ArchiveManager::Save(GameInfo& info) {
  if (!files_) {
    engine::log::Error("保存失败: the archive manager is not configured");
    return false;
  }
  if (lastLoad_.stop) {
    engine::log::Error("保存失败: {} (it is not saved over)", lastLoad_.stop->ToString());
    return false;
  }
  // The stamps are written into the caller's record before it is serialized, so they stay there
  // even if the write fails. Without a clock the time is 0.
  info.versionName = settings_.versionText;
  info.saveTime = settings_.serverTime ? settings_.serverTime() : 0;
  std::string_view content;
  try {
    content = MakeFileContent(info);
  } catch (const std::exception& e) {
    engine::log::Error("保存失败: {}", e.what());
    return false;
  }
  auto written = files_->ReplaceKeepingBackup(SavePath(), content, BackupPath());
  if (!written) {
    engine::log::Error("保存失败: {}", written.error);
    TellSaveFailure(written);
    return false;
  }
  // Ends the streak of failures, so the next failed save is told to the player again.
  failureTold_ = false;
  engine::log::Info("保存成功");
  if (!written.note.empty()) engine::log::Warn("saved, not yet durable: {}", written.note);
  return true;
}

void ArchiveManager::TellSaveFailure(const engine::StorageResult& written) {
  // One notice per streak: repeated failing saves do not each open a panel.
  if (failureTold_) return;
  failureTold_ = true;
  ++failuresTold_;
  const std::string text = SaveFailureNotice(written.code);
  auto* panels = ui::PanelManager::Registered();
  if (panels && panels->initOk && panels->trans_layer4)
    panels->OpenOnlyOkHint(text);
  else
    engine::log::Warn("the player is not shown the failed save (no panels yet): {}", text);
}

void ArchiveManager::Delete() {
  if (prefs_) {
    prefs_->DeleteAll();
    auto saved = prefs_->Save();
    if (!saved) engine::log::Error("the stored preference keys could not be cleared: {}", saved.error);
  }
  if (!files_) return;
  // Both files have to go, since Load would bring the account back from a backup left behind.
  for (const auto& path : {SavePath(), BackupPath()})
    if (files_->Exists(path)) MoveAside(path, ".old", nullptr, nullptr);
}

}  // namespace state

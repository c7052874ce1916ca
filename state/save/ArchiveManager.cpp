#include "state/save/ArchiveManager.h"

#include <fmt/format.h>

#include "core/ConstantVal.h"
#include "core/CryptoSettings.h"
#include "engine/Log.h"
#include "state/RoleManager.h"
#include "state/save/SaveCodec.h"

namespace state {

ArchiveSettings ArchiveSettings::FromShippedSettings(std::function<int64_t()> serverTime) {
  ArchiveSettings s;
  s.password = core::CryptoSettings::Current().dataPassword;
  s.versionText = RUINCITY_GAME_VERSION;
  s.serverTime = std::move(serverTime);
  return s;
}

void ArchiveManager::Configure(engine::Storage& storage, engine::Prefs* prefs, ArchiveSettings settings) {
  storage_ = &storage;
  prefs_ = prefs;
  files_ = std::make_unique<ArchiveFiles>(storage);
  cipher_ = std::make_unique<SaveCipher>(settings.password, settings.kdfIterations);
  settings.password.clear();  // the cipher keeps its own copy
  settings_ = std::move(settings);
}

std::string ArchiveManager::SavePath(int slot) {
  return fmt::format("Archives/archive_{}/{}", slot, core::ConstantVal::archiveFileName);
}

bool ArchiveManager::SaveExists() const {
  return files_ && (files_->Exists(SavePath()) || files_->Exists(BackupPath()));
}

Ptr<GameInfo> ArchiveManager::ReadFileContent(const std::string& bytes) {
  return ReadGameInfoJson(cipher_->Open(bytes));
}

std::string ArchiveManager::MakeFileContent(const GameInfo& info) { return cipher_->Seal(WriteGameInfoJson(info)); }

ArchiveManager::Attempt ArchiveManager::TryLoad(const std::string& relative, Ptr<GameInfo>& out) {
  if (!files_->Exists(relative)) return Attempt::Missing;
  std::string error;
  auto bytes = files_->Read(relative, &error);
  if (!bytes) {
    engine::log::Error("save \"{}\" cannot be read: {}", relative, error);
    return Attempt::Unreadable;
  }
  try {
    out = ReadFileContent(*bytes);
    return Attempt::Loaded;
  } catch (const SaveFileError& e) {
    engine::log::Error("save \"{}\" is unusable: {}", relative, e.what());
  } catch (const SaveFormatError& e) {
    engine::log::Error("save \"{}\" decrypts but does not read: {}", relative, e.what());
  }
  return Attempt::Unreadable;
}

void ArchiveManager::MoveAside(const std::string& relative, const std::string& suffix, LoadResult* result) {
  std::string aside = files_->AsideName(relative, suffix);
  auto moved = files_->Move(relative, aside);
  if (moved) {
    engine::log::Warn("save \"{}\" moved aside to \"{}\"", relative, aside);
    if (result) result->movedAside.push_back(aside);
  } else {
    engine::log::Error("save \"{}\" could not be moved aside: {}", relative, moved.error);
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

  switch (TryLoad(main, result.info)) {
    case Attempt::Loaded: result.source = LoadSource::Main; return result;
    case Attempt::Unreadable: MoveAside(main, ".bad", &result); break;
    case Attempt::Missing: break;
  }
  switch (TryLoad(backup, result.info)) {
    case Attempt::Loaded:
      result.source = LoadSource::Backup;
      engine::log::Warn("save loaded from its backup \"{}\"", backup);
      return result;
    case Attempt::Unreadable: MoveAside(backup, ".bad", &result); break;
    case Attempt::Missing: break;
  }
  if (!result.movedAside.empty()) engine::log::Warn("no readable save is left: a new account will be made");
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
  info.versionName = settings_.versionText;
  info.saveTime = settings_.serverTime ? settings_.serverTime() : 0;
  std::string content;
  try {
    content = MakeFileContent(info);
  } catch (const std::exception& e) {
    engine::log::Error("保存失败: {}", e.what());
    return false;
  }
  auto written = files_->ReplaceKeepingBackup(SavePath(), content, BackupPath());
  if (!written) {
    engine::log::Error("保存失败: {}", written.error);
    return false;
  }
  engine::log::Info("保存成功");
  return true;
}

void ArchiveManager::Delete() {
  if (prefs_) {
    prefs_->DeleteAll();
    auto saved = prefs_->Save();
    if (!saved) engine::log::Error("the stored preference keys could not be cleared: {}", saved.error);
  }
  if (!files_) return;
  for (const auto& path : {SavePath(), BackupPath()})
    if (files_->Exists(path)) MoveAside(path, ".old", nullptr);
}

}  // namespace state

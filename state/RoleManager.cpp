/*
 * Sorts one archive load into four outcomes: a stop leaves no account, an empty archive gives a
 * new one, a recent enough account is kept and relinked, an older one is deleted and replaced. The
 * stop is the one outcome that returns text, and both Init overloads drop it, so a caller that
 * must react to it calls LoadAccount.
 */
#include "state/RoleManager.h"

#include "config/DataTable.h"
#include "core/ConstantVal.h"
#include "engine/Log.h"
#include "state/save/SaveCodec.h"

namespace state {

void RoleManager::Init() { Init(ArchiveManager::Instance()); }

void RoleManager::Init(ArchiveManager& archive) { (void)LoadAccount(archive); }

std::optional<std::string> RoleManager::LoadAccount(ArchiveManager& archive) {
  CommonInstance::Init();
  auto loaded = archive.Load();
  if (loaded.stop) {
    CurGameInfo = nullptr;
    newPlayer = false;
    return loaded.stop->ToString();
  }
  if (!loaded.info) {
    newPlayer = true;
    CreateNew();
    return std::nullopt;
  }
  const int32_t version = core::ConstantVal::VersionNum(loaded.info->versionName.value_or(std::string()));
  if (version >= kOldestKeptVersion) {
    CurGameInfo = loaded.info;
    newPlayer = false;
    RelinkLoaded(*CurGameInfo);
    return std::nullopt;
  }
  engine::log::Warn("the stored account is from version \"{}\" ({}), older than {}: it is discarded",
                    loaded.info->versionName.value_or("<none>"), version, kOldestKeptVersion);
  newPlayer = true;
  archive.Delete();
  CreateNew();
  return std::nullopt;
}

void RoleManager::RelinkLoaded(GameInfo& info) {
  // Without loaded tables the account is kept but not relinked, so the tables have to be there
  // before LoadAccount runs.
  if (!cfg::DataTable::table) return;
  RelinkReport report = RelinkRows(info, TablesLookup(*cfg::DataTable::table));
  for (const auto& m : report.missing)
    engine::log::Warn("the saved account names row {} of table kind {}, which the tables lack", m.id, int(m.kind));
}

void RoleManager::CreateNew() { CurGameInfo = Make<GameInfo>(); }

}  // namespace state

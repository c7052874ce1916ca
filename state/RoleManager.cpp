#include "state/RoleManager.h"

#include <charconv>
#include <cstdint>

#include "engine/Log.h"

namespace state {

RoleManager& RoleManager::Instance() {
  static RoleManager instance;
  return instance;
}

int32_t SaveVersionNum(std::string_view versionName) {
  static constexpr int64_t kWeights[3] = {1000, 100, 10};
  int64_t total = 0;
  for (int part = 0; part < 3; ++part) {
    auto dot = versionName.find('.');
    std::string_view piece = versionName.substr(0, dot);
    int32_t value = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (ec != std::errc() || end != piece.data() + piece.size()) value = 0;
    total += value * kWeights[part];
    if (dot == std::string_view::npos) break;
    versionName.remove_prefix(dot + 1);
  }
  if (total > INT32_MAX) return INT32_MAX;
  if (total < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(total);
}

void RoleManager::Init() { Init(ArchiveManager::Instance()); }

void RoleManager::Init(ArchiveManager& archive) {
  initOk_ = true;
  auto loaded = archive.Load();
  if (!loaded.info) {
    newPlayer = true;
    CreateNew();
    return;
  }
  const int32_t version = SaveVersionNum(loaded.info->versionName.value_or(std::string()));
  if (version >= kOldestKeptVersion) {
    CurGameInfo = loaded.info;
    newPlayer = false;
    return;
  }
  engine::log::Warn("the stored account is from version \"{}\" ({}), older than {}: it is discarded",
                    loaded.info->versionName.value_or("<none>"), version, kOldestKeptVersion);
  newPlayer = true;
  archive.Delete();
  CreateNew();
}

void RoleManager::CreateNew() { CurGameInfo = Make<GameInfo>(); }

}  // namespace state

#pragma once
// Holds the one live account and decides at start-up whether the stored one is kept.
#include "core/CommonInstance.h"

#include <optional>
#include <string>

#include "state/records/GameInfo.h"
#include "state/save/ArchiveManager.h"

namespace state {

class RoleManager : public core::CommonInstance<RoleManager> {
 public:
  static constexpr int kOldestKeptVersion = 2000;

  // Runs first among the managers: loads the stored account, or makes a new one. A stored
  // account whose version number is below 2000 is discarded together with every stored
  // preference key (ArchiveManager.Delete), and a new account takes its place. The version
  // number is ConstantVal.VersionNum: missing or unreadable parts count 0, so "2" is kept
  // and a save without a version text (0) is discarded.
  void Init() override;
  void Init(ArchiveManager& archive);
  // What Init does, with the reason when the stored save could not be read (or a newer build
  // made it): then no account is made, nothing is written, and start-up must stop.
  std::optional<std::string> LoadAccount(ArchiveManager& archive);
  // Links every saved row id of a loaded account to the current rows (once, at load).
  static void RelinkLoaded(GameInfo& info);
  // A newly constructed account, with no run.
  void CreateNew();
  // Nothing to do at the end of start-up.
  void EnterGameInit() {}

  Ptr<GameInfo> CurGameInfo;
  bool newPlayer = false;
};

}  // namespace state

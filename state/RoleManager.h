#pragma once
// Holds the one live account and decides at start-up whether the stored one is kept.
#include <string_view>

#include "state/ArchiveManager.h"
#include "state/GameInfo.h"

namespace state {

class RoleManager {
 public:
  static constexpr int kOldestKeptVersion = 2000;

  static RoleManager& Instance();

  // Runs first among the managers: loads the stored account, or makes a new one. A stored
  // account whose version number is below 2000 is discarded together with every stored
  // preference key (ArchiveManager.Delete), and a new account takes its place.
  void Init();
  void Init(ArchiveManager& archive);
  // A newly constructed account, with no run.
  void CreateNew();
  // Nothing to do at the end of start-up.
  void EnterGameInit() {}

  bool initOk() const { return initOk_; }

  Ptr<GameInfo> CurGameInfo;
  bool newPlayer = false;

 private:
  bool initOk_ = false;
};

// Version number of a version text a.b.c: a x 1000 + b x 100 + c x 10. Parts that are
// missing, empty or not numbers count 0, so "2" and "2.0" give 2000 and "" gives 0.
int32_t SaveVersionNum(std::string_view versionName);

}  // namespace state

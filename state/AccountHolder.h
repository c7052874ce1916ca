#pragma once
// What every manager that works on the account shares: the account cached at Init (under one
// name, `gameInfo`), the current run, and the loaded tables. A manager derives from its singleton
// base and from this:
//
//   class ShopManager : public core::CommonInstance<ShopManager>, public state::AccountHolder {
//    public:
//     void Init() override { CommonInstance::Init(); CacheAccount(); ... }
//   };
//
// Saved rows are re-linked once, when the account is loaded (RoleManager), never in Init.
#include "config/DataTable.h"
#include "state/records/GameInfo.h"

namespace state {

class AccountHolder {
 public:
  // The account cached at Init (null before, or without an account).
  Ptr<GameInfo> gameInfo;

  // The current run; null without an account or a run.
  SingleGameData* Run() const { return gameInfo ? gameInfo->singleGameData.get() : nullptr; }
  // The loaded tables; null before the tables are loaded.
  static const cfg::Tables* Tables() { return cfg::DataTable::table.get(); }

 protected:
  // gameInfo = RoleManager.CurGameInfo.
  void CacheAccount();
};

}  // namespace state

/*
 * Copies RoleManager's account pointer; after an account change, call it again.
 */
#include "state/AccountHolder.h"

#include "state/RoleManager.h"

namespace state {

void AccountHolder::CacheAccount() { gameInfo = RoleManager::Instance().CurGameInfo; }

}  // namespace state

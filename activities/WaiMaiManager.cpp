/*
 * Tracks the delivery job: it starts the job, marks orders as picked up, drops delivered ones and
 * names a restaurant's meal.
 */
#include "activities/WaiMaiManager.h"

#include <algorithm>

#include "config/readers/NpcCells.h"
#include "engine/Log.h"

namespace activities {

void WaiMaiManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

void WaiMaiManager::NewWaiMaiTask() {
  state::SingleGameData* run = Run();
  if (!run) return;
  run->todaySendWaiMai = true;
  startWaiMaiTask = true;
  engine::log::Info("WaiMaiManager: the delivery job starts; {} orders are listed", curWaiMaiOrder.size());
}

void WaiMaiManager::QuCan(const OrderPtr& order) {
  if (order) order->yiQuCan = true;
}

void WaiMaiManager::OnAccomplish(const OrderPtr& order) {
  // Compares pointers, not contents: only entries that share this very order go, and an order not
  // in the list changes nothing.
  std::erase(curWaiMaiOrder, order);
  engine::log::Info("WaiMaiManager: an order is delivered; {} left", curWaiMaiOrder.size());
}

std::string WaiMaiManager::WaiMaiName(const state::NPCData& restaurant) const {
  const cfg::NPCSetting* row = restaurant.setting.Row();
  // The table is asked by settingId only when the NPC's record carries no row of its own.
  if (!row && Tables()) row = Tables()->TbNPC().GetOrDefault(restaurant.settingId);
  if (!row) return "";
  auto meals = cfg::readers::ReadDeliveryMeals(*row);
  return meals.empty() ? "" : meals.front();
}

}  // namespace activities

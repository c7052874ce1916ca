/*
 * Provides the fallback output for economy messages and the one slot that can replace it.
 * Current() reads the slot on each call, so an installed notifier serves the next caller that
 * asks.
 */
#include "state/EconomyNotifier.h"

#include "config/DataTable.h"
#include "engine/Log.h"
#include "state/GameInfo.h"
#include "state/RoleManager.h"

namespace state {

namespace {
std::shared_ptr<EconomyNotifier>& Slot() {
  static std::shared_ptr<EconomyNotifier> slot;
  return slot;
}
}  // namespace

void EconomyNotifier::AddTongZhiCommon(const std::string& text) { engine::log::Info("notice: {}", text); }

void EconomyNotifier::AddTongZhiConsume(const Ptr<ItemData>& item) {
  if (item) engine::log::Info("notice: item {} x{}", item->settingId, item->num);
}

void EconomyNotifier::OpenFloatWindow(const std::string& text) { engine::log::Info("float: {}", text); }

void EconomyNotifier::OpenAwardPanel(const List<Ptr<ItemData>>& items) {
  engine::log::Info("award panel: {} items", items.size());
}

void EconomyNotifier::PlayVoice(EconomySound) {}

std::string EconomyNotifier::GetLanguageStr(std::string_view text) {
  std::string key(text);
  if (!cfg::DataTable::table) return key;
  const auto& account = RoleManager::Instance().CurGameInfo;
  // A missing account counts as Chinese, and only English switches the lookup away from it.
  bool chinese = !account || account->curLanguage != LanguageType::English;
  return cfg::DataTable::FindLanguage(key, chinese);
}

EconomyNotifier& EconomyNotifier::Current() {
  static EconomyNotifier fallback;
  auto& slot = Slot();
  // The slot owns the installed notifier, so fetch the reference again after Install instead of
  // keeping it.
  return slot ? *slot : fallback;
}

void EconomyNotifier::Install(std::shared_ptr<EconomyNotifier> notifier) { Slot() = std::move(notifier); }

}  // namespace state

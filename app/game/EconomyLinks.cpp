/*
 * Gives the economy code a notifier that shows its messages through the panel manager, and gives
 * the framework's item and property cells functions that read game records and table rows. Neither
 * side needs to know the other's types: values pass as boxed values and are turned here into plain
 * references or looks. The functions answer with nothing, or an empty list, when a value or row is
 * not recognised.
 */
#include "app/game/EconomyLinks.h"

#include "config/DataTable.h"
#include "core/AudioClipType.h"
#include "core/AuditionManager.h"
#include "core/LanguageUtil.h"
#include "state/EconomyNotifier.h"
#include "state/ItemData.h"
#include "state/PropertyData.h"
#include "ui/AwardPanel.h"
#include "ui/PanelManager.h"
#include "ui/TongZhiType.h"
#include "ui/UiHooks.h"

#include <memory>

namespace game {
namespace {

using state::ItemData;
using state::Ptr;
using state::PropertyData;

class PanelEconomyNotifier : public state::EconomyNotifier {
 public:
  void AddTongZhiCommon(const std::string& text) override {
    ui::PanelManager::Instance().AddTongZhi({core::BoxedValue(ui::TongZhiType::Common), core::BoxedValue(text)});
  }
  void AddTongZhiConsume(const Ptr<ItemData>& item) override {
    // The arguments go by position: the empty text fills the second place so that the item stays
    // in the third.
    ui::PanelManager::Instance().AddTongZhi(
        {core::BoxedValue(ui::TongZhiType::Consume), core::BoxedValue(std::string()), core::BoxedValue(item)});
  }
  void OpenFloatWindow(const std::string& text) override { ui::PanelManager::Instance().OpenFloatWindow(text); }
  void OpenAwardPanel(const state::List<Ptr<ItemData>>& items) override {
    auto& pm = ui::PanelManager::Instance();
    pm.OpenPanel<ui::AwardPanel>(pm.trans_layer4, {core::BoxedValue(items)});
  }
  void PlayVoice(state::EconomySound sound) override {
    // Sounds other than GetAward are silent here, and so is GetAward while there is no audio
    // manager.
    if (sound == state::EconomySound::GetAward)
      if (auto* audio = core::AuditionManager::Instance()) audio->PlayVoice(core::AudioClipType::GetAward);
  }
  std::string GetLanguageStr(std::string_view text) override { return core::LanguageUtil::GetLanguageStr(text); }
};

// Accepts a knapsack record or a ready ItemRef. A null record matches neither, so the result is
// empty. The fields are copied, so a reference does not follow later changes of the record.
std::optional<ui::ItemRef> ReadItem(const core::BoxedValue& v) {
  if (const auto* item = v.Get<Ptr<ItemData>>(); item && *item)
    return ui::ItemRef{(*item)->settingId, (*item)->num, (*item)->naiJiu, (*item)->maxNaiJiu};
  if (const auto* ref = v.Get<ui::ItemRef>()) return *ref;
  return std::nullopt;
}

std::optional<ui::PropertyRef> ReadProperty(const core::BoxedValue& v) {
  if (const auto* pro = v.Get<Ptr<PropertyData>>(); pro && *pro)
    return ui::PropertyRef{(*pro)->id, (*pro)->num, (*pro)->limit};
  if (const auto* ref = v.Get<ui::PropertyRef>()) return *ref;
  return std::nullopt;
}

}  // namespace

void InstallEconomyLinks() {
  state::EconomyNotifier::Install(std::make_shared<PanelEconomyNotifier>());
  auto& hooks = ui::UiHooks::Get();
  hooks.readItem = ReadItem;
  hooks.readProperty = ReadProperty;
  // A typed item list is boxed item by item, while a list that is already boxed is copied as it
  // is.
  hooks.readItemList = [](const core::BoxedValue& v) {
    std::vector<core::BoxedValue> out;
    if (const auto* list = v.Get<state::List<Ptr<ItemData>>>())
      for (const auto& item : *list) out.emplace_back(item);
    else if (const auto* boxed = v.Get<std::vector<core::BoxedValue>>())
      out = *boxed;
    return out;
  };
  hooks.findItem = [](int32_t settingId) -> std::optional<ui::ItemLook> {
    // Cells may ask before the tables are loaded; they then get no look instead of a null access.
    if (!cfg::DataTable::table) return std::nullopt;
    const auto* row = cfg::DataTable::table->TbItem().GetOrDefault(settingId);
    if (!row) return std::nullopt;
    return ui::ItemLook{row->Icon, row->Name, row->Des};
  };
  hooks.findProperty = [](int32_t id) -> std::optional<ui::PropertyLook> {
    if (!cfg::DataTable::table) return std::nullopt;
    const auto* row = cfg::DataTable::table->TbProperty().GetOrDefault(id);
    if (!row) return std::nullopt;
    return ui::PropertyLook{row->Icon, row->Name, row->Des, row->ShowLimit};
  };
}

}  // namespace game

#pragma once
// The run's active buffs: added by meals, cured by medicine, and all gone at the first day end
// (after the day-end effects of DouZhi and XingFu).
#include <cstdint>
#include <string>

#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace state {

class BuffManager : public core::CommonInstance<BuffManager>, public AccountHolder {
  friend class core::CommonInstance<BuffManager>;
  BuffManager() = default;

 public:
  // Caches the account and re-links the row of every active buff.
  void Init() override;

  // Adds the buff unless that id is active (theParam has no effect); refreshes the property
  // limits and posts OnAddBuff. An id without a TbBuff row is refused with an error log.
  void AddBuff(int32_t buffId, const std::string& theParam);
  // Removes an active buff, refreshes the property limits, posts OnRemoveBuff.
  void RemoveBuff(int32_t buffId);
  Ptr<BuffData> FindIdBuff(int32_t buffId) const;
  List<Ptr<BuffData>> FindBadBuffList() const;
  // Takes one unit of a held medicine and removes each buff its Param1 lists.
  void UseMedicine(Ptr<ItemData> item);
  // Day end: DouZhi adds energy, XingFu raises affection and lowers Dark; then every buff goes.
  void OnEndDay();
  std::string BuffNameShow(const BuffData& buff) const;
  std::string BuffDesShow(const BuffData& buff) const;
  // The buff's row: its link, else the table's row of its id.
  const cfg::BuffSetting* RowOf(const BuffData& buff) const;
};

}  // namespace state

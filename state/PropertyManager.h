#pragma once
// The run's properties: action points and, while a child is adopted, the child's energy, sanity,
// abilities and lessons. Every gain and cost of a property goes through here; the base entries
// (proList) hold values before modifiers, the current entries (realProList) what the game reads.
#include <cstdint>
#include <string>

#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace state {

class PropertyManager : public core::CommonInstance<PropertyManager>, public AccountHolder {
  friend class core::CommonInstance<PropertyManager>;
  PropertyManager() = default;

 public:
  static constexpr int32_t sleepReviveXingDongLiPerDay = 40;
  static constexpr int32_t maxImprovedProNumPerDay = 8;
  static constexpr int32_t lowProRate = 10;
  static constexpr int32_t lowProEffectParam = 25;

  // Caches the account and re-links the rows of every base and current entry.
  void Init() override;

  Ptr<PropertyData> FindRealProperty(int32_t id) const;
  int64_t FindRealProNum(int32_t id) const;
  Ptr<PropertyData> FindProperty(int32_t id) const;
  int64_t FindProNum(int32_t id) const;
  bool CheckIfPropertyEnough(int32_t id, int64_t num) const;

  // Adds with the child-talent modifiers, caps at the limit, posts AddProperty; a non-zero amount
  // shows a toast, writes a log line and the day's change.
  void AddRealProperty(int32_t id, int64_t num);
  // Takes with the modifiers (never turning a loss into a gain), without a lower bound on the
  // value, posts DeProperty; a non-zero amount shows a toast, a log line and the day's change.
  void DeRealProperty(int32_t id, int64_t num);
  // Sets the current value, capped like an addition; posts OnSetRealProperty. Needs the entry.
  void SetRealProperty(int32_t id, int64_t num);
  void OnPropertyChange(int32_t proId);
  // Rebuilds current entries from base entries, keeping each limited entry's fill ratio and
  // each unlimited entry's value; posts RefreshProperty.
  void RefreshProLimit();
  // InitLimit plus the first owned ProLimitAdd upgrade of the property.
  int64_t PropertyLimit(int32_t proId) const;
  // The daily action-point gain; the kind of day end does not change it.
  int32_t XingDongLiAddPerDay(int32_t endDayType = 0) const;
  int32_t XingDongLiUpgradeUltraAddPerDay() const;
  // The current value of the first entry whose row feeds proId (an aptitude), else 0.
  int32_t FindTalentAddNum(int32_t proId) const;
  // Eats one unit of a food item.
  void OnEat(Ptr<ItemData> item);
  // A chance to raise LiLiang, TiNeng or MinJie by 1, at most 8 times per property per day.
  void TryImproveBattlePro(int32_t proId);
  int32_t FindWeaponProId(int32_t weaponType) const;
  List<Ptr<PropertyData>> FindLeesonProList() const;
  int32_t SiWeiNum() const;
  int32_t FindBestSiWeiData() const;
  std::string SiWeiLevel(int32_t attribute) const;
  int32_t NextSiWeiLvNeedProNum(int32_t attribute) const;
  bool JingLiLow() const;
  bool SanLow() const;

 private:
  const cfg::PropertySetting* RowOf(const PropertyData& entry) const;
  std::string ProName(const PropertyData& entry) const;
  // Toast and log line "name+n" or "name-n", and the day's change (+n or -n).
  void Announce(const PropertyData& entry, bool gain, int64_t n);
  // Running sums of the grade widths (TbGlobal row 32), at most twelve.
  std::vector<int64_t> GradeSums() const;
};

}  // namespace state

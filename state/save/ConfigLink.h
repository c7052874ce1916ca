#pragma once
// Links from saved records to configuration rows. A link is saved as the row's Id and
// re-linked to the current row with that Id after a load (RelinkRows); the owning manager
// reads the row through Row().
#include <cstdint>

#include "config/rows/ActivitySetting.h"
#include "config/rows/BuffSetting.h"
#include "config/rows/BuildingSetting.h"
#include "config/rows/CaiPuSetting.h"
#include "config/rows/EnemySetting.h"
#include "config/rows/ItemSetting.h"
#include "config/rows/LimitADSetting.h"
#include "config/rows/NPCSetting.h"
#include "config/rows/PlantSetting.h"
#include "config/rows/PropertySetting.h"
#include "config/rows/SceneSetting.h"
#include "config/rows/SmallGameLevelSetting.h"
#include "config/rows/SonMailSetting.h"
#include "config/rows/SonTalentSetting.h"
#include "config/rows/StudyEventsSetting.h"
#include "config/rows/StudySetting.h"
#include "config/rows/UpgradeSetting.h"

namespace cfg {
class Tables;
}

namespace state {

// The tables that saved records link into.
enum class RowKind : int32_t {
  Item,
  Upgrade,
  Property,
  NPC,
  Scene,
  Buff,
  Activity,
  CaiPu,
  Study,
  StudyEvents,
  SonMail,
  LimitAD,
  Plant,
  SmallGameLevel,
  Building,
  SonTalent,
  Enemy,
};

template <RowKind K>
struct RowOf;
#define STATE_ROW_OF_(Kind, Row) \
  template <>                    \
  struct RowOf<RowKind::Kind> {  \
    using type = Row;            \
  };
STATE_ROW_OF_(Item, cfg::item::ItemSetting)
STATE_ROW_OF_(Upgrade, cfg::UpgradeSetting)
STATE_ROW_OF_(Property, cfg::PropertySetting)
STATE_ROW_OF_(NPC, cfg::NPCSetting)
STATE_ROW_OF_(Scene, cfg::SceneSetting)
STATE_ROW_OF_(Buff, cfg::BuffSetting)
STATE_ROW_OF_(Activity, cfg::ActivitySetting)
STATE_ROW_OF_(CaiPu, cfg::CaiPuSetting)
STATE_ROW_OF_(Study, cfg::StudySetting)
STATE_ROW_OF_(StudyEvents, cfg::StudyEventsSetting)
STATE_ROW_OF_(SonMail, cfg::SonMailSetting)
STATE_ROW_OF_(LimitAD, cfg::LimitADSetting)
STATE_ROW_OF_(Plant, cfg::PlantSetting)
STATE_ROW_OF_(SmallGameLevel, cfg::SmallGameLevelSetting)
STATE_ROW_OF_(Building, cfg::BuildingSetting)
STATE_ROW_OF_(SonTalent, cfg::SonTalentSetting)
STATE_ROW_OF_(Enemy, cfg::EnemySetting)
#undef STATE_ROW_OF_

// Looks a row up by kind and Id; null when the table has no such row. The pointer must
// be to the row type of the kind (RowOf).
class RowLookup {
 public:
  virtual ~RowLookup() = default;
  virtual const void* Find(RowKind kind, int32_t id) const = 0;
};

// The lookup over the loaded tables.
class TablesLookup final : public RowLookup {
 public:
  explicit TablesLookup(const cfg::Tables& tables) : tables_(tables) {}
  const void* Find(RowKind kind, int32_t id) const override;

 private:
  const cfg::Tables& tables_;
};

template <RowKind K>
struct Link {
  using RowType = typename RowOf<K>::type;
  static constexpr RowKind kKind = K;

  int32_t id = 0;
  bool present = false;          // false: no row linked (saved as null)
  const RowType* row = nullptr;  // the current row; null until re-linked or when the id is unknown

  void Set(const RowType& theRow) {
    id = theRow.Id;
    present = true;
    row = &theRow;
  }
  // Only the id, for a row that is looked up later.
  void SetId(int32_t rowId) {
    id = rowId;
    present = true;
    row = nullptr;
  }
  void Reset() { *this = Link{}; }
  bool HasRow() const { return row != nullptr; }
  const RowType* Row() const { return row; }
  // Re-links to the current row; returns false when a present id has no row.
  bool Relink(const RowLookup& lookup) {
    row = present ? static_cast<const RowType*>(lookup.Find(K, id)) : nullptr;
    return !present || row != nullptr;
  }
  bool operator==(const Link& o) const { return present == o.present && (!present || id == o.id); }
};

}  // namespace state

/*
 * Turns a row kind and an Id from a saved link into the current configuration row, by asking the
 * one table that belongs to that kind.
 */
#include "state/save/ConfigLink.h"

#include "config/Tables.h"

namespace state {

// The row type is lost in the void pointer and Link::Relink casts it back unchecked, so each case
// must use the table whose rows match RowOf for that kind; a mismatch would still compile.
const void* TablesLookup::Find(RowKind kind, int32_t id) const {
  switch (kind) {
    case RowKind::Item: return tables_.TbItem().GetOrDefault(id);
    case RowKind::Upgrade: return tables_.TbUpgrade().GetOrDefault(id);
    case RowKind::Property: return tables_.TbProperty().GetOrDefault(id);
    case RowKind::NPC: return tables_.TbNPC().GetOrDefault(id);
    case RowKind::Scene: return tables_.TbScene().GetOrDefault(id);
    case RowKind::Buff: return tables_.TbBuff().GetOrDefault(id);
    case RowKind::Activity: return tables_.TbActivity().GetOrDefault(id);
    case RowKind::CaiPu: return tables_.TbCaiPu().GetOrDefault(id);
    case RowKind::Study: return tables_.TbStudy().GetOrDefault(id);
    case RowKind::StudyEvents: return tables_.TbStudyEvents().GetOrDefault(id);
    case RowKind::SonMail: return tables_.TbSonMail().GetOrDefault(id);
    case RowKind::LimitAD: return tables_.TbLimitAD().GetOrDefault(id);
    case RowKind::Plant: return tables_.TbPlant().GetOrDefault(id);
    case RowKind::SmallGameLevel: return tables_.TbSmallGameLevel().GetOrDefault(id);
    case RowKind::Building: return tables_.TbBuilding().GetOrDefault(id);
    case RowKind::SonTalent: return tables_.TbSonTalent().GetOrDefault(id);
    case RowKind::Enemy: return tables_.TbEnemy().GetOrDefault(id);
  }
  // Reached only by a value outside the enumerators, such as 17 (Enemy is 16); Relink then returns
  // false for a present link.
  return nullptr;
}

}  // namespace state

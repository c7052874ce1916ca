#pragma once
// Typed readers of the talk, child-talent and training tables. A cell reader fails naming its
// field; the talent pools raise TableShapeError.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "config/TableClasses.h"
#include "config/enums/SonTalentIdType.h"
#include "config/readers/CellRead.h"
#include "config/readers/CfgCells.h"
#include "config/readers/TableShapeError.h"
#include "config/rows/PeiXunJiGouSetting.h"
#include "config/rows/SonTalentSetting.h"
#include "config/rows/TalkToChildSetting.h"

namespace cfg::readers {

// Type of a pocket-money row of TbTalkToChild; any other Type is a talk topic.
inline constexpr std::int32_t kPocketMoneyRowType = 2;
inline bool IsPocketMoneyRow(const TalkToChildSetting& row) { return row.Type == kPocketMoneyRowType; }

// One answer of a talk topic: its property changes (propertyId|value, at least one) and its
// affection value, both before the talk scaling.
struct TalkAnswer {
  std::vector<IdAmount> changes;
  std::int32_t haoGan = 0;
};
// The two answers of a topic row; fails for a pocket-money row or an incomplete
// ProChange1/ProChange2.
CellRead<std::array<TalkAnswer, 2>> ReadTalkAnswers(const TalkToChildSetting& row);
// The changes of one answer (1: ProChange1, 2: ProChange2), read on their own.
CellRead<std::vector<IdAmount>> ReadTalkChanges(const TalkToChildSetting& row, int answer);

// The topic rows in file order.
std::vector<const TalkToChildSetting*> TalkTopics(const TbTalkToChild& table);

// The pocket-money lines by column, blank lines dropped.
struct PocketMoneyLines {
  std::vector<std::string> boy;       // Dialog1
  std::vector<std::string> girl;      // Dialog2
  std::vector<std::string> darkBoy;   // Gender1BlackDialog
  std::vector<std::string> darkGirl;  // Gender2BlackDialog
};
PocketMoneyLines ReadPocketMoneyLines(const TbTalkToChild& table);

// What a child talent's Param holds.
enum class SonTalentParamShape {
  Unread,        // 13, 38
  Percent,       // a whole percent
  PercentFloat,  // 17, 29: a decimal percent
  Integer,       // a whole amount or factor
  Pair,          // 18, 23, 31, 37: a|b
  Range,         // 24: min|max, a whole percentage from min to max - 1
};
SonTalentParamShape ParamShapeOf(SonTalentIdType id);

// Param of a talent of shape Percent or Integer.
CellRead<std::int32_t> ReadTalentInt(const SonTalentSetting& row);
// Param of a talent of shape PercentFloat.
CellRead<float> ReadTalentFloat(const SonTalentSetting& row);
// Param of a talent of shape Pair or Range (Range: 0 <= a < b).
struct TalentPair {
  std::int32_t a = 0;
  std::int32_t b = 0;
};
CellRead<TalentPair> ReadTalentPair(const SonTalentSetting& row);
// Reads Param by the talent's shape and gives the shape; fails when Param does not hold it, or
// when the id is not a talent (1 to 38).
CellRead<SonTalentParamShape> CheckTalentParam(const SonTalentSetting& row);

// The two pools of the talent draw, in file order: good holds Bad 0 or 1, bad holds Bad 0 or 2.
struct SonTalentPools {
  std::vector<const SonTalentSetting*> good;
  std::vector<const SonTalentSetting*> bad;
};
inline constexpr int kTalentPoolMinimum = 3;
// Raises TableShapeError when a pool has fewer than three rows.
SonTalentPools ReadSonTalentPools(const TbSonTalent& table);

// The training chains: the rows of one Type in file order. Tab i shows Type i + 2.
class TrainingChains {
 public:
  explicit TrainingChains(const TbPeiXunJiGou& table);
  // Empty for a type without courses.
  const std::vector<const PeiXunJiGouSetting*>& ChainOfType(std::int32_t type) const;
  const std::vector<const PeiXunJiGouSetting*>& ChainOfTab(int tab) const { return ChainOfType(tab + kFirstType); }
  static constexpr std::int32_t kFirstType = 2;

 private:
  std::map<std::int32_t, std::vector<const PeiXunJiGouSetting*>> chains_;
};

}  // namespace cfg::readers

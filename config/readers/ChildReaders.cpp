/*
 * Gives typed access to talk answers, pocket-money lines, talent parameters and training courses.
 * The inner functions throw CellReadError, and the public cell readers run them inside Strictly,
 * so callers get a failed CellRead instead. A talent's id fixes the shape of its Param, and the
 * talent readers check that shape before they parse. The functions over whole tables collect
 * pointers to the table's rows, not copies, so their results must not outlive those rows.
 */
#include "config/readers/ChildReaders.h"

#include "config/readers/CellParse.h"

namespace cfg::readers {

namespace {

std::vector<IdAmount> TalkChanges(const TalkToChildSetting& row, int answer) {
  // Checked before either column is read, so a pocket-money row fails on its type and not on the
  // contents of its change cells.
  if (IsPocketMoneyRow(row)) throw CellReadError("type", std::to_string(row.Type), "a pocket-money row has no answers");
  // Any answer other than 1 reads ProChange2. The false makes a blank cell raise, as a topic's
  // answer needs at least one change.
  return answer == 1 ? Pairs(row.ProChange1, "proChange1", false) : Pairs(row.ProChange2, "proChange2", false);
}

}  // namespace

CellRead<std::vector<IdAmount>> ReadTalkChanges(const TalkToChildSetting& row, int answer) {
  return Strictly([&] { return TalkChanges(row, answer); });
}

CellRead<std::array<TalkAnswer, 2>> ReadTalkAnswers(const TalkToChildSetting& row) {
  // The return type is spelled out because a lambda cannot deduce one from a braced list. The list
  // is evaluated left to right, so a fault in answer 1 is the one reported when both are bad, and
  // either fault fails the whole read.
  return Strictly([&]() -> std::array<TalkAnswer, 2> {
    return {TalkAnswer{TalkChanges(row, 1), row.HaoGan1}, TalkAnswer{TalkChanges(row, 2), row.HaoGan2}};
  });
}

std::vector<const TalkToChildSetting*> TalkTopics(const TbTalkToChild& table) {
  std::vector<const TalkToChildSetting*> topics;
  for (const TalkToChildSetting* row : table.DataList()) {
    if (!IsPocketMoneyRow(*row)) topics.push_back(row);
  }
  return topics;
}

PocketMoneyLines ReadPocketMoneyLines(const TbTalkToChild& table) {
  PocketMoneyLines lines;
  // Each column is filtered on its own, so the four lists may differ in length and equal indexes
  // need not come from the same row. A row with a blank Dialog2 adds to boy but not to girl.
  auto keep = [](std::vector<std::string>& into, const std::string& line) {
    if (!IsBlank(line)) into.push_back(line);
  };
  for (const TalkToChildSetting* row : table.DataList()) {
    if (!IsPocketMoneyRow(*row)) continue;
    keep(lines.boy, row->Dialog1);
    keep(lines.girl, row->Dialog2);
    keep(lines.darkBoy, row->Gender1BlackDialog);
    keep(lines.darkGirl, row->Gender2BlackDialog);
  }
  return lines;
}

SonTalentParamShape ParamShapeOf(SonTalentIdType id) {
  switch (id) {
    case SonTalentIdType::DaWeiWang:
    case SonTalentIdType::BaiJin: return SonTalentParamShape::Unread;
    case SonTalentIdType::NeiXinQiangDa:
    case SonTalentIdType::ShengXingLiangBo: return SonTalentParamShape::PercentFloat;
    case SonTalentIdType::TouJiQuQiao:
    case SonTalentIdType::QingGanGongMing:
    case SonTalentIdType::LeGuan:
    case SonTalentIdType::TongNianBuXing:
    case SonTalentIdType::TiRuo:
    case SonTalentIdType::YanShiJie:
    case SonTalentIdType::HunShiMoWang: return SonTalentParamShape::Integer;
    case SonTalentIdType::QueAi:
    case SonTalentIdType::YuDun:
    case SonTalentIdType::DuoDongZheng:
    case SonTalentIdType::MinGan: return SonTalentParamShape::Pair;
    case SonTalentIdType::TouQiePi: return SonTalentParamShape::Range;
    // Every id not listed above counts as Percent, even one outside the talent range. A new talent
    // with another kind of Param therefore needs its own case, or it will be read as a whole
    // number.
    default: return SonTalentParamShape::Percent;
  }
}

namespace {

SonTalentParamShape ShapeOfRow(const SonTalentSetting& row) {
  // The range is tested before the cast, since ParamShapeOf would answer Percent for an unknown
  // id.
  if (row.Id < kSonTalentIdFirst || row.Id > kSonTalentIdLast) {
    throw CellReadError("id", std::to_string(row.Id), "is not a child talent (1 to 38)");
  }
  return ParamShapeOf(static_cast<SonTalentIdType>(row.Id));
}

[[noreturn]] void WrongShape(const SonTalentSetting& row, const char* wanted) {
  throw CellReadError("param", row.Param, std::string("talent ") + std::to_string(row.Id) + " needs " + wanted);
}

std::int32_t TalentInt(const SonTalentSetting& row) {
  SonTalentParamShape shape = ShapeOfRow(row);
  // "another reader" in the message means that the talent's shape belongs to a different Read
  // function; the Param itself may be well formed.
  if (shape != SonTalentParamShape::Percent && shape != SonTalentParamShape::Integer) WrongShape(row, "another reader");
  // PartInt would refuse a blank cell too, but this message names the talent.
  if (IsBlank(row.Param)) WrongShape(row, "a whole number");
  return PartInt(row.Param, "param", row.Param);
}

float TalentFloat(const SonTalentSetting& row) {
  if (ShapeOfRow(row) != SonTalentParamShape::PercentFloat) WrongShape(row, "another reader");
  if (IsBlank(row.Param)) WrongShape(row, "a number");
  return PartFloat(row.Param, "param", row.Param);
}

TalentPair TalentPairOf(const SonTalentSetting& row) {
  SonTalentParamShape shape = ShapeOfRow(row);
  if (shape != SonTalentParamShape::Pair && shape != SonTalentParamShape::Range) WrongShape(row, "another reader");
  // No blank test is needed: a blank Param splits into one part and fails the count below.
  std::vector<std::string_view> parts = SplitCell(row.Param, '|');
  if (parts.size() != 2) WrongShape(row, shape == SonTalentParamShape::Range ? "min|max" : "a|b");
  TalentPair pair{PartInt(parts[0], "param", row.Param), PartInt(parts[1], "param", row.Param)};
  // Only Range orders its values. "0|1" passes, "5|5" and "-1|4" fail, and a Pair may hold any two
  // integers.
  if (shape == SonTalentParamShape::Range && (pair.a < 0 || pair.a >= pair.b))
    WrongShape(row, "min|max with 0 <= min < max");
  return pair;
}

}  // namespace

CellRead<std::int32_t> ReadTalentInt(const SonTalentSetting& row) {
  return Strictly([&] { return TalentInt(row); });
}

CellRead<float> ReadTalentFloat(const SonTalentSetting& row) {
  return Strictly([&] { return TalentFloat(row); });
}

CellRead<TalentPair> ReadTalentPair(const SonTalentSetting& row) {
  return Strictly([&] { return TalentPairOf(row); });
}

CellRead<SonTalentParamShape> CheckTalentParam(const SonTalentSetting& row) {
  return Strictly([&] {
    const SonTalentParamShape shape = ShapeOfRow(row);
    // The values read are dropped; the calls are made for the exception they throw on a bad Param.
    // An Unread talent passes whatever its Param holds.
    switch (shape) {
      case SonTalentParamShape::Unread: break;
      case SonTalentParamShape::Percent:
      case SonTalentParamShape::Integer: TalentInt(row); break;
      case SonTalentParamShape::PercentFloat: TalentFloat(row); break;
      case SonTalentParamShape::Pair:
      case SonTalentParamShape::Range: TalentPairOf(row); break;
    }
    return shape;
  });
}

SonTalentPools ReadSonTalentPools(const TbSonTalent& table) {
  SonTalentPools pools;
  for (const SonTalentSetting* row : table.DataList()) {
    // A row with Bad 0 enters both pools, and a value other than 0, 1 or 2 enters neither. Rows
    // with Bad 0, 0, 1 and 2 give three talents in each pool, just enough for the minimum.
    if (row->Bad == 0 || row->Bad == 1) pools.good.push_back(row);
    if (row->Bad == 0 || row->Bad == 2) pools.bad.push_back(row);
  }
  if (static_cast<int>(pools.good.size()) < kTalentPoolMinimum) {
    // This leaves the function as an exception, because no Strictly surrounds it and Strictly
    // catches only CellReadError.
    throw TableShapeError("TbSonTalent", "the good pool (bad 0 or 1) has " + std::to_string(pools.good.size()) +
                                             " talents, the draw needs 3");
  }
  if (static_cast<int>(pools.bad.size()) < kTalentPoolMinimum) {
    throw TableShapeError("TbSonTalent", "the bad pool (bad 0 or 2) has " + std::to_string(pools.bad.size()) +
                                             " talents, the draw needs 3");
  }
  return pools;
}

TrainingChains::TrainingChains(const TbPeiXunJiGou& table) {
  for (const PeiXunJiGouSetting* row : table.DataList()) chains_[row->Type].push_back(row);
}

const std::vector<const PeiXunJiGouSetting*>& TrainingChains::ChainOfType(std::int32_t type) const {
  // A static empty list lets the function return a reference for a type without courses, and find
  // avoids adding an entry to the map. Any other reference points into this object and lasts only
  // as long as it does.
  static const std::vector<const PeiXunJiGouSetting*> kNone;
  auto it = chains_.find(type);
  return it == chains_.end() ? kNone : it->second;
}

}  // namespace cfg::readers

#pragma once
// Fixed ids and values of the child-raising tables: study, talks, child talents, careers and
// letters.
#include <array>
#include <cstdint>
#include <optional>

#include "config/enums/ResultType.h"
#include "config/enums/SonTalentIdType.h"
#include "config/enums/StudySmallType.h"

namespace cfg::ids {

// In child-raising cells that mix money and properties, an entry with this id is money (the
// item 10001), not the property 10001.
inline constexpr std::int32_t kMoneyEntryId = 10001;

// Exams: a rank of this or better among kExaminees is a good result.
inline constexpr std::int32_t kGoodExamRankLimit = 30;
inline constexpr std::int32_t kExaminees = 61;
// Credits the graduation judgement compares the child's total with.
inline constexpr std::int32_t kUpperCareerCredits = 32;

// The child talent whose Param percent a course's SmallType adds to its aptitude gains.
constexpr std::optional<SonTalentIdType> CourseTalentOf(StudySmallType type) {
  switch (type) {
    case StudySmallType::WenXue: return SonTalentIdType::WenSiQuanYong;
    case StudySmallType::ZheXue: return SonTalentIdType::SiKaoZhe;
    case StudySmallType::KeXue: return SonTalentIdType::GaoZhiShang;
    case StudySmallType::JiShu: return SonTalentIdType::LuoJiQingXi;
    case StudySmallType::MeiShu: return SonTalentIdType::DaFenQiZhuanShi;
    case StudySmallType::YinYue: return SonTalentIdType::YinYueShenTong;
    case StudySmallType::None:
    case StudySmallType::ChangPao:
    case StudySmallType::LanQiu: break;
  }
  return std::nullopt;
}

// The talents whose Param every letter award reads, whether or not any child has them.
inline constexpr SonTalentIdType kLetterAwardRaise = SonTalentIdType::XiaoSHun;
inline constexpr SonTalentIdType kLetterAwardCut = SonTalentIdType::QinQingDanMo;

// Weights of the talent draw of a new candidate, in outcome order: three good, three bad, one
// bad, one good, one good and one bad, the mixed outcome, no talent.
inline constexpr std::array<std::int32_t, 7> kSonTalentDrawWeights = {5, 5, 10, 10, 20, 30, 20};

// The careers the graduation judgement can offer: each needs a TbResult row.
inline constexpr std::array<ResultType, 49> kOfferedCareers = [] {
  std::array<ResultType, 49> out{};
  std::size_t n = 0;
  auto add = [&](int from, int to) {
    for (int id = from; id <= to; ++id) out[n++] = static_cast<ResultType>(id);
  };
  add(1, 14);
  add(17, 38);
  add(41, 50);
  add(52, 54);
  return out;
}();

// Results the judgement never offers; the career collection shows them when a row exists. The
// run endings use them (NPC 10090's four endings on the first four), so no offered career doubles
// as an ending.
inline constexpr std::array<ResultType, 5> kCollectionOnlyResults = {ResultType::ChanPinJingLi, ResultType::SheYingShi,
                                                                     ResultType::LiuShuiXianGongRen,
                                                                     ResultType::KuaiDiYuan, ResultType::KeFu};

constexpr bool IsOfferedCareer(std::int32_t id) {
  for (ResultType career : kOfferedCareers) {
    if (static_cast<std::int32_t>(career) == id) return true;
  }
  return false;
}

}  // namespace cfg::ids

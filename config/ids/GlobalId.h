#pragma once
// Ids of the TbGlobal rows that code reads, the format each Param has, and the lookups by
// weapon type. Ids 9, 11, 12, 14, 15, 21, 22 and 31 are read by no code.
#include <array>
#include <cstdint>

#include "config/enums/PropertyIdType.h"

namespace cfg {

enum class GlobalId : std::int32_t {
  RuiQiBaseFactor = 1,     // number, percent
  RuiQiQualityFactor = 2,  // number, percent per rarity step above 1
  RuiQiSkillFactor = 3,    // number, percent per point of the skill property
  DunQiBaseFactor = 4,
  DunQiQualityFactor = 5,
  DunQiSkillFactor = 6,
  QiangBaseFactor = 7,
  QiangQualityFactor = 8,
  QiangSkillFactor = 10,
  BareHandsBaseFactor = 13,
  BareHandsQualityFactor = 24,
  ExposureDropPerEnemy = 16,  // integer
  EscapeCost = 17,            // integer, action points
  EscapeExposure = 18,        // integer
  PushBackCost = 19,          // integer, action points
  PushBackDistance = 20,      // integer
  CloseInCost = 23,           // integer, action points
  ResourceSearchCost = 25,    // integer, action points
  AttackBaseCost = 26,        // integer, action points
  LiLiangRaiseChance = 27,    // number, a fraction
  MinJieRaiseChance = 28,     // number, a fraction
  TiNengRaiseChance = 29,     // number, a fraction
  ChildAffectionLevels = 30,  // list: experience per affection level of the child
  SiWeiGradeSteps = 32,       // list: steps of the aptitude grades, at most 12
  DeliveryCommission = 33,    // list: base commission per order level
  DeliveryLevelWeights = 34,  // groups: order-level weights per courier level
  FarmPlots = 35,             // list: plots open at start, then the plot each unlock opens
  PlantingExp = 36,           // list: experience per planting level (entry 0 not read)
  PlotUnlockReputation = 37,  // list: reputation per plot unlock (entry 0 not read)
  PlotUnlockMoney = 38,       // list: money per plot unlock (entry 0 not read)
  DeathEnding = 39,           // integer: the TbResult row of a death in a fight
};

// How a Param is read: a decimal integer (ToInt32), a decimal number (ToFloat), integers
// joined by '|', or such lists joined by '$'.
enum class GlobalFormat { Integer, Number, List, Groups };

struct GlobalIdFormat {
  GlobalId id;
  GlobalFormat format;
};

namespace ids {

inline constexpr std::array<GlobalIdFormat, 31> kGlobalFormats = {{
    {GlobalId::RuiQiBaseFactor, GlobalFormat::Number},
    {GlobalId::RuiQiQualityFactor, GlobalFormat::Number},
    {GlobalId::RuiQiSkillFactor, GlobalFormat::Number},
    {GlobalId::DunQiBaseFactor, GlobalFormat::Number},
    {GlobalId::DunQiQualityFactor, GlobalFormat::Number},
    {GlobalId::DunQiSkillFactor, GlobalFormat::Number},
    {GlobalId::QiangBaseFactor, GlobalFormat::Number},
    {GlobalId::QiangQualityFactor, GlobalFormat::Number},
    {GlobalId::QiangSkillFactor, GlobalFormat::Number},
    {GlobalId::BareHandsBaseFactor, GlobalFormat::Number},
    {GlobalId::BareHandsQualityFactor, GlobalFormat::Number},
    {GlobalId::ExposureDropPerEnemy, GlobalFormat::Integer},
    {GlobalId::EscapeCost, GlobalFormat::Integer},
    {GlobalId::EscapeExposure, GlobalFormat::Integer},
    {GlobalId::PushBackCost, GlobalFormat::Integer},
    {GlobalId::PushBackDistance, GlobalFormat::Integer},
    {GlobalId::CloseInCost, GlobalFormat::Integer},
    {GlobalId::ResourceSearchCost, GlobalFormat::Integer},
    {GlobalId::AttackBaseCost, GlobalFormat::Integer},
    {GlobalId::LiLiangRaiseChance, GlobalFormat::Number},
    {GlobalId::MinJieRaiseChance, GlobalFormat::Number},
    {GlobalId::TiNengRaiseChance, GlobalFormat::Number},
    {GlobalId::ChildAffectionLevels, GlobalFormat::List},
    {GlobalId::SiWeiGradeSteps, GlobalFormat::List},
    {GlobalId::DeliveryCommission, GlobalFormat::List},
    {GlobalId::DeliveryLevelWeights, GlobalFormat::Groups},
    {GlobalId::FarmPlots, GlobalFormat::List},
    {GlobalId::PlantingExp, GlobalFormat::List},
    {GlobalId::PlotUnlockReputation, GlobalFormat::List},
    {GlobalId::PlotUnlockMoney, GlobalFormat::List},
    {GlobalId::DeathEnding, GlobalFormat::Integer},
}};

// Weapon factors by WeaponType value (0 bare hands, 1 RuiQi, 2 DunQi, 3 Qiang). Bare hands
// have no skill factor.
inline constexpr std::array<GlobalId, 4> kWeaponBaseFactor = {GlobalId::BareHandsBaseFactor, GlobalId::RuiQiBaseFactor,
                                                              GlobalId::DunQiBaseFactor, GlobalId::QiangBaseFactor};
inline constexpr std::array<GlobalId, 4> kWeaponQualityFactor = {
    GlobalId::BareHandsQualityFactor, GlobalId::RuiQiQualityFactor, GlobalId::DunQiQualityFactor,
    GlobalId::QiangQualityFactor};
inline constexpr std::array<GlobalId, 3> kWeaponSkillFactor = {GlobalId::RuiQiSkillFactor, GlobalId::DunQiSkillFactor,
                                                               GlobalId::QiangSkillFactor};  // weapon types 1 to 3
inline constexpr std::array<PropertyIdType, 4> kWeaponSkillProperty = {PropertyIdType::BoJi, PropertyIdType::RuiQi,
                                                                       PropertyIdType::DunQi, PropertyIdType::QiangXie};

// Grades of an aptitude, by index into the steps of SiWeiGradeSteps.
inline constexpr int kSiWeiGradeCount = 12;
inline constexpr std::array<const char*, kSiWeiGradeCount> kSiWeiGrades = {"F", "F+", "E", "E+", "D", "D+",
                                                                           "C", "C+", "B", "B+", "A", "A+"};
// Courier levels of the delivery job: one weight group each in DeliveryLevelWeights.
inline constexpr int kCourierLevelCount = 5;
// Farm plots; FarmPlots names them by index 0 to kFarmPlotCount - 1.
inline constexpr int kFarmPlotCount = 15;

}  // namespace ids
}  // namespace cfg

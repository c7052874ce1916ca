#pragma once
// The battle page's numbers as text.
#include <string>

#include "config/rows/WeaponSetting.h"

namespace world::BattleText {

// "#0.0": one decimal (half to even), at least one integer digit; never "-0.0".
std::string Decimal1(float value);
// "命中：" + Decimal1(rate) + "%" (the label through the language table).
std::string HitRate(float rate);
// The chosen position's heading: "攻击" (through the language table) and the position's name,
// with a space between them in English ("Attack Head").
std::string HitHeading(const std::string& positionName);
// "lo-hi", each with one decimal.
std::string DamageRange(float lo, float hi);
// "cur/max" in whole points, rounded up so a living enemy never reads 0.
std::string Health(float cur, float max);
// A health bar's fill: cur / max, empty for a maximum of 0 or less.
float HealthFill(float cur, float max);
// The weapon cell's average attack: (least + most) / 2 in integer division (3 and 6 give 4);
// "-" when the row's Damage does not read (logged once per row).
std::string AverageDamage(const cfg::WeaponSetting& row);

}  // namespace world::BattleText

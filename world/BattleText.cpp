/*
 * Turns battle numbers into display text without changing any game state; the formatting helpers
 * build on Decimal1, so they share its rounding.
 */
#include "world/BattleText.h"

#include <cmath>
#include <cstdio>

#include "config/readers/FightReaders.h"
#include "core/LanguageUtil.h"
#include "core/Rounding.h"
#include "state/EconomyCells.h"

namespace world::BattleText {

std::string Decimal1(float value) {
  if (!std::isfinite(value)) return "0.0";
  // Rounding happens here rather than in snprintf, so ties go to even: 0.25 becomes 2.5 tenths,
  // then 2, and prints "0.2".
  const double tenths = core::Rounding::RoundHalfEven(static_cast<double>(value) * 10.0);
  // Also true for negative zero, so -0.04 prints without a sign.
  if (tenths == 0.0) return "0.0";
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", tenths / 10.0);
  return text;
}

std::string HitRate(float rate) { return core::LanguageUtil::GetLanguageStr("命中：") + Decimal1(rate) + "%"; }

std::string HitHeading(const std::string& positionName) {
  const bool english = core::LanguageUtil::CurLanguage() == core::LanguageType::English;
  return core::LanguageUtil::GetLanguageStr("攻击") + (english ? " " : "") + positionName;
}

std::string DamageRange(float lo, float hi) { return Decimal1(lo) + "-" + Decimal1(hi); }

std::string Health(float cur, float max) {
  auto whole = [](float v) { return std::to_string(core::Rounding::TruncToInt32(std::ceil(v))); };
  return whole(cur) + "/" + whole(max);
}

float HealthFill(float cur, float max) {
  // Written as a negated comparison so that a NaN maximum also gives an empty bar instead of
  // reaching the division.
  if (!(max > 0.0f)) return 0.0f;
  const float fill = cur / max;
  return fill < 0.0f ? 0.0f : fill > 1.0f ? 1.0f : fill;
}

std::string AverageDamage(const cfg::WeaponSetting& row) {
  auto damage = state::cells::Read(cfg::readers::ReadWeaponDamage(row), "TbWeapon", row.Id);
  if (!damage) return "-";
  return std::to_string((damage->min + damage->max) / 2);
}

}  // namespace world::BattleText

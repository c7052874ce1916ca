#pragma once
// The purposes of rewarded ads (the enumeration the ad-perk table names too).
#include "config/enums/ADType.h"

#include <cstdint>
#include <string_view>

namespace services {

using ADType = cfg::ADType;

// The member's name ("GetWaiMaiAward"); empty outside 0 to 20.
constexpr std::string_view ADTypeName(ADType type) { return core::NamedEnum<ADType>::Name(type); }

}  // namespace services

#pragma once
// What the code fixes of the story graphs: the NPC whose ending offer reads one, and the node
// ids of its endings, in the order the ending offer tests them.
#include <array>
#include <cstdint>
#include <string_view>

#include "config/enums/NPCIDType.h"

namespace cfg::ids {

inline constexpr NPCIDType kEndingGraphNpc = NPCIDType::DeMiTeLi;
inline constexpr std::array<std::string_view, 8> kDeMiTeLiEndingNodes = {
    "10090_103", "10090_104", "10090_105", "10090_106", "10090_107", "10090_108", "10090_109", "10090_110"};
// Story keys run from 1 to this.
inline constexpr std::int32_t kLastNpcKey = 35;

}  // namespace cfg::ids

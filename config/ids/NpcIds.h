#pragma once
// What the NPC code fixes beyond the NPCIDType ids: the rows it looks up, the kinds it
// expects, the shop sizes and the affection stages of long stories.
#include <array>
#include <cstdint>

#include "config/enums/NPCIDType.h"
#include "config/enums/NPCType.h"

namespace cfg::ids {

// Rows looked up by id: they must exist.
inline constexpr std::array<NPCIDType, 5> kRequiredNpcs = {NPCIDType::Shop, NPCIDType::HeiShiShangRen,
                                                           NPCIDType::ZengFuSi, NPCIDType::Karl, NPCIDType::JiGe};

// The Type that the handling of a fixed NPC expects (10026 DaMa takes any kind).
struct NpcKind {
  NPCIDType id;
  NPCType type;
};
inline constexpr std::array<NpcKind, 16> kNpcKinds = {{
    {NPCIDType::ZuFangZhongJie, NPCType::None},
    {NPCIDType::Shop, NPCType::None},
    {NPCIDType::HeiShiShangRen, NPCType::None},
    {NPCIDType::PeiXunJiGou, NPCType::None},
    {NPCIDType::DangPu, NPCType::None},
    {NPCIDType::JianShenQiCai, NPCType::None},
    {NPCIDType::MaShaJi, NPCType::None},
    {NPCIDType::XiYuZhongXin, NPCType::None},
    {NPCIDType::ZengFuSi, NPCType::None},
    {NPCIDType::MaTou, NPCType::None},
    {NPCIDType::Karl, NPCType::StoryNPC},
    {NPCIDType::AoTian, NPCType::StoryNPC},
    {NPCIDType::GongMu, NPCType::None},
    {NPCIDType::JiGe, NPCType::StoryNPC},
    {NPCIDType::YaoFang, NPCType::None},
    {NPCIDType::ChangYi, NPCType::None},
}};
// SmallGame is a service NPC too.
inline constexpr NpcKind kSmallGameKind = {NPCIDType::SmallGame, NPCType::None};

// The shop NPCs: their Param1 holds shop-experience thresholds, Param3 level-up lines.
inline constexpr std::array<NPCIDType, 3> kShopNpcs = {NPCIDType::Shop, NPCIDType::HeiShiShangRen, NPCIDType::Karl};
// Entries the draw-filled shops list.
inline constexpr int kKarlShopEntries = 5;
inline constexpr int kBlackMarketEntries = 6;
inline constexpr int kBlackMarketEntriesWithTalent = 10;  // talent 10043

// Affection stages at which a story NPC plays a long story.
inline constexpr std::array<std::int32_t, 4> kLongStoryStages = {10, 30, 60, 100};
// What a story talk with a type 2 NPC costs, whatever the row's Cost.
inline constexpr const char* kStoryTalkCost = "2|10001|2";

// FinishDialog of these NPCs holds two parts joined by '$': success lines, then failure lines.
inline constexpr std::array<NPCIDType, 2> kTwoPartFinishDialog = {NPCIDType::ZengFuSi, NPCIDType::GongMu};
// These grant their Acquire on each use.
inline constexpr std::array<NPCIDType, 5> kGrantingNpcs = {
    NPCIDType::JianShenQiCai, NPCIDType::MaShaJi, NPCIDType::XiYuZhongXin, NPCIDType::AoTian, NPCIDType::ChangYi};

}  // namespace cfg::ids

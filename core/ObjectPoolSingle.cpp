/*
 * Translates object kinds to their names and back. One table holds the names in value order, so a
 * name's position in it is the numeric value of its kind. Going from value to name is a
 * bounds-checked index; going from name to value uses a map built from the same table on first
 * use, so the two directions cannot drift apart. A miss is reported only through the result: an
 * empty view for a number outside the table, nullopt for an unknown text.
 */
#include "core/ObjectPoolSingle.h"

#include <array>
#include <map>

namespace core {
namespace {

// Order matters here: index 0 is "None", 1 is "FloatWindowPanel", 2 is "CommonHintPanel", and
// inserting or moving an entry shifts the meaning of those after it. A new kind therefore needs
// its name at the position equal to its enum value. Too many names fail to compile, but too few do
// not: the array's remaining entries become empty views without a warning. The spelling is matched
// as it stands, so correcting an entry changes which text the reverse lookup accepts.
constexpr std::array<std::string_view, kObjectPoolSingleCount> kNames = {
    "None", "FloatWindowPanel", "CommonHintPanel", "OnlyOkHintPanel", "MainPanel", "SceneParent",
    "MenuPanel", "SingleConsumeView", "AwardPanel", "WithCountItemView", "TxtView",
    "SinglePropertyView", "DialogPanel", "ItemTipsPanel", "FloatTipsPanel", "ItemView",
    "AudioClipView", "OfflineIncomePanel", "ConsumeItemView", "KnapsackPanel", "KnapsackItemView",
    "HandleItemTipsPanel", "TongZhiPanel", "SingleTongZhiView", "ChooseBtnView", "NewGuideCanvas",
    "UnlockFunctionPanel", "NoKuangItemView", "TaskPanel", "LoginPanel", "SettingPanel",
    "DuiHuanMaPanel", "MailPanel", "SingleMailView", "YunCunDangPanel", "SetNamePanel",
    "wupinghuoqu_1", "wupinghuoqu_2", "wupinghuoqu_3", "wupinghuoqu_4", "wupinghuoqu_5",
    "AwardItemView", "TipsPanel", "HomePanel", "SingleGameMenuPanel", "MapPanel", "SelltemView",
    "SellPanel", "SellItemView", "ResultPanel", "ChooseTalentPanel", "StartPanel",
    "KnapsackDownBtnView", "ShopPanel", "ShopItemView", "BuyItemTipsPanel", "BlackMaskPanel",
    "SingleBuffView", "ChooseSliderPanel", "SingleChooseTalentView", "RecordTxtView",
    "MoonCardAwardPanel", "BaoXiangResPanel", "ShouChongPanel", "TalentChouPanel",
    "TalentChouResPanel", "TalentView", "PropertyDesPanel", "BigPropertyView",
    "LikePropertyItemView", "SingleGameBGMenuPanel", "JudgePanel", "ZhanLingPanel",
    "SingleZhanLingItemView", "SingleLevelZhanLingView", "UseItemPanel", "UseItemView",
    "LabelTxtView", "AutoSuitGridView", "UpgradePanel", "SingleUpgradeView", "DialogBgPanel",
    "NoKuangPropertyView", "DailyResultPanel", "SingleNPCHaoGanView", "CellPhonePanel",
    "SingleActionView", "GaoShiLanPanel", "SingleGaoShiView", "YangChengPanel",
    "EnterGameMaskPanel", "EndDayChoosePanel", "SingleEndDayChooseView", "TopMoneyItemView",
    "SingleMyChatView", "SingleOtherChatView", "MaDaiView", "BaoXiangAwardItemView", "PosTxtView",
    "DesTalentView", "BaoXianXiangPanel", "BaoXianXiangItemView", "ChouResTalentView",
    "StoryTreePanel", "YiYuanPanel", "ChaoShiPanel", "ChooseWorkBuffView", "SingleChongZhiView",
    "SmallGameLevelView", "SmallGamePanel", "FakeLoadingPanel", "SmallGameShopItemView",
    "StoryTreeNodeView", "StoryTreeConnectionLine", "SingleResView", "AllResPanel",
    "NewDayStartPanel", "ResultLevelPanel", "game_Top_moneyItemView", "ChouKaItemView",
    "ResDetailPanel", "StartVideoPanel", "CandidateBuildingView", "BuildingView", "BuildingPanel",
    "GongZuoTaiPanel", "CandidateItemView", "ConsumePropertyView", "CandidateBuildingOrItemView",
    "HeadEnemyView", "ZaiMinQuPanel", "HitEnemyEffectView", "SingleWeaponChooseView",
    "SingleHitPosView", "RoleBeHitEffect", "RadarView", "JianYuPanel", "HongZhaQuPanel",
    "HuoCheZhanPanel", "CandidateWeaponView", "JumpToSteamPanel", "ReadyToBuyShopItemView",
    "EnemyMissView", "SingleTaskView", "GuideToXinShouPanel", "JianShenQiCaiPanel", "FloatTxtView",
    "JiBanPanel", "JiBanTxtView", "JunYingPanel", "NanMinYingPanel", "WuJinChoosePanel",
    "WuJinNextPhasePanel", "ADUnlockPanel", "CaiPiaoView", "CaiPiaoNumberView",
    "SingleUpgradeNodeView", "QuitMenuPanel", "TuJianTalentView", "StudyPanel",
    "CandidateAdoptionView", "ChooseAdoptionPanel", "SingleStudyView", "BestProView",
    "SingleArrangeView", "AddPropertyView", "StudyProcessPanel", "SingleStudyProcessView",
    "EventChooseBtnView", "StudyEventsPanel", "ChildDetailPropertyPanel", "ActivityView",
    "ActivityPanel", "ExamPanel", "LessonScoreView", "RankView", "KitchenPanel", "CaiPuView",
    "TestStreetPanel1", "RoleView", "FangYuanCardView", "KeHuCardView", "PiPeiTxtView",
    "ZuFangZhongJiePanel", "FarmPlaceView", "FarmPanel", "SeedItemView", "ShiFeiEffectView",
    "JiaoShuiEffectView", "FollowMouseSeedView", "HarvestEffectView", "FishingPanel",
    "FishingPosView", "SonTalentView", "SanJingLiPropertyView", "TopPropertyView",
    "PeiXunJiGouPanel", "SinglePeiXunLessonView", "ChooseResultPanel", "ChooseResultView",
    "PangBaiPanel", "SiWeiPropertyView", "TaoQuanPanel", "TaoQuanItemView", "WaiMaiOrderView",
    "WaiMaiOrderPanel", "SingleChatPView", "ZengFuSiPanel", "JiuXiFangPanel", "AccompanyView",
    "AccompanyPanel", "MatchPanel", "DailyChangeItemView", "DailySanJingLiPropertyView",
    "DailyResultPropertyView", "NoMaskTipsPanel", "ConsumeMoneyItemView", "ShowLogoPanel",
    "LimitADPanel", "LimitADView", "RankView_2", "YuErItemView", "YuGanItemView", "SiMiaoPanel",
    "BlackBGPanel", "InDetailPropertyView", "MoveProcessingPanel", "Day1StoryPanel",
    "Day2StoryPanel", "TriggerNPCBtnView", "PassDayAnimPanel", "ADResultView", "SingleLimitADView",
    "TotalLimitADPanel", "XingDongLiADView", "JingLiADView", "NPCGiftView", "KaiXiaoZaoPanel",
    "KaiXiaoZaoStudyView", "SingleAchievementView", "AchievementPanel", "HuoDongPanel",
    "SingleDailyADTaskView", "AwardTipsPanel",
};

}  // namespace

// The returned view points at a string literal, so it stays valid for the whole run and needs no
// copy.
std::string_view ObjectPoolSingleName(ObjectPoolSingle type) {
  int v = static_cast<int>(type);
  // Both ends are tested while the value is still a signed int, because a negative one cast to
  // size_t would become a huge index. Value 2 gives "CommonHintPanel"; -1 and
  // kObjectPoolSingleCount both give the empty view.
  return v >= 0 && v < kObjectPoolSingleCount ? kNames[static_cast<size_t>(v)] : std::string_view{};
}

// Matches the whole name with case respected: "MainPanel" is found, "mainpanel" is not.
std::optional<ObjectPoolSingle> ObjectPoolSingleFromName(std::string_view name) {
  // Built on the first call and kept; initialisation of a local static runs once even if several
  // threads arrive together, and later calls only read it. The keys are views into the literals of
  // kNames, so no text is copied and they cannot dangle.
  static const std::map<std::string_view, ObjectPoolSingle, std::less<>> byName = [] {
    std::map<std::string_view, ObjectPoolSingle, std::less<>> m;
    // The index becomes the enum value, the inverse of the lookup above. emplace keeps the first
    // entry for a key, so a name listed twice would resolve to its lower index.
    for (size_t i = 0; i < kNames.size(); ++i) m.emplace(kNames[i], static_cast<ObjectPoolSingle>(i));
    return m;
  }();
  auto it = byName.find(name);
  if (it == byName.end()) return std::nullopt;
  return it->second;
}

}  // namespace core

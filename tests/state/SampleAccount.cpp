/*
 * Builds one GameInfo whose fields mostly differ from their defaults, so that a codec or
 * comparison that drops or swaps a field shows up. The helpers make single records, and
 * MakeSampleAccount fills the account first and then the run hanging from it. Nothing comes from a
 * clock or random source, so equal sizes give equal contents. Config links receive an id here and
 * no row; RelinkRows attaches rows later. Some records are reachable by two paths, which the tests
 * use to check that identity survives a save.
 */
#include "SampleAccount.h"

#include <cmath>
#include <limits>
#include <string>

namespace state::testing {
namespace {

// The caller supplies what must vary. The remaining numbers differ from one another, so two
// swapped fields would be noticed.
Ptr<ItemData> Item(int32_t id, int64_t num, uint64_t onlyId, float weight) {
  auto it = Make<ItemData>();
  it->num = num;
  it->settingId = id;
  it->onlyId = onlyId;
  it->todayOpenNum = 1;
  it->itemSetting.SetId(id);
  // Even ids give true and odd ids false, so a list of neighbouring ids holds both: 10001 is
  // false, 10002 true.
  it->inBaoXianXiang = (id % 2) == 0;
  it->maxNum = 99;
  it->naiJiu = 7;
  it->maxNaiJiu = 10;
  it->fishWeight = weight;
  return it;
}

Ptr<PropertyData> Pro(int32_t id, int64_t num, int64_t limit) {
  auto p = Make<PropertyData>();
  p->id = id;
  p->num = num;
  p->limit = limit;
  // One eighth is exact in binary. Floats that are hard to write are left to the fish weights.
  p->baiFen = 0.125f;
  p->setting.SetId(id);
  return p;
}

Ptr<DialogP> Speaker(int32_t npcId, const char* name) {
  auto d = Make<DialogP>();
  d->npcId = npcId;
  d->name = name;
  d->portrait = std::string("NPC/p") + std::to_string(npcId);
  d->skePath = std::string("NPC/s") + std::to_string(npcId);
  // An absent job name. The adopted child's is set to an empty text further down, so the account
  // holds both forms.
  d->jobName = std::nullopt;
  d->gender = 2;
  return d;
}

// The index i varies counters, flags and one optional record, so neighbouring NPCs are not copies
// of each other.
Ptr<NPCData> Npc(int32_t id, int i) {
  auto n = Make<NPCData>();
  n->dialogP = Speaker(id, "赵小花");
  n->setting.SetId(id);
  n->settingId = id;
  n->todayUseNum = i;
  n->totalUseNum = 1000 + i;
  // True for indexes 0 and 3 among the default six.
  n->hide = i % 3 == 0;
  for (int s = 0; s < 3; ++s) {
    auto line = Make<ShopItem>();
    line->itemId = 20000 + s;
    line->remainNum = s;
    // 2^40, 2^41 and 2^42 do not fit in 32 bits, so a narrowed price would show. The int64_t
    // operand is required: shifting a plain int that far is undefined.
    line->price = int64_t{1} << (40 + s);
    line->discount = 0.85f;
    n->shopItemList.push_back(line);
  }
  n->curLevel = 2;
  n->curExp = 30;
  n->xingYunZhi = -5;
  n->haoGanDu = 77 + i;
  n->specialFunctioned = true;
  n->belongScene = SceneType::ZaiMinQu;
  n->yingYe = true;
  n->remainDay = 4;
  // A text, an absent text and an empty text side by side. SaveCodecTest reads entries 1 and 2 of
  // this list to check that null and empty stay apart.
  n->appearedDialogList = {std::string("d1"), std::nullopt, std::string("")};
  // Quotes and a line break force the writer to escape.
  n->autoShowDialogList = {std::string("auto\"quote\"\nline")};
  n->readyToInsertTomorrowList = {std::string("明天")};
  n->disappeard = false;
  n->tomorrowDisappeard = true;
  n->disappearAtDay = 40;
  n->remainNum = 1;
  n->remainBrushDay = 3;
  n->nextAppearLongStoryHaoGanList = {1, 2};
  n->appearedLongStoryHaoGanList = {0};
  n->gotItemLongStoryHaoGanList = {};
  n->totalXiaoFeiMoneyNum = 12345;
  n->age = 6;
  n->graduatedDay = 90;
  n->resultId = 19;
  n->nextMailRemainDay = 2;
  n->nextMailId = 3;
  n->appearedMailList = {1, 2};
  n->studyScore = 88;
  n->sonTalentIdList = {5, 6};
  // The links mirror the ids 5 and 6 in the list above. The list must be sized before its slots
  // are indexed.
  n->sonTalentSettingList.resize(2);
  n->sonTalentSettingList[0].SetId(5);
  n->sonTalentSettingList[1].SetId(6);
  n->childHaoGanExp = 14;
  n->childHaoGanLvIndex = 1;
  // Odd indexes get the record and even ones a null, so both appear once there are two NPCs.
  n->zuFangZhongJieData = (i % 2) ? Make<ZuFangZhongJieData>() : nullptr;
  return n;
}

Ptr<ActivityData> Activity(int32_t id, bool contest) {
  auto a = Make<ActivityData>();
  a->id = id;
  a->setting.SetId(id);
  a->remainDay = 3;
  a->isChecked = true;
  // A plain activity keeps matchData at its default; the contest adds a nested property and an
  // award item, which makes the record several levels deep.
  if (contest) {
    a->matchData = Make<MatchData>();
    a->matchData->needPro = Pro(10006, 50, 0);
    a->matchData->baoMingMoney = 200;
    a->matchData->awardList = {Item(10001, 500, 77, 0.0f)};
    a->matchData->remainDay = 5;
  }
  return a;
}

}  // namespace

// size.items must be at least 1, because the fishing data reads the last item. The order matters
// in two places: items come before the fishing data and activities before the contest link. Tests
// that index fixed slots, such as itemList[7], count on the default sizes.
Ptr<GameInfo> MakeSampleAccount(const SampleSize& size) {
  auto g = Make<GameInfo>();
  g->nickName = "玩家 One";
  g->theGuid = "guid-00112233";
  g->roleId = 7;
  g->versionName = "2.1.3";
  g->accomplishedNewGuideIdList = {1, 2, 3};
  g->accomplishedUnlockFunctionList = {std::string("Farm"), std::nullopt};
  g->timeData = Make<TimeData>();
  g->timeData->lastRecordedTime = 1767225600;
  // A negative time, to cover the sign.
  g->timeData->lastReviveTiLiTime = -1;
  g->timeData->todayADReviveTimes = 2;
  g->timeData->todayPayTiLiReviveTimes = 1;
  g->timeData->todayUploadArchiveNum = 3;
  // The largest 64-bit value, which would lose its last digits on a detour through a double.
  g->timeData->playingButOfflineMinute = std::numeric_limits<int64_t>::max();
  g->timeData->offlineIncomeGet = true;
  g->timeData->maxOfflineMinuteDurationAdd = 30;
  g->timeData->offlineAwardList = {Item(10001, 5, 1, 0.0f)};
  g->tiLiNum = 9;
  g->moonCardData = Make<MoonCardData>();
  // Thirty days of 86400 seconds. The sum, 1769817600, is still below the int limit of 2147483647,
  // so it does not overflow.
  g->moonCardData->reachTime = 1767225600 + 86400 * 30;
  g->moonCardData->lastGetAwardTime = 1767225600;
  g->moonCardData->activated = true;
  g->realityShopData = Make<RealityShopData>();
  auto rs = Make<SingleRealityShopData>();
  rs->settingId = 3;
  rs->lastBuyTime = 11;
  rs->firstBuyTime = 10;
  rs->remainNum = 2;
  rs->totalBoughtNum = 4;
  // 1, 5 and 9 differ so that a mix-up among these three counters is visible.
  rs->baoDi10Num = 1;
  rs->baoDi50Num = 5;
  rs->baoDi100Num = 9;
  rs->adBought = true;
  rs->watched = true;
  g->realityShopData->shopList = {rs};
  // Item 0 holds the smallest 64-bit number, the others i * 3. The unique ids count down from the
  // largest unsigned value, so reading them as signed would fail. Items 1 to 3 take weights that
  // are inexact, negative zero and the smallest subnormal; the rest use 1.5 * i, which gives 6 for
  // item 4. SaveCodecTest refers to these slots by index.
  for (int i = 0; i < size.items; ++i)
    g->itemList.push_back(Item(
        10001 + i, i == 0 ? std::numeric_limits<int64_t>::min() : i * 3,
        std::numeric_limits<uint64_t>::max() - static_cast<uint64_t>(i),
        i == 1
            ? 0.1f
            : (i == 2 ? -0.0f : (i == 3 ? std::numeric_limits<float>::denorm_min() : 1.5f * static_cast<float>(i)))));
  // Empty but present, unlike the absent default, so a loader that turned it into null would be
  // caught.
  g->recordData = "";
  g->saveTime = 1767225600;
  g->allAchievementData = Make<AllAchievementData>();
  g->liBaoData = Make<LiBaoData>();
  g->liBaoData->boughtLiBaoInfoDic.emplace(ZelkLiBaoLengthType::None, 3);
  g->liBaoData->boughtLiBaoInfoDic.emplace(static_cast<ZelkLiBaoLengthType>(2), 1);
  g->lastLoadADTime = 1767225601;
  g->AllDailyFuLiShopData = Make<AllDailyFuLiShopData>();
  auto fl = Make<SingleDailyFuLiShopItemData>();
  fl->id = 1;
  fl->itemId = 10001;
  fl->itemNum = int64_t{1} << 50;
  // A negative count, next to an item number of 2^50 that needs more than 32 bits.
  fl->remainNum = -3;
  g->AllDailyFuLiShopData->dataList = {fl};
  g->allTuJianData = Make<AllTuJianData>();
  auto tj = Make<SingleTuJianData>();
  tj->name = "图鉴";
  tj->accomplishType = AccomplishType::GetAward;
  g->allTuJianData->dataList = {tj};
  g->functiondedTalentList = {10001, 10040};
  g->candidateTalentList = {10002};
  auto up = Make<SingleUpgradeData>();
  up->id = 4;
  up->setting.SetId(4);
  up->curLevel = 3;
  g->upgradeDataList = {up};
  g->totalChouTalentNum = 12;
  g->lastADGetLunHuiBiTime = 1767225000;
  g->appearedDialogList = {std::string("x")};
  g->triggeredNPCResList = {ResultType::JingCha, ResultType::End};
  g->getAwardResList = {ResultType::JingCha};
  g->playedGameList = {SmallGameIdType::Zelk, SmallGameIdType::Pelmaze2};
  g->jiaQunClicked = true;
  // Inserted out of numeric order: the map must keep this order.
  for (auto t : {TaskType::QiFu, TaskType::FanLaJiTong, TaskType::PlantNum}) {
    auto a = Make<SingleAchievementData>();
    a->type = t;
    // Derived from the key, so a record attached to the wrong task type can be told apart.
    a->intParam = static_cast<int32_t>(t) * 10;
    a->idNumDic.emplace(9, 1);
    // 2 goes in after 9, so the inner map is out of numeric order too.
    a->idNumDic.emplace(2, 5);
    g->achievementDic.emplace(t, a);
  }
  g->accomplishedTaskList = {10002};
  g->curLanguage = LanguageType::English;
  g->talentChouPool = {10003, 10004};
  g->lockedTalentList = {10005};
  g->historyLockedTalentList = {10005, 10006};
  g->sonResList = {ResultType::LvShi};
  g->getAwardSonResList = {};
  g->todayWatchADNum = 4;
  g->getAwardDailyADTaskIdList = {1};
  g->gotDuiHuanKeyList = {std::string("CODE-1")};

  auto r = Make<SingleGameData>();
  // The account and r now own the same run, so whatever is written through r below lands in the
  // account.
  g->singleGameData = r;
  r->realProList = {Pro(10001, 80, 100), Pro(10004, 50, 0)};
  // The same ids as in realProList with other numbers and limits, so exchanging the two lists
  // would not go unnoticed.
  r->proList = {Pro(10001, 100, 100), Pro(10004, 60, -1)};
  // Ids start at 1000, which is the row that the table test links npcList[0] to.
  for (int i = 0; i < size.npcs; ++i) r->npcList.push_back(Npc(1000 + i, i));
  // Deliberately unsorted keys; MapsKeepInsertionOrder expects exactly 7, 3, 11.
  for (int b : {7, 3, 11}) {
    auto buff = Make<BuffData>();
    buff->id = b;
    buff->setting.SetId(b);
    buff->intParam1 = -1;
    buff->intParam2 = 2;
    buff->floatParam1 = 3.25f;
    buff->curLayer = b;
    r->buffDic.emplace(b, buff);
  }
  r->day = 35;
  r->permenantDay = 120;
  for (int i = 0; i < size.places; ++i) {
    auto p = Make<PosData>();
    // Scene numbers run from 2 to 13 and then repeat. The first place is scene 2, the one scene
    // row loaded by the table test.
    p->sceneType = static_cast<SceneType>(2 + (i % 12));
    p->setting.SetId(2 + (i % 12));
    p->jingJieZhi = 10 + i;
    p->ultraAddJingJieZhi = 2;
    p->todayRelaxNum = -1;
    p->nextAddJingJieZhiIndex = 1;
    p->haveUltraBox = true;
    p->weatherClosed = i == 1;
    p->unlocked = true;
    p->npcRelaxNum = 0;
    p->baoLuZhi = 40;
    p->todayEscaped = true;
    p->todayAppearedEnemyNum = 2;
    p->todayTingJueLingMinFunctioned = true;
    p->todayWeiXianDuAdd = 3;
    // With today's 3, this 4 is added to the row's base danger; a base of 9 makes 16.
    p->wuJinWeiXianDuAdd = 4;
    r->posList.push_back(p);
  }
  r->remainJinShouZhiNum = 1;
  r->nextAppearJinShouZhiDay = 2;
  r->choosedTalentList = {10001, 10040};
  r->todayGetMoonCardAward = true;
  r->weather = WeatherType::DaWu;
  r->totalConsumeXingDongLi = 999;
  r->npcKeysList = {NPCKey::ZuoBiao, NPCKey::dibao1};
  r->todayUseJinShouZhi = true;
  r->todayImprovedBattleProNumDic.emplace(PropertyIdType::MinJie, 2);
  r->todayImprovedBattleProNumDic.emplace(PropertyIdType::LiLiang, 1);
  r->curZhanLingLevel = 3;
  r->curZhanLingExp = 4;
  r->zhanLingGetAwardLeftList = {false, true};
  // Shorter than the left list, so the two cannot be swapped unseen.
  r->zhanLingGetAwardRightList = {true};
  r->adZhanLingActivated = true;
  r->zhanLingActivated = true;
  r->shouChonged = true;
  // achieveData is not created here because the run's constructor has done so. The same holds for
  // the agency, farm, fishing and delivery data below, while smallGameData starts null and needs
  // its Make.
  r->achieveData->useItemNumDic.emplace(30001, 2);
  r->achieveData->getGongPinNum = 5;
  auto gs = Make<SingleGaoShiData>();
  gs->type = GaoShiType::Weather;
  gs->content = "大雾";
  gs->icon = std::nullopt;
  r->todayGaoShiList = {gs};
  r->itemSellDiscountDic.emplace(20002, 80);
  r->itemSellDiscountDic.emplace(20001, 120);
  r->dead = false;
  r->smallGameData = Make<AllSmallGameData>();
  auto lv = Make<SmallGameLevelData>();
  lv->levelId = 2;
  lv->setting.SetId(2);
  r->smallGameData->levelList = {lv};
  r->smallGameData->curGuaJiLevel = 2;
  r->smallGameData->curZhanLi = 3000;
  r->smallGameData->receivedItemList = {Item(40001, 2, 5, 0.0f)};
  r->smallGameData->knapsackItemList = {Item(40002, 1, 6, 0.0f)};
  auto cz = Make<SingleChongZhiData>();
  cz->shouChonged = true;
  cz->price = 648;
  r->smallGameData->chongZhiList = {cz};
  r->smallGameData->todayChongZhiNum = 1;
  r->smallGameData->chouJiangData = Make<ChouJiangData>();
  r->smallGameData->chouJiangData->totalBoughtNum = 150;
  r->smallGameData->chouJiangData->baoDi100Num = 50;
  for (int i = 0; i < size.buildings; ++i) {
    auto b = Make<BuildingData>();
    b->id = 1 + i;
    b->setting.SetId(1 + i);
    b->buildRemainDay = 2;
    auto m = Make<ItemMakeData>();
    m->id = 5;
    m->setting.SetId(30005);
    m->remainDay = 1;
    // The link back to the building is a plain number, not a pointer, so the building's id must be
    // set first.
    m->buildingId = b->id;
    m->num = 3;
    b->makingItemList = {m};
    b->TotalRanLiaoNum = 8;
    b->curLevelIndex = 1;
    b->isUpgrading = true;
    b->isBuilding = false;
    r->myBuildingDataList.push_back(b);
  }
  auto e = Make<EnemyData>();
  e->enemyId = 3;
  e->enemySetting.SetId(3);
  e->curHP = 12.5f;
  e->maxHP = 40.0f;
  e->distance = -0.5f;
  e->mind = EnemyMindType::Attack;
  e->lastChoosedHitPos = HitPosType::Leg;
  e->level = 4;
  e->getAward = true;
  r->curEnemyList = {e};
  r->xinShou = false;
  r->npcBeiDongList = {NPCHaoGanBeiDongType::KeQing3, NPCHaoGanBeiDongType::ZhaoXiaoHua2};
  r->wuJin = true;
  // Index 1 is odd, so this child also gets the optional agency record.
  r->curAdoptionP = Npc(2001, 1);
  r->curAdoptionP->dialogP->jobName = std::string("");
  for (auto t : {StudyType::LiKe, StudyType::Children}) {
    List<Ptr<StudyData>> lessons;
    for (int i = 0; i < 2; ++i) {
      auto s = Make<StudyData>();
      s->id = static_cast<int32_t>(t) * 100 + i;
      s->studySetting.SetId(s->id);
      s->process = 3;
      // The second lesson keeps an absent link, which must load as absent and not as a link with
      // id 0.
      if (i == 0) s->studyEventsSetting.SetId(7);
      s->accomplished = i == 1;
      lessons.push_back(s);
    }
    r->studyDic.emplace(t, lessons);
  }
  // Index 1 is the one contest, so with fewer than two activities there is none.
  for (int i = 0; i < size.activities; ++i) r->activityList.push_back(Activity(10 + i, i == 1));
  auto cp = Make<CaiPuData>();
  cp->id = 5;
  cp->exp = 1;
  cp->setting.SetId(5);
  r->unlockedCaiPuList = {cp};
  r->todayCooked = true;
  r->todayAteNum = 2;
  r->curCookLevelIndex = 1;
  r->curCookExp = 40;
  r->theExamRangeTalkedToChild = true;
  r->todayGiveMoney = true;
  r->todaySendWaiMai = true;
  r->reputation = -20;
  for (int c = 0; c < size.graduates; ++c) {
    auto child = Npc(3000 + c, c);
    r->graduatedAdoptionPList.push_back(child);
    List<Ptr<SonMailData>> mails;
    for (int m = 0; m < size.letters; ++m) {
      auto mail = Make<SonMailData>();
      mail->id = m + 1;
      mail->setting.SetId(m + 1);
      mail->read = m == 0;
      mail->pName = "小明";
      mail->pGender = Gender::Male;
      mail->day = 100 + m;
      mails.push_back(mail);
    }
    // The map key is the child record itself, the same pointer that was put in the graduated list.
    // After loading, both must again lead to one record.
    r->appearedSonMailDic.emplace(child, mails);
  }
  r->zuFangZhongJieData->curLevelIndex = 2;
  r->zuFangZhongJieData->curExp = 15;
  auto plot = Make<FarmPlaceData>();
  plot->unlocked = true;
  plot->curPlant = Make<Plant>();
  plot->curPlant->itemId = 50010;
  plot->curPlant->plantSetting.SetId(4);
  plot->curPlant->todayJiaoShui = true;
  plot->curPlant->todayShiFeiId = 0;
  plot->curPlant->curShengZhangDu = 6;
  plot->curPlant->watchedAD = true;
  // One planted plot and one in its default state, so a null plant is covered as well.
  r->farmData->farmPlaceList = {plot, Make<FarmPlaceData>()};
  r->farmData->farmLevelIndex = 1;
  r->farmData->zhongZhiLevelIndex = 2;
  r->farmData->curExp = 3;
  r->farmData->todayWatchedAD = true;
  r->fishingData->curLevelIndex = 1;
  r->fishingData->curExp = 2;
  r->fishingData->lastChoosedYuEr = 60001;
  // Names the rod by the item's unique id instead of pointing at it. By default this is item 7,
  // whose id is 18446744073709551608.
  r->fishingData->lastChoosedYuGan = g->itemList.back()->onlyId;
  r->waiMaiData->curLevelIndex = 3;
  r->waiMaiData->curExp = 9;
  // The same record as the list entry, not a copy. The size check keeps the index in range when
  // few activities are asked for.
  r->participatedMatchActivity = r->activityList.size() > 1 ? r->activityList[1] : nullptr;
  auto ad = Make<LimitADData>();
  ad->id = 2;
  ad->setting.SetId(2);
  ad->appearTimeStamp = 1767225600;
  ad->remainTimeStamp = 3600;
  r->limitADList = {ad};
  r->myP = Make<DialogP>();
  r->myP->isMe = true;
  r->myP->name = "我";
  r->myP->skePath = "NPC/vorlip_SkeletonData";
  // 9 and 11 differ from the constructor's 5, so a field dropped by the codec would fall back to 5
  // and show.
  r->nextWatchJingLiADDay = 9;
  r->nextWatchXingDongLiLiADDay = 11;
  return g;
}

}  // namespace state::testing

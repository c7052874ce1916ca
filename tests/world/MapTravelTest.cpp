// The city map and travel: refusals, the run log, talent 10137, the travel animation, the cost
// matrix with weather and talent 10017, the place search, and the map screen's clicks.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/ObjectPoolManager.h"
#include "core/TheEventType.h"
#include "state/PropertyManager.h"
#include "tests/world/BattleFixture.h"
#include "world/GameSceneManager.h"
#include "world/MapManager.h"
#include "world/MapPanel.h"
#include "world/MoveProcessingPanel.h"
#include "world/NPCManager.h"
#include "world/PosTxtView.h"

namespace world::testing {
namespace {

using cfg::test::GlobalRow;
using cfg::test::Row;
using cfg::test::Rows;
using core::SceneType;
using state::WeatherType;
using state::testing::Q;

constexpr auto kMapZaiMin = SceneType::ZaiMinQu;    // prefab ZaiMinQuPanel, a pool member
constexpr auto kMapStreet = SceneType::CeShiDaJie;  // prefab CeShiDaJiePanel, not a pool member

// Starts the player in the street with two places to travel between, one whose prefab has a pool
// and one whose prefab has none. The tests call MoveToPos or click the map, then read the current
// scene, the run log, the floating messages and the open panels.
class MapTravelTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    AddRows("tbtalent", {Talent(10137, 1, "5"), Talent(10017, 1, "")});
    AddRows("tbglobal", {GlobalRow(25, "搜索", "2")});
    // The matrix is rows split by "$" and cells split by "|". The first row and the first column
    // hold location ids, here 3 and 8, so the trip between them costs 7 and staying put costs 0.
    tables.files["tbposcostxingdongli"] =
        Rows({Row("TbPosCostXingDongLi", {{"id", "1"}, {"param", Q("0|3|8$3|0|7$8|7|0")}})});
    LoadFight();
    // The run may already hold the street. A record is made only when it does not, so the place is
    // never listed twice; posList keeps it alive behind the bare pointer.
    street = gsm().FindPosData(kMapStreet);
    if (!street) {
      auto pos = Make<state::PosData>();
      pos->sceneType = kMapStreet;
      pos->setting.Set(*cfg::DataTable::table->TbScene().GetOrDefault(int(kMapStreet)));
      run->posList.push_back(pos);
      street = pos.get();
    }
    place->baoLuZhi = 30;
    // Init comes after LoadFight because the manager takes its cost matrix from the loaded tables.
    MapManager::Instance().Init();
    gsm().curSceneType = kMapStreet;
  }
  GameSceneManager& gsm() { return GameSceneManager::Instance(); }
  MapManager& map() { return MapManager::Instance(); }
  // Finds the first open panel of type T. A nullptr means that none is open, which the tests use
  // to check that a panel has closed or never appeared.
  template <class T>
  T* Open() const {
    for (ui::PanelBase* p : ui::PanelManager::Instance().OpenPanels())
      if (auto* t = dynamic_cast<T*>(p)) return t;
    return nullptr;
  }
  state::PosData* street = nullptr;
};

TEST_F(MapTravelTest, RefusalsChangeNothing) {
  struct Case {
    bool escaped;
    WeatherType weather;
    const char* message;  // nullptr: silent
  } cases[] = {
      {true, WeatherType::BaoXue, "今日无法进入该地区"},
      {false, WeatherType::BaoXue, "暴雨淹没了这里的一切，还是改天再来吧"},
      {false, WeatherType::TaiFeng, "这地方的风太猛烈，还是明天再来吧"},
      {false, WeatherType::QingLang, nullptr},
  };
  // The talent is given so that the exposure check has force: a refused move that still applied it
  // would bring 30 down to 25 and set the daily flag.
  GiveTalents({10137});
  for (const Case& c : cases) {
    place->todayEscaped = c.escaped;
    // Exactly one of the two reasons holds in each case. The first case has storm weather but is
    // closed by the escape, so it must show the escape message. The last is closed under a weather
    // that has no message and is refused in silence.
    place->weatherClosed = !c.escaped;
    run->weather = c.weather;
    ClearSeen();
    map().MoveToPos(kMapStreet, kMapZaiMin);
    EXPECT_EQ(Floats(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    EXPECT_EQ(RecordLines("前往"), 0);
    EXPECT_EQ(place->baoLuZhi, 30);
    EXPECT_FALSE(place->todayTingJueLingMinFunctioned);
    EXPECT_EQ(gsm().curSceneType, kMapStreet);
    EXPECT_EQ(Open<MoveProcessingPanel>(), nullptr);
  }
}

TEST_F(MapTravelTest, MoveLogsLowersExposureOncePerPlaceAndSwitches) {
  GiveTalents({10137});
  // The talent takes 5 off the exposure of the place entered, and 3 - 5 stops at 0. The flag on
  // the place's record then blocks a second drop.
  place->baoLuZhi = 3;  // talent value 5: floor 0
  map().MoveToPos(kMapStreet, kMapZaiMin);
  EXPECT_EQ(gsm().curSceneType, kMapZaiMin);
  EXPECT_EQ(RecordLines("前往灾民区"), 1);
  EXPECT_EQ(place->baoLuZhi, 0);
  EXPECT_TRUE(place->todayTingJueLingMinFunctioned);

  place->baoLuZhi = 20;
  map().MoveToPos(SceneType::None, kMapZaiMin);  // the same place again re-enters it
  EXPECT_EQ(RecordLines("前往灾民区"), 2);
  EXPECT_EQ(place->baoLuZhi, 20) << "once per place per day";

  // The flag is kept per place, so the street still gets its own drop, 12 - 5 = 7, on the same
  // day.
  street->baoLuZhi = 12;
  map().MoveToPos(kMapZaiMin, kMapStreet);
  EXPECT_EQ(street->baoLuZhi, 7) << "another place has its own once";

  // The daily reset clears the flag, which makes the drop available again.
  gsm().OnNewDayStart();
  EXPECT_FALSE(place->todayTingJueLingMinFunctioned);
}

TEST_F(MapTravelTest, AnimationIsShortWhenThePanelIsPooled) {
  // Nothing idle is in the pool yet, so the panel has to be built and the long animation covers
  // it. The scene has a pool but no ready object at this point.
  map().MoveToPos(kMapStreet, kMapZaiMin);
  auto* slow = Open<MoveProcessingPanel>();
  ASSERT_NE(slow, nullptr);
  EXPECT_FALSE(slow->fast);
  EXPECT_EQ(slow->animName, "moveProcess_slow");
  EXPECT_EQ(slow->anim->CurrentState(), "moveProcess_slow");
  // Steps of 0.1 s stop just short of the end and then go just past it, so small rounding in the
  // summed time cannot flip the result.
  world->Step(0.1f, 19);
  EXPECT_NE(Open<MoveProcessingPanel>(), nullptr) << "1.9 s of 2";
  world->Step(0.1f, 2);
  EXPECT_EQ(Open<MoveProcessingPanel>(), nullptr);

  // Hands an idle panel to the pool. The check two lines down confirms that no new object is
  // needed, the condition that selects the short animation.
  engine::GameObject* idle = world->engine().GetScene().CreateObject("ZaiMinQuPanel");
  core::ObjectPoolManager::Instance().DisappearObjectToPool(core::ObjectPoolSingle::ZaiMinQuPanel, idle, true);
  ASSERT_FALSE(core::ObjectPoolManager::Instance().CheckIfNeedInstantiate(core::ObjectPoolSingle::ZaiMinQuPanel));
  map().MoveToPos(kMapZaiMin, kMapZaiMin);
  auto* fast = Open<MoveProcessingPanel>();
  ASSERT_NE(fast, nullptr);
  EXPECT_TRUE(fast->fast);
  EXPECT_EQ(fast->anim->CurrentState(), "moveProcess");
  // The short animation ends between 0.9 s and 1.1 s.
  world->Step(0.1f, 9);
  EXPECT_NE(Open<MoveProcessingPanel>(), nullptr);
  world->Step(0.1f, 2);
  EXPECT_EQ(Open<MoveProcessingPanel>(), nullptr);
}

TEST_F(MapTravelTest, APrefabOutsideThePoolMovesWithoutAnimation) {
  // The start is moved to the pooled place so that the trip leads to the street. Its prefab name
  // matches no pool, which is logged at Debug level, and the switch happens without a panel.
  gsm().curSceneType = kMapZaiMin;
  map().MoveToPos(kMapZaiMin, kMapStreet);
  EXPECT_EQ(log.CountAt(engine::log::Level::Debug, "没有定义该类型的对象池枚举CeShiDaJiePanel"), 1);
  EXPECT_EQ(Open<MoveProcessingPanel>(), nullptr);
  EXPECT_EQ(gsm().curSceneType, kMapStreet);
}

TEST_F(MapTravelTest, CostsFromTheMatrixWithWeatherAndTalent) {
  // The matrix gives 7. TaiFeng, XiaoXue, DaWu and BaoXue double it to 14, and with talent 10017
  // the trip in such weather costs 10. DaFeng leaves 7 as it is, and a trip to the same place
  // stays 0 even when doubled.
  struct Case {
    WeatherType weather;
    bool talent;
    SceneType from, to;
    int32_t cost;
  } cases[] = {
      {WeatherType::QingLang, false, kMapStreet, kMapZaiMin, 7},
      {WeatherType::TaiFeng, false, kMapStreet, kMapZaiMin, 14},
      {WeatherType::TaiFeng, true, kMapZaiMin, kMapStreet, 10},
      {WeatherType::XiaoXue, false, kMapStreet, kMapZaiMin, 14},
      {WeatherType::DaWu, true, kMapStreet, kMapZaiMin, 10},
      {WeatherType::BaoXue, false, kMapStreet, kMapZaiMin, 14},
      {WeatherType::TaiFeng, false, kMapZaiMin, kMapZaiMin, 0},
      {WeatherType::DaFeng, false, kMapZaiMin, kMapStreet, 7},
  };
  for (const Case& c : cases) {
    run->weather = c.weather;
    // Talents are cleared in each round, or one given in an earlier case would lower the later
    // costs.
    run->choosedTalentList.clear();
    if (c.talent) GiveTalents({10017});
    EXPECT_EQ(map().FindPosDistance(c.from, c.to), c.cost) << int(c.weather) << " " << c.talent;
  }
  EXPECT_EQ(map().MoveCostBaoFu(7), 7);

  // A place the header does not list costs 0, reported once.
  EXPECT_EQ(map().FindPosDistance(kMapStreet, SceneType::JianYu), 0);
  // The unlisted place is tried as origin as well as destination. Both lookups give 0 and share
  // one log line.
  EXPECT_EQ(map().FindPosDistance(SceneType::JianYu, kMapZaiMin), 0);
  EXPECT_EQ(log.Count("TbPosCostXingDongLi"), 1);
  EXPECT_EQ(log.Count("location 9 is not in the header"), 1);
}

TEST_F(MapTravelTest, ABrokenMatrixCostsNothingAndIsReportedOnce) {
  // The second row has two cells where the header has three, and the row for the other place is
  // absent.
  tables.files["tbposcostxingdongli"] = Rows({Row("TbPosCostXingDongLi", {{"id", "1"}, {"param", Q("0|3|8$3|0")}})});
  ReloadTables();
  // Init has to run again after the reload, so that the manager works from the broken matrix and
  // not from the one read in SetUp.
  map().Init();
  EXPECT_EQ(map().FindPosDistance(kMapStreet, kMapZaiMin), 0);
  EXPECT_EQ(map().FindPosDistance(kMapZaiMin, kMapStreet), 0);
  EXPECT_EQ(log.Count("TbPosCostXingDongLi"), 1);
  map().MoveToPos(kMapStreet, kMapZaiMin);
  EXPECT_EQ(gsm().curSceneType, kMapZaiMin) << "play goes on";
}

TEST_F(MapTravelTest, SearchPaysAndRevealsHiddenChestsByHalvingChances) {
  // Makes a hidden chest in the searched place. The remaining number decides whether it can be
  // found, so the third one, with 0, must stay out of the draw.
  auto chest = [&](int remain) {
    auto npc = Make<state::NPCData>();
    npc->settingId = 10027;
    npc->setting.Set(*cfg::DataTable::table->TbNPC().GetOrDefault(10027));
    npc->belongScene = kMapZaiMin;
    npc->hide = true;
    npc->remainNum = remain;
    run->npcList.push_back(npc);
    return npc;
  };
  auto a = chest(2), b = chest(1), empty = chest(0);
  // Holds the callback that the search event carries as its first argument. The listener copies it
  // out, so the test decides when the search ends and can run it twice.
  std::function<void()> result;
  core::EventCenter::Register(core::TheEventType::OnSearchRes,
                              core::EventListenerWithParam(this, [&](const core::BoxedArray& args) {
                                result = *core::ArgAt<std::function<void()>>(args, 0);
                              }));
  // The search costs 2 points, from global row 25. With 1 point it is refused and no event is
  // posted, so result stays empty; with 5 it goes through and leaves 3.
  SetPro(10001, 1, 1000);
  map().OnSearchRes(kMapZaiMin);
  EXPECT_EQ(Floats(), std::vector<std::string>{"行动力不足"});
  EXPECT_FALSE(result);

  SetPro(10001, 5, 1000);
  map().OnSearchRes(kMapZaiMin);
  EXPECT_EQ(state::PropertyManager::Instance().FindRealProNum(10001), 3);
  ASSERT_TRUE(result);
  ClearSeen();
  // The range of 2 shows that two chests were candidates. The chance starts at 100 and halves for
  // the next one: 99 is below 100, so a is revealed, while 50 is not below 50, so b stays hidden.
  random->Push(0, 2, {1});         // the shuffle keeps the order
  random->Push(0, 100, {99, 50});  // the first below 100 is found, the second not below 50
  // Taken just before the callback, so that the later comparisons count only the enemy checks the
  // callback causes.
  const int checks = gsm().MeetEnemyChecks();
  result();
  EXPECT_FALSE(a->hide);
  EXPECT_TRUE(b->hide);
  EXPECT_TRUE(empty->hide) << "an empty chest is no candidate";
  EXPECT_EQ(Floats(), std::vector<std::string>{"发现了资源点！"});
  EXPECT_EQ(gsm().MeetEnemyChecks(), checks + 1);
  EXPECT_EQ(gsm().LastMeetEnemyCheck().action, MapActionType::SouGua);

  // Inside a building the search is counted instead; nothing hidden left to find.
  b->hide = false;
  // Now a and b are visible and the third chest is empty, so no candidate is left. A search inside
  // is counted for the encounter on leaving, and so the number of enemy checks must not move.
  gsm().SetEnterInside(true);
  ClearSeen();
  result();
  EXPECT_EQ(Floats(), std::vector<std::string>{"该场景已经搜刮干净，可以明天再来"});
  EXPECT_EQ(map().insideSearchResNum, 1);
  EXPECT_EQ(gsm().MeetEnemyChecks(), checks + 1);
}

TEST_F(MapTravelTest, MapClicksShowTheDetailAndGoOrRefuse) {
  street->unlocked = false;
  place->unlocked = true;
  place->baoLuZhi = 45;
  auto person = [&](int32_t id) {
    auto npc = Make<state::NPCData>();
    npc->settingId = id;
    npc->setting.Set(*cfg::DataTable::table->TbNPC().GetOrDefault(id));
    npc->belongScene = kMapZaiMin;
    run->npcList.push_back(npc);
    return npc;
  };
  // The three records cover the cases of the place's list: a searched chest gets a suffix and red
  // text, an abandoned NPC is left out, and a hidden one is kept in grey.
  person(10027)->remainNum = 0;  // a searched chest
  person(10072);                 // abandoned: not listed
  person(10026)->hide = true;    // listed in grey
  auto& pm = ui::PanelManager::Instance();
  gsm().openMap = true;
  auto* panel = dynamic_cast<MapPanel*>(pm.OpenPanel("MapPanel", pm.trans_layer3));
  ASSERT_NE(panel, nullptr);
  SinglePosView* zaiMin = nullptr;
  SinglePosView* locked = nullptr;
  for (SinglePosView* v : panel->posViewList) {
    if (v->sceneType == kMapZaiMin) zaiMin = v;
    if (v->sceneType == kMapStreet) locked = v;
  }
  ASSERT_TRUE(zaiMin && locked);
  EXPECT_TRUE(zaiMin->btn->gameObject().ActiveSelf());
  EXPECT_FALSE(locked->btn->gameObject().ActiveSelf()) << "a locked place is hidden";
  EXPECT_FALSE(panel->trans_PosContent->gameObject().ActiveSelf());

  // The locked view has a second button of its own, which answers with the refusal message.
  locked->btn_locked->onClick.Invoke();
  EXPECT_EQ(Floats(), std::vector<std::string>{"无法进入该地区"});

  zaiMin->btn->onClick.Invoke();
  EXPECT_EQ(gsm().curSceneType, kMapStreet) << "a click shows the place; it does not travel";
  EXPECT_TRUE(panel->trans_PosContent->gameObject().ActiveSelf());
  EXPECT_EQ(panel->txt_baoLuZhi->GetText(), "暴露值：45%");
  EXPECT_FLOAT_EQ(panel->img_baoLuZhi->FillAmount(), 0.45f);
  // Adding booleans counts the stars that are switched on, one for each of the place's 3 points of
  // danger.
  int stars = 0;
  for (auto* s : panel->weiXianDuStarList) stars += s->ActiveSelf();
  EXPECT_EQ(stars, 3);
  EXPECT_EQ(panel->txt_posName->GetText(), "灾民区");
  std::vector<std::string> lines;
  std::vector<float> reds;
  // The content list can hold views of other kinds, so the cast picks out the text lines. Text and
  // colour are collected in step, which keeps the two expectations in the same order.
  for (const auto& single : panel->Singles()) {
    if (auto* line = dynamic_cast<PosTxtView*>(single.Get())) {
      lines.push_back(line->txt->GetText());
      reds.push_back(line->txt->GetColor().r);
    }
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"垃圾桶(已搜刮)", "大妈"}));
  EXPECT_EQ(reds, (std::vector<float>{1.0f, 91.0f / 255.0f}));

  // The button uses the place chosen by the earlier click, so the order of the two clicks matters.
  panel->btn_go->onClick.Invoke();
  EXPECT_EQ(gsm().curSceneType, kMapZaiMin);
  EXPECT_EQ(RecordLines("前往灾民区"), 1);
  EXPECT_EQ(Open<MapPanel>(), nullptr) << "the switch closes the map";
  EXPECT_FALSE(gsm().openMap);
}

TEST_F(MapTravelTest, BackReentersTheCurrentPlaceUnlessEscapedToday) {
  auto& pm = ui::PanelManager::Instance();
  gsm().curSceneType = kMapZaiMin;
  // Set by hand because the panel is opened directly; the tests check that leaving the map sets it
  // back to false.
  gsm().openMap = true;
  auto* panel = dynamic_cast<MapPanel*>(pm.OpenPanel("MapPanel", pm.trans_layer3));
  ASSERT_NE(panel, nullptr);
  for (SinglePosView* v : panel->posViewList) {
    if (v->sceneType != kMapZaiMin) continue;
    const auto at = v->txt_name->transform().Position(), marker = panel->trans_rolePos->Position();
    EXPECT_FLOAT_EQ(marker.x, at.x) << "the marker stands at the current place's name";
    EXPECT_FLOAT_EQ(marker.y, at.y);
  }
  // A refused return must leave the map open and its flag set, or the player would be out of the
  // map without having entered a place.
  place->todayEscaped = true;
  panel->btn_back->onClick.Invoke();
  EXPECT_EQ(Floats(), std::vector<std::string>{"今日无法进入该地区"});
  EXPECT_EQ(Open<MapPanel>(), panel);
  EXPECT_TRUE(gsm().openMap);

  // Once the place is open again the same button makes a full move, log line included, though the
  // player was already there.
  place->todayEscaped = false;
  panel->btn_back->onClick.Invoke();
  EXPECT_EQ(RecordLines("前往灾民区"), 1);
  EXPECT_EQ(gsm().curSceneType, kMapZaiMin);
  EXPECT_EQ(Open<MapPanel>(), nullptr);
  EXPECT_FALSE(gsm().openMap);
}

}  // namespace
}  // namespace world::testing

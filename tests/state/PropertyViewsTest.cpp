// The property cells on their layouts: the value text and its limit, the bar of the basic
// properties with its colours, the cost colours, the thinking-ability grade, the hover tip, and
// the run's detail panel.
#include "EconomyFixture.h"

#include "engine/Input.h"
#include "state/views/BigPropertyView.h"
#include "state/views/ConsumePropertyView.h"
#include "state/views/InDetailPropertyView.h"
#include "state/views/PropertyDesPanel.h"
#include "state/views/SanJingLiPropertyView.h"
#include "state/views/SiWeiPropertyView.h"
#include "state/views/SinglePropertyView.h"
#include "ui/NoMaskTipsPanel.h"
#include "ui/TipsPanel.h"

namespace state::testing {
namespace {

using core::BoxedValue;

class PropertyViews : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    // The basic properties carry a bar; energy shows its limit.
    auto row = [](int id, const std::string& name, std::map<std::string, std::string> more = {}) {
      more["id"] = std::to_string(id);
      more["name"] = Q(name);
      more["des"] = Q(name + "的说明");
      more["icon"] = Q("pro_" + std::to_string(id));
      more["initLimit"] = "100";
      return cfg::test::Row("TbProperty", more);
    };
    const std::map<std::string, std::string> basic{{"basePro", "true"}};
    tables.files["tbproperty"] = cfg::test::Rows({
        row(10001, "行动力", {{"basePro", "true"}, {"showLimit", "true"}}),
        row(10002, "精力", {{"basePro", "true"}, {"showLimit", "true"}}),
        row(10003, "黑暗", basic),
        row(10004, "健康", basic),
        row(10005, "理智", basic),
        row(10006, "力量"),
        row(10013, "想象", {{"siWei", "true"}}),
        row(10014, "头脑", {{"siWei", "true"}}),
        row(10017, "文学", {{"lesson", "true"}}),
        row(10026, "想象天赋", {{"talentPro", "10013"}}),
    });
    Load();
  }
  static Ptr<PropertyData> Pro(int32_t id, int64_t num, int64_t limit) {
    auto p = Make<PropertyData>();
    p->id = id;
    p->num = num;
    p->limit = limit;
    return p;
  }
  template <class V>
  V* Open(const core::BoxedArray& args) {
    V* view = ui::PanelManager::Instance().OpenSingle<V>(ui::PanelManager::Instance().trans_layer3, args);
    EXPECT_NE(view, nullptr);
    return view;
  }
  void PointAt(engine::Vec2 p) {
    world->engine().GetInput().FeedPointerMove(p);
    world->Frames(1);
  }
  int OpenTips() const {
    int n = 0;
    for (ui::PanelBase* p : ui::PanelManager::Instance().OpenPanels())
      n += dynamic_cast<ui::NoMaskTipsPanel*>(p) != nullptr || dynamic_cast<ui::TipsPanel*>(p) != nullptr;
    return n;
  }
};

TEST_F(PropertyViews, ValueTextLimitAndGivenText) {
  struct Case {
    int32_t id;
    int64_t num, limit;
    const char* text;  // the value text given, or null
    const char* shown;
  };
  const Case cases[] = {
      {10002, 35, 100, nullptr, "35/100"},  // the row shows its limit
      {10002, 35, 0, nullptr, "35"},        // ... but not a limit of 0
      {10005, 35, 100, nullptr, "35"},      // a row without ShowLimit
      {10002, 35, 100, "-3", "-3"},         // a given text replaces the value
      {10002, 123456, 200000, nullptr, "12.34万/200000"},
  };
  for (const Case& c : cases) {
    core::BoxedArray args{BoxedValue(Pro(c.id, c.num, c.limit))};
    if (c.text) args.push_back(BoxedValue(std::string(c.text)));
    auto* view = Open<SinglePropertyView>(args);
    EXPECT_EQ(view->txt_num->GetText(), c.shown) << c.id << " " << c.num << "/" << c.limit;
    EXPECT_EQ(view->icon->SpritePath(), "icon/item/pro_" + std::to_string(c.id));
    ui::PanelManager::Instance().CloseSingle(view);
  }
  // Cleared with the view: the pooled cell opened again shows the value.
  auto* again = Open<SinglePropertyView>({BoxedValue(Pro(10002, 7, 100))});
  EXPECT_EQ(again->numStr, "");
  EXPECT_EQ(again->txt_num->GetText(), "7/100");
}

TEST_F(PropertyViews, TheBarShowsForBasicPropertiesAndColoursTheLowOnes) {
  const engine::Color white = SinglePropertyView::kBarWhite, yellow = SinglePropertyView::kBarYellow,
                      red = SinglePropertyView::kBarRed;
  struct Case {
    int32_t id;
    int64_t num, limit;
    bool shown;
    float fill;
    engine::Color colour;
  };
  const Case cases[] = {
      {10002, 35, 100, true, 0.35f, yellow}, {10002, 20, 100, true, 0.2f, red},   {10002, 41, 100, true, 0.41f, white},
      {10002, 21, 100, true, 0.21f, yellow}, {10005, 5, 100, true, 0.05f, red},   {10001, 5, 100, true, 0.05f, white},
      {10001, 0, 60, true, 0.f, white},      {10002, 150, 100, true, 1.f, white}, {10002, -5, 100, true, 0.f, red},
      {10002, 30, 0, true, 1.f, white},      {10002, 30, -4, true, 1.f, white},   {10006, 5, 100, false, 0.f, white},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.num) + "/" + std::to_string(c.limit));
    auto* view = Open<SinglePropertyView>({BoxedValue(Pro(c.id, c.num, c.limit))});
    ASSERT_NE(view->obj_bar, nullptr);
    EXPECT_EQ(view->obj_bar->ActiveSelf(), c.shown);
    if (c.shown) {
      EXPECT_NEAR(view->bar->FillAmount(), c.fill, 1e-5f);
      EXPECT_EQ(view->bar->GetColor(), c.colour);
    }
    ui::PanelManager::Instance().CloseSingle(view);
  }
}

TEST_F(PropertyViews, ACostIsGreenWhileTheCurrentValueCoversIt) {
  SetPro(10002, 5, 100);
  auto* cost = Open<ConsumePropertyView>({BoxedValue(Pro(10002, 5, 0))});
  EXPECT_EQ(cost->txt_num->GetText(), "-5");
  EXPECT_EQ(cost->txt_num->GetColor(), ConsumePropertyView::kEnough);
  pm().DeRealProperty(10002, 1);  // the cell follows the property events
  EXPECT_EQ(cost->txt_num->GetColor(), ConsumePropertyView::kShort);
}

TEST_F(PropertyViews, ThinkingAbilityShowsItsGradeWhatTheNextNeedsAndAFullBar) {
  auto* view = Open<SiWeiPropertyView>({BoxedValue(Pro(10013, 150, 0))});
  EXPECT_EQ(view->txt_levelStr->GetText(), "F+");
  EXPECT_EQ(view->txt_nextLvNeed->GetText(), "还差50");
  EXPECT_FLOAT_EQ(view->bar->FillAmount(), 1.f);  // 150 / (2 x 50), clamped
  ui::PanelManager::Instance().CloseSingle(view);
  view = Open<SiWeiPropertyView>({BoxedValue(Pro(10013, 20, 0))});
  EXPECT_EQ(view->txt_levelStr->GetText(), "F");
  EXPECT_FLOAT_EQ(view->bar->FillAmount(), 20.f / 160.f);
  ui::PanelManager::Instance().CloseSingle(view);
  view = Open<SiWeiPropertyView>({BoxedValue(Pro(10013, 5000, 0))});
  EXPECT_EQ(view->txt_levelStr->GetText(), "A+");
  EXPECT_EQ(view->txt_nextLvNeed->GetText(), "");
  EXPECT_FLOAT_EQ(view->bar->FillAmount(), 1.f);
}

TEST_F(PropertyViews, LowEnergyAndSanityWarnWhileLow) {
  SetPro(10002, 5, 100);
  SetPro(10005, 60, 100);
  auto* energy = Open<SanJingLiPropertyView>({BoxedValue(pm().FindRealProperty(10002))});
  auto* sanity = Open<SanJingLiPropertyView>({BoxedValue(pm().FindRealProperty(10005))});
  EXPECT_TRUE(energy->txt_low->gameObject().ActiveSelf());
  EXPECT_EQ(energy->txt_low->GetText(), "精力过低，属性表现-25%");
  EXPECT_FALSE(sanity->txt_low->gameObject().ActiveSelf());
  pm().AddRealProperty(10002, 50);
  EXPECT_FALSE(energy->txt_low->gameObject().ActiveSelf());
}

TEST_F(PropertyViews, TheDailyAptitudeGainShowsOnlyAboveZero) {
  SetPro(10013, 10, 0);
  SetPro(10026, 3, 0);  // the aptitude that feeds 10013
  auto* fed = Open<InDetailPropertyView>({BoxedValue(pm().FindRealProperty(10013))});
  EXPECT_EQ(fed->txt_addPerDay->GetText(), "（+3/周）");
  auto* plain = Open<InDetailPropertyView>({BoxedValue(Pro(10014, 4, 0))});
  EXPECT_EQ(plain->txt_addPerDay->GetText(), "");
}

TEST_F(PropertyViews, HoveringOpensOneTipUntilThePointerLeavesAndAClickOpensIt) {
  auto* view = Open<SinglePropertyView>({BoxedValue(Pro(10002, 35, 100))});
  world->Frames(1);
  engine::Rect box = view->transform().WorldBounds();
  engine::Vec2 inside{box.x + box.width / 2, box.y + box.height / 2};
  PointAt(inside);
  ASSERT_EQ(OpenTips(), 1);
  auto* tip = dynamic_cast<ui::NoMaskTipsPanel*>(view->tipsPanel.Get());
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->str, "精力的说明");
  // It stays one tip while the pointer stays, and a second enter opens no other.
  for (int i = 0; i < 5; ++i) PointAt({inside.x + float(i), inside.y});
  view->OnPointerEnter({});
  EXPECT_EQ(OpenTips(), 1);
  PointAt({5, 5});
  EXPECT_EQ(OpenTips(), 0);
  EXPECT_FALSE(view->tipsPanel);
  // The button's click (a touch screen has no hover).
  view->btn->onClick.Invoke();
  EXPECT_EQ(OpenTips(), 1);
}

TEST_F(PropertyViews, DetailPanelShowsDayWeatherAndEveryCurrentProperty) {
  SetPro(10001, 30, 60);
  SetPro(10002, 80, 100);
  SetPro(10013, 12, 0);
  run->day = 6;
  run->weather = WeatherType::DuoYun;
  WeatherManager::Instance().curWeatherSetting = cfg::DataTable::table->TbWeather().GetOrDefault(3);
  auto& panels = ui::PanelManager::Instance();
  auto* panel = panels.OpenPanel<PropertyDesPanel>(panels.trans_layer3);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->txt_day->GetText(), "第6天");
  EXPECT_EQ(panel->txt_weather->GetText(), "天气3");
  EXPECT_EQ(panel->txt_weatherDes->GetText(), "描述3");
  ASSERT_EQ(panel->grid->gameObject().ChildCount(), 3u);
  auto* big = panel->grid->gameObject().Child(1)->GetComponent<BigPropertyView>();
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->txt_des->GetText(), "精力的说明");
  EXPECT_NEAR(big->transform().Height(), big->txtBgRect->Height() + 80, 0.01f);
  EXPECT_TRUE(panel->trans_property->gameObject().ActiveSelf());
  panel->btn_talent->onClick.Invoke();
  EXPECT_FALSE(panel->trans_property->gameObject().ActiveSelf());
  EXPECT_TRUE(panel->trans_talent->gameObject().ActiveSelf());
  EXPECT_EQ(panel->btn_talent->gameObject().GetComponent<engine::Image>()->SpritePath(), "BaseUI/btn_jianzo_xuanze1");
  EXPECT_EQ(panel->btn_pro->gameObject().GetComponent<engine::Image>()->GetColor(), PropertyDesPanel::ShadowColor());
  panels.ClosePanel(panel);
  EXPECT_EQ(panel->grid->gameObject().ChildCount(), 0u);
}

}  // namespace
}  // namespace state::testing

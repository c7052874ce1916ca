// The highlight tutorial over a fixture screen: steps found by path, lifted above the overlay,
// advanced only by a click on the step's object, stored when finished, dropped unstored when an
// object does not show up within 1 s; one guide at a time.
#include "RunFixture.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "run/NewGuideCanvas.h"
#include "run/NewGuideManager.h"
#include "ui/ListenerBook.h"
#include "ui/PanelManager.h"

#include "core/CommonUtil.h"
#include "core/ResourceManager.h"
#include "tests/ui/UiWorld.h"
#include "ui/UiKindRegistry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

namespace run::testing {
namespace {

using cfg::test::Row;
using state::testing::Q;

// Builds one guide row. txt and objPath are lists split on '|', and a step takes the entry at its
// own index in both, so the text list may be shorter than the path list. Numbers go in as bare
// text, strings through Q.
std::string Guide(int id, const std::string& txt, const std::string& paths) {
  return Row("TbNewGuide", {{"id", std::to_string(id)}, {"comment", Q("")}, {"txt", Q(txt)}, {"objPath", Q(paths)}});
}

// Puts four clickable buttons on a hand-made screen under trans_layer3, so that the paths in the
// guide rows resolve without a shipped layout. The manager is a singleton, so Init() runs again
// for each test.
class NewGuideTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    // Guide 1 has three paths but two texts, which leaves its last step without a hint. The path
    // of guide 2 names an object that SetUp never creates, and guide 3 has no path at all.
    AddRows("tbnewguide",
            {Guide(1, "第一步|第二步",
                   "Canvas/Panel/Layer3/Screen/A|Canvas/Panel/Layer3/Screen/B|Canvas/Panel/Layer3/Screen/C"),
             Guide(2, "", "Canvas/Panel/Layer3/Screen/Missing"), Guide(3, "", "")});
    Load();
    engine::Scene& scene = world->engine().GetScene();
    screen = scene.CreateObject("Screen", &ui::PanelManager::Instance().trans_layer3->gameObject());
    screen->transform().MakeRect();
    // The buttons stand at x = 300, 600, 900 and 1200 and are 160 wide, which leaves 140 between
    // neighbours, so a click on one cannot land on another.
    int x = 300;
    for (const char* name : {"A", "B", "C", "Other"}) {
      engine::GameObject* o = scene.CreateObject(name, screen);
      o->transform().MakeRect();
      o->transform().SetAnchors({0, 0}, {0, 0});
      o->transform().SetSizeDelta({160, 100});
      o->transform().SetAnchoredPosition({float(x), 400});
      x += 300;
      o->AddComponent<engine::Image>();
      auto* b = o->AddComponent<engine::Button>();
      std::string clicked = name;
      // The action is handed to ListenerBook together with the button's object instead of being
      // run directly, so clicks grows only when ListenerBook really runs it. The name is captured
      // by value because the lambda outlives the loop pass.
      b->onClick.AddListener([this, b, clicked] {
        ui::ListenerBook::OnBtnListner(&b->gameObject(), [this, clicked] { clicks.push_back(clicked); });
      });
    }
    guides().Init();
    world->Frames(1);
  }
  NewGuideManager& guides() { return NewGuideManager::Instance(); }
  NewGuideCanvas* overlay() { return guides().Running(); }
  // The ASSERT leaves only this helper when the click fails. The test itself goes on, so later
  // expectations may fail as a consequence.
  void Click(const std::string& name) {
    auto r = world->backend.ClickPath("Canvas/Panel/Layer3/Screen/" + name);
    ASSERT_TRUE(r.ok) << r.error;
  }
  // Returns "" both when no guide runs and when the hint text is hidden. A test that means the
  // second case has to check overlay() as well.
  std::string Hint() {
    NewGuideCanvas* c = overlay();
    if (!c || !c->txt_guide->gameObject().ActiveInHierarchy()) return "";
    return c->txt_guide->GetText();
  }
  bool Done(int id) { return guides().CheckIfAccomplishedGuide(id); }

  engine::GameObject* screen = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(NewGuideTest, StepsAdvanceOnlyOnTheirObjectAndTheGuideIsStoredAtTheEnd) {
  guides().ShowGuide(1);
  ASSERT_NE(overlay(), nullptr);
  EXPECT_FALSE(overlay()->obj_focus->ActiveSelf()) << "no step before the search starts";
  // Four steps of 0.05 s make 0.2 s, enough to pass the 0.1 s wait before the search and to find
  // A.
  world->Step(0.05f, 4);
  ASSERT_TRUE(overlay()->obj_focus->ActiveSelf());
  EXPECT_EQ(Hint(), "第一步");
  // The step's object is lifted above the overlay and still takes the click.
  engine::GameObject* a = world->backend.Find("Canvas/Panel/Layer3/Screen/A");
  // SetUp gives the buttons an Image and a Button but no Canvas, so a Canvas found here was added
  // by the guide.
  ASSERT_NE(a->GetComponent<engine::Canvas>(), nullptr);
  EXPECT_TRUE(a->GetComponent<engine::Canvas>()->OverrideSorting());
  std::vector<engine::RaycastHit> hits;
  engine::Rect r = a->transform().WorldBounds();
  // The ray goes through the middle of A. If the overlay were still on top, it would be the first
  // hit instead of A.
  world->engine().GetEventSystem().RaycastAll({r.x + r.width / 2, r.y + r.height / 2}, hits);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().object, a);

  // Other buttons still work but keep the step, a later step's object too.
  Click("Other");
  Click("B");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Other", "B"}));
  world->Step(0.05f, 2);
  EXPECT_EQ(Hint(), "第一步");

  Click("A");
  EXPECT_EQ(clicks.back(), "A");
  // Checked with no time step after the click, so the lift has to come off within the click
  // itself. The next step's hint is looked at only after time has passed.
  EXPECT_EQ(a->GetComponent<engine::Canvas>(), nullptr) << "the lift is taken off";
  world->Step(0.05f, 2);
  EXPECT_EQ(Hint(), "第二步");
  Click("B");
  world->Step(0.05f, 2);
  EXPECT_EQ(Hint(), "") << "the third step has no text";
  ASSERT_NE(overlay(), nullptr);
  EXPECT_FALSE(Done(1));
  Click("C");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Other", "B", "A", "B", "C"}));
  // The last click ends the guide and marks it finished at once, again without a time step.
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_TRUE(Done(1));
  EXPECT_EQ(Saves(), 0) << "stored with the next save";
  guides().ShowGuide(1);
  EXPECT_EQ(overlay(), nullptr) << "a finished guide does not start again";
}

TEST_F(NewGuideTest, AMissingObjectDropsTheGuideUnstoredAfterOneSecond) {
  guides().ShowGuide(2);
  ASSERT_NE(overlay(), nullptr);
  // Ten steps reach 1.0 s, still short of 0.1 s wait plus 1 s search = 1.1 s. The two further
  // steps reach 1.2 s, past the limit.
  world->Step(0.1f, 10);
  ASSERT_NE(overlay(), nullptr) << "1 s counts from the search start, 0.1 s after the start";
  world->Step(0.1f, 2);
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_FALSE(Done(2));
  guides().ShowNextGuide();
  ASSERT_NE(overlay(), nullptr) << "offered again";
  EXPECT_EQ(guides().curGuideId, 1);
}

TEST_F(NewGuideTest, OneGuideAtATimeAndABlankGuideIsFinishedAtOnce) {
  guides().ShowGuide(1);
  NewGuideCanvas* first = overlay();
  ASSERT_NE(first, nullptr);
  guides().ShowGuide(2);
  // Comparing the pointer shows that the running overlay was kept, not replaced by a new one for
  // the same guide.
  EXPECT_EQ(overlay(), first);
  EXPECT_EQ(guides().curGuideId, 1);
  // A guide without steps is marked finished even while another one runs, and it leaves that one
  // alone.
  guides().ShowGuide(3);
  EXPECT_TRUE(Done(3));
  EXPECT_EQ(overlay(), first);
  // An inactive object counts as missing.
  world->backend.Find("Canvas/Panel/Layer3/Screen/A")->SetActive(false);
  // A was switched off before any time passed, so the search never sees it active. 13 x 0.1 s =
  // 1.3 s is past the 1.1 s limit.
  world->Step(0.1f, 13);
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_FALSE(Done(1));
}

// Every step path of the shipped guides whose screen is built exists in that screen's layout:
// "Canvas/Panel/Layer<n>/<Type>/..." and "SceneParent/<Type>/..." name the screen by its type.
TEST(ShippedGuides, EveryPathOfABuiltScreenExists) {
  uitest::UiWorld w;
  std::ifstream in(std::string(RUINCITY_CONTENT_DIR) + "/tables/tbnewguide.json");
  ASSERT_TRUE(in) << "no shipped guide table";
  nlohmann::json rows = nlohmann::json::parse(in);
  std::set<std::string> checkedScreens;
  int checked = 0;
  for (const auto& row : rows) {
    const std::string paths = row["objPath"].get<std::string>();
    for (std::string_view part : core::CommonUtil::Split(paths, '|')) {
      std::string path(part);
      if (path.empty()) continue;
      // seg holds views into path, so path has to be a named string that lives as long as seg
      // does.
      std::vector<std::string_view> seg = core::CommonUtil::Split(path, '/');
      // 0 can stand for "no screen found" because a screen's name sits at index 1 or 3. For
      // "Canvas/Panel/Layer3/Screen/A" it becomes 3, type is "Screen" and rest is "A".
      size_t screenAt = 0;
      if (seg.size() > 3 && seg[0] == "Canvas" && seg[1] == "Panel" && seg[2].starts_with("Layer"))
        screenAt = 3;
      else if (seg.size() > 1 && seg[0] == "SceneParent")
        screenAt = 1;
      else
        ADD_FAILURE() << "guide " << row["id"] << ": '" << path << "' does not start at a layer or the scene canvas";
      // The failure is already reported above, so the loop goes on and the remaining paths are
      // still checked.
      if (!screenAt) continue;
      const std::string type(seg[screenAt]);
      if (!ui::UiKindRegistry::Find(type)) continue;  // that screen is not built yet
      std::string rest;
      for (size_t i = screenAt + 1; i < seg.size(); ++i) rest += (rest.empty() ? "" : "/") + std::string(seg[i]);
      std::string error;
      engine::GameObject* screen =
          core::ResourceManager::Instance().InstantiateLayout("UIPanel/" + type, nullptr, &error);
      ASSERT_NE(screen, nullptr) << type << ": " << error;
      // A cell the screen fills in at run time (its last segment a view kind) needs its parent.
      std::string present = rest;
      // The size check guarantees at least two segments after the screen, so rest contains a '/'
      // and the cut at rfind is valid. With rest "List/Cell", where Cell is a registered kind,
      // "List" must exist.
      if (!screen->Find(rest) && seg.size() > screenAt + 2 && ui::UiKindRegistry::Find(std::string(seg.back())))
        present = rest.substr(0, rest.rfind('/'));
      EXPECT_NE(screen->Find(present), nullptr) << "guide " << row["id"] << ": " << type << " has no '" << rest << "'";
      screen->Destroy();
      checkedScreens.insert(type);
      ++checked;
    }
  }
  // Paths of screens without a registered kind are skipped, so without these two checks the test
  // could pass having looked at nothing.
  EXPECT_TRUE(checkedScreens.count("SingleGameBGMenuPanel") && checkedScreens.count("SingleGameMenuPanel"));
  EXPECT_GE(checked, 5);
}

}  // namespace
}  // namespace run::testing

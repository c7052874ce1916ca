/*
 * Checks the way from layout JSON to a bound object tree, and the messages given when a step
 * fails. Parsing turns the text into an asset, Instantiate builds a new tree from it, and a
 * component's Bind fills its settings and child pointers before Awake runs. Some mistakes stop the
 * parse, while others, such as an unknown component type or a missing required child, show only at
 * Instantiate. The last test runs scripted scenarios on a headless backend and checks how they
 * report a missing or covered click target.
 */
#include "TestLog.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/LayoutAsset.h"
#include "engine/LayoutBinder.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/Scenario.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A panel-like component declaring its settings and children in one place.
struct HintPanel : Component {
  int layerWeight = 0;
  bool blockTime = false;
  Text* txt_content = nullptr;
  Button* btn_ok = nullptr;
  Button* btn_cancel = nullptr;
  Button* btn_emptyClose = nullptr;
  // -1 means that Awake has not run, 0 that it ran before the required fields were set, 1 that it
  // found both.
  int awakeSawBound = -1;
  // Each name is the key looked up in the layout's "settings" or "fields". A child field without
  // an entry there is searched for by that same name among the children.
  void Bind(LayoutBinder& b) override {
    b.Setting("layerWeight", layerWeight);
    b.Setting("blockTime", blockTime);
    b.Required("txt_content", txt_content);
    b.Required("btn_ok", btn_ok);
    b.Optional("btn_cancel", btn_cancel);
    b.Optional("btn_emptyClose", btn_emptyClose);
  }
  void Awake() override { awakeSawBound = txt_content && btn_ok ? 1 : 0; }
};

// The three ways a field can resolve are all here: txt_content and btn_emptyClose by a path,
// btn_ok by the name of a nested child, and btn_cancel not at all. The root has no name of its own
// and takes the last part of the asset path.
const char* kHint = R"({
  "settings": {"layerWeight": 4, "blockTime": true},
  "fields": {"txt_content": "Box/Content", "btn_emptyClose": "Bg"},
  "components": [{"type": "HintPanel"}],
  "children": [
    {"name": "Bg", "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Box", "rect": {"size": [400, 300]}, "children": [
      {"name": "Content", "components": [{"type": "Text", "text": "钱不够", "fontSize": 30}]},
      {"name": "btn_ok", "components": [{"type": "Image"}, {"type": "Button"}]}
    ]}
  ]
})";

struct Fixture {
  std::shared_ptr<MemoryFileSource> files = std::make_shared<MemoryFileSource>();
  Engine e;
  Fixture() {
    // Must come before a layout is instantiated, since the layout refers to the component by this
    // string only.
    ComponentFactory::Register<HintPanel>("HintPanel");
    e.GetResources().SetSource(files);
  }
};

TEST(LayoutAsset, InstantiatesBoundCopies) {
  Fixture f;
  // Stored with the .json ending but loaded without it.
  f.files->Add("UIPanel/HintPanel.json", kHint);
  auto asset = f.e.GetResources().Load<LayoutAsset>("UIPanel/HintPanel");
  ASSERT_TRUE(asset);
  GameObject* a = asset->Instantiate(f.e.GetScene(), nullptr);
  // The second tree comes from the same asset, so that a change in one copy can be checked against
  // the other.
  GameObject* b = asset->Instantiate(f.e.GetScene(), nullptr);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->Name(), "HintPanel");
  auto* pa = a->GetComponent<HintPanel>();
  ASSERT_TRUE(pa);
  EXPECT_EQ(pa->layerWeight, 4);
  EXPECT_TRUE(pa->blockTime);
  EXPECT_EQ(pa->awakeSawBound, 1);  // fields are bound before Awake
  EXPECT_EQ(pa->txt_content, a->Find("Box/Content")->GetComponent<Text>());
  EXPECT_EQ(pa->btn_ok, a->Find("Box/btn_ok")->GetComponent<Button>());  // found by its name
  EXPECT_EQ(pa->btn_emptyClose, a->Find("Bg")->GetComponent<Button>());
  EXPECT_EQ(pa->btn_cancel, nullptr);
  EXPECT_EQ(pa->txt_content->GetText(), "钱不够");

  // Copies are independent.
  pa->txt_content->SetText("changed");
  EXPECT_EQ(b->GetComponent<HintPanel>()->txt_content->GetText(), "钱不够");
  EXPECT_NE(b->GetComponent<HintPanel>()->txt_content, pa->txt_content);
}

TEST(LayoutAsset, MissingRequiredChildNamesAssetAndField) {
  enginetest::LogCapture logs;
  Fixture f;
  std::string broken = kHint;
  // The name occurs only once in the layout, as the child's name, and is 8 characters long with
  // its quotes. Renaming it leaves the required field with nothing to find.
  broken.replace(broken.find("\"btn_ok\""), 8, "\"btn_go\"");
  f.files->Add("UIPanel/HintPanel.json", broken);
  auto asset = f.e.GetResources().Load<LayoutAsset>("UIPanel/HintPanel");
  // The layout is still valid JSON, so the load succeeds and the missing child is found only by
  // Instantiate.
  ASSERT_TRUE(asset);
  std::string error;
  EXPECT_EQ(asset->Instantiate(f.e.GetScene(), nullptr, &error), nullptr);
  EXPECT_NE(error.find("UIPanel/HintPanel"), std::string::npos) << error;
  EXPECT_NE(error.find("required field 'btn_ok' (Button)"), std::string::npos) << error;
  EXPECT_EQ(f.e.GetScene().Find("HintPanel"), nullptr);  // nothing left behind
  // A frame is run before counting, so that any removal left for the frame is done as well.
  f.e.RunFrame(0);
  EXPECT_EQ(f.e.GetScene().RootCount(), 0u);
}

// Optional means "may be left out": a missing child found by name, or a path set to "" or null,
// leaves the field null; a path the layout gives that does not resolve is an error naming the
// layout and the path.
TEST(LayoutAsset, OptionalFieldWithAWrongPathIsAnError) {
  enginetest::LogCapture logs;
  struct Case {
    const char* cancelPath;  // the "btn_cancel" entry of "fields"
    const char* error;       // empty: it binds, the field null
  };
  // The last case gives a number where a path belongs; it is reported as the path '7' and not
  // taken as left out.
  for (Case c : {Case{R"("")", ""}, Case{"null", ""}, Case{R"("Box/Nope")", "no child at 'Box/Nope'"},
                 Case{R"("Box/Content")", "'Box/Content' has no Button"}, Case{"7", "no child at '7'"}}) {
    SCOPED_TRACE(c.cancelPath);
    // A new Fixture for each case, because all of them store their layout under the same path.
    Fixture f;
    std::string layout = kHint;
    // Replacing 0 characters inserts the entry in front of btn_emptyClose, giving for example
    // "btn_cancel": null, "btn_emptyClose": "Bg".
    layout.replace(layout.find("\"btn_emptyClose\""), 0, std::string("\"btn_cancel\": ") + c.cancelPath + ", ");
    f.files->Add("UIPanel/HintPanel.json", layout);
    auto asset = f.e.GetResources().Load<LayoutAsset>("UIPanel/HintPanel");
    ASSERT_TRUE(asset);
    std::string error;
    GameObject* o = asset->Instantiate(f.e.GetScene(), nullptr, &error);
    if (*c.error == 0) {
      ASSERT_TRUE(o) << error;
      EXPECT_EQ(o->GetComponent<HintPanel>()->btn_cancel, nullptr);
    } else {
      EXPECT_EQ(o, nullptr);
      EXPECT_NE(error.find("UIPanel/HintPanel"), std::string::npos) << error;
      // The message must name the field, its type and the cause, not just the asset.
      EXPECT_NE(error.find(std::string("optional field 'btn_cancel' (Button): ") + c.error), std::string::npos)
          << error;
    }
  }
}

TEST(LayoutAsset, DamagedFilesAndUnknownTypesAreClearErrors) {
  enginetest::LogCapture logs;
  struct Case {
    const char* json;
    const char* error;
  };
  // All of these are refused by the parse itself, including a font size name that is not in the
  // scale.
  for (Case c : {Case{"{not json", "not valid JSON"},
                 Case{R"({"children": [{"name": "A", "rect": {"size": [1]}}]})", "A: rect.size must be [x, y]"},
                 Case{R"({"components": [{"sprite": "x"}]})", "needs a string 'type'"},
                 Case{R"({"components": [{"type": 5, "style": "A"}]})", "needs a string 'type'"},
                 Case{R"({"children": [{"name": "T", "components": [{"type": "Text", "fontSize": "big"}]}]})",
                      "'T': Text 'fontSize' names 'big', which is not in the font scale"}}) {
    std::string error;
    EXPECT_EQ(LayoutAsset::Parse("UIPanel/Bad", c.json, &error), nullptr);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_NE(error.find("UIPanel/Bad"), std::string::npos) << error;
  }
  Engine e;
  auto a = LayoutAsset::Parse("UIPanel/Odd",
                              R"({"children": [{"name": "X", "components": [{"type": "NoSuchWidget"}]}]})", nullptr);
  // The parse accepts a type name it does not know, so a layout can be read before its components
  // are registered; Instantiate is where the type must exist.
  ASSERT_TRUE(a);
  std::string error;
  EXPECT_EQ(a->Instantiate(e.GetScene(), nullptr, &error), nullptr);
  EXPECT_NE(error.find("unknown component type 'NoSuchWidget'"), std::string::npos) << error;

  // A wrong setting type is reported with the asset, the node and the component.
  auto w = LayoutAsset::Parse(
      "UIPanel/W", R"({"children": [{"name": "T", "components": [{"type": "Text", "fontSize": [12]}]}]})", nullptr);
  // A font size given as an array also passes the parse and is refused only when the setting is
  // applied to the Text.
  ASSERT_TRUE(w);
  EXPECT_EQ(w->Instantiate(e.GetScene(), nullptr, &error), nullptr);
  EXPECT_NE(error.find("UIPanel/W at 'T' (Text): setting 'fontSize' must be an integer"), std::string::npos) << error;
}

TEST(LayoutAsset, ComponentAddedLaterBindsToTheNodeFields) {
  Fixture f;
  f.files->Add("UIPanel/Plain.json", R"({
    "settings": {"layerWeight": 7},
    "fields": {"txt_content": "Msg", "btn_ok": "Ok"},
    "children": [{"name": "Msg", "components": [{"type": "Text"}]}, {"name": "Ok"}]})");
  // No HintPanel is listed in this layout, yet the object keeps the layout's settings and fields
  // for a component added afterwards.
  GameObject* o = f.e.GetResources().Load<LayoutAsset>("UIPanel/Plain")->Instantiate(f.e.GetScene(), nullptr);
  ASSERT_TRUE(o);
  auto* p = o->AddComponent<HintPanel>();
  std::string error;
  // Binding does not undo itself on failure: the result is false, but layerWeight has already been
  // set to 7.
  EXPECT_FALSE(BindToLayout(*p, &error));  // "Ok" has no Button
  EXPECT_NE(error.find("'Ok' has no Button"), std::string::npos) << error;
  EXPECT_EQ(p->layerWeight, 7);
  o->Find("Ok")->AddComponent<Button>();
  // The same component can be bound again once the missing Button is there.
  EXPECT_TRUE(BindToLayout(*p, &error));
  EXPECT_EQ(p->btn_ok, o->Find("Ok")->GetComponent<Button>());
}

TEST(Scenario, ReportsCoveredAndMissingTargets) {
  headless::HeadlessOptions opt;
  opt.dataDir = RUINCITY_TEST_DATA_DIR;
  headless::HeadlessBackend backend(opt);
  headless::Scenario s(backend);
  auto r = s.RunText(R"({"steps": [
    {"canvas": {"name": "Canvas"}},
    {"load": "UIPanel/SamplePanel", "parent": "Canvas"},
    {"click": "Canvas/SamplePanel/Content/Nope"}]})");
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.errors.size(), 1u);
  // Steps are counted from 1, so the click, after the canvas and the load, is step 3.
  EXPECT_NE(r.errors[0].find("step 3"), std::string::npos);
  EXPECT_NE(r.errors[0].find("no object at"), std::string::npos);

  // The background button lies under the content: clicking the content's hidden part is refused.
  backend.Find("Canvas/SamplePanel/Content/Title")->SetActive(false);
  // Runs on the same backend, so the canvas and panel loaded by the first scenario are still there
  // and need no load step.
  headless::Scenario s2(backend);
  // A custom step reports success with an empty string and failure with its message.
  s2.AddStep("count", [](headless::HeadlessBackend& b, const nlohmann::json&) {
    return b.GetEngine().GetTime().FrameCount() > 0 ? "" : "no frames ran";
  });
  // The frames step makes the count step pass. The hidden Title counts as missing, so the first
  // error comes from the click, which is refused because part of the content lies over the
  // background.
  auto r2 = s2.RunText(R"({"steps": [{"frames": 2}, {"count": true},
    {"expectMissing": "Canvas/SamplePanel/Content/Title"},
    {"click": "Canvas/SamplePanel/Bg"}]})");
  EXPECT_FALSE(r2.ok);
  EXPECT_NE(r2.errors[0].find("covered by 'Canvas/SamplePanel/Content"), std::string::npos) << r2.errors[0];
}

}  // namespace

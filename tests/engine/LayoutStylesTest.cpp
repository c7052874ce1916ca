// Named styles and shared sub-layouts, resolved when a layout asset is read.
#include "TestLog.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutAsset.h"
#include "engine/LayoutStyles.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace engine;

namespace {

const char* kStyles = R"({
  "palette": {"paper": "#EDE6D6", "ink": "#23272EF5"},
  "fonts": {"body": 30, "title": 44},
  "styles": {
    "Text.Body": {"fontSize": "body", "color": "@paper", "alignment": "middleLeft", "wrap": true},
    "Text.Title": {"extends": "Text.Body", "fontSize": "title", "alignment": "middleCenter"},
    "Panel": {"sprite": "Skin/panel", "imageType": "sliced", "color": "@ink"}
  }
})";

// An engine that reads its resources from memory. The fixture keeps its own pointer to the file
// source, so a test can add layouts after the source has been handed to the engine, as long as it
// does so before opening them.
struct StylesFixture {
  std::shared_ptr<MemoryFileSource> files = std::make_shared<MemoryFileSource>();
  Engine e;
  StylesFixture() {
    // Files are added with their .json ending but loaded without it, so "UIPanel/Styles" finds
    // this entry.
    files->Add("UIPanel/Styles.json", kStyles);
    e.GetResources().SetSource(files);
  }
  // Returns null when the asset does not load as well as when it cannot be instantiated. Only
  // Instantiate receives the error string, so a failed load leaves it untouched; tests that check
  // parse messages go through Parse instead.
  GameObject* Open(const std::string& path, std::string* error = nullptr) {
    auto a = e.GetResources().Load<LayoutAsset>(path);
    return a ? a->Instantiate(e.GetScene(), nullptr, error) : nullptr;
  }
  // Parses text directly, with the styles and the lookup for shared parts wired by hand, so the
  // parser's message comes back to the caller. The name UIPanel/Test is the one the expected
  // messages begin with.
  std::shared_ptr<LayoutAsset> Parse(const char* json, std::string& error) {
    LayoutSources sources;
    sources.styles = e.GetResources().Load<LayoutStyles>("UIPanel/Styles");
    // Exists is asked first, so Load is called only for a path that is there. Null tells the
    // parser that the part could not be had, which it reports as "does not load".
    sources.use = [this](const std::string& p) -> std::shared_ptr<const LayoutAsset> {
      return e.GetResources().Exists<LayoutAsset>(p) ? e.GetResources().Load<LayoutAsset>(p) : nullptr;
    };
    return LayoutAsset::Parse("UIPanel/Test", json, &error, &sources);
  }
};

// Four nodes cover the ways to take a value: from a style, from the style it extends, from the
// entry over a style, and by font or palette name with no style at all.
TEST(LayoutStyles, AStyleFillsWhatTheEntryLeavesOpen) {
  StylesFixture f;
  f.files->Add("UIPanel/Styled.json", R"({"children": [
    {"name": "Title", "components": [{"type": "Text", "style": "Text.Title", "text": "设置"}]},
    {"name": "Note", "components": [{"type": "Text", "style": "Text.Body", "fontSize": 20, "color": "#FF0000FF"}]},
    {"name": "Box", "components": [{"type": "Image", "style": "Panel"}]},
    {"name": "Plain", "components": [{"type": "Text", "fontSize": "title", "color": "@ink"}]}]})");
  // No styles are passed here. Loading by path has to find UIPanel/Styles without help from the
  // test, or the named sizes and colours below would not resolve.
  GameObject* o = f.Open("UIPanel/Styled");
  ASSERT_TRUE(o);
  auto* title = o->Find("Title")->GetComponent<Text>();
  EXPECT_EQ(title->GetText(), "设置");
  EXPECT_EQ(title->FontSize(), 44);                         // the style's own value
  EXPECT_EQ(title->Alignment(), TextAnchor::MiddleCenter);  // its own, over the base style's
  EXPECT_TRUE(title->Wrap());                               // from the style it extends
  EXPECT_EQ(title->GetColor().ToHex(), "#EDE6D6FF");        // a palette name, alpha added
  auto* note = o->Find("Note")->GetComponent<Text>();
  EXPECT_EQ(note->FontSize(), 20);  // the entry wins
  EXPECT_EQ(note->GetColor().ToHex(), "#FF0000FF");
  auto* box = o->Find("Box")->GetComponent<Image>();
  EXPECT_EQ(box->SpritePath(), "Skin/panel");
  EXPECT_EQ(box->type, ImageType::Sliced);
  EXPECT_EQ(box->GetColor().ToHex(), "#23272EF5");
  // This entry names no style, so "title" is looked up in the font table directly and gives 44.
  auto* plain = o->Find("Plain")->GetComponent<Text>();
  EXPECT_EQ(plain->FontSize(), 44);
}

// The first group breaks the layout against good styles, the second breaks the styles file itself.
// Messages are matched as substrings, so a case pins just the wording it lists.
TEST(LayoutStyles, UnknownNamesAndBrokenStylesAreClearErrors) {
  struct Case {
    const char* json;
    const char* error;
  };
  {
    StylesFixture f;
    // A message says where the fault is: 'A' for a named child, "the root" for the top node, which
    // has no name in these cases.
    for (Case c :
         {Case{R"({"children": [{"name": "A", "components": [{"type": "Text", "style": "Nope"}]}]})",
               "UIPanel/Test at 'A': Text the style 'Nope' is not defined in UIPanel/Styles"},
          Case{R"({"components": [{"type": "Image", "color": "@rust"}]})",
               "the root: Image 'color' names the colour '@rust', which the palette does not hold"},
          Case{R"({"components": [{"type": "Text", "fontSize": "huge"}]})", "'huge', which is not in the font"},
          Case{R"({"components": [{"type": "Text", "style": 3}]})", "'style' must name a style"}}) {
      // Declared inside the loop so that a message left by an earlier case cannot satisfy a later
      // one.
      std::string error;
      EXPECT_EQ(f.Parse(c.json, error), nullptr) << c.json;
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
  // In the first case A extends B and B extends A. Resolving has to notice the circle and stop
  // with an error, since following the names would not end.
  for (Case c :
       {Case{R"({"styles": {"A": {"extends": "B"}, "B": {"extends": "A"}}})", "styles.A: 'extends' goes round"},
        Case{R"({"styles": {"A": {"extends": "Z"}}})", "styles.A: extends 'Z', which is not a style"},
        Case{R"({"styles": {"A": {"type": "Text"}}})", "a style does not name a component type"},
        Case{R"({"palette": {"red": "red"}})", "palette.red must be a colour"},
        Case{R"({"fonts": {"body": "thirty"}})", "fonts.body must be a whole number"},
        Case{R"({"styles": {"A": {"color": "@none"}}})", "styles.A: 'color' names the colour '@none'"}}) {
    std::string error;
    EXPECT_EQ(LayoutStyles::Parse("UIPanel/Styles", c.json, &error), nullptr) << c.json;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_NE(error.find("UIPanel/Styles: "), std::string::npos) << error;
  }
  // Without a styles file a style cannot be named, but plain layouts still load.
  std::string error;
  // The sources argument is left out, so there is no style table to look in and the message
  // differs from the one for an unknown style name.
  EXPECT_EQ(LayoutAsset::Parse("UIPanel/X", R"({"components": [{"type": "Text", "style": "A"}]})", &error), nullptr);
  EXPECT_NE(error.find("no styles are loaded"), std::string::npos) << error;
  EXPECT_TRUE(LayoutAsset::Parse("UIPanel/Y", R"({"components": [{"type": "Text"}]})", &error));
}

// A shared part that itself uses styles. The tests address its nodes by paths relative to its
// root, such as Label and Close/Icon, so renaming a node here breaks their "set" entries. Its root
// has two children, which the child counts below rely on.
const char* kTitleBar = R"({
  "name": "TitleBar",
  "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 72]},
  "components": [{"type": "Image", "style": "Panel"}],
  "children": [
    {"name": "Label", "components": [{"type": "Text", "style": "Text.Title", "text": "标题"}]},
    {"name": "Close", "components": [{"type": "Image", "sprite": "Skin/close"}, {"type": "Button"}],
     "children": [{"name": "Icon", "components": [{"type": "Image", "sprite": "Skin/x"}]}]}
  ]
})";

// The using node is merged onto a copy of the part: its name and rect keys replace the part's,
// components are matched by type, "set" reaches nodes inside the part by path, and its children
// are appended.
TEST(LayoutStyles, ASharedPartIsCopiedWithTheUsingNodeLaidOverIt) {
  StylesFixture f;
  f.files->Add("UIPanel/Common/TitleBar.json", kTitleBar);
  // Image exists on the part's root, so the colour is merged into it; Button does not, so it is
  // added. The second use gives no overrides and shows what the part looks like by itself.
  f.files->Add("UIPanel/Dialog.json", R"({"children": [
    {"name": "Content", "children": [
      {"use": "UIPanel/Common/TitleBar", "name": "Title", "rect": {"size": [-40, 80]},
       "components": [{"type": "Image", "color": "#112233FF"}, {"type": "Button"}],
       "set": {"Label": {"components": [{"type": "Text", "text": "设置"}]}, "Close/Icon": {"active": false}},
       "children": [{"name": "Extra"}]},
      {"use": "UIPanel/Common/TitleBar"}]}]})");
  GameObject* o = f.Open("UIPanel/Dialog");
  ASSERT_TRUE(o);
  GameObject* title = o->Find("Content/Title");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->transform().SizeDelta(), (Vec2{-40, 80}));  // replaced key by key ...
  EXPECT_EQ(title->transform().AnchorMin(), (Vec2{0, 1}));     // ... the rest kept
  auto* bar = title->GetComponent<Image>();
  EXPECT_EQ(bar->SpritePath(), "Skin/panel");       // the part's component, styled
  // Three sources meet here: the part names the style Panel, whose @ink would give #23272EF5, and
  // the using node's colour beats it. The sprite, which the node does not mention, still comes
  // from the style.
  EXPECT_EQ(bar->GetColor().ToHex(), "#112233FF");  // with the node's key over it
  EXPECT_TRUE(title->GetComponent<Button>());       // an added component
  EXPECT_EQ(title->Find("Label")->GetComponent<Text>()->GetText(), "设置");
  // The "set" entry gave a text and nothing else, so the size of Text.Title, 44, survives the
  // merge.
  EXPECT_EQ(title->Find("Label")->GetComponent<Text>()->FontSize(), 44);
  EXPECT_FALSE(title->Find("Close/Icon")->ActiveSelf());
  EXPECT_TRUE(title->Find("Extra"));
  // Label and Close from the part, plus Extra from the using node.
  EXPECT_EQ(title->ChildCount(), 3u);
  // Used again, the part is a fresh copy, untouched by the first use.
  GameObject* plain = o->Find("Content/TitleBar");
  // The second use has no name of its own, so it keeps the name of the part's root, TitleBar, and
  // is found by it.
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->Find("Label")->GetComponent<Text>()->GetText(), "标题");
  EXPECT_TRUE(plain->Find("Close/Icon")->ActiveSelf());
  EXPECT_EQ(plain->ChildCount(), 2u);
}

// The log is captured because a circle between parts is found while a nested part loads. The outer
// parse reports just that the part does not load; the reason is in the log.
TEST(LayoutStyles, MissingOrSelfUsingPartsAreClearErrors) {
  enginetest::LogCapture logs;
  StylesFixture f;
  f.files->Add("UIPanel/Common/TitleBar.json", kTitleBar);
  // Loop and Loop2 use each other. Both files exist, so the Exists check in Parse lets them
  // through and the loader has to detect the circle.
  f.files->Add("UIPanel/Common/Loop.json", R"({"children": [{"use": "UIPanel/Common/Loop2"}]})");
  f.files->Add("UIPanel/Common/Loop2.json", R"({"children": [{"use": "UIPanel/Common/Loop"}]})");
  struct Case {
    const char* json;
    const char* error;
  };
  for (Case c : {Case{R"({"children": [{"name": "A", "use": "UIPanel/Common/Nothing"}]})",
                      "'A': 'use' names UIPanel/Common/Nothing, which does not load"},
                 Case{R"({"children": [{"name": "A", "use": "UIPanel/Common/TitleBar", "set": {"Nope": {}}}]})",
                      "set.Nope: UIPanel/Common/TitleBar has no node at that path"},
                 Case{R"({"children": [{"name": "A", "set": {"Label": {}}}]})", "'A': 'set' needs 'use'"},
                 Case{R"({"children": [{"name": "A", "use": "UIPanel/Common/Loop"}]})", "does not load"}}) {
    std::string error;
    EXPECT_EQ(f.Parse(c.json, error), nullptr) << c.json;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  // Checked after the loop, since the last case is the one that loads the circular parts.
  EXPECT_TRUE(logs.Contains("uses itself through its shared layouts"));
}

}  // namespace

// Every registered panel and view kind opens from its layout asset and closes again through the
// panel manager, on 16:9 screens (1920x1080, 1280x720), a 21:9 one (2400x1080) and a portrait one.
// A kind whose class has no layout asset, whose asset lacks a child the class binds, which draws
// a sprite that has no picture (the placeholder tile), whose interactive elements overlap, or
// whose texts leave their boxes, fails here by name.
#include "tests/ui/LayoutChecks.h"
#include "tests/ui/UiWorld.h"

#include "core/ObjectPoolManager.h"
#include "core/ResourceManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutAsset.h"
#include "engine/Scene.h"
#include "ui/SingleTongZhiView.h"
#include "ui/TongZhiPanel.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

struct Shape {
  const char* name;
  engine::Vec2 screen;
};

class EveryKind : public ::testing::TestWithParam<Shape> {};

TEST_P(EveryKind, OpensAndClosesThroughThePanelManager) {
  uitest::UiWorld w(GetParam().screen);
  auto kinds = ui::UiKindRegistry::All();
  // The framework's own kinds at least; later libraries add theirs.
  for (const char* own : {"CommonHintPanel", "OnlyOkHintPanel", "FloatWindowPanel", "TongZhiPanel", "SingleTongZhiView",
                          "TipsPanel", "NoMaskTipsPanel", "BlackMaskPanel", "FakeLoadingPanel", "BlackBGPanel"})
    EXPECT_NE(ui::UiKindRegistry::Find(own), nullptr) << own << " is not registered";

  auto& pm = w.pm();
  engine::Vec2 screen = GetParam().screen;
  auto noPlaceholders = [&](const std::string& kind) {
    for (const auto& r : w.backend.Renderer().LastFrame())
      if (r.placeholder)
        ADD_FAILURE() << kind << " draws the placeholder tile for '" << r.sprite << "' at " << r.object;
  };
  for (const ui::UiKind* kind : kinds) {
    SCOPED_TRACE(kind->name);
    EXPECT_TRUE(core::ResourceManager::Instance().HasLayout("UIPanel/" + kind->name))
        << kind->name << " has a class but no layout asset UIPanel/" << kind->name << ".json";
    engine::GameObject* object = nullptr;
    if (kind->isPanel) {
      ui::PanelBase* p = pm.OpenPanel(kind->name, pm.trans_layer3);
      if (!p) {
        ADD_FAILURE() << kind->name << " does not open (see the log for the binding error)";
        continue;
      }
      EXPECT_EQ(p->objType, kind->key);
      object = &p->gameObject();
      w.Frames(2);
      noPlaceholders(kind->name);
      uitest::CheckNoOverlap(kind->name, *object);
      uitest::CheckTextsInTheirBoxes(kind->name, *object);
      if (p->obj && p->gameObject().ActiveSelf()) {
        EXPECT_EQ(object->Parent(), &pm.trans_layer3->gameObject());
        // The panel's box lies on the screen.
        engine::Rect b = object->transform().WorldBounds();
        EXPECT_LE(b.width, screen.x + 1) << "wider than the screen";
        EXPECT_LE(b.height, screen.y + 1) << "taller than the screen";
        pm.ClosePanel(p);
      }
      EXPECT_FALSE(object->ActiveSelf()) << kind->name << " is still on screen after closing";
      EXPECT_TRUE(pm.OpenPanels().empty());
    } else {
      ui::SingleViewBase* v = pm.OpenSingle(kind->key, pm.trans_layer4);
      if (!v) {
        ADD_FAILURE() << kind->name << " does not open (see the log for the binding error)";
        continue;
      }
      object = &v->gameObject();
      w.Frames(2);
      noPlaceholders(kind->name);
      uitest::CheckNoOverlap(kind->name, *object);
      uitest::CheckTextsInTheirBoxes(kind->name, *object);
      pm.CloseSingle(v);
      EXPECT_FALSE(object->ActiveSelf());
    }
    EXPECT_GE(core::ObjectPoolManager::Instance().IdleCount(kind->key, true), 1u) << kind->name << " was not pooled";
  }
  EXPECT_EQ(pm.trans_layer3->gameObject().ChildCount(), 0u);
  EXPECT_EQ(pm.trans_layer4->gameObject().ChildCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryKind,
                         ::testing::Values(Shape{"Landscape", {1920, 1080}}, Shape{"Small", {1280, 720}},
                                           Shape{"Wide", {2400, 1080}}, Shape{"Portrait", {1080, 1920}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A full notice stack stays clear of every centred dialog (a "Content" box in the middle of the
// screen), on a 16:9, a 4:3 and a 21:9 screen.
class NoticesBesideDialogs : public ::testing::TestWithParam<Shape> {};

TEST_P(NoticesBesideDialogs, TheNoticeStackLeavesCentredDialogsClear) {
  uitest::UiWorld w(GetParam().screen);
  auto& pm = w.pm();
  for (int i = 0; i < 8; ++i) pm.AddTongZhiText("名声+5");
  w.Frames(2);
  ASSERT_TRUE(pm.tongZhiPanel.Get());
  std::vector<engine::GameObject*> notices;
  for (auto& h : pm.tongZhiPanel.Get()->tongZhiViewList)
    if (h) notices.push_back(&h.Get()->gameObject());
  ASSERT_EQ(notices.size(), 8u);
  int dialogs = 0;
  for (const ui::UiKind* kind : ui::UiKindRegistry::All()) {
    if (!kind->isPanel || kind->name == "TongZhiPanel") continue;
    ui::PanelBase* p = pm.OpenPanel(kind->name, pm.trans_layer3);
    if (!p) continue;
    w.Frames(2);
    engine::GameObject* content = p->gameObject().Find("Content");
    const engine::Transform* t = content ? &content->transform() : nullptr;
    if (t && t->AnchorMin() == engine::Vec2{0.5f, 0.5f} && t->AnchorMax() == engine::Vec2{0.5f, 0.5f} &&
        t->Pivot() == engine::Vec2{0.5f, 0.5f} && content->ActiveInHierarchy()) {
      ++dialogs;
      for (engine::GameObject* n : notices) {
        engine::Rect both = engine::Rect::Intersect(n->transform().WorldBounds(), t->WorldBounds());
        EXPECT_FALSE(both.width > 0 && both.height > 0) << kind->name << " lies under the notice " << n->Path();
      }
    }
    pm.ClosePanel(p);
  }
  EXPECT_GE(dialogs, 5);
}

INSTANTIATE_TEST_SUITE_P(Screens, NoticesBesideDialogs,
                         ::testing::Values(Shape{"Wide16by9", {1920, 1080}}, Shape{"Squarer4by3", {1440, 1080}},
                                           Shape{"Wider21by9", {2520, 1080}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The check above fails for a class without asset and for an asset its class cannot bind.
TEST(EveryKindCheck, MissingAndUnbindableLayoutsAreReported) {
  uitest::UiWorld w({1920, 1080}, RUINCITY_TEST_DATA_DIR);
  EXPECT_FALSE(core::ResourceManager::Instance().HasLayout("UIPanel/CommonHintPanel"));
  EXPECT_EQ(w.pm().OpenPanel("CommonHintPanel", w.pm().trans_layer3), nullptr);
  EXPECT_EQ(w.pm().OpenPanel("MapPanel", w.pm().trans_layer3), nullptr);  // no panel on that asset

  // A sprite without a picture is drawn as the placeholder tile, and the recorder says so.
  engine::GameObject* o = w.engine().GetScene().CreateObject("Missing", &w.pm().trans_layer3->gameObject());
  o->transform().MakeRect();
  o->transform().SetSizeDelta({64, 64});
  o->AddComponent<engine::Image>()->SetSpritePath("icon/item/no_such_picture");
  w.Frames(1);
  bool seen = false;
  for (const auto& r : w.backend.Renderer().LastFrame())
    seen = seen || (r.placeholder && r.object.ends_with("Missing"));
  EXPECT_TRUE(seen);
}

// The layout checks catch two overlapping buttons and a text wider than its box, and let a text
// pass that a mask cuts to its box.
TEST(EveryKindCheck, OverlapsAndOverflowingTextsAreReported) {
  uitest::UiWorld w({1920, 1080});
  engine::GameObject* root = w.engine().GetScene().CreateObject("Probe", &w.pm().trans_layer3->gameObject());
  root->transform().MakeRect();
  root->transform().SetSizeDelta({800, 600});
  auto add = [&](engine::GameObject* parent, const char* name, engine::Vec2 pos, engine::Vec2 size) {
    engine::GameObject* o = w.engine().GetScene().CreateObject(name, parent);
    o->transform().SetAnchoredPosition(pos);
    o->transform().SetSizeDelta(size);
    return o;
  };
  auto text = [](engine::GameObject* o, const char* t) {
    auto* x = o->AddComponent<engine::Text>();
    x->SetText(t);
    x->SetFontSize(30);
    x->SetWrap(false);
  };
  engine::GameObject* a = add(root, "A", {0, 0}, {100, 100});
  a->AddComponent<engine::Image>();
  a->AddComponent<engine::Button>();
  engine::GameObject* b = add(root, "B", {50, 0}, {100, 100});
  b->AddComponent<engine::Image>();
  b->AddComponent<engine::Button>();
  engine::GameObject* masked = add(root, "Masked", {0, -200}, {100, 40});
  masked->AddComponent<engine::RectMask2D>();
  engine::GameObject* cut = add(masked, "Cut", {0, 0}, {100, 40});
  text(cut, "一二三四五六");
  w.Frames(1);
  EXPECT_NONFATAL_FAILURE(uitest::CheckNoOverlap("Probe", *root), "'Canvas/Panel/Layer3/Probe/B' overlap by 50x100");
  uitest::CheckTextsInTheirBoxes("Probe", *root);  // the mask cuts the text to its box
  engine::GameObject* wide = add(root, "Wide", {0, 200}, {100, 40});
  text(wide, "一二三四五六");
  w.Frames(1);
  EXPECT_NONFATAL_FAILURE(uitest::CheckTextsInTheirBoxes("Probe", *root),
                          "Probe: 'Canvas/Panel/Layer3/Probe/Wide' draws \"一二三四五六\" 180x36 in a box of 100x40");
  b->SetActive(false);
  uitest::CheckNoOverlap("Probe", *root);
}

}  // namespace

// Every registered panel and view kind opens from its layout asset and closes again through the
// panel manager, on a landscape and a portrait screen. A kind whose class has no layout asset,
// whose asset lacks a child the class binds, or which draws a sprite that has no picture (the
// placeholder tile), fails here by name.
#include "tests/ui/UiWorld.h"

#include "core/ObjectPoolManager.h"
#include "core/ResourceManager.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutAsset.h"
#include "engine/Scene.h"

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
        ADD_FAILURE() << kind << " draws the placeholder tile for '" << r.sprite << "' at " << r.ObjectPath();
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
      pm.CloseSingle(v);
      EXPECT_FALSE(object->ActiveSelf());
    }
    EXPECT_GE(core::ObjectPoolManager::Instance().IdleCount(kind->key, true), 1u) << kind->name << " was not pooled";
  }
  EXPECT_EQ(pm.trans_layer3->gameObject().ChildCount(), 0u);
  EXPECT_EQ(pm.trans_layer4->gameObject().ChildCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryKind,
                         ::testing::Values(Shape{"Landscape", {1920, 1080}}, Shape{"Portrait", {1080, 1920}}),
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
    seen = seen || (r.placeholder && r.ObjectPath().ends_with("Missing"));
  EXPECT_TRUE(seen);
}

}  // namespace

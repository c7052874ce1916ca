// The panel and view bases and the panel manager, on small test layouts (tests/ui/data).
#include "tests/engine/TestLog.h"
#include "tests/ui/UiWorld.h"

#include "core/AuditionManager.h"
#include "core/EntityManager.h"
#include "core/EventCenter.h"
#include "core/ObjectPoolManager.h"
#include "engine/Button.h"
#include "engine/ComponentFactory.h"
#include "engine/LayoutBinder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using core::BoxedArray;
using core::ObjectPoolSingle;
using core::TheEventType;

// Drives a live panel manager through opening, closing, pooling, ordering and failing, then checks
// what is left in the layers, the pools, the event bus and the time block count. The test panel
// and view write a line into a shared log as their hooks run, so a whole sequence can be compared
// with one vector. The log belongs to the fixture and is reached through a global pointer, because
// the manager creates these objects itself and passes them nothing but their arguments.
std::vector<std::string>* journal = nullptr;  // what the test panels and views did, in order
void note(std::string s) {
  if (journal) journal->push_back(std::move(s));
}

// "ItemView": a plain view that notes its hooks.
class ItemView : public ui::SingleViewBase {
 public:
  // Set by Init and kept by Clear, so the close note that follows a clear still names the view:
  // closing b logs "view clear b" and then "view close b".
  std::string label;
  void Init(const BoxedArray& args) override {
    const std::string* s = core::ArgAt<std::string>(args, 0);
    // Without a string argument the label becomes empty, which also wipes what a pooled view kept
    // from its previous use.
    label = s ? *s : "";
    note("view init " + label);
  }
  void Clear() override {
    SingleViewBase::Clear();
    note("view clear " + label);
  }
  void OnClose() override { note("view close " + label); }
};

// "MainPanel": weight 5, a button, an empty-area button and a parent for views.
class MainPanel : public ui::PanelBase {
 public:
  engine::Button* btn_a = nullptr;
  engine::Transform* trans_views = nullptr;
  int heard = 0;
  void Bind(engine::LayoutBinder& b) override {
    PanelBase::Bind(b);
    b.Required("btn_a", btn_a);
    b.Required("trans_views", trans_views);
  }
  void Clear() override { note("clear"); }
  void Init(const BoxedArray& args) override {
    // The base runs first and clears the panel on its way, so "clear" is logged ahead of "init N".
    // N is the number of arguments: opening with {1, 2} gives "init 2".
    PanelBase::Init(args);
    note("init " + std::to_string(args.size()));
  }
  void OnOpenIng() override {
    PanelBase::OnOpenIng();
    note("open");
  }
  void OnClose() override {
    note("close");
    PanelBase::OnClose();
  }
  void Hear() { ++heard; }
};

// "HomePanel": weight 1, holds the game clock.
class HomePanel : public ui::PanelBase {};

// "MapPanel": its layout lacks a child the class needs.
class MapPanel : public ui::PanelBase {
 public:
  engine::Button* btn_missing = nullptr;
  void Bind(engine::LayoutBinder& b) override {
    PanelBase::Bind(b);
    // The layout has no such child, so this binding fails and the whole opening with it: OpenPanel
    // returns null and the log names btn_missing.
    b.Required("btn_missing", btn_missing);
  }
};

// No pool key of this name.
class NoSuchKindPanel : public ui::PanelBase {};

// Listed by name in the "QuitMenuPanel" test layout.
class TestQuitMenuPanel : public ui::PanelBase {};

// The constructor body runs after the log and the world exist, and the destructor body runs before
// either goes. Hooks that run while the world is torn down therefore find journal null and write
// nothing.
class Framework : public ::testing::Test {
 protected:
  Framework() { journal = &log; }
  ~Framework() override { journal = nullptr; }
  std::vector<std::string> log;
  uitest::UiWorld w{{1920, 1080}, RUINCITY_TEST_DATA_DIR};
};

TEST_F(Framework, OpeningAndClosingRunTheHooksInOrderAndPoolTheObject) {
  auto* p = w.pm().OpenPanel<MainPanel>(w.pm().trans_layer2, {1, 2});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"clear", "clear", "init 2", "open"}));  // Init clears too
  EXPECT_EQ(p->gameObject().Name(), "MainPanel");
  EXPECT_EQ(p->gameObject().Parent(), &w.pm().trans_layer2->gameObject());
  EXPECT_EQ(p->objType, ObjectPoolSingle::MainPanel);
  EXPECT_TRUE(p->isTmpObj);
  EXPECT_EQ(p->layerWeight, 5);
  EXPECT_EQ(w.pm().GetPanel(ObjectPoolSingle::MainPanel), p);

  p->AddSingle<ItemView>(p->trans_views, {std::string("a")});
  p->AddSingle<ItemView>(p->trans_views, {std::string("b")});
  log.clear();
  w.pm().ClosePanel(p);
  // Child views go back last to first, before the panel's own close hook.
  EXPECT_EQ(log, (std::vector<std::string>{"clear", "view clear b", "view close b", "view clear a", "view close a",
                                           "close"}));
  EXPECT_EQ(w.pm().GetPanel(ObjectPoolSingle::MainPanel), nullptr);
  EXPECT_TRUE(w.pm().OpenPanels().empty());
  EXPECT_FALSE(p->gameObject().ActiveSelf());
  auto& pool = core::ObjectPoolManager::Instance();
  // The second argument picks the pool of temporary objects, matching isTmpObj above. The panel
  // and both views lie idle there, so views are pooled one by one rather than along with their
  // parent.
  EXPECT_EQ(pool.IdleCount(ObjectPoolSingle::MainPanel, true), 1u);
  EXPECT_EQ(pool.IdleCount(ObjectPoolSingle::ItemView, true), 2u);

  // The next opening reuses the pooled object.
  EXPECT_EQ(w.pm().OpenPanel<MainPanel>(w.pm().trans_layer2), p);
}

TEST_F(Framework, FirstListenerPerButtonWinsWithOneSoundAndOneBusPost) {
  int posts = 0;
  auto* audio = core::AuditionManager::CreateInScene(w.engine().GetScene(), w.engine().GetResources());
  audio->audioStructs = {{core::AudioClipType::Click,
                          std::make_shared<engine::AudioClip>(engine::AudioClip{"Audio/Click", "Click.wav", 0.1f})}};
  audio->Init();
  auto sounds = [&] {
    int n = 0;
    for (const auto& r : w.backend.Audio().Log()) n += r.what == "oneshot" && r.clip == "Audio/Click";
    return n;
  };
  engine::GameObject* posted = nullptr;
  core::EventCenter::Register(TheEventType::OnBtnClick, core::EventListenerWithParam(this, [&](const BoxedArray& a) {
                                ++posts;
                                // The bus passes the clicked button's object as the first
                                // argument. An empty list gives null, which fails the comparison
                                // below instead of reading past the end.
                                posted = a.empty() ? nullptr : a[0].As<engine::GameObject*>(nullptr);
                              }));
  auto* p = w.pm().OpenPanel<MainPanel>(w.pm().trans_layer2);
  int first = 0, second = 0;
  p->addBtnListener(p->btn_a, [&] { ++first; });
  p->addBtnListener(p->btn_a, [&] { ++second; });
  ASSERT_TRUE(w.backend.ClickPath("Canvas/Panel/Layer2/MainPanel/A"));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(sounds(), 1);
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(posted, &p->btn_a->gameObject());

  // The gate shut: the sound still plays, nothing else happens.
  ui::UiHooks::Get().canHandle = [] { return false; };
  // The gate is asked at click time: the listener was added before it was shut, yet this click is
  // stopped. first and posts stay at 1 while the sound count goes from 1 to 2.
  p->btn_a->Click();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(sounds(), 2);

  // A missing button is a logged error that adds nothing.
  enginetest::LogCapture capture;
  p->addBtnListener(nullptr, [] {});
  EXPECT_TRUE(capture.Contains("按钮没赋值"));
}

TEST_F(Framework, ReopenedPanelRegistersItsButtonsAfresh) {
  auto* p = w.pm().OpenPanel<MainPanel>(w.pm().trans_layer2);
  int old = 0, fresh = 0;
  p->addBtnListener(p->btn_a, [&] { ++old; });
  w.pm().ClosePanel(p);
  // Closing must empty the button. The first listener wins, so one left on the pooled object would
  // block the listener of the next opening.
  EXPECT_EQ(p->btn_a->onClick.ListenerCount(), 0u);
  ASSERT_EQ(w.pm().OpenPanel<MainPanel>(w.pm().trans_layer2), p);
  p->addBtnListener(p->btn_a, [&] { ++fresh; });
  p->btn_a->Click();
  EXPECT_EQ(old, 0);
  EXPECT_EQ(fresh, 1);
}

TEST_F(Framework, EmptyAreaButtonClosesThePanel) {
  auto* p = w.pm().OpenPanel<MainPanel>(w.pm().trans_layer2);
  ASSERT_NE(p->btn_emptyClose, nullptr);
  p->btn_emptyClose->Click();
  EXPECT_TRUE(w.pm().OpenPanels().empty());
  EXPECT_FALSE(p->gameObject().ActiveSelf());
}

// The same event, target and method count as one registration, so one broadcast raises heard by 1,
// not 2. Removal on close matters because the pooled panel stays alive and would otherwise keep
// hearing events.
TEST_F(Framework, BusRegistrationsAreRecordedOnceAndRemovedOnClose) {
  auto* p = w.pm().OpenPanel<MainPanel>(w.pm().trans_layer2);
  p->RegisterEvent(TheEventType::NextDay, p, &MainPanel::Hear);
  p->RegisterEvent(TheEventType::NextDay, p, &MainPanel::Hear);
  EXPECT_EQ(p->EventRegisterCount(), 1u);
  core::EventCenter::Broadcast(TheEventType::NextDay);
  EXPECT_EQ(p->heard, 1);
  w.pm().ClosePanel(p);
  EXPECT_EQ(core::EventCenter::ListenerCount(TheEventType::NextDay), 0u);
  core::EventCenter::Broadcast(TheEventType::NextDay);
  EXPECT_EQ(p->heard, 1);
}

// The clock hold is counted, not kept as a flag: two openings give 2, and the closings bring it to
// 1 and then 0. A panel that released twice would free the clock under the other one.
TEST_F(Framework, BlockTimeIsTakenAndReleasedOncePerOpening) {
  auto* a = w.pm().OpenPanel<HomePanel>(w.pm().trans_layer2);
  auto* b = w.pm().OpenPanel<HomePanel>(w.pm().trans_layer2);
  ASSERT_TRUE(a && b && a != b);
  EXPECT_EQ(ui::UiHooks::TimeBlockCount(), 2);
  w.pm().ClosePanel(a);
  EXPECT_EQ(ui::UiHooks::TimeBlockCount(), 1);  // the other still holds the clock
  a->OnClose();                                 // a second close hook releases nothing
  w.pm().ClosePanel(a);                         // closing it again does nothing
  EXPECT_EQ(ui::UiHooks::TimeBlockCount(), 1);
  w.pm().ClosePanel(b);
  EXPECT_EQ(ui::UiHooks::TimeBlockCount(), 0);
}

// Panels of weight 5, 1 and 5, opened in that turn, end at sibling indexes 1, 0 and 2. Equal
// weights compare as 0 in both directions, so opening order decides between the two of weight 5.
TEST_F(Framework, EqualWeightsKeepOpeningOrderAndHigherWeightsGoAbove) {
  auto* layer = w.pm().trans_layer3;
  auto* first5 = w.pm().OpenPanel<MainPanel>(layer);
  auto* weight1 = w.pm().OpenPanel<HomePanel>(layer);
  auto* second5 = w.pm().OpenPanel<MainPanel>(layer);
  ASSERT_TRUE(first5 && weight1 && second5);
  EXPECT_EQ(weight1->gameObject().SiblingIndex(), 0);
  EXPECT_EQ(first5->gameObject().SiblingIndex(), 1);
  EXPECT_EQ(second5->gameObject().SiblingIndex(), 2);
  EXPECT_EQ(first5->CompareTo(*second5), 0);
  EXPECT_EQ(second5->CompareTo(*first5), 0);
  EXPECT_EQ(first5->CompareTo(*weight1), 1);
}

TEST_F(Framework, TwoPanelsOfOneKindAndClosingOneThatIsNotOpen) {
  auto* a = w.pm().OpenPanel<MainPanel>(w.pm().trans_layer2);
  auto* b = w.pm().OpenPanel<MainPanel>(w.pm().trans_layer2);
  ASSERT_NE(a, b);
  EXPECT_EQ(w.pm().OpenPanels().size(), 2u);
  // Lookup by pool key answers from one remembered panel per kind, here the one opened first.
  // Closing b empties that answer although a is still open, while lookup by type goes on finding
  // a.
  EXPECT_EQ(w.pm().GetPanel(ObjectPoolSingle::MainPanel), a);
  w.pm().ClosePanel(b);
  EXPECT_EQ(w.pm().GetPanel(ObjectPoolSingle::MainPanel), nullptr);  // the kind is forgotten
  EXPECT_EQ(w.pm().GetPanel<MainPanel>(), a);                        // but a is still open

  // b is back in the pool: closing it again changes nothing, a stays open and listed.
  log.clear();
  w.pm().ClosePanel(b);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(w.pm().GetPanel<MainPanel>(), a);
  EXPECT_EQ(core::ObjectPoolManager::Instance().IdleCount(ObjectPoolSingle::MainPanel, true), 1u);
}

TEST_F(Framework, OpeningsThatCannotBeDoneReturnNothingAndLeaveNothing) {
  enginetest::LogCapture capture;
  size_t children = w.pm().trans_layer2->gameObject().ChildCount();
  EXPECT_EQ(w.pm().OpenPanel<MapPanel>(w.pm().trans_layer2), nullptr);  // unbindable layout
  EXPECT_TRUE(capture.Contains("btn_missing"));
  EXPECT_EQ(w.pm().OpenPanel<NoSuchKindPanel>(w.pm().trans_layer2), nullptr);  // no pool key
  EXPECT_TRUE(capture.Contains("没有定义该类型的对象池枚举NoSuchKindPanel"));
  EXPECT_EQ(w.pm().OpenPanel<HomePanel>(w.pm().trans_layer2) != nullptr, true);
  w.pm().ClosePanel(w.pm().GetPanel<HomePanel>());
  // A kind whose asset is missing (no "TaskPanel" in the test data).
  class TaskPanel : public ui::PanelBase {};
  // This class name does have a pool key, so the opening gets as far as loading UIPanel/TaskPanel
  // and fails there.
  EXPECT_EQ(w.pm().OpenPanel<TaskPanel>(w.pm().trans_layer2), nullptr);
  EXPECT_TRUE(capture.Contains("找不到名字为UIPanel/TaskPanel的物体"));
  // A frame passes before the count so that an object destroyed by a failed opening is really gone
  // from the layer.
  w.Frames(1);
  EXPECT_EQ(w.pm().trans_layer2->gameObject().ChildCount(), children);
  EXPECT_TRUE(w.pm().OpenPanels().empty());
}

TEST_F(Framework, CloseAllPanelWalksFromTheLastChildAndLogsStrangers) {
  auto* layer = w.pm().trans_layer1;
  auto* a = w.pm().OpenPanel<MainPanel>(layer);
  auto* b = w.pm().OpenPanel<MainPanel>(layer);
  // At index 0 the stranger comes last in a walk from the last child, after both panels. It is
  // logged and left in place, and is the one child counted at the end.
  w.engine().GetScene().CreateObject("Stranger", &layer->gameObject())->SetSiblingIndex(0);
  enginetest::LogCapture capture;
  std::vector<ui::PanelBase*> order;
  log.clear();
  w.pm().CloseAllPanel(layer);
  EXPECT_EQ(std::count(log.begin(), log.end(), "close"), 2);
  EXPECT_TRUE(capture.Contains("关闭一个不存在的panel！！"));
  EXPECT_FALSE(a->gameObject().ActiveSelf());
  EXPECT_FALSE(b->gameObject().ActiveSelf());
  EXPECT_EQ(layer->gameObject().ChildCount(), 1u);
}

TEST_F(Framework, ViewsOpenedWithoutParentAndChildViewsClosedByParent) {
  enginetest::LogCapture capture;
  // A missing parent is logged but does not stop a view, whereas a persistent panel without one is
  // refused.
  ui::SingleViewBase* loose = w.pm().OpenSingle(ObjectPoolSingle::ItemView, nullptr, {std::string("x")});
  ASSERT_NE(loose, nullptr);
  EXPECT_TRUE(capture.Contains("在无父物体的位置创建single！！！ItemView"));
  EXPECT_EQ(loose->gameObject().Parent(), nullptr);
  w.pm().CloseSingle(loose);

  auto* p = w.pm().OpenPanel<MainPanel>(w.pm().trans_layer2);
  p->AddSingle<ItemView>(p->trans_views, {std::string("a")});
  // This view belongs to the panel but hangs under layer 4. Clearing goes by where a view hangs,
  // so it stays in Singles while the one under trans_views goes.
  p->AddSingle<ItemView>(&w.pm().trans_layer4->gameObject().transform(), {std::string("elsewhere")});
  log.clear();
  p->ClearCertainParentAllSingle<ItemView>(p->trans_views);
  EXPECT_EQ(log, (std::vector<std::string>{"view clear a", "view close a"}));
  EXPECT_EQ(p->Singles().size(), 1u);
}

TEST_F(Framework, AViewClosedOnItsOwnIsNotClosedAgainWhenItServesAnotherPanel) {
  auto* first = w.pm().OpenPanel<MainPanel>(w.pm().trans_layer2);
  auto* view = first->AddSingle<ItemView>(first->trans_views, {std::string("v")});
  // Closed through the manager, not through its panel, so first has to drop the view too. If it
  // kept it, closing first would also close the view that by then serves second.
  w.pm().CloseSingle(view);
  auto* second = w.pm().OpenPanel<MainPanel>(w.pm().trans_layer2);
  ASSERT_EQ(second->AddSingle<ItemView>(second->trans_views, {std::string("w")}), view);  // reused
  w.pm().ClosePanel(first);
  EXPECT_TRUE(view->gameObject().ActiveSelf());
  EXPECT_EQ(view->label, "w");
}

TEST_F(Framework, QuitMenuIsForgottenWheneverItCloses) {
  // The menu is opened without naming a type, so the class listed in the layout has to be known to
  // the factory beforehand.
  engine::ComponentFactory::Register<TestQuitMenuPanel>("TestQuitMenuPanel");
  w.pm().OpenQuitMenuPanel();
  w.pm().OpenQuitMenuPanel();
  ASSERT_NE(w.pm().quitMenuPanel.Get(), nullptr);
  EXPECT_EQ(w.pm().trans_layer3->gameObject().ChildCount(), 1u);
  // A scene switch clears layer 3: the menu must open again afterwards.
  w.pm().ClearLayer3Panel();
  // This path must forget the menu just as CloseQuitMenuPanel does. A leftover pointer would make
  // the next opening look like a repeat, which adds nothing.
  EXPECT_EQ(w.pm().quitMenuPanel.Get(), nullptr);
  w.pm().OpenQuitMenuPanel();
  EXPECT_NE(w.pm().quitMenuPanel.Get(), nullptr);
  w.pm().CloseQuitMenuPanel();
  EXPECT_EQ(w.pm().quitMenuPanel.Get(), nullptr);
  // Scenes where it may not open.
  ui::UiHooks::Get().quitMenuAllowed = [] { return false; };
  w.pm().OpenQuitMenuPanel();
  EXPECT_EQ(w.pm().quitMenuPanel.Get(), nullptr);
}

TEST_F(Framework, PersistentPanelsComeFromTheirOwnPoolAndNeedAParent) {
  EXPECT_EQ(w.pm().OpenPersistentPanel<MainPanel>(nullptr), nullptr);
  auto* p = w.pm().OpenPersistentPanel<MainPanel>(w.pm().trans_layer2);
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->isTmpObj);
  EXPECT_EQ(w.pm().GetPanel(ObjectPoolSingle::MainPanel), p);
  w.pm().ClosePanel(p);
  auto& pool = core::ObjectPoolManager::Instance();
  EXPECT_EQ(pool.IdleCount(ObjectPoolSingle::MainPanel, false), 1u);
  EXPECT_EQ(pool.IdleCount(ObjectPoolSingle::MainPanel, true), 0u);
  // An idle persistent MainPanel exists, yet the temporary opening must build another object. The
  // persistent opening after it gets p back, still idle in its own pool.
  EXPECT_NE(w.pm().OpenPanel<MainPanel>(w.pm().trans_layer2), p);  // the temporary pool has none
  EXPECT_EQ(w.pm().OpenPersistentPanel<MainPanel>(w.pm().trans_layer2), p);
}

TEST_F(Framework, GenerateEntityOpensAPlainEntityUnderItsParent) {
  auto& em = core::EntityManager::Instance();
  EXPECT_EQ(em.GenerateEntity<ItemView>(nullptr, "UIPanel/ItemView", {}), nullptr);
  engine::GameObject* parent = &w.pm().trans_layer4->gameObject();
  auto* v = em.GenerateEntity<ItemView>(parent, "UIPanel/ItemView", {std::string("e")});
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->label, "e");
  EXPECT_TRUE(v->isTmpObj);
  EXPECT_EQ(v->objType, ObjectPoolSingle::ItemView);
  EXPECT_EQ(v->gameObject().Parent(), parent);
  EXPECT_EQ(v->gameObject().Name(), "ItemView");
  log.clear();
  em.CloseEntity(*v);
  // CloseEntity runs the close hook alone, whereas a view closed by its panel logs "view clear"
  // first. The object still returns to the temporary pool.
  EXPECT_EQ(log, (std::vector<std::string>{"view close e"}));
  EXPECT_FALSE(v->gameObject().ActiveSelf());
  EXPECT_EQ(core::ObjectPoolManager::Instance().IdleCount(ObjectPoolSingle::ItemView, true), 1u);
}

}  // namespace

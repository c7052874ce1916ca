/*
 * Covers the object tree, component lifecycle and frame loop. Most tests attach a Recorder, run
 * frames or change the tree, and compare the journal it wrote with the exact expected order of
 * calls. Hooks for waking, enabling, disabling and destroying run during the call that causes
 * them, while Start, Update and LateUpdate wait for RunFrame. Since tearing down the engine also
 * calls hooks, a journal has to be declared before its Engine.
 */
#include "TestLog.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> ChildNames(const GameObject& o) {
  std::vector<std::string> out;
  for (size_t i = 0; i < o.ChildCount(); ++i) out.push_back(o.Child(i)->Name());
  return out;
}

// Records its lifecycle calls into a shared journal.
struct Recorder : Component {
  // The journal is borrowed and must outlive the component. The tag goes in front of each entry,
  // so "h." gives "h.awake" and tells one recorder from another in a shared journal.
  explicit Recorder(std::vector<std::string>* j, std::string tag = "") : journal(j), tag(std::move(tag)) {}
  std::vector<std::string>* journal;
  std::string tag;
  void Add(const char* what) { journal->push_back(tag + what); }
  void Awake() override { Add("awake"); }
  void OnEnable() override { Add("enable"); }
  void OnDisable() override { Add("disable"); }
  void Start() override { Add("start"); }
  void Update(float) override { Add("update"); }
  void LateUpdate(float) override { Add("late"); }
  void OnDestroy() override { Add("destroy"); }
};

// Overrides nothing, as the counterpart to Recorder: it shows that a component without Update is
// not counted as an updater.
struct Quiet : Component {};

TEST(Scene, TreeFindPathsAndSiblingOrder) {
  Engine e;
  Scene& s = e.GetScene();
  GameObject* canvas = s.CreateObject("Canvas");
  GameObject* panel = canvas->CreateChild("Panel");
  for (const char* n : {"Layer0", "Layer1", "Layer2"}) panel->CreateChild(n);

  EXPECT_EQ(s.Find("Canvas/Panel/Layer1"), panel->Child(1));
  EXPECT_EQ(s.Find("Canvas/Panel/Nope"), nullptr);
  EXPECT_EQ(panel->Find("Layer2")->Path(), "Canvas/Panel/Layer2");
  EXPECT_EQ(s.FindByName("Layer0"), panel->Child(0));

  panel->Child(0)->SetAsLastSibling();
  EXPECT_EQ(ChildNames(*panel), (std::vector<std::string>{"Layer1", "Layer2", "Layer0"}));
  // Layer0 was moved to the end above, so index 2 is Layer0 and this restores the first order.
  panel->Child(2)->SetSiblingIndex(0);
  EXPECT_EQ(ChildNames(*panel), (std::vector<std::string>{"Layer0", "Layer1", "Layer2"}));
  panel->Child(0)->SetSiblingIndex(99);  // clamped
  EXPECT_EQ(panel->Child(2)->Name(), "Layer0");
  EXPECT_EQ(panel->Child(2)->SiblingIndex(), 2);

  // Reparenting makes the object the last child of its new parent; a cycle is refused.
  GameObject* l1 = s.Find("Canvas/Panel/Layer1");
  l1->SetParent(canvas, false);
  EXPECT_EQ(canvas->Child(1), l1);
  // The canvas is now the parent of l1, so accepting this would make it its own ancestor. It stays
  // a root instead.
  canvas->SetParent(l1);
  EXPECT_EQ(canvas->Parent(), nullptr);
}

TEST(Scene, WalkFromLastChildWhileChildrenLeave) {
  Engine e;
  GameObject* layer = e.GetScene().CreateObject("Layer");
  GameObject* other = e.GetScene().CreateObject("Other");
  for (int i = 0; i < 5; ++i) layer->CreateChild("c" + std::to_string(i));
  std::vector<std::string> seen;
  // The walk tolerates changes to the list it is walking. After c4 is destroyed, the visit to c3
  // moves c1 away and destroys c3; c2 and c0 are still visited, and c1 is neither seen nor
  // destroyed, which leaves it as the one child of other.
  layer->ForEachChildFromLast([&](GameObject& c) {
    seen.push_back(c.Name());
    if (c.Name() == "c3") layer->Child(1)->SetParent(other);  // c1 leaves before its turn
    c.Destroy();
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"c4", "c3", "c2", "c0"}));
  EXPECT_EQ(layer->ChildCount(), 0u);
  EXPECT_EQ(other->ChildCount(), 1u);
}

TEST(Scene, ActiveInHierarchyFollowsParents) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still records
  Engine e;
  GameObject* root = e.GetScene().CreateObject("Root");
  GameObject* mid = root->CreateChild("Mid");
  GameObject* leaf = mid->CreateChild("Leaf");
  leaf->AddComponent<Recorder>(&j);
  // Drops the awake and enable entries written by AddComponent, so that the journal holds only
  // what the changes below cause.
  j.clear();

  root->SetActive(false);
  EXPECT_TRUE(mid->ActiveSelf());
  EXPECT_FALSE(mid->ActiveInHierarchy());
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  EXPECT_EQ(j, (std::vector<std::string>{"disable"}));

  // The leaf is already inactive through its root, so turning its own flag off records no second
  // disable.
  leaf->SetActive(false);
  root->SetActive(true);
  EXPECT_TRUE(mid->ActiveInHierarchy());
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  EXPECT_EQ(j.size(), 1u);  // leaf stays off on its own
  leaf->SetActive(true);
  EXPECT_EQ(j.back(), "enable");

  // Moving under an inactive parent deactivates.
  GameObject* off = e.GetScene().CreateObject("Off");
  off->SetActive(false);
  leaf->SetParent(off);
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  EXPECT_EQ(j.back(), "disable");
}

TEST(Scene, LifecycleOrderAcrossFrames) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still records
  Engine e;
  GameObject* o = e.GetScene().CreateObject("O");
  auto* r = o->AddComponent<Recorder>(&j);
  EXPECT_EQ(j, (std::vector<std::string>{"awake", "enable"}));
  e.RunFrame(0.016f);
  // The second frame adds only update and late, as Start belongs to the first frame alone.
  e.RunFrame(0.016f);
  EXPECT_EQ(j, (std::vector<std::string>{"awake", "enable", "start", "update", "late", "update", "late"}));

  j.clear();
  r->SetEnabled(false);
  // A frame while the component is disabled: it adds nothing between the disable and enable
  // entries.
  e.RunFrame(0.016f);
  r->SetEnabled(true);
  e.RunFrame(0.016f);
  EXPECT_EQ(j, (std::vector<std::string>{"disable", "enable", "update", "late"}));  // Start only once

  // Added to an inactive object: nothing until it is activated.
  j.clear();
  GameObject* hidden = e.GetScene().CreateObject("Hidden");
  hidden->SetActive(false);
  // Even Awake waits for activation here, whereas on an active object it runs inside AddComponent.
  hidden->AddComponent<Recorder>(&j, "h.");
  EXPECT_TRUE(j.empty());
  hidden->SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"h.awake", "h.enable"}));
}

TEST(Scene, DestroyRunsHooksAndHandlesGoNull) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still records
  Engine e;
  GameObject* parent = e.GetScene().CreateObject("P");
  GameObject* child = parent->CreateChild("C");
  child->AddComponent<Recorder>(&j, "c.");
  auto* q = parent->AddComponent<Quiet>();
  Handle<GameObject> hp(parent), hc(child);
  Handle<Quiet> hq(q);
  j.clear();

  parent->Destroy();
  // The child's hooks have run by the time Destroy on the parent returns, with disable before
  // destroy. Quiet has no hooks, so the parent adds no entry.
  EXPECT_EQ(j, (std::vector<std::string>{"c.disable", "c.destroy"}));
  EXPECT_FALSE(hp);
  EXPECT_TRUE(hp.IsDestroyed());
  EXPECT_EQ(hc.Get(), nullptr);
  EXPECT_EQ(hq.Get(), nullptr);
  EXPECT_EQ(e.GetScene().Find("P"), nullptr);
  e.RunFrame(0.016f);  // frees the memory; handles stay safe
  EXPECT_TRUE(hc.IsDestroyed());
  EXPECT_EQ(e.GetScene().RootCount(), 0u);

  // A component destroyed on its own leaves the object alive.
  GameObject* o = e.GetScene().CreateObject("O");
  auto* r = o->AddComponent<Recorder>(&j, "r.");
  Handle<Recorder> hr(r);
  // The object stops finding the component and the handle turns null at once. The count of
  // components is checked only after the next frame.
  Destroy(r);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  EXPECT_FALSE(hr);
  e.RunFrame(0.016f);
  EXPECT_EQ(o->ComponentCount(), 0u);
  EXPECT_TRUE(Handle<GameObject>(o));
}

TEST(Scene, ComponentsByTypeAndOnlyUpdatersAreCalled) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still records
  Engine e;
  GameObject* root = e.GetScene().CreateObject("Root");
  GameObject* child = root->CreateChild("Child");
  auto* rec = child->AddComponent<Recorder>(&j);
  child->AddComponent<Quiet>();
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rec);
  EXPECT_EQ(child->GetComponentInParent<Recorder>(), rec);
  // GetComponent looks at the object itself, not at its children.
  EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
  std::vector<Component*> all;
  // Asking for the base type collects components of whatever kind, here the Recorder and the
  // Quiet.
  root->GetComponentsInChildren<Component>(all);
  EXPECT_EQ(all.size(), 2u);
  EXPECT_TRUE(HasUpdate<Recorder>());
  EXPECT_FALSE(HasUpdate<Quiet>());
}

struct Thrower : Component {
  int calls = 0;
  void Update(float) override {
    // Counted before the throw, so the test can tell that the second frame called Update again.
    ++calls;
    throw std::runtime_error("boom in update");
  }
};

TEST(Engine, ThrowingUpdateIsLoggedAndTheNextFrameRuns) {
  enginetest::LogCapture logs;
  // Declared before the engine, since the Recorder may still write to it during teardown.
  std::vector<std::string> j;
  Engine e;
  GameObject* o = e.GetScene().CreateObject("Bad");
  auto* t = o->AddComponent<Thrower>();
  o->AddComponent<Recorder>(&j);
  e.RunFrame(0.016f);
  e.RunFrame(0.016f);
  // An exception does not disable the component: it is called again in the next frame.
  EXPECT_EQ(t->calls, 2);
  EXPECT_EQ(std::count(j.begin(), j.end(), "update"), 2);  // the other component still updates
  ASSERT_FALSE(logs.errors.empty());
  EXPECT_NE(logs.errors[0].find("boom in update"), std::string::npos);
  // The entry names both the component type and its object, so the faulty component can be found
  // from the log.
  EXPECT_NE(logs.errors[0].find("Thrower on Bad"), std::string::npos);
}

TEST(Engine, FrameOrderAndFrameSystems) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still records
  Engine e;
  e.GetScene().CreateObject("O")->AddComponent<Recorder>(&j);
  // Registered out of order on purpose. Systems run by ascending number, between Update and
  // LateUpdate, so -5 comes before 10 whatever the order of registration. The one at 0 throws in
  // between and must not keep the later ones from running.
  e.AddFrameSystem("late-system", 10, [&](float, float) { j.push_back("sys10"); });
  e.AddFrameSystem("early-system", -5, [&](float, float) { j.push_back("sys-5"); });
  e.AddFrameSystem("thrower", 0, [&](float, float) { throw std::runtime_error("system failed"); });
  e.AddFrameSystem("self-removing", 20, [&](float, float) {
    j.push_back("once");
    // Removes itself while the list of systems is being run, so that list must survive a change
    // from inside a callback. The journal shows "once" in the first frame only.
    e.RemoveFrameSystem("self-removing");
  });
  j.clear();
  e.RunFrame(0.016f);
  e.RunFrame(0.016f);
  EXPECT_EQ(j, (std::vector<std::string>{"start", "update", "sys-5", "sys10", "once", "late", "update", "sys-5",
                                         "sys10", "late"}));
  EXPECT_FALSE(e.HasFrameSystem("self-removing"));
}

TEST(Engine, TimeScaleCapAndCurrent) {
  {
    Engine e;
    EXPECT_EQ(Engine::Current(), &e);
    e.GetTime().SetTimeScale(0.5f);
    // Half speed turns 0.1 s into 0.05 s of game time, while the unscaled time stays 0.1 s.
    e.RunFrame(0.1f);
    EXPECT_FLOAT_EQ(e.GetTime().DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(e.GetTime().UnscaledDeltaTime(), 0.1f);
    e.GetTime().SetTimeScale(1);
    e.RunFrame(5.0f);  // a stall does not jump the game
    EXPECT_FLOAT_EQ(e.GetTime().DeltaTime(), 1.f / 3.f);
    EXPECT_EQ(e.GetTime().FrameCount(), 2);
    EXPECT_EQ(e.GetTime().TargetFrameRate(), 60);
  }
  // Destroying the engine clears the global pointer, so Current does not dangle.
  EXPECT_EQ(Engine::Current(), nullptr);
}

}  // namespace

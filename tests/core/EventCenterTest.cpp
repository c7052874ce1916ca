/*
 * Pins down how EventCenter registers, removes and calls listeners, and how BoxedValue carries
 * arguments to them. Each event type has a list of plain listeners and one of listeners with
 * arguments; a broadcast with arguments walks the second and then the first, newest listener
 * first. The lists are static, so the fixture empties them around each test. Listeners append to a
 * shared trace, which lets the tests compare the exact order of calls and not just their number.
 */
#include "core/EventCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using core::BoxedArray;
using core::BoxedValue;
using core::EventCenter;
using core::EventListener;
using core::EventListenerWithParam;
using core::TheEventType;

// Points to the log of the running fixture and is null between tests. It is a global because the
// free function used as a listener has no object through which to reach the log.
std::vector<std::string>* trace = nullptr;

// A listener with a name and a count. HearArgs also writes the number of arguments, so "with(2)"
// in the trace tells an argument call from a plain one.
struct Recorder {
  std::string name;
  int calls = 0;
  void Hear() {
    ++calls;
    trace->push_back(name);
  }
  void HearArgs(const BoxedArray& args) {
    ++calls;
    trace->push_back(name + "(" + std::to_string(args.size()) + ")");
  }
};

struct Derived : Recorder {};

class EventCenterTest : public ::testing::Test {
 protected:
  // The lists outlive a test, so they are emptied before it in case other code left listeners
  // behind, and again in TearDown because registered listeners point to locals of the test body
  // that no longer exist by then.
  void SetUp() override {
    EventCenter::RemoveAll();
    trace = &log;
  }
  void TearDown() override {
    EventCenter::RemoveAll();
    trace = nullptr;
  }
  std::vector<std::string> log;
};

void freeListener() { trace->push_back("free"); }

// Fixes the numeric value of chosen entries across the enum. An entry inserted in the middle
// shifts those behind it and fails here; one added at the end changes the count, which is the last
// value 223 plus one.
TEST(TheEventType, KeepsItsPlaces) {
  EXPECT_EQ(static_cast<int>(TheEventType::None), 0);
  EXPECT_EQ(static_cast<int>(TheEventType::LoseItem), 1);
  EXPECT_EQ(static_cast<int>(TheEventType::GetItem), 3);
  EXPECT_EQ(static_cast<int>(TheEventType::OnBtnClick), 5);
  EXPECT_EQ(static_cast<int>(TheEventType::OnLanguageChange), 10);
  EXPECT_EQ(static_cast<int>(TheEventType::NextDay), 74);
  EXPECT_EQ(static_cast<int>(TheEventType::EnterInsideScene), 151);
  EXPECT_EQ(static_cast<int>(TheEventType::CloseTongZhiView), 213);
  EXPECT_EQ(static_cast<int>(TheEventType::SetBGMVolume), 214);
  EXPECT_EQ(static_cast<int>(TheEventType::OnGetAddGroupAward), 223);
  EXPECT_EQ(core::TheEventTypeCount, 224u);
}

TEST_F(EventCenterTest, LastRegisteredRunsFirstAndDuplicatesCountOnce) {
  Recorder a{"A"}, b{"B"}, c{"C"};
  EventCenter::Register(TheEventType::NextDay, &a, &Recorder::Hear);
  EventCenter::Register(TheEventType::NextDay, &b, &Recorder::Hear);
  EventCenter::Register(TheEventType::NextDay, &c, &Recorder::Hear);
  EventCenter::Register(TheEventType::NextDay, &a, &Recorder::Hear);  // already there
  EventCenter::Register(TheEventType::NextDay, EventListener(&freeListener));
  EventCenter::Register(TheEventType::NextDay, EventListener(&freeListener));
  EventCenter::Broadcast(TheEventType::NextDay);
  // A runs last although it was registered again at the end: the duplicate is ignored and does not
  // move A from its old place. The free function is the newest entry and runs first.
  EXPECT_EQ(log, (std::vector<std::string>{"free", "C", "B", "A"}));
  EXPECT_EQ(EventCenter::ListenerCount(TheEventType::NextDay), 4u);

  // One removal takes the listener out; the same method on another object is another listener.
  EventCenter::Remove(TheEventType::NextDay, &a, &Recorder::Hear);
  // The listener is built anew here and still matches the registered one, since a free function is
  // identified by its address.
  EventCenter::Remove(TheEventType::NextDay, EventListener(&freeListener));
  log.clear();
  EventCenter::Broadcast(TheEventType::NextDay);
  EXPECT_EQ(log, (std::vector<std::string>{"C", "B"}));
  // Other kinds are not reached.
  log.clear();
  EventCenter::Broadcast(TheEventType::GetItem);
  EXPECT_TRUE(log.empty());
}

TEST_F(EventCenterTest, ArgumentsReachListenersWithThenWithout) {
  Recorder with{"with"}, without{"without"}, both{"both"};
  EventCenter::Register(TheEventType::GetItem, &without, &Recorder::Hear);
  EventCenter::Register(TheEventType::GetItem, &with, &Recorder::HearArgs);
  EventCenter::Register(TheEventType::GetItem, &both, &Recorder::HearArgs);
  EventCenter::Register(TheEventType::GetItem, &both, &Recorder::Hear);  // a different method: both kept
  EventCenter::Broadcast(TheEventType::GetItem, {BoxedValue(7), BoxedValue("钱")});
  // Two walks, each newest first: both and with receive the arguments, then both and without are
  // called plainly. The object called both appears twice because its two methods sit in different
  // lists.
  EXPECT_EQ(log, (std::vector<std::string>{"both(2)", "with(2)", "both", "without"}));
  // Without arguments only the plain listeners run.
  log.clear();
  EventCenter::Broadcast(TheEventType::GetItem);
  EXPECT_EQ(log, (std::vector<std::string>{"both", "without"}));
}

TEST_F(EventCenterTest, ListenersReadArgumentsByIndexAndType) {
  int seenCount = -1;
  std::string seenName;
  const Recorder* seenRecord = nullptr;
  Recorder item{"item"};
  int owner = 0;
  EventCenter::Register(TheEventType::GetItem, EventListenerWithParam(&owner, [&](const BoxedArray& args) {
                          seenCount = args.size() > 0 ? args[0].As<int>(-1) : -1;
                          // The text went in as a literal but is stored as a std::string, so that
                          // is the type to ask for. ArgAt returns a null pointer on a wrong type
                          // or index, hence the test before each use.
                          if (auto* s = core::ArgAt<std::string>(args, 1)) seenName = *s;
                          // The box holds exactly a Recorder*; the const is added only after the
                          // pointer has been read out.
                          if (auto* r = core::ArgAt<Recorder*>(args, 2)) seenRecord = *r;
                          EXPECT_EQ(core::ArgAt<float>(args, 0), nullptr);  // an int is not a float
                          EXPECT_EQ(core::ArgAt<int>(args, 9), nullptr);
                        }));
  EventCenter::Broadcast(TheEventType::GetItem, {5, "行动力", &item});
  EXPECT_EQ(seenCount, 5);
  EXPECT_EQ(seenName, "行动力");
  EXPECT_EQ(seenRecord, &item);
}

TEST_F(EventCenterTest, RemovingDuringABroadcast) {
  Recorder a{"A"}, b{"B"}, c{"C"}, d{"D"};
  int self = 0, killer = 0;
  // Registration order: A, self-remover S, B, killer K (removes A, not yet called), C.
  EventCenter::Register(TheEventType::NextDay, &a, &Recorder::Hear);
  // The lambda refers to the variable that is still being initialised. That works because it runs
  // during the broadcast, when selfRemover is complete.
  EventListener selfRemover(&self, [&] {
    trace->push_back("S");
    EventCenter::Remove(TheEventType::NextDay, selfRemover);
  });
  EventCenter::Register(TheEventType::NextDay, selfRemover);
  EventCenter::Register(TheEventType::NextDay, &b, &Recorder::Hear);
  EventCenter::Register(TheEventType::NextDay, EventListener(&killer, [&] {
                          trace->push_back("K");
                          // A is the oldest entry and would be called last, so the walk has not
                          // reached it yet. Once removed it must not be called, because its owner
                          // may already be gone.
                          EventCenter::Remove(TheEventType::NextDay, &a, &Recorder::Hear);
                          EventCenter::Remove(TheEventType::NextDay, &c, &Recorder::Hear);    // already ran
                          EventCenter::Register(TheEventType::NextDay, &d, &Recorder::Hear);  // not in this walk
                        }));
  EventCenter::Register(TheEventType::NextDay, &c, &Recorder::Hear);
  EventCenter::Broadcast(TheEventType::NextDay);
  // The walk goes C, K, B, S. A was taken out by K before its turn, and D, registered during the
  // walk, has to wait for the next broadcast.
  EXPECT_EQ(log, (std::vector<std::string>{"C", "K", "B", "S"}));
  EXPECT_EQ(a.calls, 0);
  log.clear();
  EventCenter::Broadcast(TheEventType::NextDay);
  // D now comes first as the newest entry; S, A and C are gone.
  EXPECT_EQ(log, (std::vector<std::string>{"D", "K", "B"}));
}

TEST_F(EventCenterTest, PlainListenerAddedByAnArgumentListenerHearsTheSameBroadcast) {
  Recorder late{"late"};
  int owner = 0;
  EventCenter::Register(TheEventType::AddProperty, EventListenerWithParam(&owner, [&](const BoxedArray&) {
                          trace->push_back("first");
                          EventCenter::Register(TheEventType::AddProperty, &late, &Recorder::Hear);
                        }));
  // The plain walk starts after the argument walk has finished, so it already sees the listener
  // added meanwhile. This differs from the test above, where a listener added to the list being
  // walked is not reached.
  EventCenter::Broadcast(TheEventType::AddProperty, {1});
  EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
}

TEST_F(EventCenterTest, EmptyListsAreDroppedAndStartAfresh) {
  Recorder a{"A"}, b{"B"};
  EventCenter::Remove(TheEventType::ShowScene, &a, &Recorder::Hear);  // nothing registered: no effect
  EventCenter::Register(TheEventType::ShowScene, &a, &Recorder::Hear);
  // The second argument chooses the list: false for plain listeners, true for those with
  // arguments.
  EXPECT_TRUE(EventCenter::HasList(TheEventType::ShowScene, false));
  EXPECT_FALSE(EventCenter::HasList(TheEventType::ShowScene, true));
  EventCenter::Remove(TheEventType::ShowScene, &b, &Recorder::Hear);  // not registered: no effect
  EXPECT_EQ(EventCenter::ListenerCount(TheEventType::ShowScene), 1u);
  EventCenter::Remove(TheEventType::ShowScene, &a, &Recorder::Hear);
  // Removing the last listener drops the list itself, not just its content, and a later Register
  // has to create it again.
  EXPECT_FALSE(EventCenter::HasList(TheEventType::ShowScene, false));
  EventCenter::Broadcast(TheEventType::ShowScene);
  EXPECT_TRUE(log.empty());
  EventCenter::Register(TheEventType::ShowScene, &b, &Recorder::Hear);
  EventCenter::Broadcast(TheEventType::ShowScene);
  EXPECT_EQ(log, (std::vector<std::string>{"B"}));
}

TEST_F(EventCenterTest, ListenerIdentity) {
  Derived d;
  d.name = "D";
  Recorder& asBase = d;
  // Through the derived or the base pointer, the same method on the same object is one listener.
  EventCenter::Register(TheEventType::SellItem, &d, &Recorder::Hear);
  EventCenter::Register(TheEventType::SellItem, &asBase, &Recorder::Hear);
  EXPECT_EQ(EventCenter::ListenerCount(TheEventType::SellItem), 1u);

  // A lambda expression is identified by its owner and the expression itself.
  int ownerA = 0, ownerB = 0;
  // Each call evaluates the same lambda expression, so the listeners it returns differ in their
  // owner alone. Writing the same body a second time would make a different expression and thus
  // another listener.
  auto make = [&](const void* owner) { return EventListener(owner, [&] { trace->push_back("L"); }); };
  EventCenter::Register(TheEventType::SellItem, make(&ownerA));
  EventCenter::Register(TheEventType::SellItem, make(&ownerA));
  EventCenter::Register(TheEventType::SellItem, make(&ownerB));
  EXPECT_EQ(EventCenter::ListenerCount(TheEventType::SellItem), 3u);
  EventCenter::Remove(TheEventType::SellItem, make(&ownerA));
  EXPECT_EQ(EventCenter::ListenerCount(TheEventType::SellItem), 2u);
  EventCenter::Broadcast(TheEventType::SellItem);
  // Of the two owners' lambdas the one of ownerB is left. It was registered after d and so runs
  // first.
  EXPECT_EQ(log, (std::vector<std::string>{"L", "D"}));
}

TEST(BoxedValue, KeepsTypesExactly) {
  BoxedValue none;
  EXPECT_FALSE(none.HasValue());
  // As returns the given fallback when the box is empty or holds another type.
  EXPECT_EQ(none.As<int>(4), 4);
  BoxedValue i = 3;
  EXPECT_TRUE(i.Is<int>());
  // Types are compared exactly, even on platforms where int and long have the same size, and no
  // number is converted to another type.
  EXPECT_FALSE(i.Is<long>());
  EXPECT_EQ(i.Get<double>(), nullptr);
  EXPECT_EQ(i.As<int>(), 3);
  BoxedValue text = "abc";
  EXPECT_TRUE(text.Is<std::string>());
  EXPECT_EQ(text.As<std::string>(), "abc");
  BoxedValue kind = TheEventType::NextDay;
  EXPECT_EQ(kind.As<TheEventType>(), TheEventType::NextDay);
  BoxedValue copy = kind;
  EXPECT_TRUE(copy.Is<TheEventType>());
}

}  // namespace

/*
 * Posts callbacks from several threads and checks that they run later, on the thread that drains
 * them. Post queues a callback, and Drain runs what was queued when it began and returns how many
 * it ran. Once a dispatcher is attached to an engine, RunFrame does the draining.
 */
#include "engine/MainThreadDispatcher.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using engine::MainThreadDispatcher;

TEST(MainThreadDispatcher, RunsEveryPostFromOtherThreadsOnTheMainThreadInOrder) {
  MainThreadDispatcher dispatcher;
  constexpr int kThreads = 2, kPosts = 2000;
  const auto mainId = std::this_thread::get_id();
  std::vector<std::vector<int>> seen(kThreads);  // touched on the main thread only
  std::atomic<int> offMain{0};
  std::atomic<int> finished{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value, since the loop goes on changing it while the threads run.
    posters.emplace_back([&, t] {
      for (int i = 0; i < kPosts; ++i) {
        dispatcher.Post([&, t, i] {
          if (std::this_thread::get_id() != mainId) ++offMain;
          seen[t].push_back(i);
        });
      }
      ++finished;
    });
  }
  size_t ran = 0;
  int frames = 0;
  // The order of the two checks matters. A thread raises finished after its last post, so once
  // both have done so, Pending counts what is left and nothing can arrive behind it.
  while (finished < kThreads || dispatcher.Pending() > 0) {
    ran += dispatcher.Drain();
    ++frames;
  }
  for (auto& th : posters) th.join();
  ran += dispatcher.Drain();
  EXPECT_EQ(ran, size_t(kThreads * kPosts));
  EXPECT_EQ(offMain, 0);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), size_t(kPosts));
    // Order is promised per posting thread; how the two threads interleave is not checked.
    for (int i = 0; i < kPosts; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
  }
  EXPECT_GT(frames, 0);
}

TEST(MainThreadDispatcher, AThrowingCallbackIsLoggedAndLaterPostsWaitForTheNextDrain) {
  struct Capture {
    std::vector<std::string> errors;
  } capture;
  // The sink is a plain function pointer, so the lambda captures nothing and reaches its state
  // through the pointer.
  engine::log::SetTestSink(
      [](engine::log::Level level, std::string_view msg, void* self) {
        if (level >= engine::log::Level::Error) static_cast<Capture*>(self)->errors.emplace_back(msg);
      },
      &capture);
  MainThreadDispatcher dispatcher;
  std::vector<std::string> order;
  dispatcher.Post([&] { order.push_back("a"); });
  dispatcher.Post([] { throw std::runtime_error("ad callback broke"); }, "ad reward callback");
  dispatcher.Post([&] {
    order.push_back("b");
    dispatcher.Post([&] { order.push_back("posted while draining"); });
    EXPECT_EQ(dispatcher.Drain(), 0u) << "no drain inside a drain";
  });
  // The count is three because the callback that threw is included. The one posted during the
  // drain is not, and runs in the next.
  EXPECT_EQ(dispatcher.Drain(), 3u);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(capture.errors.size(), 1u);
  EXPECT_NE(capture.errors[0].find("ad reward callback"), std::string::npos) << capture.errors[0];
  EXPECT_NE(capture.errors[0].find("ad callback broke"), std::string::npos) << capture.errors[0];
  EXPECT_EQ(dispatcher.Drain(), 1u);
  EXPECT_EQ(order.back(), "posted while draining");
  // The captured errors live on this stack frame, so the sink must not outlast it.
  engine::log::SetTestSink(nullptr, nullptr);
}

#include "engine/Engine.h"

TEST(MainThreadDispatcher, DrainsOncePerEngineFrameAndMayDieFirst) {
  engine::Engine e;
  int ran = 0;
  {
    MainThreadDispatcher dispatcher;
    dispatcher.Attach(e);
    // Joining first ensures the post is queued before the frame runs. The count is still 0
    // afterwards, because Post does not run the callback.
    std::thread([&] { dispatcher.Post([&] { ++ran; }); }).join();
    EXPECT_EQ(ran, 0);
    e.RunFrame(1.f / 60);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(e.HasFrameSystem("dispatcher"));
  }
  e.RunFrame(1.f / 60);  // the system of a dead dispatcher does nothing
  EXPECT_EQ(ran, 1);
}

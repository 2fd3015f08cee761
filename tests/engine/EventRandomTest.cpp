/*
 * Checks the engine's listener events and its random generator. The event tests count or list the
 * calls each raise makes while listeners come and go, while a subscription outlives its event, and
 * after a listener's owner is destroyed. The random tests draw from fixed seeds, so a failure
 * repeats exactly.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "support/EngineFixture.h"

using namespace qf;

TEST(EventTest, AddAndRemoveDuringARaise) {
  Event<int> ev;
  std::vector<std::string> calls;
  ListenerId second = 0;
  ev.Add([&](int) {
    calls.push_back("first");
    ev.Remove(second);                              // removed before its turn: not called
    ev.Add([&](int) { calls.push_back("late"); });  // added during the raise: next raise
  });
  // The first listener captured this variable by reference, so it removes the id assigned here,
  // not the 0 it held when that lambda was made.
  second = ev.Add([&](int) { calls.push_back("second"); });
  ListenerId self = 0;
  self = ev.Add([&](int) {
    calls.push_back("self");
    ev.Remove(self);  // a listener removing itself
  });
  ev.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
  calls.clear();
  ev.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(EventTest, SubscriptionRemovesItselfAndSurvivesTheEvent) {
  Event<> ev;
  int n = 0;
  {
    auto sub = ev.Subscribe([&] { ++n; });
    ev.Raise();
  }
  ev.Raise();
  EXPECT_EQ(n, 1);
  auto* doomed = new Event<>();
  auto sub = doomed->Subscribe([&] { ++n; });
  delete doomed;
  sub.Reset();  // the event is gone: nothing to do, nothing breaks
  EXPECT_FALSE(sub.Active());
}

using OwnedListeners = EngineTest;
TEST_F(OwnedListeners, ListenerOfADestroyedOwnerIsDropped) {
  Event<> ev;
  int n = 0;
  GameObject* owner = Make("Owner");
  ev.Add(owner, [&] { ++n; });
  ev.Raise();
  Destroy(owner);
  // Destruction waits for the frame, so the second raise has to come after it.
  engine->Frame();
  ev.Raise();
  EXPECT_EQ(n, 1);
  EXPECT_EQ(ev.Count(), 0u);
}

TEST(RandomTest, DrawConventions) {
  Random r(42);
  std::set<int> ints;
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 20000; ++i) {
    int v = r.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);  // never the upper bound
    ints.insert(v);
    float f = r.Range(1.f, 2.f);
    ASSERT_GE(f, 1.f);
    ASSERT_LE(f, 2.f);
    float c = r.Value();
    ASSERT_GE(c, 0.f);
    ASSERT_LE(c, 1.f);
  }
  EXPECT_EQ(ints.size(), 3u);
  // An empty or reversed range gives back its first argument.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(7, 2), 7);
  // Both ends of a float draw are reachable: the top end is 2^24 - 1 steps away.
  Random e(1);
  // Each end turns up once in 2^24 draws on average, so 40 million draws should meet each about
  // 2.4 times; the loop stops once both are seen.
  for (int i = 0; i < 40000000 && !(sawLow && sawHigh); ++i) {
    uint32_t u = e.NextUInt() >> 8;
    sawLow |= u == 0;
    sawHigh |= u == 16777215u;
  }
  EXPECT_TRUE(sawLow && sawHigh);
}

TEST(RandomTest, SameSeedSameSequence) {
  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.NextUInt();
    EXPECT_EQ(x, b.NextUInt());
    differs |= x != c.NextUInt();
  }
  EXPECT_TRUE(differs);
}

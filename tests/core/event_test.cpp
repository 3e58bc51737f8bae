// Static multicast events.
#include <gtest/gtest.h>

#include "engine/core/event.h"

using engine::Event;

namespace {

// Checks that a multicast event keeps duplicate subscriptions, calls handlers in the order they
// were added and tolerates removal while it is raising. A handler is told apart by its target and
// method together. This event is global because RemoveSelf has to reach the very event that is
// calling it.
Event<> g_event;

struct Listener {
  int calls = 0;
  void OnRaise() { ++calls; }
  void Other() { calls += 100; }
  void RemoveSelf() {
    ++calls;
    g_event.Remove(this, &Listener::RemoveSelf);
  }
};

TEST(EventTest, AddTwiceCallsTwiceRemoveTakesOneEntry) {
  Event<> e;
  Listener a;
  e.Add(&a, &Listener::OnRaise);
  e.Add(&a, &Listener::OnRaise);
  e.Raise();
  EXPECT_EQ(a.calls, 2);
  e.Remove(&a, &Listener::OnRaise);
  e.Raise();
  EXPECT_EQ(a.calls, 3);
  e.Remove(&a, &Listener::Other);  // not subscribed: nothing happens
  e.Remove(&a, &Listener::OnRaise);
  e.Raise();  // empty: nothing happens
  EXPECT_EQ(a.calls, 3);
  EXPECT_TRUE(e.Empty());
}

TEST(EventTest, HandlersAreIdentifiedByTargetAndMethodAndCalledInOrder) {
  struct Ordered {
    std::string* out;
    char id;
    void Hit() { *out += id; }
  };
  std::string order;
  Ordered x{&order, 'x'}, y{&order, 'y'};
  Event<> e;
  e.Add(&x, &Ordered::Hit);
  e.Add(&y, &Ordered::Hit);
  e.Add(&x, &Ordered::Hit);
  e.Raise();
  EXPECT_EQ(order, "xyx");
  e.Remove(&y, &Ordered::Hit);
  order.clear();
  e.Raise();
  EXPECT_EQ(order, "xx");
}

TEST(EventTest, RemovingDuringRaiseUsesTheSnapshot) {
  g_event.Clear();
  Listener a, b;
  g_event.Add(&a, &Listener::RemoveSelf);
  g_event.Add(&b, &Listener::OnRaise);
  // a unsubscribes itself inside this raise, yet b behind it is still called; the second raise
  // then reaches b alone, which leaves 1 and 2.
  g_event.Raise();
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 1);
  g_event.Raise();
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 2);
  g_event.Clear();
}

}  // namespace

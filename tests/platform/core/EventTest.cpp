#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Event.h"

namespace {

using platform::Event;
using platform::EventToken;
using platform::Subscription;

TEST(EventTest, SubscribersRunInSubscriptionOrderWithTheArguments) {
  Event<int> event;
  std::vector<std::string> calls;
  event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
  event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  event.Raise(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b3"}));
}

TEST(EventTest, SubscribingInsideAHandlerTakesEffectOnTheNextRaise) {
  Event<> event;
  int late = 0;
  EventToken token;
  event.Subscribe([&] {
    // The token guards against a second subscription when the next raise runs this handler again.
    if (token.IsNull()) token = event.Subscribe([&] { ++late; });
  });
  event.Raise();
  EXPECT_EQ(late, 0);
  event.Raise();
  EXPECT_EQ(late, 1);
}

TEST(EventTest, UnsubscribingInsideAHandlerStillCallsTheRestOfThisRaise) {
  Event<> event;
  std::vector<std::string> calls;
  // Captured by reference and filled in after the first handler is subscribed, so that handler
  // sees the real token when it runs.
  EventToken second;
  event.Subscribe([&] {
    calls.push_back("first");
    event.Unsubscribe(second);
  });
  second = event.Subscribe([&] { calls.push_back("second"); });
  event.Raise();
  event.Raise();
  // The first raise calls both, the second only the first handler, whose repeated Unsubscribe then
  // gets a token already reset and does nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
  EXPECT_EQ(event.SubscriberCount(), 1);
}

TEST(EventTest, NestedRaiseSeesTheListAsItStandsThen) {
  Event<> event;
  int depth = 0;
  int calls = 0;
  EventToken self;
  self = event.Subscribe([&] {
    ++calls;
    // If the handler were still listed, the inner raise would bring calls to 2, and depth would
    // stop it from raising again without end.
    if (depth++ == 0) {
      event.Unsubscribe(self);
      event.Raise();  // the handler already left, so the inner raise calls nobody
    }
  });
  event.Raise();
  EXPECT_EQ(calls, 1);
}

TEST(EventTest, UnsubscribeResetsTheTokenAndIgnoresUnknownOnes) {
  Event<> event;
  EventToken token = event.Subscribe([] {});
  event.Unsubscribe(token);
  EXPECT_TRUE(token.IsNull());
  event.Unsubscribe(token);
  // A token this event never handed out.
  EventToken stranger{999};
  event.Unsubscribe(stranger);
  EXPECT_FALSE(event.HasSubscribers());
}

TEST(EventTest, ATokenOfOneEventLeavesAnotherEventsSubscribersAlone) {
  Event<> a;
  Event<> b;
  EventToken fromA = a.Subscribe([] {});
  int bCalls = 0;
  b.Subscribe([&] { ++bCalls; });
  // Both handlers are the first of their event, so tokens numbered separately in each event would
  // match here and remove the wrong one.
  b.Unsubscribe(fromA);
  b.Raise();
  EXPECT_EQ(bCalls, 1);
  EXPECT_EQ(a.SubscriberCount(), 1);
}

TEST(EventTest, ACutSubscriptionIsSkippedEvenByTheRaiseUnderWay) {
  Event<> event;
  std::vector<std::string> calls;
  Subscription released;
  Subscription cut;
  event.Subscribe([&] {
    calls.push_back("first");
    // Both links end here, but a released handler is still called by the raise under way, while a
    // cut one is not.
    released.Release();
    cut.Cut();
  });
  released = event.Listen([&] { calls.push_back("released"); });
  cut = event.Listen([&] { calls.push_back("cut"); });
  event.Raise();
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "released", "first"}));
  EXPECT_EQ(event.SubscriberCount(), 1);
}

TEST(EventTest, ASubscriptionEndsWhenDestroyedAndMayOutliveItsEvent) {
  int calls = 0;
  // Declared outside the event's scope, so it is still linked when the event is destroyed.
  Subscription outliving;
  {
    Event<int> event;
    {
      const Subscription scoped = event.Listen([&](int) { ++calls; });
      event.Raise(1);
    }
    event.Raise(2);
    EXPECT_EQ(calls, 1);
    outliving = event.Listen([&](int) { ++calls; });
  }
  outliving.Cut();  // the event is gone; nothing to reach
  EXPECT_TRUE(outliving.IsNull());
}

TEST(EventTest, MovingASubscriptionKeepsOneLink) {
  Event<> event;
  int calls = 0;
  Subscription first = event.Listen([&] { ++calls; });
  Subscription second = std::move(first);
  event.Raise();
  // Assigning an empty subscription ends the link second held. Had the move left first linked too,
  // the handler would run again in the next raise.
  second = Subscription{};
  event.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(event.HasSubscribers());
}

// Ended entries are kept for later subscribers: what an ended handler held
// must still be let go, and the entries taken again must keep the order of
// subscription, the survivors first.
TEST(EventTest, EndedHandlersLetGoOfWhatTheyHeldAndReusedEntriesKeepTheOrder) {
  Event<> event;
  std::vector<std::string> calls;
  const auto held = std::make_shared<int>(0);
  std::vector<Subscription> subscriptions;
  for (const char* name : {"a", "b", "c", "d"}) {
    subscriptions.push_back(event.Listen([&calls, name, held] { calls.push_back(name); }));
  }
  // The local pointer and the copies in four handlers make 5; cutting two leaves 3.
  EXPECT_EQ(held.use_count(), 5);
  subscriptions[0].Cut();
  subscriptions[2].Cut();
  EXPECT_EQ(held.use_count(), 3);

  // These two can take the entries that a and c left, yet must run after b and d, which subscribed
  // earlier.
  const Subscription e = event.Listen([&] { calls.push_back("e"); });
  const Subscription f = event.Listen([&] { calls.push_back("f"); });
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "d", "e", "f"}));
  subscriptions.clear();
  // Clearing ends b and d, the last handlers holding a copy; e and f never captured one.
  EXPECT_EQ(held.use_count(), 1);
}

}  // namespace

namespace {

// Room made ahead changes nobody's calls: only live subscribers run, in
// order, and a crowd larger than the room still subscribes.
TEST(EventTest, RoomMadeAheadHoldsNoSubscribers) {
  platform::Event<int> event;
  // Room for two, while three handlers subscribe below, so the third goes beyond it.
  event.AddRoom(2);
  EXPECT_EQ(event.SubscriberCount(), 0);
  std::vector<int> calls;
  std::vector<platform::Subscription> subscriptions;
  // Each call records i * 10 + v, which shows both the handler and the argument: raising 1 gives
  // 1, 11 and 21.
  for (int i = 0; i < 3; ++i) subscriptions.push_back(event.Listen([&calls, i](int v) { calls.push_back(i * 10 + v); }));
  event.AddRoom(1);
  event.Raise(1);
  EXPECT_EQ(calls, (std::vector<int>{1, 11, 21}));
  // Erasing the front moves the later subscriptions down one place, which ends the link of handler
  // 0 and must keep the other two: raising 2 gives 12 and 22.
  subscriptions.erase(subscriptions.begin());
  calls.clear();
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<int>{12, 22}));
  EXPECT_EQ(event.SubscriberCount(), 2);
}

}  // namespace

namespace {

// A scene going cuts its subscribers one after another, in any order, most
// of a long list at a time: the ones left are still called, in order, and
// those cut never again, whether or not the list was tidied in between.
TEST(EventTest, CuttingMostOfALongListLeavesTheRestInOrder) {
  platform::Event<> event;
  std::vector<int> calls;
  std::vector<platform::Subscription> subscriptions;
  constexpr int kCount = 1000;
  for (int i = 0; i < kCount; ++i) subscriptions.push_back(event.Listen([&calls, i] { calls.push_back(i); }));
  std::vector<int> kept;
  // From the back, every seventh left standing.
  for (int i = kCount - 1; i >= 0; --i) {
    if (i % 7 == 0) continue;
    subscriptions[static_cast<std::size_t>(i)].Cut();
  }
  for (int i = 0; i < kCount; i += 7) kept.push_back(i);
  event.Raise();
  EXPECT_EQ(calls, kept);
  EXPECT_EQ(event.SubscriberCount(), static_cast<int>(kept.size()));

  // A few more cut, short of tidying the list, then one added.
  calls.clear();
  subscriptions[0].Cut();
  subscriptions[7].Cut();
  const platform::Subscription late = event.Listen([&calls] { calls.push_back(-1); });
  event.Raise();
  kept.erase(kept.begin(), kept.begin() + 2);
  kept.push_back(-1);
  EXPECT_EQ(calls, kept);
}

}  // namespace

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Event.h"

namespace {

using platform::Event;
using platform::EventToken;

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
  EventToken second;
  event.Subscribe([&] {
    calls.push_back("first");
    event.Unsubscribe(second);
  });
  second = event.Subscribe([&] { calls.push_back("second"); });
  event.Raise();
  event.Raise();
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
  EventToken stranger{999};
  event.Unsubscribe(stranger);
  EXPECT_FALSE(event.HasSubscribers());
}

}  // namespace

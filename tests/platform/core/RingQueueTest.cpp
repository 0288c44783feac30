/*
 * Checks a growable first-in, first-out queue over circular storage, whose items must read in
 * order when they wrap past the end, when the storage grows and when one is erased. Wrapped builds
 * the awkward state that most tests start from, and Items reads a queue out through its iterators.
 * Capacity is watched to show that room is reused, and shared pointer counts to show that removed
 * items are released.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/RingQueue.h"

namespace {

using platform::RingQueue;

std::vector<int> Items(const RingQueue<int>& queue) { return {queue.begin(), queue.end()}; }

// A queue of 8 whose head has moved 6 slots on: its next items wrap round.
RingQueue<int> Wrapped() {
  RingQueue<int> queue;
  queue.reserve(8);
  // Fills slots 0 to 7; after six pops the head is at slot 6, and 8 to 11 then go into slots 0 to
  // 3, behind 6 and 7 in order but before them in storage.
  for (int i = 0; i < 8; ++i) queue.push_back(i);
  for (int i = 0; i < 6; ++i) queue.pop_front();
  for (int i = 8; i < 12; ++i) queue.push_back(i);
  return queue;
}

TEST(RingQueueTest, TurningOverKeepsOrderAndRoom) {
  RingQueue<int> queue;
  queue.reserve(4);
  for (int i = 0; i < 4; ++i) queue.push_back(i);
  std::vector<int> handedOut;
  // Each push takes the only free slot, the one just popped. A hundred turns over four items make
  // 25 full rounds, so the queue ends in its first order.
  for (int turn = 0; turn < 100; ++turn) {
    const int item = queue.front();
    queue.pop_front();
    handedOut.push_back(item);
    queue.push_back(item);
  }
  EXPECT_EQ(queue.capacity(), 4u);
  for (std::size_t i = 0; i < handedOut.size(); ++i) EXPECT_EQ(handedOut[i], static_cast<int>(i % 4)) << i;
  EXPECT_EQ(Items(queue), (std::vector<int>{0, 1, 2, 3}));
}

TEST(RingQueueTest, WrappedItemsReadInOrder) {
  const RingQueue<int> queue = Wrapped();
  EXPECT_EQ(queue.capacity(), 8u);
  EXPECT_EQ(Items(queue), (std::vector<int>{6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(queue.front(), 6);
  EXPECT_EQ(queue.back(), 11);
  // The index counts from the front, not from the start of storage: the third item is 8, the first
  // one past the wrap.
  EXPECT_EQ(queue[2], 8);
}

TEST(RingQueueTest, GrowingWhileWrappedKeepsOrder) {
  RingQueue<int> queue = Wrapped();
  // Six items leave two free slots, so the third push has to grow the storage while the items are
  // wrapped. They must move in queue order, not slot order.
  for (int i = 12; i < 15; ++i) queue.push_back(i);
  EXPECT_EQ(queue.capacity(), 16u);
  EXPECT_EQ(Items(queue), (std::vector<int>{6, 7, 8, 9, 10, 11, 12, 13, 14}));
  queue.pop_front();
  EXPECT_EQ(queue.front(), 7);
}

TEST(RingQueueTest, EraseKeepsTheOthersInOrder) {
  struct Case {
    int erased;
    std::vector<int> left;
  };
  const Case cases[] = {
      {6, {7, 8, 9, 10, 11}},   // the front
      {7, {6, 8, 9, 10, 11}},   // across the wrap
      {9, {6, 7, 8, 10, 11}},   // after the wrap
      {11, {6, 7, 8, 9, 10}},   // the back
  };
  for (const Case& c : cases) {
    RingQueue<int> queue = Wrapped();
    const auto next = queue.erase(std::find(queue.begin(), queue.end(), c.erased));
    EXPECT_EQ(Items(queue), c.left) << c.erased;
    // The items are consecutive numbers, so the one after the gap is one higher; erasing the back
    // returns the end, which may not be read.
    if (next != queue.end()) {
      EXPECT_EQ(*next, c.erased + 1) << c.erased;
    }
    // Shows that the end of the queue moved back with the erase, so a new item joins directly
    // behind the rest.
    queue.push_back(12);
    EXPECT_EQ(queue.back(), 12);
    EXPECT_EQ(queue.capacity(), 8u) << c.erased;
  }
}

TEST(RingQueueTest, ClearKeepsRoomAndStartsOver) {
  RingQueue<int> queue = Wrapped();
  queue.clear();
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(queue.begin(), queue.end());
  EXPECT_EQ(queue.capacity(), 8u);
  for (int i = 0; i < 8; ++i) queue.push_back(i);
  EXPECT_EQ(queue.capacity(), 8u);
  EXPECT_EQ(Items(queue), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(RingQueueTest, TakenItemsAreLetGo) {
  const auto item = std::make_shared<int>(1);
  RingQueue<std::shared_ptr<int>> queue;
  queue.push_back(item);
  queue.push_back(item);
  queue.push_back(item);
  queue.pop_front();
  queue.erase(queue.begin());
  // The local pointer and three queued copies make four owners. The pop and the erase must each
  // give one up at once, and not keep it in the vacated slot.
  EXPECT_EQ(item.use_count(), 2);
  queue.clear();
  EXPECT_EQ(item.use_count(), 1);
}

}  // namespace

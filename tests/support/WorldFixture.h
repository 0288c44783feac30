#pragma once

#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/store/Settings.h"

namespace testing_support {

// A headless world with a fixed clock, a fresh in-memory settings store, a
// seeded random source and the log captured, rebuilt for every test.
class WorldFixture : public ::testing::Test {
 protected:
  WorldFixture() : clock(world) {
    platform::Settings::Use(&store);
    platform::Random::InitState(12345);
  }
  ~WorldFixture() override { platform::Settings::Use(nullptr); }

  // Objects go before the test's own members, which their OnDisable and
  // OnDestroy may still touch.
  void TearDown() override { world.scene().DestroyAll(); }

  platform::Scene& scene() { return world.scene(); }
  platform::GameObject& Create(std::string name = "object") { return world.scene().CreateObject(std::move(name)); }
  void Frames(int count) { clock.Frames(count); }
  int Seconds(float seconds) { return clock.Seconds(seconds); }

  platform::LogCapture log;
  platform::MemorySettingsStore store;
  platform::World world;
  platform::HeadlessClock clock;
};

}  // namespace testing_support

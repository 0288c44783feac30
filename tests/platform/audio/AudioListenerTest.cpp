/*
 * Checks the master volume, which is set through static calls on AudioListener but kept per world.
 * The fixture gives its world an AudioSystem over a NullAudioDevice, so a test can compare the
 * value read back with the one the device received. The last test uses a world with no audio
 * system.
 */
#include "platform/audio/AudioListener.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "support/WorldFixture.h"

namespace {

using platform::AudioListener;
using platform::AudioSystem;
using platform::NullAudioDevice;

class AudioListenerTest : public testing_support::WorldFixture {
 protected:
  AudioListenerTest() {
    auto owned = std::make_unique<NullAudioDevice>();
    // Taken before the move, because the system owns the device afterwards. The pointer is good
    // only as long as that system lives.
    device = owned.get();
    world.AddSystem<AudioSystem>(std::move(owned));
  }

  NullAudioDevice* device = nullptr;
};

TEST_F(AudioListenerTest, MasterVolumeIsClampedAndReachesTheDevice) {
  const struct {
    float input;
    float stored;
  } cases[] = {{0.4f, 0.4f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {0.0f, 0.0f}};
  for (const auto& c : cases) {
    AudioListener::SetVolume(c.input);
    EXPECT_EQ(AudioListener::volume(), c.stored) << c.input;
    EXPECT_EQ(device->masterVolume(), c.stored) << c.input;
  }
}

TEST_F(AudioListenerTest, EachWorldStartsAtFullVolume) {
  AudioListener::SetVolume(0.0f);
  {
    platform::World next;
    next.AddSystem<AudioSystem>(std::make_unique<NullAudioDevice>());
    // The newer world is the one the static calls now act on, and the 0 set before does not carry
    // over. Once it is destroyed, the outer world answers again with its own 0.
    EXPECT_EQ(AudioListener::volume(), 1.0f);
  }
  EXPECT_EQ(AudioListener::volume(), 0.0f);
}

TEST(AudioListenerWithoutSystemTest, ReadsFullVolumeAndWarnsOnChange) {
  const platform::LogCapture log;
  const platform::World world;
  AudioListener::SetVolume(0.0f);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "No AudioSystem in this world; the volume 0 is dropped"));
}

}  // namespace

/*
 * Draws a firing sound at random, skipping the reload sound in element 0; a list of one therefore
 * gives nullptr.
 */
#include "game/presentation/GunShotAudio.h"

#include "platform/core/Random.h"

namespace game {

platform::AudioSource* GunShotAudio::RandomShot(const std::vector<platform::AudioSource*>& audio,
                                                platform::RandomSource& random) {
  if (audio.size() < 2) return nullptr;
  // Four sounds give index 1, 2 or 3.
  return audio[static_cast<std::size_t>(random.Range(1, static_cast<int>(audio.size())))];
}

}  // namespace game

#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

// A looping countdown in the interface: the time left as text and a fill
// that grows from empty to full, restarting every `spawnTime` seconds. A
// display only; nothing happens when it reaches zero.
class SpawnTimer : public platform::Behaviour {
 public:
  static inline platform::InstanceSlot<SpawnTimer> Instance;

  float spawnTime = 5.0f;
  int spawnLevel = 2;  // kept for scenes that set it; nothing reads it
  platform::Text* timeText = nullptr;
  platform::Image* progressFillImage = nullptr;
  float currentTime = 0.0f;
  float currentSpawnTime = 0.0f;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

  void Spawn() { currentSpawnTime = spawnTime; }
  bool canSpawn() const { return true; }
  void SetCurrentTime(float value);

  // "4s", "1m:29s", "1h:06m:39s"; a day or more shows every hour ("25h:..."),
  // and a time at or below 0 shows "0s".
  static std::string Format(float seconds);
};

}  // namespace game

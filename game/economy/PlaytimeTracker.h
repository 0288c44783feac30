#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}  // namespace platform

namespace game {

// Adds up the time played across launches and shows it as a clock. The
// time since the last save is folded into the stored total on every save
// event and at quit.
class PlaytimeTracker : public platform::Behaviour {
 public:
  // Seconds, a float.
  static constexpr const char* kTotalPlaytimeKey = "TotalPlaytime";

  float sessionPlaytime = 0.0f;
  float totalPlaytime = 0.0f;
  platform::Ref<platform::Text> playtimeText;  // may be absent

  // Reads the stored total here, before OnEnable subscribes to the save
  // event: a save in between would otherwise write 0 over it.
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override { Save(); }

  void Save();

  // "Playtime: 01:02:05" for 3725 s; hours grow past two digits.
  static std::string Format(float seconds);

 private:
  void UpdateText();

  long long shownSeconds_ = -1;
};

}  // namespace game

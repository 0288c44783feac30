#pragma once

#include "platform/core/Behaviour.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace game {

// A timed double-income period, started by a rewarded video or a skip
// token: while it runs the rewarded manager's EarnDoubleIncome is up (the
// level's kills count twice) and a countdown shows the time left in game
// seconds. A period lives only while the scene does.
class DoubleIncomeManager : public platform::Behaviour {
 public:
  static constexpr float kDefaultSeconds = 300.0f;

  // The period's length as authored and, while it runs, the time left.
  float doubleIncomeTimer = kDefaultSeconds;
  // The start button, hidden while a period runs; the countdown, shown then.
  platform::GameObject* doubleIncomeButton = nullptr;
  platform::GameObject* DoubleIncomeTimerHolder = nullptr;
  platform::Text* amountOfTimeText = nullptr;
  platform::Text* timerText = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Starts a period of the authored length; ignored while one runs.
  void StartDoubleIncome();
  bool running() const { return running_; }

 private:
  platform::Routine Countdown();
  void Finish();
  void SetFlag(bool value) const;

  float periodSeconds_ = kDefaultSeconds;
  bool running_ = false;
};

}  // namespace game

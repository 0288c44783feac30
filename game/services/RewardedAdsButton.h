#pragma once

#include "game/services/RewardedManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace game {

// A button that offers a reward. While the player holds skip tokens it
// shows its token face and a click spends one and pays at once
// (OnAdWatched); with none it shows its video face and a click asks for a
// video, clickable only while one is loaded and the map level's last wave
// has not been reached. Face and click follow the token count as it
// changes, so a tap with no token left always takes the video path.
class RewardedAdsButton : public platform::Behaviour {
 public:
  // A token was spent instead of a video.
  platform::Event<> OnAdWatched;
  RewardedManager::RewardType rewardType = RewardedManager::RewardType::None;
  // Found on the same object when it wakes.
  platform::Button* button = nullptr;
  platform::GameObject* skipItButton = nullptr;
  platform::GameObject* adButton = nullptr;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void ShowRewardedAd();
  void UseSkipIt();

  bool interactable() const;
  void SetInteractable(bool value);
  // Whether its owner offers the reward at all now (a screen that has
  // banked already does not); the button is clickable only while it does.
  void SetOffered(bool value) { offered_ = value; }
  bool tokenFace() const { return tokenFace_; }

 private:
  void Bind();

  bool offered_ = true;
  bool tokenFace_ = false;
  bool listening_ = false;
};

}  // namespace game

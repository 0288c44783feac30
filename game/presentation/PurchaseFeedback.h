#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Vector2.h"

namespace platform {
class Button;
class RectTransform;
class Text;
}  // namespace platform

namespace game {

struct MenuUi;

// What a price control says back. A press the wallet cannot cover shakes
// the control, plays the refusal and says how many coins are missing; a
// press that bought something swells it and shows what it cost. Driven by
// unscaled time, so a paused game still answers.
class PurchaseFeedback : public platform::Behaviour {
 public:
  static constexpr float kShakeSeconds = 0.4f;
  static constexpr float kShakeWidth = 14.0f;  // canvas units
  static constexpr float kShakesPerSecond = 9.0f;
  static constexpr float kMessageSeconds = 1.6f;

  platform::Button* button = nullptr;
  // The line under or over the control; hidden while there is nothing to say.
  platform::Text* message = nullptr;
  platform::GameObject* messageBox = nullptr;
  // What the control's purchase costs now, in whole coins.
  std::function<std::int32_t()> price;

  // The feedback, its message box over the control at `messageOffset`
  // (canvas units from the control's centre), on `button`'s object.
  static PurchaseFeedback& Attach(MenuUi& ui, platform::Button& button, platform::Vector2 messageOffset,
                                  std::function<std::int32_t()> price);

  // "Need 1 more coin", "Need 37 more coins".
  static std::string MissingText(std::int32_t missing);
  // Coins the wallet lacks for `price`, 0 when it covers it.
  static std::int32_t Missing(std::int32_t price);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

  void Refuse();
  void Bought(std::int32_t paid);
  bool shaking() const { return shakeLeft_ > 0.0f; }

 private:
  void Say(const std::string& text, bool good);
  void StopShake();

  platform::EventToken pressToken_{};
  platform::RectTransform* rect_ = nullptr;
  platform::Vector2 restPosition_{};
  float shakeLeft_ = 0.0f;
  float messageLeft_ = 0.0f;
  // The wallet when a press clicked, to see at the frame's end whether it paid.
  bool clickPending_ = false;
  float moneyBefore_ = 0.0f;
};

}  // namespace game

#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"

namespace platform {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace game {

// The wallet and the keeper of the level number. Money lives in memory only;
// the coin counter saves and restores it. Everything that spends or grants
// money goes through ChangeMoney.
class Player : public platform::Behaviour {
 public:
  using PlayerDelegate = platform::Event<>;
  using PlayerFloatDelegate = platform::Event<float>;

  static inline platform::InstanceSlot<Player> Instance;
  static inline platform::WorldLived<PlayerDelegate> OnPlayerSaved;
  static inline platform::WorldLived<PlayerDelegate> OnPlayerLoaded;
  static inline platform::WorldLived<PlayerDelegate> OnPlayerMoneyChanged;
  static inline platform::WorldLived<PlayerFloatDelegate> OnPlayerMoneyChangedAmount;

  // Money events fire at most once per this many seconds of game time.
  static constexpr float kMoneyEventInterval = 0.25f;

  platform::Text* moneyText = nullptr;
  platform::GameObject* loadingScreen = nullptr;
  platform::Image* fillLoadingImage = nullptr;
  int level = 0;
  float money = 0.0f;
  platform::RectTransform* spriteTransform = nullptr;
  float shiftPerCharacter = 0.0f;
  float lastInvokeTime = 0.0f;
  int decimalPlaces = 2;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Never refuses: callers test `money` against a price first.
  void ChangeMoney(float amount);
  // A purchase's payment: taken from the wallet and written to the store at
  // once, whatever the money events' throttle does, so the purchase's
  // FlushBatch commits the payment with what it bought.
  void Pay(float price);
  // Writes the wallet to the store (the caller saves or batches).
  void StoreMoney() const;
  int GetLevel();
  static int GetLevels();
  void SetLevel(int value);
  static void NextLevel();
  void SavePlayer();
  void LoadPlayer() {}
  void AdjustSpritePosition();
  void LoadingScreen();

 private:
  platform::Routine LoadingBar();
};

}  // namespace game

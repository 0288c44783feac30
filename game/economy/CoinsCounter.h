#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform

namespace game {

// The money of a level before it is banked, and the keeper of the wallet's
// stored amount. Kills add to `currentLevelAmount`; the level-end screen
// banks it through BankLevelCoins. The wallet is written on every save event
// and put back on the load event.
//
// Between a wave's end and its banking the level's coins are `pendingAmount`,
// stored beside the wallet by the wave-end save and cleared in the same save
// as the banking, so a game that stops on the level-end screen (quit, sent
// to the background and killed) banks them once at the next load.
class CoinsCounter : public platform::Behaviour {
 public:
  using CoinsDelegate = platform::Event<>;
  // The number of coin images a banking flight shows.
  using FlightDelegate = platform::Event<std::int32_t>;

  static inline platform::InstanceSlot<CoinsCounter> Instance;
  static inline platform::WorldLived<CoinsDelegate> OnCoinsChanged;
  // Kept for listeners written against it; nothing raises it.
  static inline platform::WorldLived<CoinsDelegate> OnLevelEndCoinsCollected;
  // Raised when a banking of more than 0 wants its flight to the wallet.
  static inline platform::WorldLived<FlightDelegate> OnBankingFlight;

  // The wallet with its fraction dropped, an int32 in the store.
  static constexpr const char* kCoinsKey = "player_normalCoins";
  static constexpr const char* kPendingCoinsKey = "player_pendingCoins";
  static constexpr std::int32_t kMaxFlightParticles = 50;

  // Earned in the level, not banked yet; cleared when the next is prepared.
  std::int32_t currentLevelAmount = 0;
  // The level's coins once its wave has ended, until they are banked.
  std::int32_t pendingAmount = 0;
  platform::Ref<platform::Text> coinsText;      // the wallet's text; the wallet writes it
  platform::Ref<platform::Text> collectedText;  // shows currentLevelAmount
  // Where the level's and the wallet's coin flights land.
  platform::Ref<platform::RectTransform> collectedImage;
  platform::Ref<platform::RectTransform> moneyImage;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void CollectCoinsInLevel(std::int32_t value);
  void CollectCoins(std::int32_t value);
  void CollectLevelCoins() { CollectCoins(currentLevelAmount); }
  // The wave is decided: its coins wait to be banked (called before the
  // wave-end save, which stores them).
  void LevelEnded();
  // The level-end screen banks `value` (the coins, or twice them) and the
  // wave's coins stop waiting.
  void BankLevelCoins(std::int32_t value);
  void UpdateCurrentLevelUI();
  void SaveCoins();
  void LoadCoins();
  void PrepareLevel();
  void NextLevel();

  // Asks for the flight of banked money to the wallet: one coin image per
  // whole unit, at most kMaxFlightParticles; none below 1.
  static void RequestBankingFlight(float value);
  // The stored form of a wallet: fraction dropped, clamped into int32.
  static std::int32_t StoredAmount(float money);
};

}  // namespace game

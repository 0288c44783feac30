#pragma once

#include <string>
#include <vector>

#include "game/services/RewardedManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

namespace game {

class RewardedAdsButton;
class WaveCounter;

// The result page's money step, opened after every wave, won or lost: shows
// the level's coins, banks them once (Collect, or twice the count after a
// completed rewarded video or for a skip token), marks the waves of the map level and goes on to
// the next attempt half a second after banking.
class LevelEndScreen : public platform::Behaviour {
 public:
  // Whether the wave just ended was the last of its map level.
  using LevelEndDelegate = platform::Event<bool>;

  static inline platform::InstanceSlot<LevelEndScreen> Instance;
  static inline platform::WorldLived<LevelEndDelegate> OnLevelEnd;

  static constexpr float kCounterPollSeconds = 0.1f;
  static constexpr float kWaveCounterDelay = 0.25f;
  static constexpr float kNextLevelDelay = 0.5f;
  // Said on the last wave of a map level, before the next one resets.
  static constexpr const char* kMapLevelClearedNotice =
      "Map level cleared: bases, robots and barricade\nstart afresh. Your coins come with you.";

  RewardedAdsButton* doubleIncomeButton = nullptr;
  platform::Text* amountText = nullptr;
  platform::Button* collectButton = nullptr;
  platform::Text* percentageText = nullptr;
  // The wave markers, the wave number and the double button; hidden after
  // the last wave of a map level.
  platform::GameObject* collectScreen = nullptr;
  // Shown instead after the last wave: what the next map level resets.
  platform::GameObject* mapLevelNotice = nullptr;
  std::vector<WaveCounter*> waveCounter;
  // Where the slots stand, in canvas units from the screen's middle: rows
  // of at most slotsPerRow, the first at slotsTop.
  int slotsPerRow = 8;
  float slotSpacing = 64.0f;
  float slotsTop = -520.0f;
  platform::Text* waveText = nullptr;
  // Set by the win page when it opens; cleared when this screen closes.
  bool levelWin = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // The double button is offered only while doubling can pay something.
  void Update() override;

  void CollectCoins();
  // The reward of a completed video; acts only for CollectDoubleCoins.
  void DoubleIncome(RewardedManager::RewardType reward);
  // A skip token spent on the double button.
  void DoubleIncome();
  void SetWaveCounter();
  void SetAmountText();

  bool banked() const { return banked_; }

 private:
  platform::Routine Open();
  // Banks `value` unless this opening has banked already.
  void Bank(int value);
  bool CanDouble() const;

  bool open_ = false;
  bool lastWave_ = false;
  bool banked_ = false;
  int shownAmount_ = 0;
  // The progress line, kept so opening the page in play asks the heap for
  // nothing.
  std::string progressText_;
};

}  // namespace game

#pragma once

#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"

namespace game {

// What the field's subsystems need of the level in play: whether one is being
// played, the lifecycle page, the level events and the two requests they make
// (start a level, finish it). GameManager is the one implementation; it sits
// above every subsystem, so they reach it through this instead.
class LevelState {
 public:
  enum class PageState : std::int32_t { MainMenu = 0, Play = 1, LevelWin = 2, GameOver = 3 };
  using GameDelegate = platform::Event<>;

  // The same object as GameManager::Instance, seen from below; null while
  // there is no game manager.
  static inline platform::InstanceSlot<LevelState> Current;
  // Raised when a level starts, despite the name.
  static inline platform::WorldLived<GameDelegate> OnNextLevel;
  static inline platform::WorldLived<GameDelegate> OnPrepareLevel;
  static inline platform::WorldLived<GameDelegate> OnLevelWin;
  static inline platform::WorldLived<GameDelegate> OnLevelEnd;
  static inline platform::WorldLived<GameDelegate> OnLevelFail;
  static inline platform::WorldLived<GameDelegate> OnCollectCoin;
  // Seconds between the end of a level and its result page; the wave manager
  // and the soldiers wait the same delay.
  static inline float LevelEndDelay = 0.75f;

  // True whenever no level is being played.
  bool gameOver = false;
  PageState currentPageState = PageState::MainMenu;

  virtual void StartGame() = 0;
  virtual void LevelFinish(bool win) = 0;

 protected:
  LevelState() = default;
  LevelState(const LevelState&) = default;
  LevelState& operator=(const LevelState&) = default;
  // Never owned through this view.
  ~LevelState() = default;
};

}  // namespace game

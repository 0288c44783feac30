#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace game {

// The game's sound player. Callers use the entry points below; for now it
// records what was asked of it, and the desktop front end gives the entries
// their sounds, rate limits and volumes. Static entries act on the live
// instance and do nothing while there is none.
class SoundManager : public platform::Behaviour {
 public:
  static inline SoundManager* Instance = nullptr;

  static void Click() { Hear("Click"); }
  static void Select() { Hear("Select"); }
  static void OpenMenu() { Hear("OpenMenu"); }
  static void EarnMoney() { Hear("EarnMoney"); }
  static void TypingSound() { Hear("TypingSound"); }

  void GetCoin() { heard.emplace_back("GetCoin"); }
  void PlayZombieKillSound() { heard.emplace_back("PlayZombieKillSound"); }
  void HarderObstaHit() { heard.emplace_back("HarderObstaHit"); }

  void Awake() override;
  void OnDestroy() override;

  // Entry points reached, oldest first.
  std::vector<std::string> heard;

 private:
  static void Hear(const char* entry) {
    if (Instance) Instance->heard.emplace_back(entry);
  }
};

}  // namespace game

#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"

namespace game {

class Player;
class WaveManager;

// Developer shortcuts: jump to a wave of the first map level with the money a
// player would have earned by then, clear the running wave with the A key,
// and send the procedural test wave (zombies sized to what each base's
// soldier kills in half a minute) with the P key.
class DebugHelper : public platform::Behaviour {
 public:
  // Editor-set; a manager left unset is the live one, found at creation.
  std::int32_t waveIndex = 0;
  WaveManager* waveManager = nullptr;
  Player* player = nullptr;
  // The A key clears the running wave and the P key sends the procedural
  // test wave; read every frame in developer builds only
  // (LANEHOLD_DEVELOPER, see README).
#ifdef LANEHOLD_DEVELOPER
  bool waveClearKey = true;
  bool proceduralWaveKey = true;
#else
  bool waveClearKey = false;
  bool proceduralWaveKey = false;
#endif

  void Awake() override;
  void Update() override;

  // Puts the wave manager at wave `waveIndex` of the first map level and the
  // wallet at the total earnings of the wave before it (0 for the first
  // wave), then saves. A wave the first level lacks is refused with a log
  // line and changes nothing. False when refused.
  bool SetToWave();
};

}  // namespace game

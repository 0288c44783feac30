/*
 * Rewrites the menu text only when the wave manager's level or wave index has moved.
 */
#include "game/waves/NextWaveLabel.h"

#include "game/waves/WaveManager.h"
#include "game/waves/WaveProgress.h"
#include "platform/ui/Text.h"

namespace game {

void NextWaveLabel::Refresh() {
  const WaveManager* manager = WaveManager::Instance;
  // Returns before the shown pair is stored, so a later frame tries again.
  if (!text || !manager) return;
  if (manager->currentLevelIndex == shownMap_ && manager->currentWaveIndex == shownWave_) return;
  shownMap_ = manager->currentLevelIndex;
  shownWave_ = manager->currentWaveIndex;
  text->SetText("Next: " + WaveProgress::MapAndWave(manager));
}

}  // namespace game

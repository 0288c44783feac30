/*
 * Links two toggle buttons to the engine's quality levels, with SetQuality as the one path for
 * presses and for the choice made at start. Each call sets the level and both markers, so the
 * buttons need no state of their own.
 */
#include "game/flow/QualitySwitcher.h"

#include <string>

#include "game/flow/ToggleButton.h"
#include "platform/core/Log.h"
#include "platform/render/RenderQuality.h"
#include "platform/ui/Button.h"

namespace game {

void QualitySwitcher::Start() {
  if (performantButton && performantButton->button) {
    performantButton->button->onClick.AddListener([this] { SetQuality(kPerformant); });
  }
  if (balancedButton && balancedButton->button) {
    balancedButton->button->onClick.AddListener([this] { SetQuality(kBalanced); });
  }
  SetQuality(kBalanced);
}

void QualitySwitcher::SetQuality(std::string_view name) {
  const int level = platform::QualitySettings::Find(name);
  if (level >= 0) {
    platform::QualitySettings::SetLevel(level);
  } else {
    platform::Log::Warning("Quality level not found: {0}", std::string(name));
  }
  // The markers follow the name alone, even when no level was found for it, and exactly one of the
  // two is selected.
  const bool performant = name == kPerformant;
  if (performantButton) performantButton->Select(performant);
  if (balancedButton) balancedButton->Select(!performant);
}

}  // namespace game

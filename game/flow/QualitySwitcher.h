#pragma once

#include <string_view>

#include "platform/core/Behaviour.h"

namespace game {

class ToggleButton;

// The graphics choice of the settings panel: "Performant" (no shadows,
// half the particles) or "Balanced". Not stored: every start is Balanced.
class QualitySwitcher : public platform::Behaviour {
 public:
  static constexpr std::string_view kPerformant = "Performant";
  static constexpr std::string_view kBalanced = "Balanced";

  ToggleButton* performantButton = nullptr;
  ToggleButton* balancedButton = nullptr;

  void Start() override;

  // A name the engine does not list is logged and changes nothing but the
  // markers, which then show Balanced.
  void SetQuality(std::string_view name);
};

}  // namespace game

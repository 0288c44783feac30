#pragma once

#include <string>

#include "game/services/RewardedManager.h"
#include "platform/core/Color.h"
#include "platform/core/Vector2.h"

namespace platform {
class GameObject;
}

namespace game {

struct MenuUi;
class RewardedAdsButton;

// Puts the rewarded videos in the scene: the sponsor card (the desktop's
// videos, over everything), the ads and rewarded managers and their facade,
// and on the battle page the skip-token count and the double-income button
// with its countdown.
struct RewardedSetup {
  static void Build(MenuUi& ui, platform::GameObject& battlePage);

  // A button with two faces: `adCaption` while no token is held (a video
  // pays), `tokenCaption` while one is.
  static RewardedAdsButton& Button(MenuUi& ui, platform::GameObject& parent, const std::string& name,
                                   platform::Vector2 anchor, platform::Vector2 position, platform::Vector2 size,
                                   const std::string& adCaption, const std::string& tokenCaption,
                                   platform::Color colour, RewardedManager::RewardType reward);
};

}  // namespace game

/*
 * Falls back to one shared default object while no service is installed.
 */
#include "game/services/RewardedAds.h"

namespace game {

RewardedAds& RewardedAds::Current() {
  static RewardedAds none;
  return Instance ? *Instance : none;
}

}  // namespace game

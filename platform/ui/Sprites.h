#pragma once

#include <optional>
#include <string_view>

namespace platform {

// The interface's sprites are drawn, not loaded: each name below is a shape
// the interface pass draws at any size, anti-aliased and tinted by the
// image's colour, so the game ships no image files. Icons keep their
// proportions in the largest square of their rectangle; "rounded" fills the
// whole rectangle.
namespace sprites {
inline constexpr std::string_view kRounded = "rounded";  // a panel or button with round corners
inline constexpr std::string_view kCircle = "circle";
inline constexpr std::string_view kCoin = "coin";        // a disc with a rim and a mark
inline constexpr std::string_view kLock = "lock";        // a padlock
inline constexpr std::string_view kUpgrade = "upgrade";  // an up arrow
inline constexpr std::string_view kBattle = "battle";    // crossed swords
inline constexpr std::string_view kMap = "map";          // a map pin
inline constexpr std::string_view kClose = "close";      // an X
// A hand pointing up, outlined so it reads on light and dark alike; its
// fingertip is at kHandTip of the square (0..1 from the bottom-left).
inline constexpr std::string_view kHand = "hand";
inline constexpr float kHandTipX = 0.45f;
inline constexpr float kHandTipY = 0.99f;
}  // namespace sprites

// What the pass draws; Plain is the rectangle of an image without a sprite.
// The values are the shape numbers the interface shader switches on.
enum class SpriteShape : int { Plain = 0, Rounded, Circle, Coin, Lock, Upgrade, Battle, Map, Close, Hand };

inline constexpr SpriteShape kLastSpriteShape = SpriteShape::Hand;

// The shape a sprite name stands for; nothing for a name that is none of
// the above. The empty name is Plain.
std::optional<SpriteShape> FindSprite(std::string_view name);

}  // namespace platform

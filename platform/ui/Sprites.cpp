/*
 * Matches a sprite name exactly, case included, against a fixed table scanned from the front. A
 * name in no row gives nullopt, which the caller has to handle.
 */
#include "platform/ui/Sprites.h"

#include <array>
#include <utility>

namespace platform {

namespace {

constexpr std::array<std::pair<std::string_view, SpriteShape>, 10> kShapes{{
    {"", SpriteShape::Plain},
    {sprites::kRounded, SpriteShape::Rounded},
    {sprites::kCircle, SpriteShape::Circle},
    {sprites::kCoin, SpriteShape::Coin},
    {sprites::kLock, SpriteShape::Lock},
    {sprites::kUpgrade, SpriteShape::Upgrade},
    {sprites::kBattle, SpriteShape::Battle},
    {sprites::kMap, SpriteShape::Map},
    {sprites::kClose, SpriteShape::Close},
    {sprites::kHand, SpriteShape::Hand},
}};

// Hand has the value 9, so 9 + 1 must equal the 10 rows. A shape added after it needs a row here
// and kLastSpriteShape moved.
static_assert(kShapes.size() == static_cast<std::size_t>(kLastSpriteShape) + 1, "every shape has a name");

}  // namespace

std::optional<SpriteShape> FindSprite(std::string_view name) {
  for (const auto& [shapeName, shape] : kShapes) {
    if (shapeName == name) return shape;
  }
  return std::nullopt;
}

}  // namespace platform

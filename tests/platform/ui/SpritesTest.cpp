/*
 * Checks the lookup from sprite names to shapes at two levels. FindSprite reports an unknown name
 * as an empty optional, while SpriteResolver turns it into the plain rectangle and logs one
 * warning for that name.
 */
#include "platform/ui/Sprites.h"

#include <set>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/ui/SpriteResolver.h"

namespace {

using platform::SpriteShape;

TEST(SpritesTest, EveryNamedSpriteIsADrawnShapeOfItsOwn) {
  const std::string_view names[] = {platform::sprites::kRounded, platform::sprites::kCircle,
                                    platform::sprites::kCoin,    platform::sprites::kLock,
                                    platform::sprites::kUpgrade, platform::sprites::kBattle,
                                    platform::sprites::kMap,     platform::sprites::kClose,
                                    platform::sprites::kHand};
  std::set<SpriteShape> shapes;
  for (const std::string_view name : names) {
    const std::optional<SpriteShape> shape = platform::FindSprite(name);
    // Stops the test here, since the next lines dereference the optional.
    ASSERT_TRUE(shape.has_value()) << name;
    EXPECT_NE(*shape, SpriteShape::Plain) << name;
    shapes.insert(*shape);
  }
  // The set drops duplicates, so two of the nine names sharing a shape would leave eight.
  EXPECT_EQ(shapes.size(), std::size(names));
  // The set is ordered by enum value, so its last element is the highest shape named above.
  EXPECT_EQ(static_cast<int>(*shapes.rbegin()), static_cast<int>(platform::kLastSpriteShape));
}

TEST(SpritesTest, EmptyNameIsThePlainRectangleAndOtherNamesAreNone) {
  EXPECT_EQ(platform::FindSprite(""), SpriteShape::Plain);
  // Matching is exact: a capital or a trailing space is enough to miss.
  for (const std::string_view name : {"Coin", "coin ", "star", "rounded_rect"}) {
    EXPECT_FALSE(platform::FindSprite(name).has_value()) << name;
  }
}

TEST(SpritesTest, UnknownNameIsLoggedOnceAndDrawnPlain) {
  platform::LogCapture log;
  platform::SpriteResolver resolver;
  EXPECT_EQ(resolver.Resolve(platform::sprites::kCoin), SpriteShape::Coin);
  EXPECT_EQ(resolver.Resolve(""), SpriteShape::Plain);
  EXPECT_TRUE(log.Entries().empty());

  // Six failed look-ups, two warnings; alternating the names shows that remembering just the
  // latest one would not do.
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(resolver.Resolve("star"), SpriteShape::Plain);
    EXPECT_EQ(resolver.Resolve("gem"), SpriteShape::Plain);
  }
  EXPECT_EQ(log.Count(platform::LogLevel::Warning, "No sprite named star; drawn as a plain rectangle"), 1);
  EXPECT_EQ(log.Count(platform::LogLevel::Warning, "No sprite named gem; drawn as a plain rectangle"), 1);
  EXPECT_EQ(log.Entries().size(), 2u);
}

}  // namespace

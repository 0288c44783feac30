#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/ui/Sprites.h"

namespace platform {

// Turns an image's sprite name into the shape to draw. A name that is no
// sprite is a mistake in a builder: it is logged the first time it is seen
// and drawn as the plain rectangle, so the interface stays usable and the
// log is not flooded once a frame.
class SpriteResolver {
 public:
  SpriteShape Resolve(std::string_view name);

 private:
  std::set<std::string, std::less<>> reported_;
};

}  // namespace platform

/*
 * Looks each name up through FindSprite; the set's insert result decides whether a miss is logged
 * or stays silent.
 */
#include "platform/ui/SpriteResolver.h"

#include "platform/core/Log.h"

namespace platform {

SpriteShape SpriteResolver::Resolve(std::string_view name) {
  if (const std::optional<SpriteShape> shape = FindSprite(name)) return *shape;
  if (reported_.emplace(name).second) Log::Warning("No sprite named {0}; drawn as a plain rectangle", name);
  return SpriteShape::Plain;
}

}  // namespace platform

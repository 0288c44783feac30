#pragma once

#include <cstdint>

namespace game {

// A base's index in the registry. The object itself, not its number, keys the
// per-base tables, so every lookup passes the base's own instance.
struct BaseID {
  std::int32_t value = 0;
};

}  // namespace game

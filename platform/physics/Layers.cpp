/*
 * Looks up and fills one process-wide table of layer names, where an empty string marks a free
 * layer. Define writes a slot once at most, and the lookups scan or index the same table.
 */
#include "platform/physics/Layers.h"

#include <array>
#include <string>

#include "platform/core/Log.h"

namespace platform {

namespace {

// The engine's one layer table, shared by every world like the names in a
// project's settings.
std::array<std::string, Layers::Count>& Names() {
  static std::array<std::string, Layers::Count> names = [] {
    std::array<std::string, Layers::Count> initial;
    initial[Layers::Default] = "Default";
    initial[Layers::UI] = "UI";
    initial[Layers::Ground] = "Ground";
    initial[Layers::Units] = "Units";
    return initial;
  }();
  return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Free slots hold empty strings, so without this an empty name would match the first unnamed
  // layer.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int layer = 0; layer < Count; ++layer) {
    if (names[static_cast<std::size_t>(layer)] == name) return layer;
  }
  return -1;
}

std::string_view Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= Count) return {};
  // The view points into the table; it stays good because Define does not overwrite a named slot.
  return Names()[static_cast<std::size_t>(layer)];
}

bool Layers::Define(int layer, std::string_view name) {
  if (layer < 0 || layer >= Count || name.empty()) {
    Log::Warning("Layer {0} can't be named '{1}'", layer, name);
    return false;
  }
  std::string& slot = Names()[static_cast<std::size_t>(layer)];
  // Has to come before the occupied check, or repeating a definition would be refused.
  if (slot == name) return true;
  if (!slot.empty()) {
    Log::Warning("Layer {0} is already named '{1}'", layer, slot);
    return false;
  }
  // Keeps names unique, so NameToLayer has one answer.
  if (const int taken = NameToLayer(name); taken >= 0) {
    Log::Warning("Layer name '{0}' is already used by layer {1}", name, taken);
    return false;
  }
  slot = name;
  return true;
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (const std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Warning("No layer named '{0}'", name);
      continue;
    }
    // "Default" and "Units" give 1 | 512 = 513.
    mask |= MaskOf(layer);
  }
  return mask;
}

}  // namespace platform

#pragma once

#include <initializer_list>
#include <string_view>

namespace platform {

// Names of the 32 object layers (GameObject::layer) that ray-cast masks
// select: bit i of a mask stands for layer i. A few are named from the
// start; the game names its own with Define when it sets up.
class Layers {
 public:
  static constexpr int Count = 32;
  static constexpr int Default = 0;
  static constexpr int UI = 5;
  static constexpr int Ground = 8;
  static constexpr int Units = 9;

  static constexpr int MaskOf(int layer) {
    return layer >= 0 && layer < Count ? static_cast<int>(1u << static_cast<unsigned>(layer)) : 0;
  }

  // -1 when no layer has the name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed layer or one outside 0..31.
  static std::string_view LayerToName(int layer);
  // Names a free layer. Renaming a named layer, reusing a name or a layer
  // outside 0..31 is logged and refused; naming a layer as it already is
  // succeeds.
  static bool Define(int layer, std::string_view name);
  // The mask of the named layers; an unknown name is logged and adds nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace platform

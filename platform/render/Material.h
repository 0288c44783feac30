#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector4.h"

namespace platform {

// One material instance: a shader name and the named float, colour and
// vector properties a renderer feeds it. Names are hashed to ids once
// (PropertyToID) so per-frame setters can skip the hashing. A property never
// set reads as zero (black for colours).
class Material {
 public:
  Material() = default;
  explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

  // Stable for a name across runs (FNV-1a), so ids may be kept in constants.
  static std::int32_t PropertyToID(std::string_view name);

  void SetFloat(std::int32_t id, float value);
  void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
  float GetFloat(std::int32_t id) const;
  float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }

  void SetColor(std::int32_t id, Color value);
  void SetColor(std::string_view name, Color value) { SetColor(PropertyToID(name), value); }
  Color GetColor(std::int32_t id) const;
  Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }

  void SetVector(std::int32_t id, Vector4 value);
  void SetVector(std::string_view name, Vector4 value) { SetVector(PropertyToID(name), value); }
  Vector4 GetVector(std::int32_t id) const;
  Vector4 GetVector(std::string_view name) const { return GetVector(PropertyToID(name)); }

  // Whether any property of that id was set, of whichever kind.
  bool HasProperty(std::int32_t id) const;
  bool HasProperty(std::string_view name) const { return HasProperty(PropertyToID(name)); }

  std::string shader;

 private:
  template <typename T>
  using Table = std::vector<std::pair<std::int32_t, T>>;

  Table<float> floats_;
  Table<Color> colors_;
  Table<Vector4> vectors_;
};

}  // namespace platform

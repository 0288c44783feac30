/*
 * Keeps material properties in three small tables of id and value pairs, one per kind. Setters and
 * getters given a name hash it to an id first, then scan the table from the front.
 */
#include "platform/render/Material.h"

#include <algorithm>

namespace platform {

namespace {

template <typename T>
void Put(std::vector<std::pair<std::int32_t, T>>& table, std::int32_t id, T value) {
  // Overwriting a match in place keeps each id at most once per table, so Find can stop at its
  // first hit.
  for (auto& entry : table) {
    if (entry.first == id) {
      entry.second = value;
      return;
    }
  }
  table.emplace_back(id, value);
}

template <typename T>
T Find(const std::vector<std::pair<std::int32_t, T>>& table, std::int32_t id) {
  for (const auto& entry : table) {
    if (entry.first == id) return entry.second;
  }
  return T{};
}

template <typename T>
bool Holds(const std::vector<std::pair<std::int32_t, T>>& table, std::int32_t id) {
  return std::any_of(table.begin(), table.end(), [id](const auto& entry) { return entry.first == id; });
}

}  // namespace

std::int32_t Material::PropertyToID(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (const char c : name) {
    // The cast makes bytes above 127 hash alike whether char is signed or not; the multiplication
    // wraps modulo 2^32.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  // Large hashes become negative ids, which are as valid as others.
  return static_cast<std::int32_t>(hash);
}

void Material::SetFloat(std::int32_t id, float value) { Put(floats_, id, value); }
float Material::GetFloat(std::int32_t id) const { return Find(floats_, id); }

void Material::SetColor(std::int32_t id, Color value) { Put(colors_, id, value); }
Color Material::GetColor(std::int32_t id) const { return Find(colors_, id); }

void Material::SetVector(std::int32_t id, Vector4 value) { Put(vectors_, id, value); }
Vector4 Material::GetVector(std::int32_t id) const { return Find(vectors_, id); }

bool Material::HasProperty(std::int32_t id) const {
  return Holds(floats_, id) || Holds(colors_, id) || Holds(vectors_, id);
}

}  // namespace platform

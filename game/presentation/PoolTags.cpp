/*
 * Converts pool tags to names, and names or numbers back to tags, through one constant table per
 * tag type. The public functions only choose the table; three templates search it from front to
 * back. Text or numbers that match no row come back as an empty optional, so callers can tell bad
 * data from a real tag.
 */
#include "game/presentation/PoolTags.h"

#include <array>
#include <utility>

namespace game {

namespace {

using PoolTag = PoolTags::PoolTag;
using ParticlePoolTag = PoolTags::ParticlePoolTag;

// A tag without a row here cannot be named, parsed or converted from a number.
constexpr std::array<std::pair<PoolTag, std::string_view>, 1> kPoolTagNames = {{{PoolTag::Coin, "Coin"}}};

constexpr std::array<std::pair<ParticlePoolTag, std::string_view>, 8> kParticlePoolTagNames = {{
    {ParticlePoolTag::bloodImpact, "bloodImpact"},
    {ParticlePoolTag::bloodImpact1, "bloodImpact1"},
    {ParticlePoolTag::bloodImpact2, "bloodImpact2"},
    {ParticlePoolTag::Puff, "Puff"},
    {ParticlePoolTag::MetallShield, "MetallShield"},
    {ParticlePoolTag::WoodShield, "WoodShield"},
    {ParticlePoolTag::HotDogCar, "HotDogCar"},
    {ParticlePoolTag::Glitch, "Glitch"},
}};

// The returned view points at a string literal, so it stays valid after the call.
template <typename Tag, std::size_t N>
std::string_view NameIn(const std::array<std::pair<Tag, std::string_view>, N>& names, Tag tag) {
  for (const auto& [value, name] : names) {
    if (value == tag) return name;
  }
  return {};
}

// The match is exact and case-sensitive: "Coin" gives a tag, "coin" gives nullopt.
template <typename Tag, std::size_t N>
std::optional<Tag> ParseIn(const std::array<std::pair<Tag, std::string_view>, N>& names, std::string_view text) {
  for (const auto& [value, name] : names) {
    if (name == text) return value;
  }
  return std::nullopt;
}

// Compares in 64 bits instead of narrowing the number first. Narrowed to 32 bits, 4294967296 would
// become 0 and pass for Coin; here it matches nothing.
template <typename Tag, std::size_t N>
std::optional<Tag> ValueIn(const std::array<std::pair<Tag, std::string_view>, N>& names, std::int64_t number) {
  for (const auto& [value, name] : names) {
    if (static_cast<std::int64_t>(value) == number) return value;
  }
  return std::nullopt;
}

}  // namespace

std::string_view PoolTags::Name(PoolTag tag) { return NameIn(kPoolTagNames, tag); }
std::string_view PoolTags::Name(ParticlePoolTag tag) { return NameIn(kParticlePoolTagNames, tag); }

std::optional<PoolTag> PoolTags::ParsePoolTag(std::string_view name) { return ParseIn(kPoolTagNames, name); }
std::optional<ParticlePoolTag> PoolTags::ParseParticlePoolTag(std::string_view name) {
  return ParseIn(kParticlePoolTagNames, name);
}

std::optional<PoolTag> PoolTags::PoolTagFromValue(std::int64_t value) { return ValueIn(kPoolTagNames, value); }
std::optional<ParticlePoolTag> PoolTags::ParticlePoolTagFromValue(std::int64_t value) {
  return ValueIn(kParticlePoolTagNames, value);
}

}  // namespace game

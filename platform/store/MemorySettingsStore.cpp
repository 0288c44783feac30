/*
 * Keeps typed values in one hash map keyed by text. Typed getters go through Find, which reads
 * without changing the map, while setters go through Slot, which adds the key if needed and lets
 * the assignment replace the old value and its type.
 */
#include "platform/store/MemorySettingsStore.h"

namespace platform {

// A missing key and a key holding another type both give null, so the getters return their default
// for either.
template <typename T>
const T* MemorySettingsStore::Find(std::string_view key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

// A new slot starts as int 0, the variant's first type, until the caller assigns to it.
MemorySettingsStore::Value& MemorySettingsStore::Slot(std::string_view key) {
  const auto found = values_.find(key);
  return found != values_.end() ? found->second : values_.emplace(std::string(key), Value{}).first->second;
}

int MemorySettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const int* value = Find<int>(key);
  return value ? *value : defaultValue;
}

void MemorySettingsStore::SetInt(std::string_view key, int value) { Slot(key) = value; }

float MemorySettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  const float* value = Find<float>(key);
  return value ? *value : defaultValue;
}

void MemorySettingsStore::SetFloat(std::string_view key, float value) { Slot(key) = value; }

std::string MemorySettingsStore::GetString(std::string_view key, const std::string& defaultValue) const {
  const std::string* value = Find<std::string>(key);
  return value ? *value : defaultValue;
}

void MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
  Value& slot = Slot(key);
  // Into the text already held, keeping its room.
  if (std::string* text = std::get_if<std::string>(&slot)) {
    text->assign(value);
  } else {
    slot = std::string(value);
  }
}

bool MemorySettingsStore::HasKey(std::string_view key) const { return values_.contains(key); }

void MemorySettingsStore::DeleteKey(std::string_view key) {
  // Finding by view first and erasing by iterator avoids building a string for the key.
  if (const auto found = values_.find(key); found != values_.end()) values_.erase(found);
}

void MemorySettingsStore::DeleteAll() { values_.clear(); }

}  // namespace platform

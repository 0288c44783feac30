#include "platform/store/MemorySettingsStore.h"

namespace platform {

template <typename T>
const T* MemorySettingsStore::Find(const std::string& key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

int MemorySettingsStore::GetInt(const std::string& key, int defaultValue) const {
  const int* value = Find<int>(key);
  return value ? *value : defaultValue;
}

void MemorySettingsStore::SetInt(const std::string& key, int value) { values_[key] = value; }

float MemorySettingsStore::GetFloat(const std::string& key, float defaultValue) const {
  const float* value = Find<float>(key);
  return value ? *value : defaultValue;
}

void MemorySettingsStore::SetFloat(const std::string& key, float value) { values_[key] = value; }

std::string MemorySettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  const std::string* value = Find<std::string>(key);
  return value ? *value : defaultValue;
}

void MemorySettingsStore::SetString(const std::string& key, const std::string& value) { values_[key] = value; }

bool MemorySettingsStore::HasKey(const std::string& key) const { return values_.contains(key); }

void MemorySettingsStore::DeleteKey(const std::string& key) { values_.erase(key); }

void MemorySettingsStore::DeleteAll() { values_.clear(); }

}  // namespace platform

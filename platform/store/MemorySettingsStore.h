#pragma once

#include <string>
#include <unordered_map>
#include <variant>

#include "platform/store/SettingsStore.h"

namespace platform {

// Keeps values for the life of the object only: tests, and the cache in
// front of the database of SqliteSettingsStore.
class MemorySettingsStore final : public SettingsStore {
 public:
  using Value = std::variant<int, float, std::string>;
  using Values = std::unordered_map<std::string, Value>;

  int GetInt(const std::string& key, int defaultValue = 0) const override;
  void SetInt(const std::string& key, int value) override;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
  void SetFloat(const std::string& key, float value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  void SetString(const std::string& key, const std::string& value) override;

  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;

  const Values& AllValues() const { return values_; }

 protected:
  void Flush() override {}

 private:
  template <typename T>
  const T* Find(const std::string& key) const;

  Values values_;
};

}  // namespace platform

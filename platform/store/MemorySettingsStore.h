#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "platform/store/SettingsStore.h"

namespace platform {

// Keeps values for the life of the object only: tests, and the cache in
// front of the database of SqliteSettingsStore.
class MemorySettingsStore final : public SettingsStore {
 public:
  using Value = std::variant<int, float, std::string>;
  // Looked up by view, so a read or a write of a key already held makes no
  // string of it.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Values = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  int GetInt(std::string_view key, int defaultValue = 0) const override;
  void SetInt(std::string_view key, int value) override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  void SetFloat(std::string_view key, float value) override;
  std::string GetString(std::string_view key, const std::string& defaultValue = "") const override;
  void SetString(std::string_view key, std::string_view value) override;

  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  const Values& AllValues() const { return values_; }

 protected:
  void Flush() override {}

 private:
  template <typename T>
  const T* Find(std::string_view key) const;
  // The key's slot, made when it is new.
  Value& Slot(std::string_view key);

  Values values_;
};

}  // namespace platform

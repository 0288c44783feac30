#pragma once

#include <string>

#include "platform/store/MemorySettingsStore.h"
#include "platform/store/Settings.h"

namespace testing_support {

// An in-memory store that counts its flushes, installed for as long as it
// lives, so a test can tell a write that was made durable from one that
// was only cached.
class CountingSettingsStore final : public platform::SettingsStore {
 public:
  CountingSettingsStore() { platform::Settings::Use(this); }
  ~CountingSettingsStore() override { platform::Settings::Use(nullptr); }
  CountingSettingsStore(const CountingSettingsStore&) = delete;
  CountingSettingsStore& operator=(const CountingSettingsStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const override { return inner.GetInt(key, defaultValue); }
  void SetInt(std::string_view key, int value) override { inner.SetInt(key, value); }
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override {
    return inner.GetFloat(key, defaultValue);
  }
  void SetFloat(std::string_view key, float value) override { inner.SetFloat(key, value); }
  std::string GetString(std::string_view key, const std::string& defaultValue = "") const override {
    return inner.GetString(key, defaultValue);
  }
  void SetString(std::string_view key, std::string_view value) override { inner.SetString(key, value); }
  bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
  void DeleteKey(std::string_view key) override { inner.DeleteKey(key); }
  void DeleteAll() override { inner.DeleteAll(); }

  platform::MemorySettingsStore inner;
  int saves = 0;

 protected:
  void Flush() override { ++saves; }
};

}  // namespace testing_support

#pragma once

#include <string>
#include <string_view>

namespace platform {

// The game's persistent key-value store. Values are typed: a key holds an
// int, a float or a string, a read of another type gets the default, and a
// write of another type replaces the old value. Main thread only. Keys and
// written texts are taken as views, so a save made in play from kept text
// and a spelled-out key copies nothing it already holds.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // Overrides repeat these defaults, so a call reads the same whether it goes
  // through the interface or through a concrete store.
  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual std::string GetString(std::string_view key, const std::string& defaultValue = "") const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  virtual bool HasKey(std::string_view key) const = 0;
  // One line for the player when the store could not keep or read what it
  // holds ("Progress cannot be saved (...)"); empty when all is well.
  virtual std::string Notice() const { return {}; }
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // Makes every write so far durable; inside a FlushBatch, once, when the
  // outermost batch ends.
  void Save();

  // Holds back the flushes asked for while it lives, so writes made by
  // several owners for one save reach the disk together or not at all.
  class FlushBatch {
   public:
    explicit FlushBatch(SettingsStore& store);
    ~FlushBatch();
    FlushBatch(const FlushBatch&) = delete;
    FlushBatch& operator=(const FlushBatch&) = delete;

   private:
    SettingsStore& store_;
  };

 protected:
  virtual void Flush() = 0;

 private:
  int batchDepth_ = 0;
  bool flushHeld_ = false;
};

}  // namespace platform

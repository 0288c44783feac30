#pragma once

#include <array>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

namespace game {

// A support tool: the string values of a fixed list of settings keys as
// one readable JSON text, logged at start and writable to a file.
class SettingsStoreToJson : public platform::Behaviour {
 public:
  static inline platform::InstanceSlot<SettingsStoreToJson> Instance;
  static constexpr std::array<const char*, 3> SettingsStoreKeys = {"key1", "key2", "key3"};

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // {"keys": [...], "values": [...]} over the listed keys the store has.
  static std::string GetSettingsStoreAsJson();
  // Logs the outcome; a failure is logged as an error, never thrown.
  static void WriteSettingsStoreToFile(const std::string& filePath);
};

}  // namespace game

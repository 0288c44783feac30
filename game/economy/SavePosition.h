#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace game {

// Something whose position and rotation can be kept in a file.
class IPositionSaver {
 public:
  virtual ~IPositionSaver() = default;
  virtual platform::Vector3 GetPosition() = 0;
  virtual void SetPosition(platform::Vector3 position) = 0;
  virtual platform::Quaternion GetRotation() = 0;
  virtual void SetRotation(platform::Quaternion rot) = 0;
};

// Keeps its object's place in "positionData/save_1.json" of the data folder:
// written when the wallet raises its saved event, restored on its loaded
// event. The saver is the first IPositionSaver on the object (normally this
// behaviour, working on its own transform).
class SavePosition : public platform::Behaviour, public IPositionSaver {
 public:
  static constexpr const char* kSubFolder = "positionData/";
  static constexpr int kSaveNumber = 1;

  struct SavePos {
    platform::Quaternion rotation;
    platform::Vector3 position;

    std::string ToJson() const;
    // Nothing for text that is no record; missing or non-finite members
    // keep their defaults.
    static std::optional<SavePos> FromJson(std::string_view text, std::string* error);
  };

  void Awake() override;
  void OnEnable() override;

  void Save();
  void Load();

  platform::Vector3 GetPosition() override;
  void SetPosition(platform::Vector3 position) override;
  platform::Quaternion GetRotation() override;
  // At once and again at the end of the frame, after anything else that
  // turns the object this frame.
  void SetRotation(platform::Quaternion rot) override;

 private:
  platform::Routine SetRotationAtFrameEnd(platform::Quaternion rot);

  IPositionSaver* saver_ = nullptr;
};

}  // namespace game

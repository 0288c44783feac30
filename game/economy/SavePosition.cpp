/*
 * Saves and restores the placement of one object as JSON when the player's save and load events
 * are raised. Position and rotation pass through the IPositionSaver found on the same game object,
 * so this class does not decide what is being placed. The get and set methods here work directly
 * on the transform. Text that is missing or unreadable leaves the object untouched.
 */
#include "game/economy/SavePosition.h"

#include "game/economy/JsonSaveSystem.h"
#include "game/economy/Player.h"
#include "game/economy/SavedRecord.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/store/Json.h"

namespace game {

std::string SavePosition::SavePos::ToJson() const {
  const platform::JsonRecord record{
      {"rotation", {{"x", rotation.x}, {"y", rotation.y}, {"z", rotation.z}, {"w", rotation.w}}},
      {"position", {{"x", position.x}, {"y", position.y}, {"z", position.z}}}};
  return platform::ToCompactJson(record);
}

std::optional<SavePosition::SavePos> SavePosition::SavePos::FromJson(std::string_view text, std::string* error) {
  const std::optional<platform::JsonRecord> record = SavedRecord::Parse(text, "SavePos", error);
  if (!record) return std::nullopt;
  SavePos data;
  // Each group is optional: a record holding only a position still loads, with the default
  // rotation. The object check keeps a value of another kind, such as a number, from being read as
  // a group.
  if (const auto rotation = record->find("rotation"); rotation != record->end() && rotation->is_object()) {
    SavedRecord::ReadFloat(*rotation, "x", data.rotation.x);
    SavedRecord::ReadFloat(*rotation, "y", data.rotation.y);
    SavedRecord::ReadFloat(*rotation, "z", data.rotation.z);
    SavedRecord::ReadFloat(*rotation, "w", data.rotation.w);
  }
  if (const auto position = record->find("position"); position != record->end() && position->is_object()) {
    SavedRecord::ReadFloat(*position, "x", data.position.x);
    SavedRecord::ReadFloat(*position, "y", data.position.y);
    SavedRecord::ReadFloat(*position, "z", data.position.z);
  }
  return data;
}

void SavePosition::Awake() {
  // Looked up once; if there is none, Save and Load both do nothing.
  saver_ = gameObject().GetComponent<IPositionSaver>();
  JsonSaveSystem::Init(kSubFolder);
}

void SavePosition::OnEnable() {
  Listen(Player::OnPlayerSaved, [this] { Save(); });
  Listen(Player::OnPlayerLoaded, [this] { Load(); });
}

void SavePosition::Save() {
  if (!saver_) return;
  // The order follows the fields of SavePos: rotation first, then position.
  const SavePos data{saver_->GetRotation(), saver_->GetPosition()};
  JsonSaveSystem::Save(data.ToJson(), kSubFolder, kSaveNumber);
}

void SavePosition::Load() {
  if (!saver_) return;
  const std::optional<std::string> text = JsonSaveSystem::Load(kSubFolder, kSaveNumber);
  // No saved text is a normal case, so it gets no warning.
  if (!text) return;
  std::string error;
  const std::optional<SavePos> data = SavePos::FromJson(*text, &error);
  if (!data) {
    platform::Log::Warning("Saved position is unreadable ({0}); the object stays where it is", error);
    return;
  }
  // Applied only after the whole text has parsed, so a bad file cannot move the object halfway.
  saver_->SetPosition(data->position);
  saver_->SetRotation(data->rotation);
}

platform::Vector3 SavePosition::GetPosition() { return transform().position(); }

void SavePosition::SetPosition(platform::Vector3 position) { transform().SetPosition(position); }

platform::Quaternion SavePosition::GetRotation() { return transform().rotation(); }

// Sets the rotation twice, now and again at the end of the frame, so that code turning the object
// later in the same frame does not win.
void SavePosition::SetRotation(platform::Quaternion rot) {
  transform().SetRotation(rot);
  StartRoutine(SetRotationAtFrameEnd(rot));
}

// Takes the rotation by value: the routine resumes after its caller has returned, when a reference
// could be dangling.
platform::Routine SavePosition::SetRotationAtFrameEnd(platform::Quaternion rot) {
  co_await platform::EndOfFrame{};
  transform().SetRotation(rot);
}

}  // namespace game

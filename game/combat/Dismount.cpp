/*
 * The first enabling records the pieces' local poses and leaves the bodies as built; later ones
 * restore those poses and make the bodies non-kinematic.
 */
#include "game/combat/Dismount.h"

#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void Dismount::OnEnable() {
  if (!recorded_) {
    recorded_ = true;
    startPos.clear();
    startRot.clear();
    for (const platform::Rigidbody* body : otherObjects) {
      startPos.push_back(body->transform().localPosition());
      startRot.push_back(body->transform().localRotation());
    }
    return;
  }
  // Bodies appended after the recording have no saved pose: with two recorded and three listed,
  // the third is skipped.
  for (std::size_t i = 0; i < otherObjects.size() && i < startPos.size(); ++i) {
    otherObjects[i]->transform().SetLocalPosition(startPos[i]);
    if (i < startRot.size()) otherObjects[i]->transform().SetLocalRotation(startRot[i]);
    otherObjects[i]->SetKinematic(false);
  }
}

void Dismount::DismountObjects() {
  for (platform::Rigidbody* body : otherObjects) body->SetKinematic(false);
}

}  // namespace game

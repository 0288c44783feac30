/*
 * Start fills the pool, Spawn hands out an idle copy and Update moves the copies in flight. A
 * copy's active flag is the only record of whether it is in use, so switching it off on arrival is
 * what returns it to the pool.
 */
#include "game/presentation/WorldToScreenParticlePlayer.h"

#include "game/core/PooledObjectFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

void WorldToScreenParticlePlayer::Start() {
  for (std::int32_t i = 0; i < poolSize; ++i) {
    platform::GameObject* copy = PooledObjectFactory::CreateInactive(gameObject().scene(), particleTemplate);
    if (!copy) return;
    particlePool.push_back(copy);
  }
}

void WorldToScreenParticlePlayer::Spawn() {
  if (!startPosition) return;
  for (platform::GameObject* copy : particlePool) {
    if (copy->activeSelf()) continue;
    // Placed before it is activated, so the copy does not appear where its last flight ended.
    copy->transform().SetPosition(startPosition->position());
    copy->scene().BeginNewLife(*copy);
    copy->SetActive(true);
    return;
  }
}

void WorldToScreenParticlePlayer::Update() {
  if (!attractor) return;
  const platform::Vector3 goal = attractor->position();
  const float step = kSpeed * platform::Time::deltaTime();
  for (platform::GameObject* copy : particlePool) {
    if (!copy->activeSelf()) continue;
    platform::Transform& moving = copy->transform();
    // MoveTowards stops at the goal rather than passing it, so even a long frame ends in an
    // arrival.
    moving.SetPosition(platform::Vector3::MoveTowards(moving.position(), goal, step));
    if (platform::Vector3::Distance(moving.position(), goal) <= kArrivalDistance) copy->SetActive(false);
  }
}

}  // namespace game

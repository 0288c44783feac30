/*
 * Plays particle effects from rings that Awake makes in advance, one ring per tag. A request comes
 * through the CombatEffects::OnParticle event or a direct PlayParticle call, and both end in Play,
 * which takes the front effect of the tag's ring, places it, starts it and puts it at the back.
 * Before Awake has filled the rings, Play finds no entry and just logs a warning.
 */
#include "game/presentation/ParticlePool.h"

#include <optional>

#include "game/combat/CombatEffects.h"
#include "game/presentation/PoolTags.h"
#include "game/core/PooledObjectFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"

namespace game {

using platform::GameObject;
using platform::Log;
using platform::ParticleSystem;
using platform::ParticleSystemRenderer;

ParticlePool::ParticlePoolTag ParticlePool::GetRandomBloodPoolTag() {
  // Relies on Range leaving out its upper bound: with eight tags the index runs from 0 to 7, and 8
  // would lie past the array.
  const int index = platform::Random::Range(0, static_cast<int>(EnumValues.size()));
  return EnumValues[static_cast<std::size_t>(index)];
}

void ParticlePool::Awake() {
  platform::Scene& scene = gameObject().scene();
  if (Instance && Instance != this) {
    Log::Warning("Another instance of ParticlePool already exists!");
    scene.Destroy(*this);
    return;
  }
  Instance = this;
  ListenUntilDestroyed(CombatEffects::OnParticle,
                       [this](ParticlePoolTag tag, platform::Vector3 position) { PlayParticle(tag, position); });
  poolDictionary.clear();
  for (const ParticlePoolData& data : poolDataList) {
    // Makes the tag's entry even if no effect can be created, so Play then reports an empty pool
    // rather than an unknown tag. A tag listed twice adds to the same ring.
    platform::RingQueue<ParticleSystem*>& queue = poolDictionary[data.tag];
    for (std::int32_t i = 0; i < data.initialSize; ++i) {
      GameObject* object = PooledObjectFactory::CreateInactive(scene, data.templateName, &transform());
      if (!object) break;
      ParticleSystem* particle = object->GetComponent<ParticleSystem>();
      if (!particle) {
        Log::Error("Particle template {0} has no ParticleSystem", data.templateName);
        // The copy cannot be played, so it is removed, and the rest of this entry is skipped
        // because further copies would come from the same template. Later entries are still
        // filled.
        scene.Destroy(*object);
        break;
      }
      // Only reported: the effect still joins the ring, and Play looks for the renderer again
      // before it sets a material.
      if (!object->GetComponent<ParticleSystemRenderer>()) {
        Log::Error("ParticleSystemRenderer missing on particle effect {0}", object->name());
      }
      queue.push_back(particle);
    }
  }
}

void ParticlePool::OnDestroy() {
  // A removed duplicate must not clear the slot that the first instance holds.
  if (Instance == this) Instance = nullptr;
}

void ParticlePool::PlayParticle(ParticlePoolTag tag, platform::Vector3 position) {
  Play(tag, position, std::nullopt);
}

void ParticlePool::PlayParticle(ParticlePoolTag tag, platform::Vector3 position,
                                const platform::Material* tileColor) {
  Play(tag, position, tileColor);
}

void ParticlePool::Play(ParticlePoolTag tag, platform::Vector3 position,
                        std::optional<const platform::Material*> material) {
  const auto found = poolDictionary.find(tag);
  if (found == poolDictionary.end()) {
    Log::Warning("No pool with tag {0}", PoolTags::Name(tag));
    return;
  }
  platform::RingQueue<ParticleSystem*>& queue = found->second;
  if (queue.empty()) {
    Log::Warning("No available particles in pool with tag {0}", PoolTags::Name(tag));
    return;
  }
  ParticleSystem* particle = queue.front();
  queue.pop_front();
  particle->transform().SetPosition(position + offset);
  // Tests whether a material was passed, not whether it is null: a null tileColor still replaces
  // the renderer's material, while the two-argument PlayParticle leaves it alone.
  if (material) {
    if (auto* renderer = particle->gameObject().GetComponent<ParticleSystemRenderer>()) {
      renderer->sharedMaterial = *material;
    } else {
      Log::Warning("Particle effect {0} has no ParticleSystemRenderer to take the material",
                   particle->gameObject().name());
    }
  }
  particle->gameObject().scene().BeginNewLife(particle->gameObject());
  // An effect put away after its last run is inactive, so it has to be switched on before it can
  // play.
  particle->gameObject().SetActive(true);
  particle->Play();
  // Back at the tail: with every effect busy, the oldest one restarts.
  queue.push_back(particle);
}

}  // namespace game

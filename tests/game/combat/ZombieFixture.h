#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "game/combat/BaseWall.h"
#include "game/combat/RecordingKillRewards.h"
#include "game/combat/RecordingWaveLoop.h"
#include "game/combat/Robot.h"
#include "game/combat/RobotManager.h"
#include "game/combat/ScaleDownEffector.h"
#include "game/combat/SegmentManager.h"
#include "game/combat/UnitCatalog.h"
#include "game/flow/UnitTemplates.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundSetup.h"
#include "platform/core/Transform.h"
#include "support/AudioRecord.h"
#include "support/WorldFixture.h"

namespace combat_testing {

// The units of data/units.json built from their real templates, next to the
// scene singletons a fight needs: lane index (one unit per strip), effector,
// the game's sounds on a silent device that records them, and recording
// seams for the wave loop and kill rewards.
// The registry is made in SetUp, so a test can start without one.
class ZombieFixture : public testing_support::WorldFixture {
 protected:
  using ZombieType = game::Robot::ZombieType;
  using RobotType = game::Robot::RobotType;

  ZombieFixture() : audio(testing_support::AddNullAudio(world)) {
    std::string error;
    std::optional<game::UnitCatalog> loaded = game::UnitCatalog::Load(
        std::filesystem::path(LANEHOLD_DATA_DIR) / "units.json", [](std::string_view) { return true; }, &error);
    if (loaded) catalog = std::move(*loaded);
    EXPECT_TRUE(error.empty()) << error;
    game::UnitTemplates::Register(scene(), catalog);

    const platform::Scene::BuildScope scope(scene());
    platform::GameObject& managers = Create("managers");
    segments = &managers.AddComponent<game::SegmentManager>();
    segments->bucketWidth = 1.0f;
    effector = &managers.AddComponent<game::ScaleDownEffector>();
    sound = &game::SoundSetup::Build(scene());
  }

  void SetUp() override { CreateRegistry(); }

  game::RobotManager& CreateRegistry() {
    registry = &Create("registry").AddComponent<game::RobotManager>();
    return *registry;
  }

  game::Robot& Spawn(ZombieType kind, platform::Vector3 position) {
    return *scene().Instantiate(game::UnitTemplates::TemplateName(kind), position)->GetComponent<game::Robot>();
  }
  game::Robot& Spawn(RobotType kind, platform::Vector3 position) {
    return *scene().Instantiate(game::UnitTemplates::TemplateName(kind), position)->GetComponent<game::Robot>();
  }

  // A standing wall with this much health; zombies made after it take it as
  // their target.
  game::BaseWall& Wall(platform::Vector3 position, float health) {
    const platform::Scene::BuildScope scope(scene());
    platform::GameObject& object = Create("wall");
    object.transform().SetPosition(position);
    game::BaseWall& wall = object.AddComponent<game::BaseWall>();
    wall.maxHealth = health;
    return wall;
  }

  bool Listed(const game::Robot& robot) const {
    for (const game::Robot* listed : registry->enemyRobots) {
      if (listed == &robot) return true;
    }
    return false;
  }

  bool Heard(const platform::AudioSource* source) const { return testing_support::TimesPlayed(audio, source) > 0; }
  bool Heard(const std::vector<platform::AudioSource*>& sources) const {
    return testing_support::PlayedAny(audio, sources);
  }

  platform::NullAudioDevice& audio;
  game::UnitCatalog catalog;
  game::RecordingWaveLoop waveLoop;
  game::RecordingKillRewards rewards;
  game::SegmentManager* segments = nullptr;
  game::ScaleDownEffector* effector = nullptr;
  game::SoundManager* sound = nullptr;
  game::RobotManager* registry = nullptr;
};

}  // namespace combat_testing

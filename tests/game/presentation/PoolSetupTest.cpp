/*
 * Builds the game's pools from the shipped pools.json and checks what the scene gets from them.
 * SetUp registers the templates first, because loading the catalog is given a lookup into the
 * scene's template names, and then passes the loaded catalog to PoolSetup. The tests reach the
 * results through the static Instance pointers, so they cover the path from data file to filled
 * pools.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/presentation/MoneySpawner.h"
#include "game/presentation/ParticlePool.h"
#include "game/presentation/PoolCatalog.h"
#include "game/presentation/PoolSetup.h"
#include "game/presentation/PoolTemplates.h"
#include "game/presentation/PoolingSystem.h"
#include "platform/render/ParticleSystem.h"
#include "support/WorldFixture.h"

namespace {

using game::ParticlePool;
using game::PoolingSystem;
using platform::LogLevel;

// The shipped pool lists with the shipped templates, as the game scene has them.
class PoolSetupTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    game::PoolTemplates::Register(scene());
    std::string error;
    const auto catalog =
        game::PoolCatalog::Load(std::filesystem::path(LANEHOLD_DATA_DIR) / "pools.json",
                                [this](std::string_view name) { return scene().HasTemplate(name); }, &error);
    // Stops here with the loader's message on failure, since the next line dereferences the
    // catalog.
    ASSERT_TRUE(catalog) << error;
    game::PoolSetup::Build(scene(), *catalog);
  }
};

TEST_F(PoolSetupTest, BuildsAllThreePoolsFilled) {
  ASSERT_NE(PoolingSystem::Instance, nullptr);
  ASSERT_NE(ParticlePool::Instance, nullptr);
  ASSERT_NE(game::MoneySpawner::Instance, nullptr);
  EXPECT_FALSE(PoolingSystem::Instance->coinPoolDictionary.at(PoolingSystem::PoolTag::Coin).empty());
  for (const ParticlePool::ParticlePoolTag tag : ParticlePool::EnumValues) {
    EXPECT_FALSE(ParticlePool::Instance->poolDictionary.at(tag).empty());
  }
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PoolSetupTest, EveryParticleTagPlaysAndPutsItselfAway) {
  for (const ParticlePool::ParticlePoolTag tag : ParticlePool::EnumValues) {
    ParticlePool::Instance->PlayParticle(tag, {});
    // A played effect sits at the back of its queue at once, while it is still playing.
    EXPECT_TRUE(ParticlePool::Instance->poolDictionary.at(tag).back()->isPlaying());
  }
  Seconds(2.0f);
  // Walks the pool's children and not its queues, so an effect is checked whether or not a queue
  // holds it.
  for (const platform::Transform* effect : ParticlePool::Instance->transform().children()) {
    EXPECT_FALSE(effect->gameObject().activeSelf()) << effect->gameObject().name();
  }
  EXPECT_TRUE(log.Entries().empty());
}

}  // namespace

/*
 * Tests a pool of particle effects keyed by tag: a play takes the effect at the front, places and
 * starts it, and moves it to the back, so a busy pool restarts its oldest effect. MakePool builds
 * a pool from a list of tag, template and size, and the tests then call PlayParticle and look at
 * poolDictionary, the pool's children and the log. Faults in a template are reported while the
 * pool is filled, faults in a request when it is played.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "game/presentation/ParticlePool.h"
#include "game/presentation/PoolTemplates.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "support/WorldFixture.h"

namespace {

using game::ParticlePool;
using platform::GameObject;
using platform::LogLevel;
using platform::ParticleSystem;
using platform::ParticleSystemRenderer;
using platform::Vector3;
using Tag = ParticlePool::ParticlePoolTag;

class ParticlePoolTest : public testing_support::WorldFixture {
 protected:
  // "Bare" has a particle system but no renderer, for the test that needs an effect unable to take
  // a material.
  void SetUp() override {
    game::PoolTemplates::Register(scene());
    scene().RegisterTemplate("Bare", [](GameObject& root) { root.AddComponent<ParticleSystem>(); });
  }

  ParticlePool& MakePool(std::vector<ParticlePool::ParticlePoolData> data, const char* name = "Particles") {
    // Keeps the pool from filling until poolDataList is set; the scope ends as the function
    // returns.
    const platform::Scene::BuildScope scope(scene());
    auto& pool = Create(name).AddComponent<ParticlePool>();
    pool.poolDataList = std::move(data);
    return pool;
  }
  ParticlePool& BloodPool(int size) { return MakePool({{Tag::bloodImpact, "Particle_bloodImpact", size}}); }
};

TEST_F(ParticlePoolTest, EffectsWaitInactiveUnderThePool) {
  const ParticlePool& pool = BloodPool(3);
  EXPECT_EQ(ParticlePool::Instance, &pool);
  const auto& queue = pool.poolDictionary.at(Tag::bloodImpact);
  ASSERT_EQ(queue.size(), 3u);
  for (const ParticleSystem* effect : queue) {
    EXPECT_FALSE(effect->gameObject().activeSelf());
    EXPECT_EQ(effect->transform().parent(), &pool.transform());
  }
}

TEST_F(ParticlePoolTest, PlayShowsTheEffectAboveThePointAndPlaysIt) {
  ParticlePool& pool = BloodPool(2);
  pool.PlayParticle(Tag::bloodImpact, {1.0f, 0.0f, 2.0f});
  // The effect just played is the one at the back.
  const ParticleSystem* played = pool.poolDictionary.at(Tag::bloodImpact).back();
  EXPECT_TRUE(played->gameObject().activeSelf());
  EXPECT_TRUE(played->isPlaying());
  // Effects are lifted by 0.25, so a play at y = 0 shows at y = 0.25.
  EXPECT_EQ(played->transform().position(), Vector3(1.0f, 0.25f, 2.0f));
}

TEST_F(ParticlePoolTest, ThirdPlayOfTwoEffectsRestartsTheFirst) {
  ParticlePool& pool = BloodPool(2);
  // A copy in the original order: the queue itself rotates with each play, so its positions would
  // not keep naming the same effects.
  const std::vector<ParticleSystem*> effects(pool.poolDictionary.at(Tag::bloodImpact).begin(),
                                             pool.poolDictionary.at(Tag::bloodImpact).end());
  pool.PlayParticle(Tag::bloodImpact, {1.0f, 0.0f, 0.0f});
  // Frames between the plays move the effects' clocks off zero; without them a restart would look
  // the same as no restart.
  Frames(3);
  pool.PlayParticle(Tag::bloodImpact, {2.0f, 0.0f, 0.0f});
  Frames(3);
  ASSERT_GT(effects[0]->time(), 0.0f);

  pool.PlayParticle(Tag::bloodImpact, {3.0f, 0.0f, 0.0f});
  EXPECT_EQ(effects[0]->time(), 0.0f);
  EXPECT_TRUE(effects[0]->isPlaying());
  EXPECT_EQ(effects[0]->transform().position(), Vector3(3.0f, 0.25f, 0.0f));
  // The second effect runs on from its own start, so the third play touched only the oldest.
  EXPECT_GT(effects[1]->time(), 0.0f);
  EXPECT_EQ(effects[1]->transform().position(), Vector3(2.0f, 0.25f, 0.0f));
  // The pool never grows.
  EXPECT_EQ(pool.poolDictionary.at(Tag::bloodImpact).size(), 2u);
  // Counting children as well as queue entries also catches an object made but never queued.
  EXPECT_EQ(pool.transform().children().size(), 2u);
}

TEST_F(ParticlePoolTest, EffectPutsItselfAwayAfterItsDuration) {
  ParticlePool& pool = BloodPool(1);
  pool.PlayParticle(Tag::bloodImpact, {});
  const ParticleSystem* effect = pool.poolDictionary.at(Tag::bloodImpact).front();
  // No call is made to the pool here: the effect has to go inactive by itself once its duration,
  // plus a small margin, has passed.
  Seconds(effect->duration + 0.1f);
  EXPECT_FALSE(effect->gameObject().activeSelf());

  // With a pool of one, the same effect is at both ends of the queue, so this play must wake the
  // one that was put away.
  pool.PlayParticle(Tag::bloodImpact, {});
  EXPECT_TRUE(effect->gameObject().activeSelf());
  EXPECT_TRUE(effect->isPlaying());
}

// One request that cannot be met. The name becomes part of the test's name, so it must be unique
// and hold only letters, digits or underscores.
struct UnplayableCase {
  const char* name;
  std::vector<ParticlePool::ParticlePoolData> data;
  Tag played;
  const char* warning;
};

class ParticlePoolUnplayableTest : public ParticlePoolTest, public ::testing::WithParamInterface<UnplayableCase> {};

TEST_P(ParticlePoolUnplayableTest, WarnsAndShowsNothing) {
  ParticlePool& pool = MakePool(GetParam().data);
  pool.PlayParticle(GetParam().played, {});
  EXPECT_TRUE(log.Contains(LogLevel::Warning, GetParam().warning));
  // The children matter in OtherTagsOnly, where two blood effects exist and neither may stand in
  // for the missing tag.
  for (const platform::Transform* child : pool.transform().children()) {
    EXPECT_FALSE(child->gameObject().activeSelf());
  }
}

// A tag that is not listed and a tag listed with size 0 get different warnings, since the second
// has a queue with nothing in it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParticlePoolUnplayableTest,
    ::testing::Values(UnplayableCase{"NoPool", {}, Tag::Puff, "No pool with tag Puff"},
                      UnplayableCase{"OtherTagsOnly",
                                     {{Tag::bloodImpact, "Particle_bloodImpact", 2}},
                                     Tag::HotDogCar,
                                     "No pool with tag HotDogCar"},
                      UnplayableCase{"EmptyPool",
                                     {{Tag::Glitch, "Particle_Glitch", 0}},
                                     Tag::Glitch,
                                     "No available particles in pool with tag Glitch"}),
    [](const ::testing::TestParamInfo<UnplayableCase>& info) { return info.param.name; });

TEST_F(ParticlePoolTest, MaterialGoesToTheEffectsRenderer) {
  ParticlePool& pool = MakePool({{Tag::WoodShield, "Particle_WoodShield", 1}});
  // The renderer holds this object's address, so it has to outlive the plays below.
  const platform::Material tile("Tile");
  pool.PlayParticle(Tag::WoodShield, {}, &tile);
  const ParticleSystem* effect = pool.poolDictionary.at(Tag::WoodShield).front();
  EXPECT_EQ(effect->gameObject().GetComponent<ParticleSystemRenderer>()->sharedMaterial, &tile);

  // A play without a material keeps the last one.
  pool.PlayParticle(Tag::WoodShield, {});
  EXPECT_EQ(effect->gameObject().GetComponent<ParticleSystemRenderer>()->sharedMaterial, &tile);
}

TEST_F(ParticlePoolTest, EffectWithoutARendererIsReportedAndStillPlays) {
  ParticlePool& pool = MakePool({{Tag::Puff, "Bare", 2}});
  // Each of the two effects is reported as the pool fills, before anything is played.
  EXPECT_EQ(log.Count(LogLevel::Error, "ParticleSystemRenderer missing on particle effect Bare"), 2);

  const platform::Material tile("Tile");
  // Handing over a material adds a warning naming the template, but the effect plays all the same.
  pool.PlayParticle(Tag::Puff, {}, &tile);
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning, "Particle effect Bare has no ParticleSystemRenderer to take the material"));
  EXPECT_TRUE(pool.poolDictionary.at(Tag::Puff).back()->isPlaying());
}

TEST_F(ParticlePoolTest, TemplateWithoutAParticleSystemIsRefused) {
  scene().RegisterTemplate("Rock", [](GameObject&) {});
  const ParticlePool& pool = MakePool({{Tag::Puff, "Rock", 3}});
  // One report for the entry, not one for each of the three effects asked for. The tag keeps its
  // place in the dictionary with an empty queue.
  EXPECT_EQ(log.Count(LogLevel::Error, "Particle template Rock has no ParticleSystem"), 1);
  EXPECT_TRUE(pool.poolDictionary.at(Tag::Puff).empty());
}

TEST_F(ParticlePoolTest, RandomBloodTagDrawsEveryTag) {
  std::set<Tag> drawn;
  // Enough draws to make a missed tag very unlikely: with ten equally likely tags the chance is
  // under one in a hundred million.
  for (int i = 0; i < 200; ++i) drawn.insert(ParticlePool::GetRandomBloodPoolTag());
  // Comparing whole sets also fails on a drawn value that EnumValues does not list.
  EXPECT_EQ(drawn, std::set<Tag>(ParticlePool::EnumValues.begin(), ParticlePool::EnumValues.end()));
}

TEST_F(ParticlePoolTest, SecondInstanceRemovesItselfWithAWarning) {
  const ParticlePool& first = BloodPool(1);
  MakePool({{Tag::Puff, "Particle_Puff", 4}}, "Second");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Another instance of ParticlePool already exists!"));
  EXPECT_EQ(ParticlePool::Instance, &first);
  // The second object can still be found, but it has no children: a refused pool makes none of its
  // four effects.
  EXPECT_TRUE(scene().Find("Second")->transform().children().empty());
}

}  // namespace
